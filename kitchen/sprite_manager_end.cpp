// The end of a stage: the operations that open the end screens, the result report to the game server
// (or the settlement on the device), the stage-ranking update and the events request.
#include <algorithm>
#include <string>

#include "core/game_config_manager.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/kitchen_retry_panel.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;

namespace {

// Gives the store's place in the star records: 1 for the steak house and 0 for every other store
// type.
int StoreIndex(const GameManager& gm) { return gm.storeType == StoreType::kSteakHouse ? 1 : 0; }

// Does nothing when no spinner object exists, so the routines below may switch it on and off
// freely.
void ShowSpinner(bool show) {
  if (engine::SceneObject* spinner = SpriteManager::loading.get()) spinner->SetActive(show);
}

// Live() also turns down an object whose removal is pending, so a popup on its way out is not
// shown again.
void ShowPopup(const engine::Ref<engine::SceneObject>& popup) {
  if (engine::SceneObject* o = Live(popup)) o->SetActive(true);
}

// The answer's body as a JSON object when the server accepted it ("status" absent or 0).
std::optional<json_util::json> AcceptedObject(const engine::net::Request& request) {
  if (!ServerManager::Accepted(request.response())) return std::nullopt;
  return ServerManager::AnswerObject(request.response());
}

// Builds log text such as "status 3, 120 bytes". The status stays "none" when the body is no JSON
// object or lacks the field, and the body itself is left out of the log.
std::string AnswerSummary(const engine::net::Request& request) {
  std::string status = "none";
  if (const auto object = ServerManager::AnswerObject(request.response()))
    if (const json_util::json* s = json_util::Find(*object, "status")) status = std::to_string(json_util::AsInt(*s));
  return "status " + status + ", " + std::to_string(request.text().size()) + " bytes";
}

}  // namespace

// The thresholds are tested from the top down and must rise from star1 to star5. With 100, 200,
// 300, 400 and 500, a score of 350 fails star5 and star4 and returns 3; exactly 300 also returns
// 3, and 99 returns 0.
int SpriteManager::StarGrade(int score, const Brasswick::BWKStage& stage) {
  if (score >= stage.star5) return 5;
  if (score >= stage.star4) return 4;
  if (score >= stage.star3) return 3;
  if (score >= stage.star2) return 2;
  if (score >= stage.star1) return 1;
  return 0;
}

void SpriteManager::RegisterEndMessages() {
  RegisterMessage("GameFinish", [this] { GameFinish(); });
  RegisterMessage("StartGameResult", [this] { StartGameResult(); });
}

// ---- the end screens

void SpriteManager::StartMissionSuccess() {
  // enabled() is the gate shared by the openers of the end screens: each one returns when the
  // controller is disabled and disables it once it has run, so a second opener in the same stage
  // end does nothing.
  if (!enabled()) return;
  const GameManager* gm = Game();
  // Only the sounds depend on this test. Missing game or stage data counts as a failure here, and
  // GameFinish() follows in both cases.
  if (gm && stageData && gm->score >= stageData->star1) {
    PlayEffect(SoundData::kSoundGameClear);
    PlayEffect(SoundData::kVoiceClearMission);
  } else {
    PlayEffect(SoundData::kVoiceMissionFail);
  }
  GameFinish();
  set_enabled(false);
}

void SpriteManager::StartRankingResult() {
  if (!enabled()) return;
  GameFinish();
  set_enabled(false);
}

void SpriteManager::StartGameContinue() {
  engine::Log::Info("StartGameContinue In");
  if (!enabled() || !availGameContinue) return;
  if (engine::SceneObject* guest = Live(missGuestGo)) {
    // The running tween is stopped first, so that it cannot keep changing the scale while the
    // guest returns to full size.
    engine::tween::Stop(*guest);
    engine::tween::ScaleTo(*guest, engine::tween::Args().with_value({1, 1, 1}).with_time(0.25f).with_ease(
                                       engine::tween::Ease::linear));
  }
  set_enabled(false);
  ShowPopup(m_oPopUpContinue);
}

void SpriteManager::StartRankingChange() {
  if (!enabled()) return;
  ShowPopup(m_oPopUpRankingChange);
  set_enabled(false);
}

void SpriteManager::StartMissionGuide() {
  if (!enabled()) return;
  if (addAlarm > 0)
    if (engine::SceneObject* alarm = Live(alarmButton)) alarm->SetActive(false);
  if (engine::SceneObject* pause = Live(pauseButton)) pause->SetActive(false);
  ShowPopup(m_oPopUpMissionGuide);
  set_enabled(false);
}

