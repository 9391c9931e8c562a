// The dish and station upgrade popup's screen: tabs, list rows, detail area, scrolling and its frame
// steps, the purchase and delivery actions, and its scene data.
#include "frontend/upgrades/upgrade_food_cooking_popup.hpp"

#include <vector>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/spring_panel.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "profile/admob_manager.hpp"
#include "profile/user_manager.hpp"
#include "frontend/upgrades/upgrade_list_slot.hpp"

using engine::SceneObject;
using scene_build::SetObjectShown;
using scene_build::SetSpriteName;
using FP = FoodPetStringData;

namespace {

// Returns null when the root, the path or the Label component is absent. SetText and Price take
// their labels from here, so a part that lacks one of the expected children is skipped instead of
// dereferenced.
engine::ui::Label* LabelOf(SceneObject* root, std::string_view path) {
  SceneObject* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<engine::ui::Label>() : nullptr;
}

void SetText(SceneObject* root, std::string_view path, const std::string& text) {
  if (engine::ui::Label* label = LabelOf(root, path)) label->set_text(text);
}

// The bar is looked up as "Bar/" plus its name below the part, so the child names given in BarPart
// have to match. The amount is a fraction of the full bar, not a raw value.
void SetFill(SceneObject* part, std::string_view bar, float amount) {
  SceneObject* o = part ? part->Find(std::string("Bar/") + std::string(bar)) : nullptr;
  if (auto* sprite = o ? o->GetComponent<engine::ui::Sprite>() : nullptr) sprite->set_fillAmount(amount);
}

// A price label: the amount with separators, red when the balance falls short.
void Price(SceneObject* button, std::string_view label, int amount, int balance, engine::Color normal) {
  scene_build::ShowPrice(LabelOf(button, label), amount, balance, normal);
}

// Chooses how a purchase is settled. When true, the popup takes the cash and gold off the record
// itself. When false, it sends a request and takes the balances from the server's answer.
bool LocalMode() { return GameConfigManager::DBMoved() == 1; }

// The stored delivery time is the moment the delivery is due, so the result shrinks as the clock
// runs, and zero or less means the delivery is due.
engine::TimeSpan Remaining(const UserManager& user, int product) {
  return user.GetDeliveryTime(product) - engine::clock().Now();
}

// The minutes of the purchase now being delivered for a product, from the row that was bought.
int PendingMinutes(const UserManager& user, const GameManager* game, int product) {
  // ApplyPurchase stores the new level as soon as the purchase is made, while the delivery is
  // still running. The stored level is therefore one purchase ahead, and the row that was paid for
  // is found from the level before it. Without a game or a matching row the result is 0 minutes.
  if (game == nullptr) return 0;
  const int before = UpgradeFoodCookingPopup::LevelBeforePurchase(product, user.GetProductId(product));
  const auto row = UpgradeFoodCookingPopup::PurchaseRow(product, before);
  if (!row || row->family == nullptr) return 0;
  return (game->*row->family)[static_cast<std::size_t>(row->row)].delivery_time;
}

}  // namespace

// ---------------------------------------------------------------- creation and frame steps

void UpgradeFoodCookingPopup::Awake() {
  BasePopup::Awake();
  if (SceneObject* panel = panel_.get())
    if (SceneObject* grid = panel->Find("ScrollView/Grid")) upgrade_container_ = grid->ref();
  // The label's built colour is kept as the normal price colour. It has to be read before Price
  // first recolours a label, because SetPrices passes saveColor back whenever the balance is
  // sufficient.
  if (engine::ui::Label* dia = LabelOf(QuickDeliveryButton.get(), "Dia")) saveColor = dia->color();
  // One of the two references is filled, depending on AdmobOn at this moment. Ads() repeats the
  // same test later, so both places must agree on which reference belongs to which setting.
  if (AdmobManager* ads = AdmobManager::Find()) {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || game->AdmobOn) admob_ = ads->ref_as<AdmobManager>();
    else zeltoAd_ = ads->ref_as<AdmobManager>();
  }
}

// If AdmobOn has changed since Awake, the reference chosen here is empty, and the lookup by Find
// takes over. The result can still be null, so callers test it.
AdmobManager* UpgradeFoodCookingPopup::Ads() const {
  const GameManager* game = GameManager::Instance();
  AdmobManager* ads = (game == nullptr || game->AdmobOn) ? admob_.get() : zeltoAd_.get();
  return ads ? ads : AdmobManager::Find();
}

MenuScene* UpgradeFoodCookingPopup::Menu() const { return menuScene_.get(); }

// Covers the purchase lock and the reward popup, but not a request that is out. The purchase and
// quick delivery handlers test request_out_ themselves.
bool UpgradeFoodCookingPopup::IsTouchable() {
  if (!BasePopup::IsTouchable() || purchase_lock_) return false;
  const MenuScene* menu = Menu();
  return menu == nullptr || !menu->IsOnGambleResultPopup();
}

// Held from the start of a purchase until its answer is in and the lock has been lifted. SetTab
// and SetSelectedSlot ask this first, since either would change product_id and the prices under a
// running purchase. Rebuilding the list through SetTopAndSlotList is not held back.
bool UpgradeFoodCookingPopup::SelectionHeld() const { return request_out_ || purchase_lock_; }

// Update calls this on each frame, and the local purchase paths call it when they finish. A path
// that returns with the lock still set, such as a failed request, is therefore released on a later
// frame.
void UpgradeFoodCookingPopup::ReleasePurchaseLock() {
  // The lock lifts once the purchase's answer is in and the reward popup it opened has gone.
  if (!purchase_lock_ || request_out_) return;
  const MenuScene* menu = Menu();
  if (menu == nullptr || !menu->IsOnGambleResultPopup()) purchase_lock_ = false;
}

void UpgradeFoodCookingPopup::Init() {
  BasePopup::Init();
  // A lock left over from an earlier opening is dropped, unless a request is still out. In that
  // case the popup opens locked, and Update releases it after the answer.
  purchase_lock_ = request_out_;
  SetTopAndSlotList();
  adSpinButtonOn = false;
  SetObjectShown(DoubleDeliveryButton, false);
}

