// Menu popup 22: the dish and station upgrades. Three tabs of upgrade slots (dishes, station additions,
// station levels), each slot showing the catalogue row its product stands at; a detail area with the
// selected row's bars, prices and delivery time; buying, buying instantly, finishing a running delivery
// for diamonds and halving it with a rewarded video; and the "Recommend"/"New" badges of the advice table.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/food_pet_string_data.hpp"
#include "core/game_manager.hpp"
#include "core/upgrade_food.hpp"
#include "engine/clock.hpp"
#include "engine/math.hpp"
#include "frontend/base_popup.hpp"
#include "profile/server_manager.hpp"
#include "frontend/upgrades/recommend_prod.hpp"

class AdmobManager;
class UserManager;

// The upgrade levels and pending deliveries of every product, as read at one moment.
struct UpgradeLevels {
  static constexpr int kProducts = 35;
  std::array<int, kProducts> level{};
  std::array<bool, kProducts> pending{};

  static UpgradeLevels Of(const UserManager& user);
  // The level of a product (0 outside the products).
  int L(int product) const;
  // 1 while the product has a pending delivery, else 0.
  int D(int product) const;
};

// What one slot shows for given levels.
struct UpgradeSlotView {
  int product = 0;
  GameManager::UpgradeFamily GameManager::*family = nullptr;
  int rows = 1;  // rows of the family; the last one is the max row
  int row = 0;   // the row shown, always within the family
  bool locked = false;
  FoodPetStringData::ID title = FoodPetStringData::kString_Soba;
};

class UpgradeFoodCookingPopup : public BasePopup {
 public:
  using Slot = UpgradeFoodSlotId;
  static constexpr int kRules = 123;
  static constexpr float kRowX = 196.0f;
  static constexpr float kRowTop = 34.0f;
  static constexpr float kRowSpacing = 112.0f;
  static constexpr float kSpringStrength = 112.0f;
  static constexpr float kListRestY = -80.0f;
  static constexpr float kIconStart = -150.0f;
  static constexpr float kIconTravel = 280.0f;

  // ---------------------------------------------------------------- fields
  engine::Ref<AdmobManager> admob_, zeltoAd_;
  std::string UpgradeListSlotPrefab;  // the row template's path
  engine::Ref<engine::SceneObject> TopFood, TopCooking, TopCookingUpgrade;
  engine::Ref<engine::SceneObject> UpgradeButton, UpgradeNowButton, QuickDeliveryButton, DoubleDeliveryButton;
  engine::Ref<engine::SceneObject> MaxLevel, CookingTime, DeliveryTime, FoodPrice, UpgradeItemSprite;
  engine::Ref<engine::SceneObject> upgrade_container_;
  bool requestUpgradeRightNow = false;
  int selected_index = 0;
  int move_to_last_selected_index = -1;
  bool lateUpdateOnce = true;
  UpgradeFood uFood;
  int product_id = 0;
  int need_dia = 0, need_gold = 0;
  int delivery_need_dia = 0, delivery_need_gold = 0;
  int delivery_need_minutes = 0, cooking_speed = 0, score_plus = 0;
  std::string detailText;
  int max_item = 0;
  std::array<recommendProd, kRules> recProd{};
  static constexpr std::array<Slot, 14> _foodUpgrade = {
      Slot::kPpoki,   Slot::kFishcake, Slot::kHotdog,  Slot::kSkewer,    Slot::kIcecream,    Slot::kRedbean,     Slot::kKimbap,
      Slot::kSoondae, Slot::kFruit_0,  Slot::kFruit_1, Slot::kFry_Food_0, Slot::kFry_Food_1, Slot::kBoil_Food_0, Slot::kBoil_Food_1};
  static constexpr std::array<Slot, 13> _cooking = {
      Slot::kAdd_Chair,          Slot::kAdd_Ppoki_Plate,    Slot::kAdd_Kimbap_Plate,   Slot::kAdd_Special_Blender,
      Slot::kAdd_Mixer,          Slot::kAdd_Fry,            Slot::kAdd_Special_Fry_0,  Slot::kAdd_Special_Fry_1,
      Slot::kAdd_Special_Fry_2,  Slot::kAdd_Boil,           Slot::kAdd_Special_Boil_0, Slot::kAdd_Special_Boil_1,
      Slot::kAdd_Special_Boil_2};
  static constexpr std::array<Slot, 13> _cookingUpgrade = {
      Slot::kPpoki_Speed, Slot::kFishcake_Speed, Slot::kMixer_0, Slot::kMixer_1, Slot::kFry_0,  Slot::kFry_1, Slot::kFry_2,
      Slot::kBoil_0,      Slot::kBoil_1,         Slot::kBoil_2,  Slot::kBingsu,  Slot::kChair, Slot::kChef};
  engine::Color saveColor = engine::Color::White();
  bool adSpinButtonOn = false;
  float MAX_COOKING_SPEED = 7.0f, COOKING_SPEED_GAP = 1.0f, MAX_FOOD_PRICE = 30.0f, FOOD_PRICE_GAP = 1.0f;

  UpgradeFoodCookingPopup();