void SpriteManager::StartGameResult() { StartRoutine(NextPopUp(), "NextPopUp"); }

// Chooses the screen after a stage result: the continue offer while availGameContinue holds,
// otherwise the ranking result or the mission failure by stage type. It must enable the controller
// before calling an opener, because the openers return at once on a disabled one.
engine::Routine SpriteManager::NextPopUp() {
  co_await engine::NextFrame();
  // The kitchen stayed disabled behind the continue offer's Quit; the next screen's opener takes it over.
  set_enabled(true);
  if (availGameContinue) {
    StartGameContinue();
    co_return;
  }
  // Reached only when no continue is offered, so the offer itself costs no health.
  if (UserManager* user = User()) user->ReduceHealth(false);
  const GameManager* gm = Game();
  if (gm && IsRankingOrTimeLimit(gm->stageType)) {
    StartRankingResult();
  } else {
    StartMissionFailed();
  }
}

// ---- the result report

void SpriteManager::GameFinish() {
  // With game, user or stage data missing, this returns before any flag is set, and a later call
  // still counts as the first.
  GameManager* gm = Game();
  UserManager* user = User();
  if (!gm || !user || !stageData) return;
  // The retry popup sends the report again; what belongs to the stage end happens on the first call.
  const bool first = !finishStarted;
  if (first) {
    finishStarted = true;
    // Reset on the first call only: a ranking update may succeed while the report fails, and a
    // retry must not wipe its result.
    gm->rankingShowUpdated = false;
    gm->stage_gamble_result = -1;
  }
  // One report at a time: a call made while a request is out sends nothing. StageFinishRequest_()
  // lowers the flag once the answer is in, before it opens a retry popup, so the retry can get
  // through.
  if (finishRequestOut) return;
  if (GameConfigManager::DBMoved() != 1 || gm->stageType == Brasswick::kRanking) {
    finishRequestOut = true;
    StartRoutine(StageFinishRequest_(), "StageFinishRequest_");
  } else {
    DBMovedNormalMissionStageFinishRequest();
  }

  // The ranking is decided once per stage end, so repeated reports do not send the score to it
  // again.
  if (finishRankingDecided) return;
  finishRankingDecided = true;
  const int stage = user->saveStageId;
  // Together with the tests below, this leaves stages 20 to 9999 for the ranking: 19 and 10000 are
  // both turned away, and 100000 upwards stops at the last condition.
  if (stage >= 10000 && stage <= 99999) return;
  if (gm->score < stageData->star1) return;
  if (stage < 20) return;
  int rank = gm->myRanking;
  if (rank < 0 || rank > 10) {
    engine::Log::Warning("GameFinish: ranking place " + std::to_string(rank) + " is outside 1 to 10; taken as unranked");
    rank = 0;
  }
  // An unranked player must beat tenth place, a ranked one the score held at their own place; a
  // tie is not enough. At place 3 with 500 listed there, 500 returns and 501 goes on to the
  // update.
  if (rank == 0 && gm->score <= gm->rankingListScore[10]) return;
  if (rank >= 1 && gm->score <= gm->rankingListScore[static_cast<std::size_t>(rank)]) return;
  if (stage < 100000 && gm->passLoginServer) UpdateRanking();
}

