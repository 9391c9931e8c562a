// Menu popup 5: the game's 48 milestones in one scrolling column (36 stage, 6 level and 6 income
// milestones), each with its gold reward and a clear mark or a progress gauge. The list only shows them:
// the gold is granted when a milestone is reached, by the stage settlement or by the game server.
#pragma once
#include <array>
#include <string>

#include "engine/object.hpp"
#include "frontend/base_popup.hpp"
#include "profile/popup_index.hpp"

class HistoryGiftboxPopup : public BasePopup {
 public:
  static constexpr int kStageMilestones = 36;
  static constexpr int kLevelMilestones = 6;
  static constexpr int kIncomeMilestones = 6;
  static constexpr int kRowCount = kStageMilestones + kLevelMilestones + kIncomeMilestones;
  static constexpr float kRowHeight = 80.0f;

  engine::Ref<engine::SceneObject> Title;
  std::string GiftSlotPrefab;
  engine::Ref<engine::SceneObject> gifts_container_;

  std::array<int, kStageMilestones> award_stage{}, award_stage_gold{};
  std::array<int, kLevelMilestones> award_level{}, award_level_gold{};
  std::array<int, kIncomeMilestones> award_income{}, award_income_gold{};

  HistoryGiftboxPopup();

  void Init() override;
  bool IsTouchable() override;
  void OnFetchGifts();
  int AwardStage(int index);
  int AwardLevel(int index);
  int AwardIncome(int index);
  void ClearGifts();
  void ButtonTab(menu::PopupIndex popup_id);

  void Awake() override;

 private:
  // One milestone row at row number k: its caption, gold, threshold and the player's progress.
  void AddRow(int k, const std::string& caption, int gold, int threshold, int progress);
  void SetTitle();
};

// Builds popup 5's content and its row template on its object.
void BuildHistoryGiftboxPopup(engine::SceneObject& popup);