void UpgradeFoodCookingPopup::Update() {
  // The back key closes through the base close (nothing while not touchable), but not over the reward
  // popup, and not while a request of this popup is out.
  if (BackKeyForThis()) {
    MenuScene* menu = Menu();
    if (!(menu && menu->IsOnGambleResultPopup()) && !request_out_) ButtonClose();
  }
  ReleasePurchaseLock();
  UserManager* user = UserManager::Instance();
  if (user == nullptr) return;
  AdmobManager* ads = Ads();
  // The flag latches: once a video has been ready, the offer stays on until the button is pressed,
  // a delivery is halved or the popup is opened again.
  if (ads && ads->RewardVideoAdReady() && !adSpinButtonOn) adSpinButtonOn = true;
  // Only the reward of the video this popup started halves a delivery.
  if (user->rewardSpin && video_product_ >= 0) {
    // Both the reward flag and the product are cleared before anything is halved, so one video
    // counts once even though this code runs on each frame.
    user->rewardSpin = false;
    // The halving goes to the product whose video was started, whatever row is selected now.
    const int product = video_product_;
    video_product_ = -1;
    // The delivery may have ended while the video was playing. The reward is then used up without
    // changing any delivery time.
    if (product >= 0 && product < UserManager::MAX_PRODUCT_ID && user->IsDeliveryProductId(product)) {
      adSpinButtonOn = false;
      user->SetDeliveryTime(product, HalvedMinutes(Remaining(*user, product)));
    }
    if (SceneObject* panel = panel_.get()) SetObjectShown(panel->FindChild("GambleButton"), true);
  }
  // SetPrices stores the balances it priced with, so a change of cash or gold recolours the labels
  // once and not on each frame. Locked rows and rows at the last level have no price buttons and
  // are left out.
  if ((user->cash() != priced_cash_ || user->gold() != priced_gold_) && !selected_locked_ && (need_dia > 0 || need_gold > 0))
    SetPrices(delivery_need_minutes);
  SceneObject* delivery = DeliveryTime.get();
  if (delivery == nullptr) return;
  const engine::Vec3 at = delivery->transform().localPosition();
  // Starting place of the icon, used when no delivery is running. With the part built at x 240 and
  // y -47, this gives 240 - 515 = -275, and the y below gives -47 + 47 = 0, which is where the
  // icon was built.
  float x = at.x - 515.0f;
  if (product_id >= 0 && product_id < UserManager::MAX_PRODUCT_ID && user->IsDeliveryProductId(product_id)) {
    // SetSlotDetail hides this button on every selection, and this line brings it back on the next
    // frame if the selected product is in delivery and a video is on offer.
    if (adSpinButtonOn) SetObjectShown(DoubleDeliveryButton, true);
    const engine::TimeSpan left = Remaining(*user, product_id);
    if (left.TotalSeconds() > 0) {
      if (SceneObject* detail = delivery->FindChild("Desc_Detail")) {
        detail->SetActive(true);
        SetText(delivery, "Desc_Detail", Clock(left.Hours(), left.Minutes(), left.Seconds()));
      }
      // The price follows the remaining time, and QuickDeliveryFoodButton charges this field. The
      // player therefore pays what the label showed on the latest frame, not what it showed when
      // the row was selected.
      delivery_need_dia = FrameQuickPrice(left);
      delivery_need_gold = 0;
      SetText(QuickDeliveryButton.get(), "Dia", BWK::ToCommaString(delivery_need_dia));
      SetText(QuickDeliveryButton.get(), "Gold", BWK::ToCommaString(delivery_need_gold));
      // The caption changes at ten minutes: with 601 seconds left it offers double speed, with 600
      // or fewer it offers the delivery for free.
      SetText(DoubleDeliveryButton.get(), "Label",
              GameManager::GetFoodPetString(left.TotalSeconds() > 600 ? FP::kString_DoubleTheSpeed : FP::kString_GetForFree));
      // The icon goes by the pending purchase's own minutes; a delivery without minutes puts it at the end.
      x = IconX(left.TotalSeconds(), PendingMinutes(*user, GameManager::Instance(), product_id));
    }
  }
  if (SceneObject* icon = delivery->FindChild("Icon")) icon->transform().set_localPosition({x, at.y + 47.0f, at.z});
}

// Takes up work that was put off. The scroll request is handled before the one-time rebuild, so
// the index which that rebuild stores waits for the next LateUpdate. An index of -1 means no
// scroll is waiting.
void UpgradeFoodCookingPopup::LateUpdate() {
  if (move_to_last_selected_index != -1) {
    MoveToSelectedPosition(move_to_last_selected_index);
    move_to_last_selected_index = -1;
  }
  if (lateUpdateOnce) {
    // Cleared before the rebuild, so the list is rebuilt once for each time the flag is set.
    lateUpdateOnce = false;
    SetTopAndSlotList();
  }
}

// ---------------------------------------------------------------- header and tabs

void UpgradeFoodCookingPopup::SetTopAndSlotList() {
  // The old rows and all three headers go first, and the chosen header is shown as the last step.
  // This makes the method usable at any time as a full refresh, after a tab change, a purchase or
  // a delivery.
  ClearSlot();
  SetObjectShown(TopFood, false);
  SetObjectShown(TopCooking, false);
  SetObjectShown(TopCookingUpgrade, false);
  GameManager* game = GameManager::Instance();
  // A tab value other than 0 or 1 counts as 2, and a missing game counts as 0. RememberedIndex
  // treats the stored tab the same way, which keeps the list and its remembered row on the same
  // tab.
  const int tab = game == nullptr ? 0 : game->upgradePopupTab == 0 ? 0 : game->upgradePopupTab == 1 ? 1 : 2;
  SceneObject* header = tab == 0 ? TopFood.get() : tab == 1 ? TopCooking.get() : TopCookingUpgrade.get();
  if (tab == 0) SetSlotListFoodUpgrade();
  else if (tab == 1) SetSlotListCooking();
  else SetSlotListCookingUpgrade();
  if (header == nullptr) return;
  constexpr std::array<std::string_view, 3> kTabs = {"FoodUpgradeTab", "CookingTab", "CookingUpgradeTab"};
  constexpr std::array<std::string_view, 3> kSprites = {"title_food", "title_cook", "title_cook_upgrade"};
  const bool english = game == nullptr || game->multiLang != GameManager::KOREAN_LANG;
  // Builds the sprite name from the tab, its state and the language. With tab 1 open in a language
  // other than Korean, the first tab gets "title_food_sm_en" and the second "title_cook_en". In
  // Korean they are "title_food_sm" and "title_cook".
  for (int i = 0; i < 3; ++i) {
    std::string name(kSprites[static_cast<std::size_t>(i)]);
    if (i != tab) name += "_sm";
    if (english) name += "_en";
    SceneObject* tab_object = header->FindChild(kTabs[static_cast<std::size_t>(i)]);
    SetSpriteName(tab_object, name);
    if (tab_object) SetObjectShown(tab_object->FindChild("New"), recommendTab(i));
  }
  SetObjectShown(header, true);
}

