// The continue offer in both authority modes against the fake server, the pause popup's quit, resume and
// toggles, the ranking-change notice, and the screens in the kitchen scene; the hand-backs that reach the
// kitchen by name are recorded on its controller.
#include <gtest/gtest.h>

#include "core/sound_manager.hpp"
#include "kitchen/game_scene.hpp"
#include "kitchen/pop_up_continue_script.hpp"
#include "kitchen/pop_up_mission_failed_script.hpp"
#include "kitchen/pop_up_mission_success_script.hpp"
#include "kitchen/pop_up_pause_script.hpp"
#include "kitchen/ranking_change_script.hpp"
#include "kitchen/ranking_result_script.hpp"
#include "kitchen/sprite_manager.hpp"
#include "tests/kitchen/kitchen_popups_fixture.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::KitchenPopupsTest;

// Sets up a stopped kitchen whose answers to the popups can be observed. The two messages sent by
// name land in a list, while the enabled flag shows whether play goes on. A continue costs the
// base price times the continue count, so with a base of 5 the first costs 5, the second 10.
class KitchenHandBackTest : public KitchenPopupsTest {
 protected:
  void SetUp() override {
    // Has to run first, because the lines below use the kitchen and game objects the base fixture
    // provides.
    KitchenPopupsTest::SetUp();
    // The kitchen's resume and continue boost are reached by name; record them.
    kitchen->RegisterMessage("Resume", [this] { calls.push_back("Resume"); });
    kitchen->RegisterMessage("SetExtraGuestBoost", [this](const engine::MessageArg& arg) {
      calls.push_back(std::get<bool>(arg) ? "SetExtraGuestBoost(true)" : "SetExtraGuestBoost(false)");
    });
    // Starts disabled, so a later enabled kitchen proves that the popup set it going again.
    kitchen->set_enabled(false);
    kitchen->stageData = &game->stageData;
    Singleton<GameConfigManager>::Instance()->gameContinueCost = 5;
    game->continue_count = 1;
  }
  // Looks the popup's script up anew on each call instead of keeping a reference.
  PopUpContinueScript& Offer() { return Screen<PopUpContinueScript>("GameContinue"); }
  // The recorded messages in the order they arrived; an empty list means the popup sent neither of
  // them.
  std::vector<std::string> calls;
};

// Two continues in a row without a server: 15 diamonds less 5 leave 10, and less 10 leave 0. The
// count goes from 1 to 3.
TEST_F(KitchenHandBackTest, LocalContinueSpendsTheRisingPriceAndPlaysOn) {
  user->set_cash(15);
  Open("GameContinue");
  EXPECT_EQ(Text("GameContinue/Continue/Label"), "-5");
  EXPECT_EQ(Text("GameContinue/LabelDiamond"), "15");
  Offer().PressContinue();
  EXPECT_EQ(user->cash(), 10);
  EXPECT_FALSE(Active("GameContinue"));
  EXPECT_TRUE(kitchen->enabled());
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  EXPECT_EQ(calls, std::vector<std::string>{"SetExtraGuestBoost(false)"});
  // The next loss of the stage costs twice as much; exactly enough leaves nothing.
  kitchen->set_enabled(false);
  Open("GameContinue");
  EXPECT_EQ(Text("GameContinue/Continue/Label"), "-10");
  Offer().PressContinue();
  EXPECT_EQ(user->cash(), 0);
  EXPECT_EQ(game->continue_count, 3);
}

// The price is 5 and the user has 4. Nothing is spent and the offer stays open, so the player can
// still choose after the purchase.
TEST_F(KitchenHandBackTest, OneDiamondShortStartsAPurchaseInstead) {
  user->set_cash(4);
  Open("GameContinue");
  Offer().PressContinue();
  EXPECT_EQ(user->cash(), 4);
  EXPECT_TRUE(Active("GameContinue"));
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(spinner->activeSelf());
  // The product id in the log is the sign that a purchase was started.
  EXPECT_TRUE(h.log().Contains("cooking.murv.diamond50"));
}

