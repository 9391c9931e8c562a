/*
 * Draws one row of the upgrade list and, on a touch, passes its values to the popup. Awake looks
 * up the popup, the menu scene and the title label, so it must run before Init for the title to
 * appear. Init stores the values that OnClick later hands on and sets the icon, stars and badge.
 * SetSelected changes only the selection mark, with no need for another Init.
 */
#include "frontend/upgrades/upgrade_list_slot.hpp"

#include <algorithm>

#include "core/sound_manager.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "frontend/upgrades/upgrade_food_cooking_popup.hpp"

using engine::SceneObject;
using scene_build::SetObjectShown;

void UpgradeListSlot::Awake() {
  if (SceneObject* popup = world().FindObject("UpgradeFoodCookingPopup", true)) {
    CookingPopupObject = popup->ref();
    if (auto* p = popup->GetComponent<UpgradeFoodCookingPopup>()) cookingPopup_ = p->ref_as<UpgradeFoodCookingPopup>();
  }
  if (SceneObject* controller = world().FindWithTag("GameController"))
    if (auto* menu = controller->GetComponent<MenuScene>()) menu_scene_ = menu->ref_as<MenuScene>();
  if (SceneObject* label = gameObject().Find("Background/LabelSubject"))
    if (auto* l = label->GetComponent<engine::ui::Label>()) label_message_ = l->ref_as<engine::ui::Label>();
}

void UpgradeListSlot::Init(const std::string& title, int item_index, int product_id, const std::string& icon_file,
                           const std::string& detail_file, const std::string& detail_text, int max_star, int star,
                           int delivery_time, int c_speed, int s_plus, int s_gap, int dia, int gold, bool selected,
                           int option) {
  if (engine::ui::Label* label = label_message_.get()) label->set_text(title);
  itemIndex = item_index;
  product_index = product_id;
  need_dia = dia;
  need_gold = gold;
  detailFile = detail_file;
  detailText = detail_text;
  delivery_minutes = delivery_time;
  cooking_speed = c_speed;
  score_plus = s_plus;
  score_gap = s_gap;
  SceneObject* background = gameObject().FindChild("Background");
  // The values above are stored by now, so a row without a Background still has them for OnClick.
  if (background == nullptr) return;
  if (SceneObject* icon = background->FindChild("UpgradeItem"))
    if (auto* sprite = icon->GetComponent<engine::ui::Sprite>()) sprite->set_spriteName(icon_file);
  SetObjectShown(background->FindChild("Selected"), selected);
  // Badges, plate and lock are reset before the option is applied, so a row filled again keeps
  // nothing of its former state.
  SetObjectShown(background->FindChild("Recommend"), false);
  SetObjectShown(background->FindChild("Delivery"), false);
  auto* back = background->GetComponent<engine::ui::Sprite>();
  if (back) back->set_spriteName("upgrade_button_container");
  locked = false;
  if (option == kLocked) {
    if (back) back->set_spriteName("upgrade_button_container_off");
    locked = true;
  } else if (option == kRecommended) {
    SetObjectShown(background->FindChild("Recommend"), true);
  } else if (option == kDelivery) {
    SetObjectShown(background->FindChild("Delivery"), true);
  }
  // Every star is set on each pass, with the empty ones hidden first. With star 2 and max_star 4,
  // stars 1 and 2 are lit, 3 and 4 are shown empty, and the fifth shows neither picture.
  for (int n = 1; n <= kMaxStars; ++n) {
    SetObjectShown(background->FindChild("Star" + std::to_string(n) + "_on"), n <= star);
    SetObjectShown(background->FindChild("Star" + std::to_string(n) + "_off"), false);
  }
  const int last = std::min(max_star, kMaxStars);
  // Starts at 1 even for a negative star count, as the names begin with Star1.
  for (int n = std::max(star + 1, 1); n <= last; ++n) SetObjectShown(background->FindChild("Star" + std::to_string(n) + "_off"), true);
}

void UpgradeListSlot::SetSelected(bool selected) {
  if (SceneObject* mark = gameObject().Find("Background/Selected")) mark->SetActive(selected);
}

void UpgradeListSlot::OnClick() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  // A locked row is passed on too, with its flag, so it is the popup that decides what a lock
  // prevents.
  if (UpgradeFoodCookingPopup* popup = cookingPopup_.get())
    popup->SetSelectedSlot(product_index, itemIndex, detailFile, detailText, delivery_minutes, cooking_speed, score_plus,
                           score_gap, need_dia, need_gold, locked);
}