// The click sound plays even if the change is then refused. Pressing the tab that is already open
// rebuilds nothing, so the scroll position stays.
void UpgradeFoodCookingPopup::SetTab(int tab) {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  // A tab change is a row change: refused while a purchase holds the selection.
  if (SelectionHeld()) return;
  GameManager* game = GameManager::Instance();
  if (game == nullptr || game->upgradePopupTab == tab) return;
  game->upgradePopupTab = tab;
  SetTopAndSlotList();
}

void UpgradeFoodCookingPopup::FoodUpgardeTap() { SetTab(0); }
void UpgradeFoodCookingPopup::CookingTap() { SetTab(1); }
void UpgradeFoodCookingPopup::CookingUpgradeTap() { SetTab(2); }

// ---------------------------------------------------------------- lists

int& UpgradeFoodCookingPopup::RememberedIndex() {
  static int none = 0;
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return none;
  if (game->upgradePopupTab == 0) return game->foodUpgradeSelectedIndex;
  if (game->upgradePopupTab == 1) return game->cookingSelectedIndex;
  return game->cookingUpgradeSelectedIndex;
}

void UpgradeFoodCookingPopup::SetSlotListFoodUpgrade() { BuildList(_foodUpgrade, RememberedIndex()); }
void UpgradeFoodCookingPopup::SetSlotListCooking() { BuildList(_cooking, RememberedIndex()); }
void UpgradeFoodCookingPopup::SetSlotListCookingUpgrade() { BuildList(_cookingUpgrade, RememberedIndex()); }

// Creates one row per slot and fills the detail area from the row whose number equals the
// remembered index. If that index lies outside the list, no row is marked, and product_id and the
// detail area keep what they held before. Old rows are not removed here, so ClearSlot has to run
// first.
void UpgradeFoodCookingPopup::BuildList(std::span<const Slot> slots, int remembered) {
  selected_index = remembered;
  max_item = static_cast<int>(slots.size());
  const UserManager* user = UserManager::Instance();
  const GameManager* game = GameManager::Instance();
  SceneObject* container = upgrade_container_.get();
  if (user == nullptr || game == nullptr || container == nullptr) return;
  // The levels are read once before the loop, so all rows are resolved against the same state of
  // the record.
  const UpgradeLevels levels = UpgradeLevels::Of(*user);
  for (int k = 0; k < max_item; ++k) {
    const Slot slot = slots[static_cast<std::size_t>(k)];
    const UpgradeSlotView view = ResolveSlot(slot, levels);
    // The view names a table of the game by member pointer and a row in it. uFood is a member used
    // as working storage: after the loop it holds the last row built, not the selected one.
    uFood = (game->*view.family)[static_cast<std::size_t>(view.row)];
    SceneObject* row = world().Instantiate(UpgradeListSlotPrefab, container);
    if (row == nullptr) {
      engine::Log::Warning("UpgradeFoodCookingPopup: no row template \"" + UpgradeListSlotPrefab + "\"");
      return;
    }
    scene_build::SetLayer(*row, container->layer());
    // Rows run downwards from kRowTop. Row 0 sits at the top and row 3 lies three spacings lower.
    row->transform().set_localPosition({kRowX, kRowTop - kRowSpacing * static_cast<float>(k), 0});
    const int gap = ScoreGap(slot, view, *game);
    // Compared unsigned: a remembered index outside the list selects no row.
    const bool selected = static_cast<unsigned>(selected_index) == static_cast<unsigned>(k);
    if (selected) {
      // Set before SetSlotDetail, because SetPrices, called from there, uses product_id to find
      // out whether this product is being delivered.
      product_id = view.product;
      SetSlotDetail(uFood.upgrade_item, uFood.upgrade_detail, uFood.delivery_time, uFood.cooking_speed, uFood.score_plus,
                    uFood.need_dia, uFood.need_gold, view.locked, gap);
    }
    // Locked wins over recommended, so a locked row is never marked as a recommendation.
    const int option = view.locked ? UpgradeListSlot::kLocked
                       : recommendSlot(slot, view.row) ? UpgradeListSlot::kRecommended
                                                       : UpgradeListSlot::kPlain;
    if (auto* list_slot = row->GetComponent<UpgradeListSlot>())
      list_slot->Init(GameManager::GetFoodPetString(view.title), k, view.product, uFood.item, uFood.upgrade_item,
                      uFood.upgrade_detail, uFood.max_star, view.row, uFood.delivery_time, uFood.cooking_speed,
                      uFood.score_plus, gap, uFood.need_dia, uFood.need_gold, selected, option);
  }
  // The scroll is started at once and asked for again in LateUpdate. The direct call replaces the
  // spring to the rest position that ClearSlot began.
  move_to_last_selected_index = selected_index;
  MoveToSelectedPosition(selected_index);
}

void UpgradeFoodCookingPopup::ClearSlot() {
  SceneObject* container = upgrade_container_.get();
  if (container == nullptr) return;
  // The row pointers are copied first, so the walk does not depend on the container's child list
  // while rows are being destroyed.
  std::vector<SceneObject*> rows;
  for (SceneObject* row : container->children()) rows.push_back(row);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) world().Destroy(**it);
  SceneObject* view = container->parent();
  if (view == nullptr) return;
  if (auto* scroll = view->GetComponent<engine::ui::ScrollView>()) scroll->RestrictWithinBounds();
  // Sends the view back to its rest height, so an empty list is not left scrolled away. If rows
  // follow, BuildList points the spring at the selected one.
  engine::ui::SpringPanel::Begin(*view, {0, kListRestY, 0}, kSpringStrength);
}

// Picks the height at which the selected row is in view. The first two rows leave the list at
// rest, the last two use one common end position, and the rows between move it by one spacing
// each. With 10 rows, 0 and 1 rest, 2 to 7 scroll, and 8 and 9 share the end. The spring acts on
// the container's parent, not on the rows.
void UpgradeFoodCookingPopup::MoveToSelectedPosition(int s) {
  float d = 0;
  if (s < 2) d = 0;
  else if (s < max_item - 2) d = 147.0f - kRowSpacing * static_cast<float>(s);
  else d = 406.0f - kRowSpacing * static_cast<float>(max_item);
  SceneObject* container = upgrade_container_.get();
  SceneObject* view = container ? container->parent() : nullptr;
  if (view != nullptr) engine::ui::SpringPanel::Begin(*view, {0, -d + kListRestY, 0}, kSpringStrength);
}