// Everything pressed while the request is out must have no effect, or the player could pay twice
// or leave a stage already paid for.
TEST_F(KitchenHandBackTest, ServerContinueSendsOneRequestAndIgnoresQuitWhileItIsOut) {
  UseServer();
  server.SetRecord("dev-42", {{"_id", "srv-7"}, {"cash", 20}});
  user->set_cash(20);
  Open("GameContinue");
  Offer().PressContinue();
  Offer().PressContinue();
  Offer().PressExit();
  h.Back();
  EXPECT_TRUE(Offer().requestOut());
  ASSERT_TRUE(RunUntil([&] { return !Active("GameContinue"); }));
  EXPECT_EQ(server.CountOf("revive.php"), 1u);
  // The request carries the count from before the continue. Count 1 costs 5, taking 20 to 15; the
  // second request sends 2, costs 10 and leaves 5.
  EXPECT_EQ(server.RequestsTo("revive.php")[0].Field("continue_count"), "1");
  EXPECT_EQ(user->cash(), 15);
  EXPECT_EQ(calls, std::vector<std::string>{"SetExtraGuestBoost(false)"});
  // Quitting clears this flag, so its being set shows that neither the exit press nor the back key
  // got through.
  EXPECT_TRUE(kitchen->availGameContinue);

  kitchen->set_enabled(false);
  Open("GameContinue");
  Offer().PressContinue();
  ASSERT_TRUE(RunUntil([&] { return !Active("GameContinue"); }));
  EXPECT_EQ(server.RequestsTo("revive.php")[1].Field("continue_count"), "2");
  EXPECT_EQ(user->cash(), 5);
}

TEST_F(KitchenHandBackTest, RefusedReviveSpendsNothingAndLeavesBothButtons) {
  UseServer();
  server.SetRecord("dev-42", {{"_id", "srv-7"}, {"cash", 3}});
  user->set_cash(20);  // the device thinks it has enough; the server holds fewer
  Open("GameContinue");
  Offer().PressContinue();
  // Waits for the request to end, not for the popup to close, since a refusal leaves the popup
  // open.
  ASSERT_TRUE(RunUntil([&] { return !Offer().requestOut(); }));
  h.Step();
  EXPECT_TRUE(Active("GameContinue"));
  EXPECT_TRUE(calls.empty());
  // The count hasn't moved, so another try would cost the same 5.
  EXPECT_EQ(game->continue_count, 1);
  EXPECT_EQ(Text("MessagePopup/Message"), GameManager::GetString(StringData::kStringErrorUnknown));
  EXPECT_FALSE(spinner->activeSelf());
  // Read before the exit press, because the loss is charged some frames later by the kitchen and
  // not by the popup.
  const int health = user->GetHealth();
  Offer().PressExit();
  // Leaving the offer only withdraws the continue and closes the popup; ending the stage is left
  // to the kitchen.
  EXPECT_FALSE(kitchen->availGameContinue);
  EXPECT_FALSE(Active("GameContinue"));
  EXPECT_TRUE(calls.empty());
  // A frame later the kitchen finds no continue left and ends the stage as failed, charged once.
  h.Step(3);
  EXPECT_EQ(user->GetHealth(), health - UserManager::kHealthCostFailure);
  EXPECT_FALSE(kitchen->enabled());
  EXPECT_FALSE(user->stageClear);
}

// The diamonds would suffice here, so the missing connection is the only thing that holds the
// request back.
TEST_F(KitchenHandBackTest, ServerModeWithoutInternetDoesNothing) {
  UseServer();
  user->set_cash(20);
  h.world().device().SetInternetReachable(false);
  Open("GameContinue");
  Offer().PressContinue();
  h.Step(3);
  EXPECT_EQ(server.CountOf("revive.php"), 0u);
  EXPECT_TRUE(Active("GameContinue"));
}

