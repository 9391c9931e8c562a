// A stage played to its end in the game's own scenes: the play bot plays, the end screen comes up with the
// stage's result, and its buttons lead back to the menu scene with the stage's grade stored (and the next
// stage reserved by Next); a lost stage goes from the continue offer through the failure screen to the menu,
// charged once.
#include <gtest/gtest.h>

#include <string>

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "engine/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/touch.hpp"
#include "engine/world.hpp"
#include "kitchen/kitchen_calls.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/stage_runner.hpp"

namespace dorvana::testing {
namespace {

constexpr int kClearedStage = 2;  // the bot clears it
constexpr int kLostStage = 1;     // lost by a player far too slow: a guest leaves

// Plays the stage with the bot until its first end screen.
std::string PlayToTheEnd(KitchenSession& session) {
  for (int frame = 0; frame < 60 * 600; ++frame) {
    if (!session.Step(true)) break;
  }
  SpriteManager* kitchen = session.kitchen();
  auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); };
  if (kitchen == nullptr) return "none";
  if (shown(kitchen->m_oPopUpMissionSuccess)) return "success";
  if (shown(kitchen->m_oPopUpMissionFailed)) return "failed";
  if (shown(kitchen->m_oPopUpContinue)) return "continue";
  return "none";
}

engine::SceneObject* Ui(Harness& h, const std::string& path) { return h.world().FindPath("Kitchen/Ui/" + path); }

bool Touchable(Harness& h, const std::string& path) {
  const engine::SceneObject* o = Ui(h, path);
  return o != nullptr && o->activeInHierarchy() && engine::ui::IsTouchable(*o);
}

std::string Text(Harness& h, const std::string& path) {
  const engine::SceneObject* o = Ui(h, path);
  const auto* label = o != nullptr ? o->GetComponent<engine::ui::Label>() : nullptr;
  return label != nullptr ? label->text() : "<no label>";
}

bool ReachMenu(Harness& h) {
  return h.StepUntil([&] { return h.world().activeSceneName() == "MenuScene" && !h.world().sceneLoadPending(); },
                     600);
}

TEST(StageToMenu, AClearedStageShowsItsResultAndNextLeadsToTheMenuWithTheGradeStored) {
  StageRunOptions options;
  options.stage = kClearedStage;
  KitchenSession session(options);
  ASSERT_TRUE(session.ready());
  ASSERT_EQ(PlayToTheEnd(session), "success");
  Harness& h = session.harness();
  GameManager* game = GameManager::Instance();
  UserManager* user = UserManager::Instance();
  const int score = game->score;
  const int stars = SpriteManager::StarGrade(score, game->stageData);
  ASSERT_GE(stars, 1);
  EXPECT_EQ(user->GetStageScore(0, kClearedStage), stars);
  EXPECT_EQ(user->stage_scores[kClearedStage], stars);

  // The count, the stars, the bar and (on a level-up) the congratulation, then the buttons; none of them
  // takes a touch before that.
  EXPECT_FALSE(Touchable(h, "MissionSuccess/Next"));
  h.Step();
  EXPECT_FALSE(Touchable(h, "MissionSuccess/Next"));
  const bool buttons = h.StepUntil(
      [&] {
        if (Touchable(h, "Congra/CloseButton")) h.TapObject("Kitchen/Ui/Congra/CloseButton");
        return Touchable(h, "MissionSuccess/Next");
      },
      60 * 30);
  ASSERT_TRUE(buttons);
  EXPECT_EQ(Text(h, "MissionSuccess/Score"), BWK::ToCommaString(score));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Ui(h, "MissionSuccess/Star" + std::to_string(k))->activeSelf(), k <= stars) << k;

  h.TapObject("Kitchen/Ui/MissionSuccess/Next");
  h.Step();
  EXPECT_EQ(game->nextStage, kClearedStage + 1);
  ASSERT_TRUE(ReachMenu(h));
  h.Step(2);
  // The menu took the reservation: the next stage is the one it offers.
  EXPECT_EQ(game->nextStage, -1);
  EXPECT_EQ(game->game_stage, kClearedStage + 1);
  EXPECT_EQ(user->GetStageScore(0, kClearedStage), stars);
  EXPECT_EQ(h.world().FindObjectOfType<SpriteManager>(true), nullptr);
}

TEST(StageToMenu, ALostStageGoesFromTheContinueOfferThroughTheFailureScreenToTheMenu) {
  StageRunOptions options;
  options.stage = kLostStage;
  options.bot_every_frames = 240;  // a player far too slow for the guests
  KitchenSession session(options);
  ASSERT_TRUE(session.ready());
  ASSERT_EQ(PlayToTheEnd(session), "continue");
  Harness& h = session.harness();
  UserManager* user = UserManager::Instance();
  const int health = user->GetHealth();

  h.Step();
  h.TapObject("Kitchen/Ui/GameContinue/Quit");
  ASSERT_TRUE(h.StepUntil([&] { return Ui(h, "MissionFailed")->activeSelf(); }, 120));
  h.Step();
  EXPECT_TRUE(Touchable(h, "MissionFailed/HomeButton"));
  EXPECT_FALSE(Ui(h, "GameContinue")->activeSelf());
  EXPECT_EQ(user->GetHealth(), health - UserManager::kHealthCostFailure);
  EXPECT_EQ(Text(h, "MissionFailed/Stage"), "Stage " + std::to_string(kLostStage + 1));

  h.TapObject("Kitchen/Ui/MissionFailed/HomeButton");
  ASSERT_TRUE(ReachMenu(h));
  EXPECT_EQ(GameManager::Instance()->nextStage, -1);
  EXPECT_EQ(user->GetHealth(), health - UserManager::kHealthCostFailure);
}