engine::Routine SpriteManager::StageFinishRequest_() {
  GameManager* gm = Game();
  UserManager* user = User();
  if (!gm || !user || !stageData) {
    finishRequestOut = false;
    co_return;
  }
  // These are fixed before the wait because the answer may replace gm->score: whether the stage
  // was cleared rests on the score that was reported.
  const bool ranked = IsRankingOrTimeLimit(gm->stageType);
  const bool normal = gm->stageType == Brasswick::kNormal;
  const bool mission = gm->game_stage >= user->stage_mission_start;
  const bool cleared = normal && gm->score >= stageData->star1;

  ShowSpinner(true);
  engine::net::FormFields form;
  form.emplace_back("event", "0");
  form.emplace_back("score", std::to_string(gm->score));
  form.emplace_back("playtime", std::to_string(static_cast<int>(playtime)));
  form.emplace_back("treasure", std::to_string(getTreasure));
  form.emplace_back("clear", cleared ? "1" : "0");
  if (normal) form.emplace_back("stage_id", std::to_string(gm->game_stage));
  form.emplace_back("stage_score", ranked ? "0" : std::to_string(gm->score));
  form.emplace_back("ranking_score", ranked ? std::to_string(gm->score) : "0");
  // Mission stages are sent counted from zero: the stage at stage_mission_start goes out as 0, the
  // third one after it as 3.
  if (mission) form.emplace_back("mission_stage_id", std::to_string(gm->game_stage - user->stage_mission_start));
  form.emplace_back("user_id", user->userId);
  // The free-game flag counts as it stood when the stage ended, whatever retries follow.
  if (cleared && !finishHeartGiven) {
    // Moves the flag into finishFreeGame, which is only ever raised here. If the first report
    // fails, the retry finds free_game_on already false, yet finishFreeGame still withholds the
    // heart.
    if (gm->free_game_on) finishFreeGame = true;
    gm->free_game_on = false;
  }
  if (normal) gm->get_cards = getTreasure;

  std::string endpoint = "gameFinishRequest.php";
  if (mission) endpoint = "gameMissionListFinishRequest.php";
  else if (gm->storeType == StoreType::kSteakHouse) endpoint = "gameFinishRequest2.php";
  auto request = engine::net::http().PostForm(GameManager::kServerUrl() + endpoint, form, user->MakeHeaders());
  // The handle is taken before the wait, since the controller may be destroyed while the request
  // is out. It is tested before any member is touched again.
  const engine::Ref<SpriteManager> self = ref_as<SpriteManager>();
  co_await request->Wait();
  if (!self) co_return;
  finishRequestOut = false;
  ShowSpinner(false);

  if (!request->ok()) {
    engine::Log::Warning(endpoint + ": " + request->error());
    OpenNetworkRetryPopup(m_oPopupNetworkRetry, GameManager::GetString(StringData::kStringErrorNetwork));
    co_return;
  }
  const auto answer = AcceptedObject(*request);
  if (!answer) {
    engine::Log::Warning(endpoint + ": refused (" + AnswerSummary(*request) + "); nothing applied");
    OpenNetworkRetryPopup(m_oPopupNetworkRetry, GameManager::GetString(StringData::kStringErrorUnknown));
    co_return;
  }

  // Kept so that the gain can be worked out after the user data is parsed: 100 before and 130
  // after gives a bonus_cash of 30. Without "cash" in the answer the bonus stays 0.
  const int cash_before = user->cash();
  user->bonus_cash = 0;
  if (const json_util::json* score = json_util::Find(*answer, "score")) gm->score = std::max(0, json_util::AsInt(*score));
  json_util::ReadBool(*answer, "is_best_score", gm->isBestScore);
  // Graded after the answer's score is taken over, so the stars follow the server's figure where
  // it sent one.
  const int grade = StarGrade(gm->score, *stageData);

  {
    // The answer or the device's settlement, the new heart, the stars and the try count: a kill leaves all
    // or none of them.
    engine::PrefsBatch batch(engine::prefs());
    if (GameConfigManager::DBMoved() == 1) {
      DBMovedStageFinishRequest(grade);
      GameConfigManager::SetDBDataChanged(true);
    } else {
      user->ParsingUserData(*answer);
      if (json_util::Has(*answer, "cash")) user->bonus_cash = user->cash() - cash_before;
      if (const json_util::json* reward = json_util::Find(*answer, "reward")) {
        // A reward without a slot reads as -1 and so falls into the same branch as one out of
        // range.
        const int slot = json_util::GetInt(*reward, "slot", -1);
        if (slot >= 0 && slot < GameManager::kGambleSlots) {
          gm->stage_gamble_result = slot;
        } else {
          engine::Log::Warning(endpoint + ": roulette slot " + std::to_string(slot) + " is outside 0 to 7; no roulette");
          gm->stage_gamble_result = -1;
        }
      }
      if (json_util::Has(*answer, "level_up_reward")) ++user->gift_count;
      json_util::ReadInt(*answer, "stage_gold", gm->ranking_get_gold);
      if (const json_util::json* treasures = json_util::Find(*answer, "treasures")) {
        gm->treasures.clear();
        if (treasures->is_array())
          for (const json_util::json& item : *treasures) gm->treasures.emplace_back(item);
      }
    }
    // The heart is given once per stage end, and a free game uses up that one chance without a
    // heart.
    if (cleared && !finishHeartGiven) {
      finishHeartGiven = true;
      if (!finishFreeGame) user->IncNewHeart();
    }

    user->SetStageScore(StoreIndex(*gm), gm->game_stage, grade);
    // The range test guards the index below. The stored grade never drops: 3 stars followed by a
    // 2-star run stays 3.
    if (gm->game_stage >= 0 && gm->game_stage < GameManager::MAX_STAGES) {
      int& best = user->stage_scores[static_cast<std::size_t>(gm->game_stage)];
      best = std::max(best, grade);
    }
    if (normal) user->ClearTryCount(gm->game_stage);
  }

  ShowSpinner(true);
  // Both ways lead to OnLoadGameFriendsComplete(); on an events day the events request goes first
  // and calls it when done.
  if (GameConfigManager::DBMoved() == 1 || gm->stageType == Brasswick::kRanking) {
    OnLoadGameFriendsComplete();
  } else if (const GameConfigManager* config = Singleton<GameConfigManager>::Instance();
             config && config->eventsDay == 1) {
    eventFinish();
  } else {
    OnLoadGameFriendsComplete();
  }
}