// ---------------------------------------------------------------- selection and detail area

void UpgradeFoodCookingPopup::SetSelectedSlot(int product_index, int slot_index, const std::string& detail_file,
                                              const std::string& detail_text, int delivery_minutes, int c_speed,
                                              int s_plus, int score_gap, int need_d, int need_g, bool locked) {
  // The selection names the product a purchase charges: it stays while the purchase holds it.
  if (SelectionHeld()) return;
  need_dia = need_d;
  need_gold = need_g;
  // Stored under the open tab, so a later rebuild selects the same row again.
  RememberedIndex() = slot_index;
  product_id = product_index;
  SceneObject* container = upgrade_container_.get();
  if (container == nullptr) return;
  std::vector<SceneObject*> rows;
  for (SceneObject* row : container->children()) rows.push_back(row);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    auto* row = (*it)->GetComponent<UpgradeListSlot>();
    if (row == nullptr) continue;
    // Rows are matched by the index they were given in BuildList, not by their place among the
    // children. The loop goes over all rows so that the former selection is switched off as well.
    if (row->itemIndex == slot_index) {
      row->SetSelected(true);
      // The order of the last arguments differs from this method's own: here locked comes before
      // the score gap. A bool and an int convert into each other silently, so swapping them would
      // still compile.
      SetSlotDetail(detail_file, detail_text, delivery_minutes, c_speed, s_plus, need_d, need_g, locked, score_gap);
    } else {
      row->SetSelected(false);
    }
  }
}

void UpgradeFoodCookingPopup::SetSlotDetail(const std::string& detail_file, const std::string& detail_text,
                                            int delivery_minutes, int c_speed, int s_plus, int need_d, int need_g,
                                            bool locked, int score_gap) {
  // These fields are what a later button press works with: SelectedBuyable tests them and Capture
  // copies them. They are stored before SetPrices runs, since it reads the two prices from here.
  need_dia = need_d;
  need_gold = need_g;
  detailText = detail_text;
  delivery_need_minutes = delivery_minutes;
  cooking_speed = c_speed;
  score_plus = s_plus;
  selected_locked_ = locked;
  SetSpriteName(UpgradeItemSprite.get(), detail_file);
  // Hides everything that depends on the row's state, so the code below has only to show what
  // applies. SetPrices relies on this, because it shows buttons but hides none.
  for (const auto* o : {&UpgradeButton, &UpgradeNowButton, &QuickDeliveryButton, &DoubleDeliveryButton, &MaxLevel,
                        &CookingTime, &FoodPrice})
    SetObjectShown(*o, false);
  SceneObject* cooking = CookingTime.get();
  SceneObject* food = FoodPrice.get();
  SceneObject* delivery = DeliveryTime.get();
  SetText(cooking, "Desc", GameManager::GetFoodPetString(FP::kString_ReduceTime));
  SetText(cooking, "Desc_Detail", std::to_string(c_speed) + GameManager::GetFoodPetString(FP::kString_Second));
  SetText(food, "Desc", GameManager::GetFoodPetString(FP::kString_BonusGold));
  SetText(food, "Desc_Detail", std::to_string(s_plus) + GameManager::GetFoodPetString(FP::kString_Gold));
  SetText(delivery, "Desc", GameManager::GetFoodPetString(FP::kString_DeliveryTime));
  SetText(UpgradeButton.get(), "Label", GameManager::GetFoodPetString(FP::kString_Buy));
  SetText(UpgradeNowButton.get(), "Label", GameManager::GetFoodPetString(FP::kString_Instant));
  SetText(QuickDeliveryButton.get(), "Label", GameManager::GetFoodPetString(FP::kString_Instant));
  // A row shows one effect. Cooking time comes first, and bonus gold is used when the cooking
  // speed is below 1.
  if (cooking_speed >= 1) {
    SetObjectShown(cooking, true);
    // Two fills share one bar: BarCurrent is the value less the step this upgrade brings, BarPlus
    // is the value with it. The part of BarPlus beyond BarCurrent is the gain.
    SetFill(cooking, "BarCurrent", (static_cast<float>(cooking_speed) - COOKING_SPEED_GAP) / MAX_COOKING_SPEED);
    SetFill(cooking, "BarPlus", static_cast<float>(cooking_speed) / MAX_COOKING_SPEED);
  } else if (score_plus >= 1) {
    // Despite its capitals this is a variable, set again for each selected row, because the step
    // in bonus gold differs from row to row. The cooking bar uses a fixed step instead.
    FOOD_PRICE_GAP = static_cast<float>(score_gap);
    SetObjectShown(food, true);
    SetFill(food, "BarCurrent", (static_cast<float>(score_plus) - FOOD_PRICE_GAP) / MAX_FOOD_PRICE);
    SetFill(food, "BarPlus", static_cast<float>(score_plus) / MAX_FOOD_PRICE);
  }
  if (delivery != nullptr)
    if (SceneObject* detail = delivery->FindChild("Desc_Detail")) {
      detail->SetActive(true);
      // Shows the full time a purchase would take: 90 minutes become 90 / 60 = 1 hour and 90 % 60
      // = 30 minutes. For a product already in delivery, SetPrices replaces it with the time left.
      SetText(delivery, "Desc_Detail", Clock(delivery_minutes / 60, delivery_minutes % 60, 0));
    }
  // A locked row shows its effect and delivery time, but neither price buttons nor the last-level
  // sign.
  if (locked) return;
  if (need_dia > 0 || need_gold > 0) {
    SetPrices(delivery_minutes);
    return;
  }
  // No price means the last level has been reached. The current fill is raised to the full value,
  // so the bar no longer shows a gain.
  if (cooking_speed >= 1) SetFill(cooking, "BarCurrent", static_cast<float>(cooking_speed) / MAX_COOKING_SPEED);
  else if (score_plus >= 1) SetFill(food, "BarCurrent", static_cast<float>(score_plus) / MAX_FOOD_PRICE);
  SetObjectShown(MaxLevel, true);
}

