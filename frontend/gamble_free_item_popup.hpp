// The free booster items (menu popup 13): up to five a day from a fixed weekday table, one per watched
// rewarded video with a one-minute pause between two, shown as five ticked items, a bar and four stars.
// Items are granted on the device, so the video is offered only in the local mode: the server has no
// endpoint for them.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/clock.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/base_popup.hpp"

class AdmobManager;

class GambleFreeItemPopup : public BasePopup {
 public:
  static constexpr int kGrants = 5;
  static constexpr int kStars = 4;
  static constexpr int kWeekdays = 7;

  // ---------------------------------------------------------------- fields (scene data and state)
  engine::Ref<AdmobManager> zeltoAd_;
  engine::Ref<engine::SceneObject> AdTimer;
  engine::Ref<engine::SceneObject> GetButton;
  engine::Ref<engine::ui::Sprite> AdProgress;
  std::array<engine::Ref<engine::SceneObject>, kGrants> Item_Button{};
  std::array<engine::Ref<engine::SceneObject>, kStars> Star{};
  bool touch_enabled_ = true;
  engine::Ref<engine::SceneObject> result_popup_;
  engine::Ref<engine::ui::Label> text_;
  bool alreadyShowAd = false;
  bool adSpinButtonOn = false;
  // This opening showed the video whose reward grants the next item; a reward of any other video grants
  // nothing.
  bool reward_asked_ = false;
  // The boost item of each of the day's five grants, by weekday (Sunday 0).
  static constexpr std::array<std::array<int, kGrants>, kWeekdays> gamble_item_week = {{
      {5, 0, 2, 0, 2},
      {3, 0, 4, 2, 0},
      {3, 0, 1, 2, 0},
      {3, 0, 4, 2, 0},
      {3, 0, 1, 2, 0},
      {1, 0, 4, 2, 0},
      {5, 0, 2, 0, 2},
  }};
  std::array<int, kGrants> gamble_item = {3, 0, 4, 2, 0};
  static constexpr std::array<int, kGrants> gamble_digit = {1, 1, 1, 1, 1};
  // Picture of each boost item number.
  static constexpr std::array<std::string_view, 8> kItemSprites = {
      "item_speed", "item_flying_dish", "item_energy", "item_tree", "item_three_hand", "item_alarm",
      "item_giftbox", "item_drink"};

  // ---------------------------------------------------------------- opening, video, grant
  void Init() override;
  void OnOpen() override { BasePopup::OnOpen(); }
  bool IsTouchable() override;
  void ButtonGet();
  void OnAdComplete();

  // Grants taken today as the tables may use it: the stored count (from the server's "pcash") within
  // 0..5; the stored value stays as it came.
  int TakenToday();
  // The cool-down text: minutes and seconds as "{0} : {1:00}".
  static std::string TimerText(const engine::TimeSpan& left);

  void Awake() override;
  void Update() override;

 private:
  AdmobManager* Ads() const { return zeltoAd_.get(); }
  void SetHelp(const std::string& text);

  int warned_count_ = 0;  // the last out-of-range count that was logged
};

// The popup object at its menu index: its panel content and this class.
void BuildGambleFreeItemPopup(engine::SceneObject& popup);