// Japanese shows the shared MLang panel and not the one named Jap. Its question comes from the
// game strings, while the button uses the English sprite.
TEST_F(KitchenHandBackTest, JapaneseUsesTheFilledPanel) {
  game->multiLang = GameManager::JAPANESE_LANG;
  Open("GameContinue");
  EXPECT_TRUE(Active("GameContinue/MLang"));
  EXPECT_FALSE(Active("GameContinue/Jap"));
  EXPECT_FALSE(Active("GameContinue/Kor"));
  EXPECT_EQ(Text("GameContinue/MLang/AskLabel"), GameManager::GetGameString(GameStringData::kString_Continue_Ask));
  EXPECT_EQ(SpriteName("GameContinue/Continue"), "en_continue");
}

TEST_F(KitchenHandBackTest, PauseQuitChargesHealthOnceAndLeavesForTheMenu) {
  const int before = user->GetHealth();
  Open("Pause");
  auto& pause = Screen<PopUpPauseScript>("Pause");
  pause.PressExit();
  // The second press must not charge health again. The first one also makes the button
  // untouchable.
  pause.PressExit();
  EXPECT_FALSE(Touchable("Pause/Quit"));
  EXPECT_EQ(user->GetHealth(), before - UserManager::kHealthCostFailure);
  EXPECT_TRUE(h.world().sceneLoadPending());
  EXPECT_TRUE(calls.empty());
}

// The same press has two outcomes. With a score of 0 the run is dropped and the scene change
// begins; with points it is reported first, and the kitchen stays behind the result.
TEST_F(KitchenHandBackTest, PauseQuitOfARankingRunReportsItOnlyWithPoints) {
  game->stageType = Brasswick::kRanking;
  game->score = 0;
  Open("Pause");
  Screen<PopUpPauseScript>("Pause").PressExit();
  EXPECT_TRUE(h.world().sceneLoadPending());
  EXPECT_TRUE(calls.empty());

  dorvana::testing::Harness local;
  local.world().GetSystem<engine::ui::UiSystem>();
  GameConfigManager::SetDBMoved(1);
  // Both managers are looked up again after the second harness is built, instead of using the
  // fixture's pointers.
  auto* g = Singleton<GameManager>::Instance();
  auto* u = Singleton<UserManager>::Instance();
  g->stageType = Brasswick::kTimeLimit;
  g->score = 30;
  u->set_gold(100);
  auto& kitchen_root = local.world().CreateObject("GameScene");
  auto& controller = kitchen_root.AddComponent<SpriteManager>();
  controller.sceneDriven = false;
  controller.stageData = &g->stageData;
  controller.set_enabled(false);
  auto& ui_root = local.world().CreateObject("Ui", &kitchen_root);
  kitchen_popups_scene::BuildKitchenPopups(ui_root);
  ui_root.Find("Pause")->SetActive(true);
  // One frame runs with the popup active before its script is used.
  local.Step();
  ui_root.Find("Pause")->GetComponent<PopUpPauseScript>()->PressExit();
  // The run is reported (settled on the device here) and the kitchen stands still behind its result.
  EXPECT_EQ(u->gold(), 130);
  EXPECT_FALSE(controller.enabled());
  EXPECT_FALSE(ui_root.Find("Pause")->activeSelf());
  // The reported run must not leave for the menu yet, in contrast to the run without points above.
  EXPECT_FALSE(local.world().sceneLoadPending());
}