// Shows one of two sets of buttons. A product in delivery gets the quick delivery button, any
// other gets the normal and the instant purchase. delivery_need_dia changes meaning with it: the
// price of ending the running delivery, or the extra for an instant purchase. When a product
// enters or leaves delivery, SetSlotDetail must run, or buttons of both sets would be visible
// together.
void UpgradeFoodCookingPopup::SetPrices(int delivery_minutes) {
  const UserManager* user = UserManager::Instance();
  if (user == nullptr) return;
  // Update compares these with the current balances to decide when the prices must be coloured
  // again.
  priced_cash_ = user->cash();
  priced_gold_ = user->gold();
  const bool pending = product_id >= 0 && product_id < UserManager::MAX_PRODUCT_ID && user->IsDeliveryProductId(product_id);
  if (pending) {
    const engine::TimeSpan left = Remaining(*user, product_id);
    if (left.TotalSeconds() > 0) {
      SetText(DeliveryTime.get(), "Desc_Detail", Clock(left.Hours(), left.Minutes(), left.Seconds()));
      delivery_need_dia = DetailQuickPrice(left);
      delivery_need_gold = 0;
      Price(QuickDeliveryButton.get(), "Dia", delivery_need_dia, user->cash(), saveColor);
      Price(QuickDeliveryButton.get(), "Gold", delivery_need_gold, user->gold(), saveColor);
    }
    SetObjectShown(QuickDeliveryButton, true);
    return;
  }
  delivery_need_dia = InstantExtra(delivery_minutes);
  delivery_need_gold = 0;
  Price(UpgradeButton.get(), "Dia", need_dia, user->cash(), saveColor);
  Price(UpgradeButton.get(), "Gold", need_gold, user->gold(), saveColor);
  // The instant price is the normal one plus the extra. With a price of 10 and an extra of 3, this
  // button shows 13. The two parts are charged separately: 10 for the purchase, then 3 in
  // QuickDeliver.
  Price(UpgradeNowButton.get(), "Dia", need_dia + delivery_need_dia, user->cash(), saveColor);
  Price(UpgradeNowButton.get(), "Gold", need_gold + delivery_need_gold, user->gold(), saveColor);
  SetObjectShown(UpgradeButton, true);
  SetObjectShown(UpgradeNowButton, true);
}

void UpgradeFoodCookingPopup::DetailMessage() {
  if (MenuScene* menu = Menu()) menu->MessageBox(detailText);
}

// ---------------------------------------------------------------- purchase

bool UpgradeFoodCookingPopup::SelectedBuyable() const {
  const UserManager* user = UserManager::Instance();
  if (user == nullptr || product_id < 0 || product_id >= UserManager::MAX_PRODUCT_ID) return false;
  return !selected_locked_ && (need_dia > 0 || need_gold > 0) && !user->IsDeliveryProductId(product_id);
}

// Copies the selection by value. The fields it reads are rewritten whenever the list is rebuilt or
// another row is selected, while the purchase must still be completed with the values that were
// charged.
UpgradeFoodCookingPopup::Purchase UpgradeFoodCookingPopup::Capture(bool right_now) const {
  Purchase p;
  p.product = product_id;
  p.minutes = delivery_need_minutes;
  p.right_now = right_now;
  p.dia = need_dia;
  p.gold = need_gold;
  p.quick_dia = delivery_need_dia;
  return p;
}

void UpgradeFoodCookingPopup::UpgradeFoodButton() {
  if (!IsTouchable() || request_out_ || !SelectedBuyable()) return;
  const UserManager* user = UserManager::Instance();
  if (user->cash() >= need_dia && user->gold() >= need_gold) {
    if (LocalMode()) {
      // The batch lives until the end of the block, so it spans the changes of the purchase as
      // well as the mark that the data has changed.
      engine::PrefsBatch batch(engine::prefs());
      DBMovedRequestServerUpgrade(false);
      GameConfigManager::SetDBDataChanged(true);
    } else {
      // Nothing is taken off here. The new balances arrive with the answer and are read in by
      // ParsingUserData.
      RequestServerUpgrade(false);
    }
  } else if (MenuScene* menu = Menu()) {
    menu->MessageBox(StringData::kStringNotEnoughCashGoldMessage);
  }
}

void UpgradeFoodCookingPopup::UpgradeFoodNowButton() {
  if (!IsTouchable() || request_out_ || !SelectedBuyable()) return;
  const UserManager* user = UserManager::Instance();
  // Tests the sum of both parts before the first one is charged. With 12 diamonds, a price of 10
  // and an extra of 3, the purchase is refused as a whole, instead of going through and then
  // failing at the delivery.
  if (user->cash() >= need_dia + delivery_need_dia && user->gold() >= need_gold + delivery_need_gold) {
    if (LocalMode()) {
      engine::PrefsBatch batch(engine::prefs());
      DBMovedRequestServerUpgrade(true);
      GameConfigManager::SetDBDataChanged(true);
    } else {
      RequestServerUpgrade(true);
    }
  } else if (MenuScene* menu = Menu()) {
    menu->MessageBox(StringData::kStringNotEnoughCashGoldMessage);
  }
}

// Starts the delivery of a purchase that has been paid for. The new level is worked out from the
// level stored now, so this has to run once per purchase. It uses no field of the popup's
// selection, which lets the answer handler call it after the popup is gone.
void UpgradeFoodCookingPopup::ApplyPurchase(const Purchase& purchase) {
  UserManager* user = UserManager::Instance();
  if (user == nullptr || purchase.product < 0 || purchase.product >= UserManager::MAX_PRODUCT_ID) return;
  const int level = LevelAfterPurchase(purchase.product, user->GetProductId(purchase.product));
  user->SetProductIdWithDeliveryTime(purchase.product, level, purchase.minutes);
  // After the pending flag is stored, so that the kitchen gets the level only when it is delivered.
  for (int i = 0; i < UserManager::MAX_PRODUCT_ID; ++i) user->UpgradeEquipMappingFromProductId(i);
}

void UpgradeFoodCookingPopup::DBMovedRequestServerUpgrade(bool rightNow) {
  UserManager* user = UserManager::Instance();
  if (user == nullptr) return;
  // Captured before anything changes, so that the prices used below and in AfterPurchase are the
  // ones that were shown.
  const Purchase purchase = Capture(rightNow);
  purchase_lock_ = true;
  user->set_cash(user->cash() - purchase.dia);
  user->set_gold(user->gold() - purchase.gold);
  requestUpgradeRightNow = rightNow;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  ApplyPurchase(purchase);
  // For an instant purchase this goes on into QuickDeliver, which needs the product to be in
  // delivery already. ApplyPurchase therefore has to come first.
  AfterPurchase(purchase);
  ReleasePurchaseLock();
}

