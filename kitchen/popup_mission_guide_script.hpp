// The tutorial guide of a stage: the talk lines that the stage names, one after another, typed out; a
// touch completes the line being typed or moves to the next one.
#pragma once
#include <optional>
#include <string>

#include "core/mission_string_data.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"
#include "core/bwk_stage.hpp"

class SpriteManager;

class PopupMissionGuideScript : public engine::Component {
 public:
  engine::Ref<SpriteManager> spriteManager_;
  std::string typer;
  engine::Ref<engine::ui::Label> text;
  int tutorTextNumberIndex = 1;
  Brasswick::BWKStage* stageData = nullptr;
  engine::Ref<engine::SceneObject> CloseButton;
  engine::RoutineHandle co;

  void Start() override;
  void Update() override;
  void PressOK();
  bool SetText(int textScene, int textNum);

  // The row of a talk scene's line, or none when the scene has no such line.
  static std::optional<MissionStringData::ID> LineRow(int textScene, int textNum);

 private:
  engine::Routine typeMissionGuide();
};

// The guide's scene data on its object ("text", "CloseButton" with "ButtonLabel"), the close button
// bound to PressOK.
void BuildMissionGuidePopup(engine::SceneObject& popup);
