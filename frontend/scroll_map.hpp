// The menu's stage map: a horizontally scrolled strip on which every stage is a marker on a winding path.
// A pool of 15 stage buttons and 15 pairs of guide dots is re-used as the view scrolls, so the number of
// stages never changes the number of objects; three map pictures follow the view and show which blocks of
// 15 stages are locked.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite.hpp"

class StageButton;

class ScrollMap : public engine::Component {
 public:
  static constexpr int kStageButtonCount = 15;
  static constexpr float kSectionLength = 3800.0f;  // one pass of the 30-point path
  static constexpr float kPictureLength = 1900.0f;  // one map picture: 15 stages
  static constexpr int kStagesPerPicture = 15;

  struct PathPoint {
    float x, y;
  };

  // Templates by path, set by the scene.
  std::string StageButtonPrefab;
  std::string StageGuidePrefab;
  std::string StageFriendPrefab;
  std::string FlighterPrefab;
  std::array<engine::Ref<engine::SceneObject>, 3> ScrollMaps{};
  engine::Ref<engine::SceneObject> StageLock;
  // The object the buttons, dots and flighter are made under (the map's content, moved by the panel).
  engine::Ref<engine::SceneObject> content;

  engine::Ref<engine::ui::Panel> panel_;
  // The stage in the middle slot; none until the first layout, which then always places every slot.
  std::optional<int> center_stage_;
  // Slot s shows stage center_stage_ - 7 + s.
  std::array<engine::Ref<StageButton>, kStageButtonCount> stage_buttons{};
  std::array<std::array<engine::Ref<engine::ui::Sprite>, 2>, kStageButtonCount> stage_points{};

  static constexpr std::array<PathPoint, 30> data = {{
      {156, 57},   {272, -110}, {411, 54},   {537, -95},  {699, 70},   {799, -110}, {917, 20},   {1052, 83},
      {1133, -38}, {1276, -151}, {1376, 66}, {1462, -70}, {1594, 79},  {1694, -110}, {1814, 66}, {1990, 105},
      {2112, -3},  {2254, -110}, {2345, 62}, {2433, -96}, {2594, 43},  {2694, -92}, {2863, 66},  {2925, -98},
      {3091, -46}, {3191, 70},   {3317, -10}, {3437, -110}, {3599, 62}, {3699, -138},
  }};

  static engine::Vec3 GetStagePosition(int stage);
  // The stages on the map: the stage index's rows, without those past the stage-score table.
  static int StageCount();

  // Springs the panel so that a stage stands in the middle of the view.
  void Move(int stage);
  void OnScrollValueChange();
  engine::Routine SpawnFlighter();

  void Awake() override;
  void Start() override;

  bool pool_built() const { return pool_built_; }

 private:
  void BuildPool();
  void PlaceSlot(int slot, int stage);
  void UpdatePicturesAndDots(int center);
  bool pool_built_ = false;
};