// An instant purchase is a normal purchase followed at once by a paid quick delivery, and
// QuickDeliver takes over the refresh of the list. The menu's badge is updated in both cases,
// since the purchase may have changed what is recommended.
void UpgradeFoodCookingPopup::AfterPurchase(const Purchase& purchase) {
  if (purchase.right_now) QuickDeliver(purchase.product, purchase.quick_dia);
  else SetTopAndSlotList();
  if (MenuScene* menu = Menu()) menu->SetUpgradeFoodPopupNew();
}

void UpgradeFoodCookingPopup::RequestServerUpgrade(bool rightNow) {
  if (!engine::device().InternetReachable()) {
    if (MenuScene* menu = Menu()) menu->MessageBox(StringData::kStringNetworkError);
    return;
  }
  ServerManager* server = ServerManager::Instance();
  if (server == nullptr) return;
  const Purchase purchase = Capture(rightNow);
  requestUpgradeRightNow = rightNow;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  // Both flags are set before the call, so they are already in place if the answer arrives during
  // it.
  request_out_ = true;
  purchase_lock_ = true;
  // The handlers hold a reference that yields null once the popup is gone, not a plain pointer,
  // because the answer can come after the screen was closed.
  auto self = ref_as<UpgradeFoodCookingPopup>();
  server->UpgradeEquip(
      purchase.product,
      [self, purchase](const ServerManager::Answer& answer) {
        UpgradeFoodCookingPopup* popup = self.get();
        if (popup != nullptr) {
          // Cleared before the handler runs, since an instant purchase sends its second request
          // from there and sets the flag again.
          popup->request_out_ = false;
          popup->OnUpgradeEquipRequestComplete(purchase, answer);
          return;
        }
        // The screen is gone, but the server has charged: the purchase is still the player's.
        if (!ServerManager::Accepted(answer)) return;
        if (UserManager* user = UserManager::Instance())
          if (const auto root = ServerManager::AnswerObject(answer)) user->ParsingUserData(*root);
        // For an instant purchase the extra has not been charged at this point, so the product
        // simply stays in delivery for its normal minutes.
        ApplyPurchase(purchase);
      },
      [self] {
        if (UpgradeFoodCookingPopup* popup = self.get()) {
          // The purchase lock is left to Update, which lifts it once no request is out. The record
          // has not been changed, so there is nothing to take back.
          popup->request_out_ = false;
          popup->OnUpgradeEquipRequestError();
        }
      });
}

void UpgradeFoodCookingPopup::OnUpgradeEquipRequestComplete(const Purchase& purchase, const ServerManager::Answer& answer) {
  // An answer counts when it holds an object and is accepted. Otherwise the record stays as it was
  // and the player gets a message.
  const auto root = ServerManager::AnswerObject(answer);
  if (!root || !ServerManager::Accepted(answer)) {
    if (MenuScene* menu = Menu()) menu->MessageBox(StringData::kStringErrorUnknown);
    return;
  }
  // The server's data is read in before ApplyPurchase, which takes the stored level from it and
  // then adds the pending delivery. In the other order the data read in could overwrite that
  // delivery.
  if (UserManager* user = UserManager::Instance()) user->ParsingUserData(*root);
  // The product, minutes and prices of the purchase as it was sent, whatever row is selected now.
  ApplyPurchase(purchase);
  AfterPurchase(purchase);
}

// ---------------------------------------------------------------- quick delivery

void UpgradeFoodCookingPopup::QuickDeliveryFoodButton() {
  // The opposite condition to SelectedBuyable: the product has to be in delivery. The amount
  // charged is the one Update or SetPrices last displayed.
  if (!IsTouchable() || request_out_) return;
  const UserManager* user = UserManager::Instance();
  if (user == nullptr || product_id < 0 || product_id >= UserManager::MAX_PRODUCT_ID ||
      !user->IsDeliveryProductId(product_id))
    return;
  QuickDeliver(product_id, delivery_need_dia);
}

// Ends a running delivery for diamonds, called by the button or as the second half of an instant
// purchase. In the second case the normal price is already gone from the balance: with 13 diamonds
// and a price of 10, the 3 left are tested against the extra of 3. The product is a parameter, so
// the charge does not depend on the selected row.
void UpgradeFoodCookingPopup::QuickDeliver(int product, int dia) {
  UserManager* user = UserManager::Instance();
  if (user == nullptr) return;
  MenuScene* menu = Menu();
  if (user->cash() < dia || user->gold() < delivery_need_gold) {
    if (menu) menu->MessageBox(StringData::kStringNotEnoughCashGoldMessage);
    return;
  }
  // Set before DeliveryCompleted is called, so that the selection is held if the menu opens the
  // reward popup from there.
  purchase_lock_ = true;
  if (LocalMode()) {
    engine::PrefsBatch batch(engine::prefs());
    user->set_cash(user->cash() - dia);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
    if (menu) menu->DeliveryCompleted(product);
    // Rebuilt after the delivery has been completed, so the row and the buttons show the new
    // state.
    SetTopAndSlotList();
    GameConfigManager::SetDBDataChanged(true);
    // Lifts the lock at once if no reward popup is open. Otherwise Update does it when that popup
    // has gone.
    ReleasePurchaseLock();
    return;
  }
  if (!engine::device().InternetReachable()) {
    if (menu) menu->MessageBox(StringData::kStringNetworkError);
    ReleasePurchaseLock();
    return;
  }
  ServerManager* server = ServerManager::Instance();
  if (server == nullptr) return;
  request_out_ = true;
  auto self = ref_as<UpgradeFoodCookingPopup>();
  server->ItemRequest(
      dia,
      [self, product](const ServerManager::Answer& answer) {
        if (UpgradeFoodCookingPopup* popup = self.get()) {
          popup->request_out_ = false;
          popup->OnItemRequestComplete(product, answer);
          return;
        }
        // The screen is gone, but the server has charged: the delivery ends (its level is already counted).
        UserManager* user = UserManager::Instance();
        const auto root = ServerManager::AnswerObject(answer);
        if (user == nullptr || !root || !ServerManager::Accepted(answer)) return;
        user->ParsingUserData(*root);
        // The delivery may already have ended while the request was out. The level is passed back
        // unchanged, since ApplyPurchase raised it when the purchase was made.
        if (user->IsDeliveryProductId(product)) user->SetProductIdWithDelivery(product, user->GetProductId(product), false);
      },
      [self] {
        if (UpgradeFoodCookingPopup* popup = self.get()) {
          popup->request_out_ = false;
          popup->OnItemRequestError();
        }
      });
}

