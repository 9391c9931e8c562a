/*
 * Runs the result screen as a chain of steps, many of them triggered by the messages registered in
 * Awake. CompleteMove starts the count, Update adds up the score, and SetStarData shows the first
 * star; the star effects then reveal one star after another until RecordOrBar takes over. Once
 * show_gacha is raised, Update turns to the overtake popup, the level-up congratulation, or the
 * roulette and the buttons. The roulette and both congratulations disable this component while
 * they are open, and their Exit methods enable it again. Replay and next stage reserve a stage and
 * then leave through ButtonClose.
 */
#include "kitchen/pop_up_mission_success_script.hpp"

#include <algorithm>
#include <cstdlib>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/touch.hpp"
#include "engine/world.hpp"
#include "screens/user_level_script.hpp"
#include "screens/message_popup.hpp"
#include "kitchen/pop_up_ranking_change.hpp"
#include "screens/popup_support.hpp"
#include "profile/admob_manager.hpp"
#include "profile/user_manager.hpp"

using popup_support::Child;
using popup_support::Game;
using popup_support::User;

namespace {

constexpr int kCountSteps = 50;
constexpr int kFirstStageWithSingleBonus = 20;
constexpr double kTypeStep = 0.125;
constexpr float kShakeHeight = 0.01f;
constexpr float kShakeTime = 0.1f;

// Values of k outside 1 to 4 fall to star5; the callers here pass 1 to 5.
int StarThreshold(const Brasswick::BWKStage& stage, int k) {
  switch (k) {
    case 1: return stage.star1;
    case 2: return stage.star2;
    case 3: return stage.star3;
    case 4: return stage.star4;
    default: return stage.star5;
  }
}

}  // namespace

// Senders reach these methods by the quoted text, so a name changed here must change at the sender
// too.
void PopUpMissionSuccessScript::Awake() {
  RegisterMessage("CompleteMove", [this] { CompleteMove(); });
  RegisterMessage("MakeStarEffect_1", [this] { MakeStarEffect_1(); });
  RegisterMessage("MakeStarEffect_2", [this] { MakeStarEffect_2(); });
  RegisterMessage("MakeStarEffect_3", [this] { MakeStarEffect_3(); });
  RegisterMessage("MakeStarEffect_4", [this] { MakeStarEffect_4(); });
  RegisterMessage("MakeStarEffect_5", [this] { MakeStarEffect_5(); });
  RegisterMessage("Make_NewRecord", [this] { Make_NewRecord(); });
  RegisterMessage("Inc_Exp", [this] { Inc_Exp(); });
  RegisterMessage("Make_Event", [this] { Make_Event(); });
  RegisterMessage("StartGacha", [this] { StartGacha(); });
  RegisterMessage("ExitGacha", [this] { ExitGacha(); });
  RegisterMessage("ExitCongra", [this] { ExitCongra(); });
  RegisterMessage("ExitGoldCongra", [this] { ExitGoldCongra(); });
  RegisterMessage("ButtonClose", [this] { ButtonClose(); });
  RegisterMessage("ButtonReplay", [this] { ButtonReplay(); });
  RegisterMessage("ButtonNextStage", [this] { ButtonNextStage(); });
  RegisterMessage("ButtonGetGold", [this] { ButtonGetGold(); });
}

// star1 is the pass mark, and a score equal to it counts as cleared.
bool PopUpMissionSuccessScript::Cleared() const {
  const GameManager& game = Game();
  return game.score >= game.stageData.star1;
}