void SpriteManager::UpdateRanking() {
  if (!engine::device().InternetReachable()) return;
  engine::Log::Info("*** Ranking Update Start ***");
  StartRoutine(UpdateRanking_(), "UpdateRanking_");
}

// Sends the score, then works out the player's new place on the device from the list already
// loaded.
engine::Routine SpriteManager::UpdateRanking_() {
  GameManager* gm = Game();
  UserManager* user = User();
  if (!gm || !user) co_return;
  ShowSpinner(true);
  engine::net::FormFields form;
  form.emplace_back("stage_id", std::to_string(gm->game_stage));
  form.emplace_back("score", std::to_string(gm->score));
  form.emplace_back("nick", user->nick());
  form.emplace_back("store", gm->storeType == StoreType::kSteakHouse ? "Steak" : "Ppoki");
  auto request = engine::net::http().PostForm(GameManager::kServerUrl() + "rankingUpdate.php", form, user->MakeHeaders());
  const engine::Ref<SpriteManager> self = ref_as<SpriteManager>();
  co_await request->Wait();
  if (!self) co_return;
  engine::Log::Info("*** Ranking Update End *** rankingUpdate.php " +
                    (request->ok() ? AnswerSummary(*request) : request->error()));
  ShowSpinner(false);
  // A ranking that did not reach the server moves nothing here, and the result screen shows no overtake.
  if (!request->ok() || !ServerManager::Accepted(request->response())) co_return;
  gm->rankingShowUpdated = true;
  gm->rankingLoadedStage = -1;
  for (int i = 1; i <= 10; ++i) {
    // Places count from 1, and the first listed score below the player's gives the place. With
    // 900, 700 and 500 listed, 750 takes place 2; an equal score keeps its place ahead. If none is
    // lower, myRanking stays as it was.
    if (gm->rankingListScore[static_cast<std::size_t>(i)] < gm->score) {
      gm->myRanking = i;
      engine::Log::Info("Ranking Updated = " + std::to_string(i));
      break;
    }
  }
}

void SpriteManager::eventFinish() {
  engine::Log::Info("EVENTS FINISH");
  StartRoutine(EventFinishRequest_(), "EventFinishRequest_");
}

engine::Routine SpriteManager::EventFinishRequest_() {
  UserManager* user = User();
  if (!user) co_return;
  ShowSpinner(true);
  auto request = engine::net::http().PostForm(GameManager::kServerUrl() + "eventsFinishRequest.php",
                                              {{"user_id", user->userId}}, user->MakeHeaders());
  const engine::Ref<SpriteManager> self = ref_as<SpriteManager>();
  co_await request->Wait();
  if (!self) co_return;
  ShowSpinner(false);
  if (request->ok()) {
    engine::Log::Info("eventsFinishRequest.php " + AnswerSummary(*request));
    user->ParsingUserData(std::string_view(request->text()));
  }
  // Called even when the request failed, so that a lost events answer does not keep the player
  // from the result screen.
  OnLoadGameFriendsComplete();
}

// The last step of the stage end: it hides the spinner and opens the result popup. The choice
// rests on the stage type alone, not on the score.
void SpriteManager::OnLoadGameFriendsComplete() {
  ShowSpinner(false);
  const GameManager* gm = Game();
  if (gm && IsRankingOrTimeLimit(gm->stageType)) {
    ShowPopup(m_oPopUpRankingResult);
  } else {
    ShowPopup(m_oPopUpMissionSuccess);
  }
}