  // ---------------------------------------------------------------- the popup
  void Init() override;
  // Off under a dialog box or the spinner, under the reward popup, and from a purchase until its answer
  // (or its settlement on the device) has come and the reward popup that follows has closed.
  bool IsTouchable() override;
  void SetTopAndSlotList();
  void FoodUpgardeTap();
  void CookingTap();
  void CookingUpgradeTap();
  void SetSelectedSlot(int product_index, int slot_index, const std::string& detail_file, const std::string& detail_text,
                       int delivery_minutes, int c_speed, int s_plus, int score_gap, int need_d, int need_g, bool locked);
  void SetSlotDetail(const std::string& detail_file, const std::string& detail_text, int delivery_minutes, int c_speed,
                     int s_plus, int need_d, int need_g, bool locked, int score_gap);
  void DetailMessage();
  void SetSlotListFoodUpgrade();
  void SetSlotListCooking();
  void SetSlotListCookingUpgrade();
  void ClearSlot();
  void MoveToSelectedPosition(int s);

  // ---------------------------------------------------------------- purchase and delivery
  void UpgradeFoodButton();
  void UpgradeFoodNowButton();
  void QuickDeliveryFoodButton();
  void DoubleDeliveryFoodButton();
  void DBMovedRequestServerUpgrade(bool rightNow);
  void RequestServerUpgrade(bool rightNow);
  void OnUpgradeEquipRequestError() {}
  void OnItemRequestError();

  // ---------------------------------------------------------------- recommendations
  bool recommendSlot(Slot recId, int step) const;
  bool recommendTab(int tap) const;
  bool GetRecommendUpgradeFood() const;

  // ---------------------------------------------------------------- rules, as pure functions
  // Product, family, row (clamped to the family's rows), lock and title of a slot.
  static UpgradeSlotView ResolveSlot(Slot slot, const UpgradeLevels& levels);
  // The step a slot counts for its tab's badge.
  static int BadgeStep(Slot slot, const UpgradeLevels& levels);
  // The score gap of a slot's row (dishes: the row's bonus over the previous row; others 1).
  static int ScoreGap(Slot slot, const UpgradeSlotView& view, const GameManager& game);
  // The catalogue row whose purchase takes `product` on from `level`, when one does (row clamped).
  static std::optional<UpgradeSlotView> PurchaseRow(int product, int level);
  // The level a purchase leaves: one more, five more for a chair upgrade from 5 chairs on.
  static int LevelAfterPurchase(int product, int level);
  // The level a pending product stood at before the purchase being delivered.
  static int LevelBeforePurchase(int product, int level);
  // Quick-delivery prices of a remaining span: the detail area's and the per-frame one.
  static int DetailQuickPrice(const engine::TimeSpan& remaining);
  static int FrameQuickPrice(const engine::TimeSpan& remaining);
  // The quick-delivery part of an instant purchase: minutes / 10, rounded up.
  static int InstantExtra(int minutes);
  // The minutes left after the video: half of them, none under ten.
  static int HalvedMinutes(const engine::TimeSpan& remaining);
  // "h:mm:ss".
  static std::string Clock(int hours, int minutes, int seconds);
  // The delivery icon's x for the seconds left of a delivery of `minutes`: -150 at the start, 130 at the
  // end (and at the end for a delivery without minutes).
  static float IconX(double seconds_left, int minutes);

  // Whether a request of this popup is still out (purchases and row changes are then refused).
  bool request_out() const { return request_out_; }
  // Whether a purchase holds the popup's buttons (see IsTouchable).
  bool purchase_locked() const { return purchase_lock_; }
  // The product whose video is running (-1: none).
  int video_product() const { return video_product_; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // A purchase as it was when it was sent.
  struct Purchase {
    int product = 0;
    int minutes = 0;
    bool right_now = false;
    int dia = 0, gold = 0, quick_dia = 0;
  };
  void BuildList(std::span<const Slot> slots, int remembered);
  int& RememberedIndex();
  // The selected row can be bought: open, priced, not being delivered.
  bool SelectedBuyable() const;
  Purchase Capture(bool right_now) const;
  // Raises the level, stores the delivery (level, due time and flag in one write) and recomputes the
  // kitchen's copies of the levels.
  static void ApplyPurchase(const Purchase& purchase);
  void AfterPurchase(const Purchase& purchase);
  void QuickDeliver(int product, int dia);
  void OnUpgradeEquipRequestComplete(const Purchase& purchase, const ServerManager::Answer& answer);
  void OnItemRequestComplete(int product, const ServerManager::Answer& answer);
  void SetPrices(int delivery_minutes);
  void SetTab(int tab);
  AdmobManager* Ads() const;
  MenuScene* Menu() const;

  // Tabs and rows keep the selection a purchase charges while it is locked or a request is out.
  bool SelectionHeld() const;
  void ReleasePurchaseLock();

  bool request_out_ = false;
  bool purchase_lock_ = false;
  // The balances the prices were last drawn against: a change under the popup redraws them.
  int priced_cash_ = 0, priced_gold_ = 0;
  bool selected_locked_ = false;
  int video_product_ = -1;
};

void BuildUpgradeFoodCookingPopup(engine::SceneObject& popup);
