// The result screen of ranking and time-limit stages: counts the score up, shows the gold and the
// treasure won, fills the experience bar, may show the level-up congratulation and leads back to
// "MenuScene".
#pragma once
#include "engine/object.hpp"

class RankingResultScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> m_oCongra;
  int mode = 0;
  int scorePlus = 0;
  int scorePlusInc = 0;
  int scoreText = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void CompleteMove();
  void Make_Event();
  void Make_NewRecord();
  void Inc_Exp();
  void StartCongra();
  void ExitCongra();
  void SetButton(bool on);
  void PressOK();
  void PressExit();

 private:
  void SetScoreData();
  void EndCount();
  void Leave();

  bool leaving_ = false;
};