void UpgradeFoodCookingPopup::OnItemRequestComplete(int product, const ServerManager::Answer& answer) {
  const auto root = ServerManager::AnswerObject(answer);
  MenuScene* menu = Menu();
  // A refused quick delivery delivers nothing.
  if (!root || !ServerManager::Accepted(answer)) {
    if (menu) menu->MessageBox(StringData::kStringErrorUnknown);
    return;
  }
  UserManager* user = UserManager::Instance();
  if (user == nullptr) return;
  // Read in before the delivery is completed, so that the test below looks at the record as the
  // server returned it.
  user->ParsingUserData(*root);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
  // The menu may have completed it while the request was out; it is then not completed twice.
  if (menu && user->IsDeliveryProductId(product)) menu->DeliveryCompleted(product);
  SetTopAndSlotList();
}

// A purchase made just before keeps its level and its running delivery, because it was stored
// before this request was sent.
void UpgradeFoodCookingPopup::OnItemRequestError() {
  if (MenuScene* menu = Menu()) menu->RetryConfirmBox();
}

// ---------------------------------------------------------------- rewarded-video halving

void UpgradeFoodCookingPopup::DoubleDeliveryFoodButton() {
  if (!IsTouchable()) return;
  if (!engine::device().InternetReachable()) {
    if (MenuScene* menu = Menu()) menu->MessageBox(StringData::kStringNetworkError);
    return;
  }
  // The offer is withdrawn before it is known whether a video can be shown. If none is ready, the
  // button stays hidden until Update finds one.
  adSpinButtonOn = false;
  SetObjectShown(DoubleDeliveryButton, false);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  AdmobManager* ads = Ads();
  if (ads == nullptr || !ads->RewardVideoAdReady()) return;
  // The reward halves this product's delivery; the flag is cleared before the show so that a reward
  // that arrives at once is not lost.
  video_product_ = product_id;
  if (UserManager* user = UserManager::Instance()) user->rewardSpin = false;
  ads->ShowRewardVideo();
}

// ---------------------------------------------------------------- scene data

namespace {

constexpr std::string_view kRowTemplate = "Menu/UpgradeListSlot";

void BuildUpgradeRow(SceneObject& row) {
  using namespace scene_build;
  row.AddComponent<engine::BoxCollider>().size = {420, 104};
  auto& button = row.AddComponent<engine::ui::Button>();
  row.AddComponent<engine::ui::DragScrollView>();
  UpgradeListSlot& slot = row.AddComponent<UpgradeListSlot>();
  // The listener keeps a reference rather than a pointer to the slot, since rows are destroyed on
  // each rebuild.
  button.AddListener([self = slot.ref_as<UpgradeListSlot>()] {
    if (UpgradeListSlot* s = self.get()) s->OnClick();
  });
  SceneObject& background = SpriteChild(row, "Background", "upgrade_button_container", {420, 104});
  SpriteChild(background, "UpgradeItem", "up_button_100", {90, 90}, {-150, 0, 0});
  LabelChild(background, "LabelSubject", {}, {40, 20, 0});
  // Each star is a pair of sprites in the same place, both hidden at first. The stars stand 30
  // apart: star 1 at x -20, star 2 at x 10.
  for (int n = 1; n <= UpgradeListSlot::kMaxStars; ++n) {
    const engine::Vec3 at{-50.0f + 30.0f * static_cast<float>(n), -25, 0};
    SpriteChild(background, "Star" + std::to_string(n) + "_off", "star_off", {26, 26}, at).SetActive(false);
    SpriteChild(background, "Star" + std::to_string(n) + "_on", "star_on", {26, 26}, at).SetActive(false);
  }
  SpriteChild(background, "Selected", "upgrade_button_selected", {430, 114}).SetActive(false);
  SpriteChild(background, "Recommend", "upgrade_recommend", {60, 30}, {170, 30, 0}).SetActive(false);
  SpriteChild(background, "Delivery", "upgrade_delivery", {60, 30}, {170, -30, 0}).SetActive(false);
}

// A price button: its caption and the diamond and gold amounts.
SceneObject& PriceButton(SceneObject& panel, std::string name, engine::Vec3 at) {
  using namespace scene_build;
  // The names Label, Dia and Gold are the ones SetSlotDetail, SetPrices and Update look up. A
  // renamed child would silently keep its initial text.
  SceneObject& b = ButtonChild(panel, std::move(name), "upgrade_price_button", {210, 96}, at);
  LabelChild(b, "Label", {}, {0, 28, 0});
  LabelChild(b, "Dia", "0", {-45, -18, 0});
  LabelChild(b, "Gold", "0", {50, -18, 0});
  return b;
}

// A bar part of the detail area: its caption, its value and the bar with the before and after fills.
SceneObject& BarPart(SceneObject& panel, std::string name, engine::Vec3 at) {
  using namespace scene_build;
  SceneObject& part = Child(panel, std::move(name), at);
  LabelChild(part, "Desc", {}, {-110, 20, 0});
  LabelChild(part, "Desc_Detail", {}, {120, 20, 0});
  SceneObject& bar = SpriteChild(part, "Bar", "upgrade_bar_back", {320, 22}, {0, -12, 0});
  // Both fills need the Filled type, because the fill amount set by SetFill has no effect on a
  // plain sprite.
  for (std::string_view fill : {"BarPlus", "BarCurrent"})
    SpriteChild(bar, std::string(fill), fill == "BarPlus" ? "upgrade_bar_plus" : "upgrade_bar_current", {316, 18})
        .GetComponent<engine::ui::Sprite>()
        ->set_type(engine::ui::Sprite::Type::Filled);
  return part;
}

}  // namespace

