// The kitchen's pause popup: resume, quit (a ranking or time-limit run with points ends on its result,
// any other stage goes to the menu), the music and sound toggles, and in development builds the test
// buttons that end the stage at once.
#pragma once
#include "engine/object.hpp"
#include "engine/ui/sprite.hpp"

class SpriteManager;

class PopUpPauseScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> ResumeButton;
  engine::Ref<engine::SceneObject> QuitButton;
  engine::Ref<SpriteManager> spriteManager_;
  engine::Ref<engine::ui::Sprite> m_sMusic;
  engine::Ref<engine::ui::Sprite> m_sSound;

  void Awake() override;
  void Start() override;
  void Update() override;
  void PressContinue();
  void PressExit();
  void PressBtnMusic();
  void PressBtnSound();
  void StageClear1() { StageClear(1); }
  void StageClear2() { StageClear(2); }
  void StageClear3() { StageClear(3); }
  void StageClear4() { StageClear(4); }
  void StageClear5() { StageClear(5); }
  void StageFailed();
  void SetObject();
  void SetOption();

 private:
  void StageClear(int k);
  bool quitting_ = false;  // the health is charged once, however often Quit is pressed
};