// Quit on the continue offer re-enters the kitchen's end; a pause one frame later (the application going to the
// background, or the pause button) must not open over it: the failure screen still comes, charged once.
TEST(StageToMenu, APauseRightAfterQuittingTheContinueOfferStillEndsTheStageChargedOnce) {
  for (const bool by_button : {false, true}) {
    SCOPED_TRACE(by_button ? "the pause button" : "the application pausing");
    StageRunOptions options;
    options.stage = kLostStage;
    options.bot_every_frames = 240;  // a player far too slow for the guests
    KitchenSession session(options);
    ASSERT_TRUE(session.ready());
    ASSERT_EQ(PlayToTheEnd(session), "continue");
    Harness& h = session.harness();
    SpriteManager& kitchen = *session.kitchen();
    UserManager* user = UserManager::Instance();
    const int health = user->GetHealth();

    h.Step();
    h.TapObject("Kitchen/Ui/GameContinue/Quit");
    h.Step();
    ASSERT_FALSE(Ui(h, "GameContinue")->activeSelf());
    if (by_button) {
      engine::SceneObject* cam = kitchen.m_cCamera.get();
      ASSERT_NE(cam, nullptr);
      ASSERT_NE(kitchen.pauseButton.get(), nullptr);
      ASSERT_TRUE(kitchen.pauseButton->activeInHierarchy());
      h.Tap(cam->GetComponent<engine::Camera>()->WorldToScreenPoint(kitchen.pauseButton->transform().position()));
    } else {
      h.Pause(true);
    }
    ASSERT_TRUE(h.StepUntil([&] { return Ui(h, "MissionFailed")->activeSelf(); }, 120))
        << "the failure screen never came";
    EXPECT_EQ(user->GetHealth(), health - UserManager::kHealthCostFailure);
    if (!by_button) h.Pause(false);
    h.Step(30);
    EXPECT_FALSE(Ui(h, "Pause")->activeSelf());
    EXPECT_TRUE(Ui(h, "MissionFailed")->activeSelf());
    EXPECT_EQ(h.log().CountOf("DEC = " + std::to_string(UserManager::kHealthCostFailure)), 1u);
  }
}

TEST(StageToMenu, TheKitchenAnswersTheContinueAndThePauseByName) {
  StageRunOptions options;
  options.stage = kLostStage;
  options.bot_every_frames = 240;  // a player far too slow for the guests
  KitchenSession session(options);
  ASSERT_TRUE(session.ready());
  UserManager* user = UserManager::Instance();
  user->set_cash(100);
  ASSERT_EQ(PlayToTheEnd(session), "continue");
  Harness& h = session.harness();
  SpriteManager& kitchen = *session.kitchen();
  EXPECT_TRUE(kitchen.gameOverFlag);

  // Continue: the offer hands back with the continue boost, which lifts the game over.
  h.Step();
  h.TapObject("Kitchen/Ui/GameContinue/Continue");
  h.Step(2);
  EXPECT_FALSE(Ui(h, "GameContinue")->activeSelf());
  EXPECT_TRUE(kitchen.enabled());
  EXPECT_FALSE(kitchen.gameOverFlag);
  EXPECT_EQ(kitchen.missGuest, 0);
  EXPECT_LT(user->cash(), 100);
  EXPECT_EQ(GameManager::Instance()->continue_count, 2);

  // The kitchen plays on; paused, its Resume answers the popup, and so does the pause's failure test hook.
  const float clock = kitchen.currentTime;
  h.Step(30);
  EXPECT_GT(kitchen.currentTime, clock);
  EXPECT_FALSE(Ui(h, "GameContinue")->activeSelf());
  kitchen.Pause();
  h.Step();
  ASSERT_TRUE(Ui(h, "Pause")->activeSelf());
  EXPECT_FALSE(kitchen.enabled());
  h.Step();
  h.TapObject("Kitchen/Ui/Pause/Resume");
  h.Step(2);
  EXPECT_FALSE(Ui(h, "Pause")->activeSelf());
  EXPECT_TRUE(kitchen.enabled());
  EXPECT_TRUE(kitchen.readyToStartMission);
  // The failure test button of development builds sends the empty test hook, then Resume.
  kitchen.Pause();
  h.Step();
  EXPECT_FALSE(kitchen.enabled());
  kitchen_calls::TestGameOver(kitchen);
  kitchen_calls::Resume(kitchen);
  EXPECT_TRUE(kitchen.enabled());
  EXPECT_FALSE(h.log().Contains("nothing answers"));
}

}  // namespace
}  // namespace dorvana::testing