void PopUpMissionSuccessScript::Start() {
  GameManager& game = Game();
  UserManager& user = User();
  using popup_support::ApplySkin;
  using popup_support::SetActive;

  popup_support::EmptyCaption(Title.get(), "TitleLabel");
  popup_support::EmptyCaption(CloseButton.get(), "ButtonLabel");
  popup_support::SetText(FailTextLabel.get(), "");

  const int lang = game.multiLang;
  ApplySkin(Title.get(),
            {"title_stage_result", "en_title_stage_result", "none_title_nox_624x80", true, popup_support::kTitleBorder,
             UiStringData::kStringMissionSuccess, "TitleLabel"},
            lang);
  ApplySkin(CloseButton.get(),
            {"close", "en_close", "none_button_264x90", true, popup_support::kButtonBorder, UiStringData::kStringClose,
             "ButtonLabel"},
            lang);
  ApplySkin(FailedText.get(), {"failed_text04", "en_failed_text04", "en_failed_text04", false, {}, {}, {}}, lang);
  ApplySkin(GetGoldViewButton.get(), {"ad_view_gold", "en_ad_view_gold", "en_ad_view_gold", false, {}, {}, {}}, lang);
  if (lang != GameManager::KOREAN_LANG && lang != GameManager::AMERICAN_LANG) {
    popup_support::SetText(FailTextLabel.get(), GameManager::GetMissionFailedLabel(_Mission_Failed_Type::SHORTFALL_SCORE));
  }

  // The video pays twice the score on ordinary stages below 20, and the score once from stage 20
  // on or on any hard stage. The caption in SetMoreGoldButton reads the same value.
  bonus_scale = (game.game_stage >= kFirstStageWithSingleBonus || game.hardStage) ? 1 : 2;
  SetActive(GetGoldViewButton.get(), false);
  SetActive(Child(&gameObject(), "GetGoldTextBG"), false);
  // A flag left from an earlier video would make the first Update grant gold.
  user.rewardSpin = false;
  // True holds the gold offer back. Update sets it to false when the offer is due, and
  // SetMoreGoldButton sets it to true again once the offer is shown.
  adSpinButtonOn = true;
  // Touch stays off during the count and the stars; ButtonsOn or one of the Exit methods turns it
  // on.
  SetButton(false);

  game.show_gacha = false;
  // Mode 0 waits for CompleteMove, 1 counts the score up in Update, and 2 means the count is over.
  mode = scorePlus = scorePlusInc = scoreText = starNum = 0;
  popup_support::SetText(Child(&gameObject(), "Score"), "0");
  if (auto* bar = Child(&gameObject(), "UserLevel")) {
    // The bar starts from the level and percentage before this stage; Inc_Exp later passes the new
    // values along with the old ones.
    if (auto* level = bar->GetComponent<UserLevelScript>()) level->Init(game.old_level, game.old_percentage);
  }

  // zeltoAd_ is looked up in the cleared branch only, so a failed stage never gets the gold offer.
  if (!Cleared()) {
    SetActive(Child(&gameObject(), "Girl"), true);
    SetActive(Child(&gameObject(), "HelpTextBG"), false);
    const bool sprite_caption = lang == GameManager::KOREAN_LANG || lang == GameManager::AMERICAN_LANG;
    SetActive(FailedText.get(), sprite_caption);
    SetActive(FailTextLabel.get(), !sprite_caption);
    const auto tip = std::find(stageNum.begin(), stageNum.end(), game.game_stage);
    // The index in stageNum is also the offset of the tip: stage 31 is at index 7 and takes
    // kString_Tip_0 + 7.
    if (tip != stageNum.end()) {
      const int i = static_cast<int>(tip - stageNum.begin());
      typer = GameManager::GetGameString(static_cast<GameStringData::ID>(GameStringData::kString_Tip_0 + i));
      engine::SceneObject* box = Child(&gameObject(), "HelpTextBG");
      SetActive(box, true);
      labelHelp = popup_support::LabelRef(Child(box, "LabelHelp"));
      if (labelHelp) labelHelp->set_text("");
      StartRoutine(typeHelp(), "typeHelp");
    }
  } else {
    SetActive(Child(&gameObject(), "Girl"), false);
    SetActive(FailedText.get(), false);
    SetActive(Child(&gameObject(), "HelpTextBG"), false);
    SetActive(FailTextLabel.get(), false);
    if (AdmobManager* ad = AdmobManager::Find()) zeltoAd_ = ad->ref_as<AdmobManager>();
    // The roulette's prizes are the stage's own; the settlement answer names the winning slot.
    game.BuildStageGamble();
  }

  if (game.get_cards > 0) {
    SetActive(Child(&gameObject(), "Card"), true);
    popup_support::SetText(Child(&gameObject(), "Card/Quantity"), "x" + std::to_string(game.get_cards));
  } else {
    SetActive(Child(&gameObject(), "Card"), false);
  }
}

