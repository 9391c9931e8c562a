// The mission list (menu popup 19): the 51 mission groups as rows, the six stages of the current group
// as a path of markers, playing the next stage of the group through the hub, and claiming the group's
// reward once all six are cleared, which makes the next group current.
#pragma once
#include <array>
#include <string>

#include "core/json_util.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"
#include "frontend/base_popup.hpp"

class MissionListPopup : public BasePopup {
 public:
  static constexpr int kGroups = 51;
  static constexpr int kStagesPerGroup = 6;
  static constexpr int kLastStep = kStagesPerGroup - 1;
  static constexpr float kRowHeight = 86.0f;
  static constexpr float kSpringStrength = 86.0f;
  // The scroll view's start: the spring for group G goes to (x, kRowHeight * G + y).
  static constexpr float kListX = -210.0f;
  static constexpr float kListY = 100.0f;

  std::string MissionListSlotPrefab;
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> MissionStages;
  engine::Ref<engine::ui::Label> Dia, Gold, RewardButton;
  engine::Ref<engine::SceneObject> mission_stage_container_;
  bool move_to_last_mission = false;

  static constexpr std::array<int, kGroups> mission_dia = [] {
    std::array<int, kGroups> dia{};
    for (int g = 0; g < kGroups; ++g) dia[g] = g <= 2 ? 5 : g <= 8 ? 7 : g <= 49 ? 10 : 0;
    return dia;
  }();
  static constexpr std::array<int, kGroups> mission_gold = [] {
    std::array<int, kGroups> gold{};
    constexpr std::array<int, 11> first = {10000, 15000, 20000, 10000, 15000, 20000,
                                           20000, 25000, 30000, 20000, 25000};
    for (int g = 0; g < kGroups; ++g) gold[g] = g < 11 ? first[g] : g <= 49 ? 30000 : 0;
    return gold;
  }();

  void Init() override;
  bool IsTouchable() override { return BasePopup::IsTouchable(); }
  void ClearStages();
  void SetStageList();
  bool notReachedStage() const;
  void OnStage1() { PlayStage(0); }
  void OnStage2() { PlayStage(1); }
  void OnStage3() { PlayStage(2); }
  void OnStage4() { PlayStage(3); }
  void OnStage5() { PlayStage(4); }
  void OnStage6() { PlayStage(5); }
  void PlayStage(int stage_id);
  void AwardButton();
  engine::Routine MissionAwardRequest_();
  void MissionAwardMessageAndReset(int award_cash, int award_gold);

  // The views of the stored values, clamped where they are used (the stored values stay as they came):
  // the current group G (0..50), the last cleared step P (-1..5), and whether group 50's reward has
  // been claimed already (no group is left).
  int Group() const;
  int Progress() const;
  bool AllClaimed() const;
  // A server award is out: the award button and the markers are refused.
  bool request_out() const { return request_out_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ShowMarkerChild(int marker, std::string_view child, bool shown);
  void ShowPathChild(std::string_view child, bool shown);

  bool request_out_ = false;
};

void BuildMissionListPopup(engine::SceneObject& popup);
