// Menu popup 23: levels up the serving character for cards and gold (15 steps a character, the last step
// bringing the next character, up to character 5 step 14), and sells a full health refill for gold.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/base_popup.hpp"
#include "kitchen/prefab.hpp"
#include "profile/server_manager.hpp"

class UpgradeCharacterPopup : public BasePopup {
 public:
  static constexpr int kCharacters = 8;
  static constexpr int kSteps = 15;
  static constexpr int kLastCharacter = 5;
  static constexpr int kLastStep = 14;
  static constexpr int kStats = 5;
  static constexpr float kFigureScale = 25.0f;
  static constexpr float kStandScale = 22.0f;

  static const std::array<std::array<int, kSteps>, kCharacters> kCharacterCash;
  static const std::array<std::array<int, kSteps>, kCharacters> kCharacterGold;

  engine::Ref<engine::SceneObject> Title, Upgrade_Button, Back_Button, Max_Level, char_stat;
  std::array<engine::Ref<engine::SceneObject>, kStats> Stat_Back{};
  engine::Ref<engine::SceneObject> Charge_Button;
  engine::Ref<engine::ui::Sprite> Charge_Bar;
  engine::Ref<engine::ui::Label> ChargeTime_, ChargePercent_, UpgradeDetailText_;
  engine::Ref<engine::ui::Sprite> Current_Char, Next_Char;
  engine::Ref<engine::SceneObject> Guage_Char;
  std::vector<Prefab> CharacterPrefabs;
  engine::Ref<engine::ui::Label> labelDiaUI_, labelGoldUI_;
  engine::Color saveColor = engine::Color::White();
  engine::Ref<engine::ui::Label> labelDia_, labelGold_;
  std::vector<engine::Ref<engine::SceneObject>> characterAnimators;
  int need_dia = 0, need_gold = 0, product_id = 11;
  std::array<int, kStats> update_start_value{}, update_end_value{}, update_max_value{};
  int cash_old = 0, gold_old = 0;

  void Init() override { BasePopup::Init(); }
  void Init(const std::string& name);
  bool IsTouchable() override { return BasePopup::IsTouchable(); }
  void ViewCharacter();
  // The level-up price for the record as it is now, in red where the balance falls short, and the button
  // that goes with it (level up, not enough, or the last level).
  void ViewPrices();
  void SetCharacterAnim(int id);
  void Stat_Bar(int id, const std::string& detail, int value, int max_value, const std::string& post_string);
  void SetHealthButton();
  bool GetEnoughTicketAndGold() const;
  void ButtonUpgrade();
  void NotEnoughCardGold();
  void ChargeFullButton();
  void ButtonChargeYes(engine::SceneObject& go);
  void OnUpgradeEquipRequestComplete(const ServerManager::Answer& answer);
  void OnUpgradeEquipRequestError() {}
  void OnChargeHealthRequestComplete(const ServerManager::Answer& answer);
  void OnChargeHealthRequestError();

  // The character and step of the record, clamped to the rows and columns of the price tables.
  static int PriceCharacter(int c) { return c < 0 ? 0 : c > kLastCharacter ? kLastCharacter : c; }
  static int PriceStep(int s) { return s < 0 ? 0 : s > kLastStep ? kLastStep : s; }
  // The greeting voices of a character: [first, end).
  static std::pair<int, int> VoiceRange(int c);

  void Awake() override;
  void Update() override;

 private:
  // The level-up price of the record as it is now.
  struct LevelUpPrice {
    int cards = 0, gold = 0;
    bool at_max = false;
    bool affordable = false;
  };
  LevelUpPrice PriceNow() const;

  bool request_out_ = false;
};

void BuildUpgradeCharacterPopup(engine::SceneObject& popup);
