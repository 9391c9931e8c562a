// The failure screen of a normal stage: the stage name, the reason of the failure, a typed tip for the
// listed stages and a sweating girl; home, or retry with the same stage reserved for the menu.
#pragma once
#include <array>
#include <string>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"

class SpriteManager;

class PopUpMissionFailedScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> HomeButton;
  engine::Ref<engine::SceneObject> FailTextLabel;
  engine::Ref<SpriteManager> spriteManager_;
  engine::Ref<engine::ui::Label> labelHelp;
  std::string typer;
  static constexpr int help_max_digit = 12;
  static constexpr std::array<int, help_max_digit> stageNum = {3, 7, 10, 20, 22, 24, 25, 31, 42, 47, 59, 65};

  void Awake() override;
  void Start() override;
  void Update() override;
  void ButtonClose();
  void ButtonRetry();

 private:
  engine::Routine typeHelp();
  engine::Routine Sweat(double time);

  bool leaving_ = false;
};