void PopUpMissionSuccessScript::Update() {
  GameManager& game = Game();
  UserManager& user = User();

  if (engine::input().BackReleased() && !popup_support::IsActive(m_oCongra.get())) ButtonClose();

  // One step is added per Update, and the last one takes whatever is left, so the label ends on
  // the exact score. A score of 1234 has a step of 24: after 51 updates 1224 is shown and 10
  // remain, and the 52nd adds those 10 and moves on to the stars.
  if (mode == 1 && scorePlus != 0) {
    if (std::abs(scorePlusInc) < std::abs(scorePlus)) {
      scoreText += scorePlusInc;
      scorePlus -= scorePlusInc;
    } else {
      scoreText += scorePlus;
      scorePlus = 0;
      mode = 2;
      SetStarData();
      popup_support::StopSound(SoundData::kSoundScoreCount);
    }
    popup_support::SetText(Child(&gameObject(), "Score"), BWK::ToCommaString(scoreText));
  }

  // The flag is taken down first, so each raise is handled once.
  if (game.show_gacha) {
    game.show_gacha = false;
    if (game.rankingShowUpdated) {
      game.rankingShowUpdated = false;
      // The popup reads the overtaken row at this place; only places of the list have one.
      if (game.myRanking >= 1 && game.myRanking <= 10 && m_PopUpResultRankingChange) {
        m_PopUpResultRankingChange->SetActive(true);
        if (auto* change = m_PopUpResultRankingChange->GetComponent<PopUpRankingChange>()) change->Init(game.myRanking);
        // The level check below is put off: it runs only when show_gacha is raised again, and by
        // then rankingShowUpdated is down.
        return;
      }
      engine::Log::Warning("ranking overtake not shown: place " + std::to_string(game.myRanking) + " is outside 1 to 10");
    }
    // An unchanged level goes straight to the roulette or the buttons; otherwise the
    // congratulation comes first and ExitCongra continues from there.
    if (game.old_level == user.level()) {
      ButtonsOn();
    } else {
      StartCongra();
    }
    // From here on the gold offer is due, on a cleared stage only.
    if (Cleared()) adSpinButtonOn = false;
  }

  // Asked on every update until a video is ready, which may be well after the buttons come on.
  if (zeltoAd_ && !adSpinButtonOn && zeltoAd_->RewardVideoAdReady()) SetMoreGoldButton();

  // The flag is how the finished video reports back. It is taken down before the check of
  // gold_granted_, so a second reward is used up without paying.
  if (user.rewardSpin) {
    user.rewardSpin = false;
    if (gold_granted_) return;
    gold_granted_ = true;
    user.stageClear = true;
    // A score of 3000 with a scale of 2 pays 6000 gold, the +200% of the caption.
    const int reward = game.score * bonus_scale;
    // With DBMoved at 1 the gold is added here and the data marked as changed; otherwise the
    // server is asked, and its answer brings the new user data.
    if (GameConfigManager::DBMoved() == 1) {
      engine::PrefsBatch batch(engine::prefs());
      user.set_gold(user.gold() + reward);
      user.bonus_gold = reward;
      StartGoldCongra();
      GameConfigManager::SetDBDataChanged(true);
    } else {
      StartRoutine(FreeGoldAward_(reward), "FreeGoldAward_");
    }
  }
}

