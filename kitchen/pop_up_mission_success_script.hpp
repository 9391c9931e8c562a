// The result screen of a normal stage: counts the score up, stamps the stars, shows the new-record stamp
// or fills the experience bar, may show the ranking-overtake popup, the level-up congratulation and the
// bonus roulette, offers gold for a rewarded video, and leads back to "MenuScene".
#pragma once
#include <array>
#include <string>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"

class AdmobManager;

class PopUpMissionSuccessScript : public engine::Component {
 public:
  engine::Ref<AdmobManager> zeltoAd_;
  bool adSpinButtonOn = true;
  int bonus_scale = 2;
  engine::Ref<engine::SceneObject> m_oGacha;
  engine::Ref<engine::SceneObject> m_oCongra;
  engine::Ref<engine::SceneObject> m_oCongraGold;
  engine::Ref<engine::SceneObject> review_popup;
  engine::Ref<engine::SceneObject> m_PopUpResultRankingChange;
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> CloseButton;
  engine::Ref<engine::SceneObject> FailedText;
  engine::Ref<engine::SceneObject> GetGoldViewButton;
  engine::Ref<engine::SceneObject> FailTextLabel;
  int mode = 0;
  int scorePlus = 0;
  int scorePlusInc = 0;
  int scoreText = 0;
  int starNum = 0;
  engine::Ref<engine::ui::Label> labelHelp;
  std::string typer;
  static constexpr int help_max_digit = 12;
  static constexpr std::array<int, help_max_digit> stageNum = {3, 7, 10, 20, 22, 24, 25, 31, 42, 47, 59, 65};

  void Awake() override;
  void Start() override;
  void Update() override;

  void CompleteMove();
  void MakeStarEffect_1() { MakeStarEffect(1); }
  void MakeStarEffect_2() { MakeStarEffect(2); }
  void MakeStarEffect_3() { MakeStarEffect(3); }
  void MakeStarEffect_4() { MakeStarEffect(4); }
  void MakeStarEffect_5() { MakeStarEffect(5); }
  void Make_NewRecord();
  void Inc_Exp();
  void Make_Event();
  void StartGacha();
  void ExitGacha();
  void ExitCongra();
  void ExitGoldCongra();
  void ButtonClose();
  void ButtonReplay();
  void ButtonNextStage();
  void ButtonGetGold();
  void SetButton(bool on);

  // Whether the bonus roulette can be shown: a cleared stage whose settlement answer named a slot 0 to 7,
  // with all eight prizes filled.
  static bool GachaAvailable();

 private:
  void SetScoreData();
  void SetStarData();
  void MakeStarEffect(int k);
  void RecordOrBar();
  void ShakePosition();
  void StartCongra();
  void StartGoldCongra();
  void SetMoreGoldButton();
  // Where the buttons would come on after the bar: the roulette first, when it is due.
  void ButtonsOn();
  bool Cleared() const;
  engine::Routine FreeGoldAward_(int reward);
  engine::Routine typeHelp();

  bool leaving_ = false;
  bool gold_granted_ = false;  // the video gold is granted once per screen
  bool gacha_shown_ = false;
};
