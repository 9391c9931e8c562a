// The menu scene's side of upgrade deliveries: completing a due delivery with its reward popup and
// switching between the stage map and the upgrade store window.
#include <algorithm>
#include <array>
#include <string>

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/ui/panel.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/user_manager.hpp"
#include "frontend/upgrades/upgrade_store_manager.hpp"

using engine::SceneObject;

namespace {

// The dish products 15 to 28: the "up1" picture at level 1, "up2" at level 2, "up3" at any other.
constexpr std::array<std::string_view, 14> kDishPictures = {
    "up_table_100_up", "up_table_FC_2_1_up", "up_table_HD_1_up", "up_table_ST_1_up", "up_table_icecream_up",
    "up_table_RI_1_up", "up_table_KB_1_up",  "up_table_SD_1_up", "up_table_J1_1_up", "up_table_J1_2_up",
    "up_table_300_1_up", "up_table_300_2_up", "up_table_N1_1_up", "up_table_N2_1_up"};

// The extra stations 29 to 33: their own picture at the first delivery, the upgraded main station's after.
struct ExtraStation {
  std::string_view first, later;
};
// Indexed by product id minus 29, so the order of the rows is the order of the products.
constexpr std::array<ExtraStation, 5> kExtraPictures = {{
    {"up_table_mixer_2", "up_table_mixer_1"},
    {"up_table_fry_maker_2", "up_table_fry_maker_1_2"},
    {"up_table_fry_maker_3", "up_table_fry_maker_1_2"},
    {"up_table_boil_maker_2", "up_table_boil_maker_1_1"},
    {"up_table_boil_maker_3", "up_table_boil_maker_1_1"},
}};

}  // namespace

// Ids with neither a case nor a range, such as 7, 8, 10, 11 and 14, give an empty name.
std::string MenuScene::DeliveryPicture(int product_id, int L) {
  switch (product_id) {
    case 0: return "up_table_fry_maker_1_2";
    case 1: return "up_table_boil_maker_1_1";
    case 2:
      // The tests run upwards and the first that holds wins: level 5 gives "up_table_chair_1_5",
      // levels 6 to 10 give "up_table_chair_1_1_2", and 16 and above the last one.
      if (L <= 3) return "up_table_chair_1_3";
      if (L == 4) return "up_table_chair_1_4";
      if (L == 5) return "up_table_chair_1_5";
      if (L <= 10) return "up_table_chair_1_1_2";
      if (L <= 15) return "up_table_chair_1_1_3";
      return "up_table_chair_1_1_4";
    case 3: return L <= 2 ? "up_table_SD_1_table_2" : "up_table_SD_1_table_3";
    case 4:
      if (L <= 2) return "up_table_center_food_ready_table_2";
      if (L == 3) return "up_table_center_food_ready_table_3";
      return "up_table_center_food_ready_table_4";
    case 5: return "up_table_ice_blender_2";
    case 6: return "up_table_mixer_1";
    case 9: return "up_table_chef";
    case 12: return "up_table_ppoki_maker";
    case 13: return "up_table_fish_cake_maker";
    default: break;
  }
  if (product_id >= 15 && product_id <= 28) {
    const int step = L == 1 ? 1 : L == 2 ? 2 : 3;
    // Product 17 at level 2 takes entry 17 - 15 = 2, "up_table_HD_1_up", and becomes
    // "up_table_HD_1_up2".
    return std::string(kDishPictures[static_cast<std::size_t>(product_id - 15)]) + std::to_string(step);
  }
  if (product_id >= 29 && product_id <= 33) {
    const ExtraStation& e = kExtraPictures[static_cast<std::size_t>(product_id - 29)];
    return std::string(L <= 1 ? e.first : e.later);
  }
  return {};
}

// Finishes a delivery: marks the product in upgrade_effect, shows the reward popup, clears the
// pending flag and then opens the store window.
void MenuScene::DeliveryCompleted(int product_id) {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  // Tested before the id is used as an index into upgrade_effect.
  if (product_id < 0 || product_id >= UserManager::MAX_PRODUCT_ID) {
    engine::Log::Warning("MenuScene: delivery of product " + std::to_string(product_id) +
                         " is outside the products; nothing completed");
    return;
  }
  const int L = user->GetProductId(product_id);
  const auto p = static_cast<std::size_t>(product_id);
  user->upgrade_effect[p] = 1;
  // These three are marked with their level instead of a plain 1; ButtonMenuWindow sets all marks
  // back to 0.
  if (product_id == 2 || product_id == 3 || product_id == 4) user->upgrade_effect[p] = L;
  GiftItem gift;
  gift.Init(DeliveryPicture(product_id, L), 1, 1);
  // The popup is opened before Init3 fills it with the gift and the text. If it cannot be had, the
  // delivery is still completed below.
  Popup(kPopupGambleResult, true);
  if (auto* result = GetPopup<GambleResultPopup>(kPopupGambleResult))
    result->Init3(gift, GambleResultPopup::LoginEventItem,
                  GameManager::GetGameString(GameStringData::kString_DeliveryCompleted));
  // The level stays as it is; the pending flag is cleared in the same write.
  user->SetProductIdWithDelivery(product_id, L, false);
  // An open cooking upgrade popup is sent a message here, after the product has been written, so
  // that it works from the new state.
  if (IsOnUpgradeFoodCookingPopup())
    if (SceneObject* upgrade = GetPopupGameObject(kPopupUpgradeFoodCooking)) upgrade->SendMessage("SetTopAndSlotList");
  user->DeliveredProductExitButton = true;
  // Stays true until ButtonMenuWindow leads back to the map.
  upgradeWindowFlag = true;
  ShowUpgradeStoreWindow();
}

void MenuScene::SwitchUpgradeStoreWindow(bool upgrade) {
  if (engine::Camera* camera = camera_.get()) camera->gameObject().SetActive(!upgrade);
  // The map is made transparent and its object stays active, while the camera and the interface
  // are switched off as whole objects.
  if (SceneObject* map = map_.get())
    if (auto* panel = map->GetComponent<engine::ui::Panel>()) panel->set_alpha(upgrade ? 0.0f : 1.0f);
  if (SceneObject* ui = interface_.get()) ui->SetActive(!upgrade);
}

void MenuScene::ShowUpgradeStoreWindow() {
  SwitchUpgradeStoreWindow(true);
  if (SceneObject* window = upgradeWindow.get())
    if (auto* store = window->GetComponent<UpgradeStoreManager>()) store->UpdateStoreWindow();
}

// Undoes ShowUpgradeStoreWindow: the map side comes back, the store's buttons go off, and the
// delivery marks are dropped so that they do not last into the next visit.
void MenuScene::ButtonMenuWindow() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  SwitchUpgradeStoreWindow(false);
  if (SceneObject* window = upgradeWindow.get())
    if (auto* store = window->GetComponent<UpgradeStoreManager>()) store->SetAllButton(false);
  upgradeWindowFlag = false;
  if (auto* user = UserManager::Instance()) user->upgrade_effect.fill(0);
}