void PopUpMissionSuccessScript::CompleteMove() {
  // A repeated message would add the score to scorePlus a second time.
  if (mode != 0) return;
  SetScoreData();
  if (Game().score <= 0) {
    // Nothing to count: the count ends at once on "0" and the stars follow.
    scorePlus = 0;
    scoreText = 0;
    mode = 2;
    popup_support::SetText(Child(&gameObject(), "Score"), "0");
    SetStarData();
    return;
  }
  mode = 1;
  // Update stops this sound when the count ends.
  popup_support::PlaySound(SoundData::kSoundScoreCount, true);
}

void PopUpMissionSuccessScript::SetScoreData() {
  const int score = Game().score;
  scorePlus += score;
  // The division gives 0 for scores below 50, and a step of 0 would never finish the count. With
  // the minimum of 1, a score of 30 takes 30 updates.
  scorePlusInc = std::max(1, score / kCountSteps);
  scoreText = 0;
}

void PopUpMissionSuccessScript::SetStarData() {
  const GameManager& game = Game();
  const Brasswick::BWKStage& stage = game.stageData;
  for (int k = 1; k <= 5; ++k) {
    popup_support::SetText(Child(&gameObject(), "Score" + std::to_string(k)), BWK::ToCommaString(StarThreshold(stage, k)));
  }
  starNum = 0;
  // Searching from the top makes the first match the highest star reached: a score between star3
  // and star4 fails for 5 and 4 and stops at 3.
  for (int k = 5; k >= 1; --k) {
    if (game.score >= StarThreshold(stage, k)) {
      starNum = k;
      break;
    }
  }
  // Without a star there is no effect to carry the chain on, so the next step is called directly.
  if (starNum == 0) {
    RecordOrBar();
    return;
  }
  // Only the first star is shown here; the others follow from MakeStarEffect.
  popup_support::SetActive(Child(&gameObject(), "Star1"), true);
  popup_support::PlaySound(SoundData::kSoundClearStamp);
}

// Each effect reveals the next star until starNum is reached. With starNum at 3, effect 1 shows
// Star2, effect 2 shows Star3, and effect 3 finds no higher star and goes on to RecordOrBar.
void PopUpMissionSuccessScript::MakeStarEffect(int k) {
  popup_support::SetActive(Child(&gameObject(), "StarAni" + std::to_string(k)), true);
  ShakePosition();
  // The fifth star is the last, so it ends the chain without looking for a successor.
  if (k == 5) {
    popup_support::PlaySound(SoundData::kSoundClearStamp);
    popup_support::PlaySound(SoundData::kVoiceNice);
    RecordOrBar();
    return;
  }
  if (starNum > k) {
    popup_support::SetActive(Child(&gameObject(), "Star" + std::to_string(k + 1)), true);
    if (k == 1) {
      popup_support::PlaySound(SoundData::kSoundClearStamp);
      popup_support::PlayClip(SoundId::AWESOME);
    }
  } else {
    RecordOrBar();
  }
}

// A new record shows only its stamp here; the bar then waits for the Inc_Exp message.
void PopUpMissionSuccessScript::RecordOrBar() {
  if (Game().isBestScore) {
    Make_NewRecord();
  } else {
    Inc_Exp();
  }
}

void PopUpMissionSuccessScript::Make_NewRecord() { popup_support::SetActive(Child(&gameObject(), "NewRecord"), true); }

void PopUpMissionSuccessScript::Inc_Exp() {
  const GameManager& game = Game();
  const UserManager& user = User();
  if (auto* bar = Child(&gameObject(), "UserLevel")) {
    if (auto* level = bar->GetComponent<UserLevelScript>()) {
      level->Init(game.old_level, game.old_percentage, user.level(), user.GetExpPercentage());
    }
  }
}

void PopUpMissionSuccessScript::Make_Event() { popup_support::SetActive(Child(&gameObject(), "Event"), true); }

