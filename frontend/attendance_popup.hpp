// Menu popup 18: the attendance board. Thirty day cells with the reward of each day, the days already
// attended stamped, today's cell stamped by a short animation, today's reward in the header and, in the
// local authority mode, credited; on closing it hands a waiting login event reward to the reward popup.
#pragma once
#include <array>
#include <optional>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "frontend/base_popup.hpp"
#include "core/gift_item.hpp"

class AttendancePopup : public BasePopup {
 public:
  static constexpr int kRewardCount = 60;
  static constexpr int kPageCells = 30;
  static constexpr double kStampDelay = 1.0;
  // Entry n is the reward of attendance index n: 1000 or more is gold, less is diamonds.
  static const std::array<int, kRewardCount> kRewards;

  engine::Ref<engine::SceneObject> grid_;
  engine::Ref<engine::SceneObject> Kor, Jap, Eng;
  engine::Ref<engine::SceneObject> CloseButton;

  // The reward of entry n as a gift ("gold" or "cash", the amount, quantity 1); none outside 0 to 59.
  static std::optional<GiftItem> Reward(int n);

  void Init() override;
  void OnClose() override;
  engine::Routine Stamp_(engine::Ref<engine::SceneObject> stamp);

  void Awake() override;

  // The attendance index the last Init showed, when it was one of the table's (0 to 59).
  std::optional<int> shown_index() const { return shown_index_; }

 private:
  void Credit(const GiftItem& reward);
  void SetLanguage();

  std::optional<int> shown_index_;
};

// Builds popup 18's content on its object.
void BuildAttendancePopup(engine::SceneObject& popup);
