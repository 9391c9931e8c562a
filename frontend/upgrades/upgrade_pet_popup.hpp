// Menu popup 24: buys the three kitchen pets and levels them up to 45, one pet shown at a time with its
// figure, level gauge, three stat bars and the price of the next step.
#pragma once
#include <array>
#include <string>

#include "engine/math.hpp"
#include "engine/ui/label.hpp"
#include "frontend/base_popup.hpp"
#include "kitchen/prefab.hpp"
#include "profile/server_manager.hpp"

class UpgradePetPopup : public BasePopup {
 public:
  enum Pet : int { PET_0 = 0, PET_1 = 1, PET_2 = 2 };

  static constexpr int MAX_PET = 3;
  static constexpr int MAX_STAT = 3;
  static constexpr int MAX_UPGRADE_PET = 45;
  static constexpr int kPriceLevels = 50;
  static constexpr float kFigureScale = 25.0f;

  static constexpr std::array<int, MAX_PET> kPetBuyCash = {50, 50, 50};
  static constexpr std::array<int, MAX_PET> kPetBuyGold = {10000, 10000, 10000};
  static const std::array<std::array<int, kPriceLevels>, MAX_PET> kPetCard;
  static const std::array<std::array<int, kPriceLevels>, MAX_PET> kPetGold;

  engine::Ref<engine::SceneObject> Title, Upgrade_Button, Back_Button, Buy_Button, Back_Buy_Button;
  engine::Ref<engine::SceneObject> Max_Rect, Max_Level, PetPosition;
  std::array<Prefab, MAX_PET> petPrefabs{};
  std::array<engine::Ref<engine::SceneObject>, MAX_PET> petTabButton{}, petSkillPack{};
  engine::Ref<engine::SceneObject> CostDia, CostCard, Current_Char, Guage_Char;
  std::array<engine::Ref<engine::SceneObject>, MAX_PET> petAnimators{};
  std::array<engine::Ref<engine::SceneObject>, MAX_STAT> Stat_Back{};
  engine::Ref<engine::ui::Label> labelDiaUI_, labelGoldUI_, labelCardUI_;
  engine::Color saveColor = engine::Color::White();
  engine::Ref<engine::ui::Label> labelDia_, labelGold_, labelCard_, UpgradeDetailText_;
  int need_gold = 0, need_dia = 0, need_card = 0, product_id = 0;
  Pet tab_pet = PET_0;
  std::array<int, MAX_STAT> update_start_value{}, update_end_value{}, update_max_value{};
  int cash_old = 0, gold_old = 0, card_old = 0;

  void Init() override { BasePopup::Init(); }
  void Init(const std::string& name);
  bool IsTouchable() override { return BasePopup::IsTouchable(); }
  void Tab_Pet_0();
  void Tab_Pet_1();
  void Tab_Pet_2();
  void ButtonBuyPet();
  void ButtonUpgradePet();
  void NotEnoughCashGold();
  void NotEnoughCardGold();
  void ViewPet();
  // The buy or upgrade price of the chosen pet for the record as it is now, in red where the balance falls
  // short, and the buttons that go with it.
  void ViewPrices();
  void SetPetAnim();
  void SetTabButton();
  void Stat_Bar(int id, const std::string& detail, float value, float max_value, const std::string& post_string);
  bool GetEnoughTicketAndGold() const;
  void OnBuyPetRequestComplete(const ServerManager::Answer& answer);
  void OnBuyPetRequestError() {}
  void OnUpgradePetRequestComplete(const ServerManager::Answer& answer);
  void OnUpgradePetRequestError() {}

  // A pet level from the record, clamped to the rows of the price tables.
  static int PriceLevel(int level) { return level < 0 ? 0 : level > MAX_UPGRADE_PET ? MAX_UPGRADE_PET : level; }
  // Whether a request of this popup is still out (the buy and level-up buttons then do nothing).
  bool request_out() const { return request_out_; }

  void Awake() override;
  void Update() override;

 private:
  void SendRequest(bool buy, int pet);
  void ApplyAnswer(const ServerManager::Answer& answer);
  bool request_out_ = false;
};

void BuildUpgradePetPopup(engine::SceneObject& popup);