// The tween runs from a point 0.01 above back to the present position, so the screen drops into
// place and ends where it was.
void PopUpMissionSuccessScript::ShakePosition() {
  const engine::Vec3 at = transform().position();
  engine::tween::Args args;
  args.with_value({at.x, at.y + kShakeHeight, at.z}).with_time(kShakeTime).with_ease(engine::tween::Ease::easeOutBounce);
  engine::tween::MoveFrom(gameObject(), args);
}

bool PopUpMissionSuccessScript::GachaAvailable() {
  const GameManager& game = Game();
  if (game.score < game.stageData.star1) return false;
  if (game.stage_gamble_result < 0 || game.stage_gamble_result >= GameManager::kGambleSlots) return false;
  // A prize of type "null" counts as an empty slot, and a single empty slot rules the roulette
  // out.
  return std::all_of(game.stage_gamble_items.begin(), game.stage_gamble_items.end(), [](const auto& item) {
    return item.has_value() && item->type.has_value() && !item->Is("null");
  });
}

void PopUpMissionSuccessScript::ButtonsOn() {
  if (!gacha_shown_ && GachaAvailable()) {
    StartGacha();
    return;
  }
  SetButton(true);
}

void PopUpMissionSuccessScript::StartGacha() {
  // The conditions are tested again because the StartGacha message can arrive without passing
  // ButtonsOn. A call after the roulette has been shown returns without a warning.
  if (!m_oGacha || gacha_shown_ || !GachaAvailable()) {
    if (!gacha_shown_) engine::Log::Warning("bonus roulette not shown: no winning slot or prizes for this stage");
    return;
  }
  gacha_shown_ = true;
  set_enabled(false);
  m_oGacha->SetActive(true);
  // The roulette keeps this object as the one to hand back to.
  m_oGacha->SendMessage("SetControl", gameObject().ref());
}

void PopUpMissionSuccessScript::ExitGacha() {
  set_enabled(true);
  SetButton(true);
  popup_support::SetActive(m_oGacha.get(), false);
}

void PopUpMissionSuccessScript::StartCongra() {
  set_enabled(false);
  popup_support::SetActive(m_oCongra.get(), true);
}

// Goes through ButtonsOn, since the roulette may still be due after a level-up; ExitGoldCongra
// turns the buttons on directly.
void PopUpMissionSuccessScript::ExitCongra() {
  set_enabled(true);
  popup_support::SetActive(m_oCongra.get(), false);
  ButtonsOn();
}

void PopUpMissionSuccessScript::StartGoldCongra() {
  set_enabled(false);
  popup_support::SetActive(m_oCongraGold.get(), true);
}

void PopUpMissionSuccessScript::ExitGoldCongra() {
  set_enabled(true);
  SetButton(true);
  popup_support::SetActive(m_oCongraGold.get(), false);
}

void PopUpMissionSuccessScript::SetMoreGoldButton() {
  adSpinButtonOn = true;
  popup_support::SetActive(GetGoldViewButton.get(), true);
  typer = GameManager::GetGameString(GameStringData::kString_Get_Gold_Ad) +
          (bonus_scale == 2 ? " [+200%]." : " [+100%].");
  engine::SceneObject* box = Child(&gameObject(), "GetGoldTextBG");
  popup_support::SetActive(box, true);
  labelHelp = popup_support::LabelRef(Child(box, "LabelHelp"));
  if (labelHelp) labelHelp->set_text("");
  // typeHelp works from the shared labelHelp and typer, so a run still going would write into the
  // same label as the new one.
  StopRoutine("typeHelp");
  StartRoutine(typeHelp(), "typeHelp");
}

