// The mission notice at the start of a normal stage: the stage name, the goal score, the mission caption
// typed out and the sub-goal; its OK starts the stage.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"

class SpriteManager;

class PopUpMissionNotiScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> OKButton;
  engine::Ref<SpriteManager> spriteManager_;
  std::string typer;
  engine::Ref<engine::ui::Label> labelMission;
  engine::Ref<engine::ui::Label> labelSubMission;

  void Start() override;
  void Update() override;
  void PressOK();

 private:
  engine::Routine typeMissionTitle();
};

// The notice's scene data on its object ("Title", "OKButton", "Stage", "txtScore", "LabelMission",
// "TextMission", "Girl"), with the OK bound to PressOK.
void BuildMissionNotiPopup(engine::SceneObject& popup);