void BuildUpgradeFoodCookingPopup(SceneObject& popup) {
  using namespace scene_build;
  // Registered under the name later stored in UpgradeListSlotPrefab, from which BuildList creates
  // its rows. Without it, BuildList logs a warning and leaves the list empty.
  popup.world().RegisterTemplate(std::string(kRowTemplate), BuildUpgradeRow);
  // The popup must already have a child named Panel, as it is used without a test.
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "upgrade_popup_bg", {1160, 660});
  std::array<SceneObject*, 3> headers{};
  constexpr std::array<std::string_view, 3> kHeaders = {"TopFood", "TopCooking", "TopCookingUpgrade"};
  constexpr std::array<std::string_view, 3> kTabs = {"FoodUpgradeTab", "CookingTab", "CookingUpgradeTab"};
  // Every header carries its own set of three tabs, and SetTopAndSlotList shows one header at a
  // time. The common sprite name given to the tabs is replaced there.
  for (std::size_t h = 0; h < headers.size(); ++h) {
    SceneObject& header = Child(panel, std::string(kHeaders[h]), {-200, 270, 0});
    for (std::size_t t = 0; t < kTabs.size(); ++t) {
      SceneObject& tab = ButtonChild(header, std::string(kTabs[t]), "title_food", {220, 72},
                                     {-230.0f + 230.0f * static_cast<float>(t), 0, 0});
      SpriteChild(tab, "New", "new_badge", {40, 40}, {95, 25, 0}).SetActive(false);
    }
    header.SetActive(false);
    headers[h] = &header;
  }
  // Built at the same rest height to which ClearSlot and MoveToSelectedPosition send the view.
  SceneObject& view = Child(panel, "ScrollView", {0, UpgradeFoodCookingPopup::kListRestY, 0});
  auto& clip = view.AddComponent<engine::ui::Panel>();
  clip.set_clipping(engine::ui::Panel::Clipping::SoftClip);
  clip.SetClipRegion({-300, 106}, {440, 420});
  view.AddComponent<engine::ui::ScrollView>().movement = engine::ui::ScrollView::Movement::Vertical;
  // Awake looks this up as "ScrollView/Grid". The rows become its children, and its parent is what
  // gets scrolled.
  Child(view, "Grid", {-496, 226, 0});

  SceneObject& item = SpriteChild(panel, "UpgradeItemSprite", "up_table_100_up1", {170, 170}, {170, 150, 0});
  SceneObject& detail_button = ButtonChild(panel, "DetailButton", "upgrade_detail_button", {70, 70}, {400, 150, 0});
  SceneObject& cooking = BarPart(panel, "CookingTime", {280, 40, 0});
  SceneObject& food = BarPart(panel, "FoodPrice", {280, 40, 0});
  SceneObject& delivery = Child(panel, "DeliveryTime", {240, -47, 0});
  LabelChild(delivery, "Desc", {}, {-70, 30, 0});
  LabelChild(delivery, "Desc_Detail", {}, {140, 30, 0});
  SpriteChild(delivery, "Bar", "upgrade_delivery_bar", {300, 16}, {-10, 0, 0});
  SpriteChild(delivery, "Icon", "upgrade_delivery_icon", {40, 40}, {-275, 0, 0});
  SceneObject& upgrade = PriceButton(panel, "UpgradeButton", {170, -210, 0});
  SceneObject& now = PriceButton(panel, "UpgradeNowButton", {400, -210, 0});
  // Shares its place with the instant purchase button, and the video button below shares its place
  // with the normal one. This works because one pair belongs to a product in delivery and the
  // other to one that is not.
  SceneObject& quick = PriceButton(panel, "QuickDeliveryButton", {400, -210, 0});
  SceneObject& twice = ButtonChild(panel, "DoubleDeliveryButton", "upgrade_ad_button", {210, 96}, {170, -210, 0});
  LabelChild(twice, "Label");
  SceneObject& max_level = SpriteChild(panel, "MaxLevel", "max_level", {240, 90}, {280, -210, 0});
  SpriteChild(panel, "GambleButton", "upgrade_ad_done", {120, 50}, {170, -130, 0}).SetActive(false);
  // SetSlotDetail shows these according to the selected row. The delivery part is not in the list
  // and stays visible for all rows.
  for (SceneObject* o : {&upgrade, &now, &quick, &twice, &max_level, &cooking, &food}) o->SetActive(false);

  UpgradeFoodCookingPopup& p = popup.AddComponent<UpgradeFoodCookingPopup>();
  p.UpgradeListSlotPrefab = kRowTemplate;
  p.TopFood = headers[0]->ref();
  p.TopCooking = headers[1]->ref();
  p.TopCookingUpgrade = headers[2]->ref();
  p.UpgradeButton = upgrade.ref();
  p.UpgradeNowButton = now.ref();
  // Awake reads the normal price colour from this button, so the reference has to be set before
  // Awake runs.
  p.QuickDeliveryButton = quick.ref();
  p.DoubleDeliveryButton = twice.ref();
  p.MaxLevel = max_level.ref();
  p.CookingTime = cooking.ref();
  p.DeliveryTime = delivery.ref();
  p.FoodPrice = food.ref();
  p.UpgradeItemSprite = item.ref();

  auto self = p.ref_as<UpgradeFoodCookingPopup>();
  // By name: the menu's delivery completion refreshes the list, and the menu asks for its badge while
  // the popup object is still inactive.
  p.RegisterMessage("SetTopAndSlotList", [self] {
    if (UpgradeFoodCookingPopup* q = self.get()) q->SetTopAndSlotList();
  });
  // The argument has to be a reference to the badge object. Any other kind of argument is ignored.
  p.RegisterMessage("SetUpgradeFoodPopupNew", [self](const engine::MessageArg& arg) {
    if (const auto* badge = std::get_if<engine::Ref<SceneObject>>(&arg))
      if (SceneObject* b = badge->get())
        if (UpgradeFoodCookingPopup* q = self.get()) b->SetActive(q->GetRecommendUpgradeFood());
  });
  // Ties a button to a method of the popup through a reference, so a click after the popup is gone
  // does nothing.
  auto bind = [&](SceneObject& button, void (UpgradeFoodCookingPopup::*handler)()) {
    OnClick(button, [self, handler] {
      if (UpgradeFoodCookingPopup* q = self.get()) (q->*handler)();
    });
  };
  // The tabs exist three times, once per header, so each copy needs its own handler. Otherwise
  // switching would work from some tabs and not from others.
  for (SceneObject* header : headers) {
    bind(*header->FindChild("FoodUpgradeTab"), &UpgradeFoodCookingPopup::FoodUpgardeTap);
    bind(*header->FindChild("CookingTab"), &UpgradeFoodCookingPopup::CookingTap);
    bind(*header->FindChild("CookingUpgradeTab"), &UpgradeFoodCookingPopup::CookingUpgradeTap);
  }
  bind(detail_button, &UpgradeFoodCookingPopup::DetailMessage);
  bind(upgrade, &UpgradeFoodCookingPopup::UpgradeFoodButton);
  bind(now, &UpgradeFoodCookingPopup::UpgradeFoodNowButton);
  bind(quick, &UpgradeFoodCookingPopup::QuickDeliveryFoodButton);
  bind(twice, &UpgradeFoodCookingPopup::DoubleDeliveryFoodButton);
  bind(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {540, 290, 0}), &UpgradeFoodCookingPopup::ButtonClose);
}