// The offer disappears at the press even if the video is no longer ready. The reward does not come
// back through this call but through rewardSpin, which Update watches.
void PopUpMissionSuccessScript::ButtonGetGold() {
  popup_support::PlaySound(SoundData::kSoundButton);
  popup_support::SetActive(GetGoldViewButton.get(), false);
  popup_support::SetActive(Child(&gameObject(), "GetGoldTextBG"), false);
  if (zeltoAd_ && zeltoAd_->RewardVideoAdReady()) {
    // Cleared before the video, so that the reward it raises is not wiped.
    User().rewardSpin = false;
    zeltoAd_->ShowRewardVideo();
  }
}

// Asks the server for the gold and sorts the outcome three ways: an accepted answer updates the
// user and opens the congratulation, a refused one is logged and shown as a message, and a failed
// request is only logged. All three go on to take the loading display down.
engine::Routine PopUpMissionSuccessScript::FreeGoldAward_(int reward) {
  popup_support::ShowLoading(true);
  UserManager& user = User();
  auto request = engine::net::http().PostForm(GameManager::kServerUrl() + "freeGoldAwardRequest.php",
                                              {{"user_id", user.userId}, {"reward_digit", std::to_string(reward)}},
                                              user.MakeHeaders());
  co_await request->Wait();
  if (const auto answer = popup_support::AcceptedAnswer(*request)) {
    User().ParsingUserData(*answer);
    // The gold itself comes with the parsed answer; bonus_gold only records the size of the
    // reward.
    User().bonus_gold = reward;
    StartGoldCongra();
  } else if (request->ok()) {
    engine::Log::Warning("free gold refused: status " + std::to_string(popup_support::AnswerStatus(*request).value_or(-1)));
    if (auto* message = engine::world().FindObjectOfType<MessagePopup>(true)) {
      message->OnMessage(GameManager::GetString(StringData::kStringErrorUnknown));
    }
  } else {
    engine::Log::Warning("free gold request failed: " + request->error());
  }
  co_await engine::NextFrame();
  popup_support::ShowLoading(false);
}

engine::Routine PopUpMissionSuccessScript::typeHelp() {
  co_await popup_support::TypeText(labelHelp, typer, kTypeStep);
}

void PopUpMissionSuccessScript::SetButton(bool on) { engine::ui::SetTouchEnabled(gameObject(), on, true); }

void PopUpMissionSuccessScript::ButtonClose() {
  // The back key reaches this method even while touch is off, so the flag is needed to keep the
  // exit from running twice.
  if (leaving_) return;
  leaving_ = true;
  SetButton(false);
  GameManager& game = Game();
  UserManager& user = User();
  // The winning slot belongs to this stage's answer; the next stage starts without one.
  game.stage_gamble_result = -1;
  popup_support::AllAudioStop();
  // With a progress of 10 or more and no review reward yet, the review popup opens in place of the
  // menu. In that case leaving_ stays set, so the exits of this screen no longer respond.
  if (user.stage_progress() < 10 || user.review_reward()) {
    popup_support::PlaySound(SoundData::kSoundButton);
    popup_support::ShowLoading(true);
    BWK::LoadScene("MenuScene");
  } else {
    popup_support::PlaySound(SoundData::kSoundPopup);
    popup_support::SetActive(review_popup.get(), true);
  }
}

void PopUpMissionSuccessScript::ButtonReplay() {
  if (leaving_) return;
  // Reserved before ButtonClose, which may load the menu at once.
  Game().nextStage = Game().game_stage;
  ButtonClose();
}

void PopUpMissionSuccessScript::ButtonNextStage() {
  if (leaving_) return;
  GameManager& game = Game();
  // The last indexed stage reserves itself. With 60 entries, stage 58 leads to 59, stage 59 stays
  // at 59, and stage 60 gives -1.
  const int count = static_cast<int>(Brasswick::BWKStage::kStageIndex.size());
  // Stages past the index (mission stages) have no next stage to reserve.
  game.nextStage = game.game_stage < count ? std::min(game.game_stage + 1, count - 1) : -1;
  ButtonClose();
}