// The flag starts as true in both rounds, so the result tells the languages apart: Korean keeps it
// and American clears it.
TEST_F(KitchenHandBackTest, PauseQuitClearsTheStageFlagOutsideKorean) {
  for (const int lang : {GameManager::KOREAN_LANG, GameManager::AMERICAN_LANG}) {
    SCOPED_TRACE(lang);
    dorvana::testing::Harness local;
    auto* g = Singleton<GameManager>::Instance();
    auto* u = Singleton<UserManager>::Instance();
    g->multiLang = lang;
    u->stageClear = true;
    auto& ui_root = local.world().CreateObject("Ui");
    kitchen_popups_scene::BuildKitchenPopups(ui_root);
    ui_root.Find("Pause")->SetActive(true);
    local.Step();
    ui_root.Find("Pause")->GetComponent<PopUpPauseScript>()->PressExit();
    EXPECT_EQ(u->stageClear, lang == GameManager::KOREAN_LANG);
  }
}

TEST_F(KitchenHandBackTest, PauseBackKeyResumesAndTheTogglesFollowTheOptions) {
  user->set_optionMusic(true);
  user->set_optionSound(true);
  Open("Pause");
  EXPECT_EQ(SpriteName("Pause/ToggleMusic"), "music_on");
  EXPECT_FALSE(Active("Pause/StageClear1"));
  // Only the sound option may change. The music option and its sprite are checked again to show
  // that the toggles are independent.
  Tap("Pause/ToggleSound");
  EXPECT_FALSE(user->optionSound());
  EXPECT_TRUE(user->optionMusic());
  EXPECT_EQ(SpriteName("Pause/ToggleSound"), "sound_off");
  EXPECT_EQ(SpriteName("Pause/ToggleMusic"), "music_on");
  h.Back();
  h.Step(2);
  // The back key acts as resume: the kitchen gets the message once and the popup closes without
  // any quit.
  EXPECT_EQ(calls, std::vector<std::string>{"Resume"});
  EXPECT_FALSE(Active("Pause"));
}

// Confirming the notice sends the boost as true, whereas a paid continue sends false. Both enable
// the kitchen again.
TEST_F(KitchenHandBackTest, RankingChangeNoticePlaysOnWithTheSecondServer) {
  Open("RankingChange");
  Tap("RankingChange/OK");
  EXPECT_EQ(calls, std::vector<std::string>{"SetExtraGuestBoost(true)"});
  EXPECT_TRUE(kitchen->enabled());
  EXPECT_FALSE(Active("RankingChange"));
}

}  // namespace

namespace {

// Builds the real kitchen scene rather than the popup fixture, so a screen missing from the
// scene's own construction is noticed. The first six names must also carry their scripts.
TEST(GameSceneScreensTest, KitchenSceneCarriesEveryScreenHiddenUnderUi) {
  dorvana::testing::Harness harness;
  BuildGameScene(harness.world());
  engine::SceneObject* ui = harness.world().FindPath("Kitchen/Ui");
  ASSERT_NE(ui, nullptr);
  EXPECT_NE(ui->Find("MissionSuccess")->GetComponent<PopUpMissionSuccessScript>(), nullptr);
  EXPECT_NE(ui->Find("MissionFailed")->GetComponent<PopUpMissionFailedScript>(), nullptr);
  EXPECT_NE(ui->Find("GameContinue")->GetComponent<PopUpContinueScript>(), nullptr);
  EXPECT_NE(ui->Find("RankingResult")->GetComponent<RankingResultScript>(), nullptr);
  EXPECT_NE(ui->Find("RankingChange")->GetComponent<RankingChangeScript>(), nullptr);
  EXPECT_NE(ui->Find("Pause")->GetComponent<PopUpPauseScript>(), nullptr);
  for (const char* name : {"MissionSuccess", "MissionFailed", "GameContinue", "RankingResult", "RankingChange", "Pause",
                           "Gacha", "Congra", "CongraGold", "ReviewPopup", "PopUpRankingChange", "MessagePopup"}) {
    SCOPED_TRACE(name);
    // Stops the test if a child is missing, because the next line uses the pointer.
    ASSERT_NE(ui->FindChild(name), nullptr);
    // Looks at the screen's own flag, so each one must be hidden by itself and not through an
    // inactive parent.
    EXPECT_FALSE(ui->FindChild(name)->activeSelf());
  }
}

}  // namespace
