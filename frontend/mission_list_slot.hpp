// One row of the mission list (popup 19): a group's title, and whether the group is cleared or locked.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/ui/label.hpp"

class MenuScene;

class MissionListSlot : public engine::Component {
 public:
  static constexpr std::string_view kTemplate = "Popup/MissionListSlot";

  engine::Ref<MenuScene> menu_scene_;
  engine::Ref<engine::ui::Label> label_message_;
  int stageNum = 0;

  void Init(std::string title, int stage_number, bool clear, bool locked);
  // Bound to the row; a row does nothing when touched.
  void OnClick() {}

  void Awake() override;
};

// Registers the row template with the world (once per world).
void RegisterMissionListSlot(engine::World& world);
