// The weekly ranking board (popup 15) and the stage ranking board (popup 16) against the fake game server:
// rows from the server's scores, the own row, the weekly reward in both modes, the one-minute reuse of
// a loaded ranking, Ready into the hub, and the stage board's sort, cache and offline skip.
#include <gtest/gtest.h>

#include "engine/device.hpp"
#include "engine/net/http_client.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "frontend/ranking_board_popup.hpp"
#include "frontend/ranking_friend_slot.hpp"
#include "frontend/stage_ranking_board_popup.hpp"
#include "tests/frontend/menu_server_test_fixture.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;
using Row = RankingFriendSlot::RankingData;

const std::string kWeekly = "MenuScene/Popup/RankingBoardPopup";
const std::string kStage = "MenuScene/Popup/StageRankingBoardPopup";

// Opens both boards the way the menu does and reads their rows back as text. A test first puts
// scores or a scripted answer into the fake server, then opens a board, then compares the request
// count, the values kept in the managers and the row objects.
class RankingTest : public MenuServerTest {
 protected:
  void SetUp() override {
    MenuServerTest::SetUp();
    GameConfigManager::SetDBMoved(0);
    // The ranking button sends a player called "plonk" to the nickname popup, so the tests need
    // another name. Rows that carry no user id are also matched to the player by this one.
    UserManager::Instance()->set_nick("Chef");
    GameManager::Instance()->passLoginServer = true;
  }
  RankingBoardPopup* Weekly() { return menu->GetPopup<RankingBoardPopup>(MenuScene::kPopupRankingBoard); }
  StageRankingBoardPopup* StageBoard() {
    return menu->GetPopup<StageRankingBoardPopup>(MenuScene::kPopupStageRankingBoard);
  }
  // Opens the weekly board as the menu's ranking button does and waits until it has slid in.
  void OpenWeekly() {
    menu->ButtonRankingBoard();
    // The answer arrives in real time while the slide-in runs on stepped time, so the two waits
    // are separate. A failed ASSERT here ends only this helper, and the calling test goes on.
    ASSERT_TRUE(RunUntil([&] { return !Weekly()->loading(); }));
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
  }
  void CloseWeekly() {
    Weekly()->ButtonClose();
    h.StepSeconds(BasePopup::kCloseDuration + 0.1);
  }
  // Opens the stage board for a stage as the stage map does (through the menu's next frame).
  void OpenStage(int stage) {
    // The stage id must be in place before the frame is stepped, because the menu reads it
    // together with the flag in that frame.
    UserManager::Instance()->saveStageId = stage;
    UserManager::Instance()->showStageRankingMenu = true;
    h.Step();
    ASSERT_TRUE(RunUntil([&] { return !StageBoard()->loading(); }));
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
  }
  // The row object that shows a data index, found among the list's rows.
  engine::SceneObject* RowObject(const std::string& board, std::size_t index) {
    // The order of the row objects need not be that of the data, so each row is asked which index
    // it shows. The result is null when no row shows the index.
    auto* list = Find(board + "/Panel/ScrollView/List")->GetComponent<engine::ui::EndlessList>();
    for (std::size_t r = 0; r < list->rows().size(); ++r)
      if (list->IndexOfRow(r) == index) return list->rows()[r].get();
    return nullptr;
  }
  std::string RowText(const std::string& board, std::size_t index, const std::string& child) {
    engine::SceneObject* row = RowObject(board, index);
    // A missing row becomes a readable text, so the comparison fails with a message instead of the
    // test crashing on a null pointer.
    if (row == nullptr) return "<no row " + std::to_string(index) + ">";
    return row->FindChild(child)->GetComponent<engine::ui::Label>()->text();
  }
  std::string RowBackground(const std::string& board, std::size_t index) {
    engine::SceneObject* row = RowObject(board, index);
    return row ? row->FindChild("Background")->GetComponent<engine::ui::Sprite>()->spriteName() : "<no row>";
  }
  // Puts another player into the fake's records. The weekly board ranks by ranking_score, and a
  // record with an empty nickname is left out.
  void Player(const std::string& user_id, const std::string& nick, int weekly_score) {
    json record = FakeGameServer::NewRecord(50);
    record["nick"] = nick;
    record["ranking_score"] = weekly_score;
    server.SetRecord(user_id, record);
  }
  // A board leaves nothing counted on the menu's spinner: one show and one hide leave it hidden.
  void ExpectSpinnerLeftUncounted() {
    menu->ShowLoading(true);
    menu->ShowLoading(false);
    EXPECT_FALSE(Active("MenuScene/Popup/_Loading")) << "the board left a count on the spinner";
  }
  // The reward popup's line of text.
  std::string RewardText() { return Text("MenuScene/Popup/GambleResultPopup/Panel/Label"); }
};

// ---------------------------------------------------------------- rows

TEST(RankingFriendSlotRule, TheOwnRowIsTheUserIdOrANicknameOnlyRowWithTheOwnNickname) {
  struct Case {
    Row row;
    bool own;
  };
  // The fields begin with rank, score, user id and nickname. A nickname match counts only where
  // the id field is itself the nickname, so "other-id" with the nickname "Chef" is not the own
  // row.
  const Case cases[] = {
      {{57, 1200, "dev-1", "Chef", 1}, true},      // the weekly own row carries the user id
      {{57, 1200, "dev-1", "Renamed", 1}, true},  // by id, whatever the nickname
      {{2, 700, "Chef", "Chef", 1}, true},           // a top-three row carries only the nickname
      {{2, 700, "other-id", "Chef", 1}, false},    // someone else's id with the same nickname
      {{3, 0, "", "", 1}, false},                // an empty stage-board row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.userId + "/" + c.row.nickName);
    EXPECT_EQ(RankingFriendSlot::IsOwnRow(c.row, "dev-1", "Chef"), c.own);
  }
  EXPECT_FALSE(RankingFriendSlot::IsOwnRow({3, 0, "", "", 1}, "", "")) << "no id and no nickname match nothing";
}

TEST_F(RankingTest, WeeklyBoardShowsTheTopThreeAndTheOwnPlaceFromTheServersScores) {
  Player("p1", "Alice", 9000);
  Player("p2", "Bob", 7000);
  Player("p3", "Cara", 5000);
  Player("p4", "Dan", 3000);
  Player("p5", "Eve", 2000);
  Player("p6", "", 8000);  // no nickname: not ranked
  ServerRecord({{"nick", "Chef"}, {"ranking_score", 1200}});
  // The device starts at 0, so the 1200 found below must come from the answer.
  UserManager::Instance()->set_ranking_score(0);
  OpenWeekly();
  ASSERT_EQ(server.CountOf("loadRanking.php"), 1u);
  const auto request = server.RequestsTo("loadRanking.php").front();
  EXPECT_EQ(request.FieldNames(), std::vector<std::string>{"user_id"});
  EXPECT_EQ(request.Field("user_id"), id());
  EXPECT_TRUE(request.Header("X-bwk-access-token").has_value());

  const auto& rows = Weekly()->rows();
  // Three top rows plus the own one. Dan and Eve are ranked fourth and fifth but get no row, so
  // the own row follows directly with rank 6; counting the nameless player with 8000 would have
  // made it 7.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].nickName, "Alice");
  EXPECT_EQ(rows[0].userId, "Alice") << "other players' rows carry their nickname as the id";
  EXPECT_EQ(rows[2].score, 5000);
  EXPECT_EQ(rows[3].rank, 6);
  EXPECT_EQ(rows[3].userId, id());
  EXPECT_EQ(UserManager::Instance()->ranking_score(), 1200) << "my_score replaces the score";
  EXPECT_EQ(UserManager::Instance()->my_rank, 6);
  // These lists count places from 1, while rows() counts from 0.
  EXPECT_EQ(UserManager::Instance()->ranking_nick_list[1], "Alice");
  EXPECT_EQ(UserManager::Instance()->ranking_scores_list[3], 5000);

  EXPECT_TRUE(Active(kWeekly + "/Panel"));
  EXPECT_EQ(RowText(kWeekly, 0, "RankLabel"), "") << "a medal instead";
  EXPECT_TRUE(RowObject(kWeekly, 0)->FindChild("Rank")->activeSelf());
  EXPECT_EQ(RowObject(kWeekly, 1)->FindChild("Rank")->GetComponent<engine::ui::Sprite>()->spriteName(), "ranking2");
  EXPECT_EQ(RowText(kWeekly, 3, "RankLabel"), "6");
  EXPECT_FALSE(RowObject(kWeekly, 3)->FindChild("Rank")->activeSelf());
  EXPECT_EQ(RowText(kWeekly, 3, "LabelNickname"), "Chef");
  EXPECT_EQ(RowText(kWeekly, 3, "LabelScore"), "1,200");
  EXPECT_EQ(RowBackground(kWeekly, 3), "ranking_slot_me_bg");
  EXPECT_TRUE(RowObject(kWeekly, 3)->FindChild("MyRank")->activeSelf());
  EXPECT_EQ(RowBackground(kWeekly, 0), "ranking_slot_bg");
  EXPECT_EQ(RowObject(kWeekly, 0)->FindChild("CharacterIcon")->GetComponent<engine::ui::Sprite>()->spriteName(), "char00");
}

TEST_F(RankingTest, APlayerInTheTopThreeGetsNoSecondOwnRow) {
  // The answer has two places only and puts the player second. The row carries just the nickname,
  // so it is marked as the own one by name.
  server.Script("loadRanking.php",
                Answer::Json({{"status", 0}, {"nick_1", "Alice"}, {"score_1", 900}, {"nick_2", "Chef"}, {"score_2", 700},
                              {"my_rank", 2}}));
  OpenWeekly();
  ASSERT_EQ(Weekly()->rows().size(), 2u);
  EXPECT_EQ(RowBackground(kWeekly, 1), "ranking_slot_me_bg");
  EXPECT_EQ(RowBackground(kWeekly, 0), "ranking_slot_bg");
  // The player already stands in a top row, so the answer's rank 2 is not kept; 0 means there is
  // no separate own row.
  EXPECT_EQ(UserManager::Instance()->my_rank, 0);
}

TEST_F(RankingTest, RefusedOrBrokenAnswersChangeNothingAndTheBoardStillOpens) {
  auto* user = UserManager::Instance();
  user->set_ranking_score(40);
  // The refused answer is filled with values that would show if they were read: a score of 5, a
  // balance of 1 and a week rank that would open the reward popup. The other two are a page that
  // is not JSON and a failed request.
  for (const Answer& answer : {Answer::Json({{"status", -1}, {"nick_1", "X"}, {"score_1", 1}, {"my_rank", 9},
                                            {"my_score", 5}, {"week_rank", 1}, {"gold", 1}}),
                               Answer::Text("<html>proxy</html>", "text/html"), Answer::HttpError(500)}) {
    server.ClearScripts();
    server.Script("loadRanking.php", answer);
    user->set_gold(3000);
    OpenWeekly();
    EXPECT_TRUE(Weekly()->rows().empty());
    // The ranking stays marked as not loaded, so the next pass sends a request again instead of
    // reusing an empty list.
    EXPECT_FALSE(user->ranking_loaded);
    EXPECT_EQ(user->ranking_score(), 40);
    EXPECT_EQ(user->gold(), 3000);
    EXPECT_FALSE(PopupActive(MenuScene::kPopupGambleResult));
    EXPECT_TRUE(Active(kWeekly + "/Panel")) << "the board opens with the list as it was";
    EXPECT_FALSE(Active("MenuScene/Popup/_Loading"));
    ExpectSpinnerLeftUncounted();
    CloseWeekly();
  }
}

// ---------------------------------------------------------------- weekly reward

TEST_F(RankingTest, WeeklyRewardInTheLocalModeAddsToTheDevicesGold) {
  GameConfigManager::SetDBMoved(1);
  GameConfigManager::SetDBDataChanged(false);
  auto* user = UserManager::Instance();
  user->set_gold(40000);
  // The 1 at the end limits the script to one answer; the second load gets the fake's own, which
  // has no week rank.
  server.Script("loadRanking.php",
                Answer::Json({{"status", 0}, {"week_rank", 3}, {"award_week_rank_gold", 5000}, {"gold", 25000}}), 1);
  OpenWeekly();
  // In the local mode the award is added to the device's gold, 40000 + 5000, and the answer's
  // balance of 25000 is not used.
  EXPECT_EQ(user->gold(), 45000);
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  ASSERT_TRUE(PopupActive(MenuScene::kPopupGambleResult));
  auto* result = menu->GetPopup<GambleResultPopup>(MenuScene::kPopupGambleResult);
  EXPECT_TRUE(result->item_.Is("gold"));
  EXPECT_EQ(result->item_.value, 5000);
  EXPECT_EQ(result->type_, GambleResultPopup::LoginEventItem);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the text begins with this rank.
  EXPECT_EQ(RewardText().rfind("[주간랭킹 3 등]", 0), 0u) << RewardText();
  EXPECT_TRUE(menu->IsTopmostPopup(result->gameObject())) << "the board slides in under the reward";

  // The next load reports no week rank: nothing more.
  result->gameObject().SetActive(false);
  CloseWeekly();
  // A ranking loaded less than a minute ago is reused only while the score is unchanged. Raising
  // the score by 1 forces the second request that the next lines count.
  user->set_ranking_score(user->ranking_score() + 1);  // the stored ranking is stale now
  OpenWeekly();
  EXPECT_EQ(server.CountOf("loadRanking.php"), 2u);
  EXPECT_EQ(user->gold(), 45000);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupGambleResult));
}

TEST_F(RankingTest, WeeklyRewardInTheServerModeSetsTheBalanceOnlyWhenTheAnswerHasOne) {
  auto* user = UserManager::Instance();
  struct Case {
    const char* what;
    json answer;
    int gold_after;
  };
  // In the server mode the answer's balance replaces the gold. Without one the gold stays at
  // 40000: the 5000 is shown in the reward popup but not added on the device.
  const Case cases[] = {
      {"with the balance", {{"status", 0}, {"week_rank", 3}, {"award_week_rank_gold", 5000}, {"gold", 25000}}, 25000},
      {"without a balance", {{"status", 0}, {"week_rank", 3}, {"award_week_rank_gold", 5000}}, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearScripts();
    server.Script("loadRanking.php", Answer::Json(c.answer));
    user->set_gold(40000);
    // Both passes run within the minute of reuse, so the stored ranking has to be dropped for the
    // scripted answer to be asked for.
    user->ranking_loaded = false;
    OpenWeekly();
    EXPECT_EQ(user->gold(), c.gold_after);
    EXPECT_TRUE(PopupActive(MenuScene::kPopupGambleResult));
    menu->GetPopupGameObject(MenuScene::kPopupGambleResult)->SetActive(false);
    CloseWeekly();
  }
  // The fake's own reward: it grants the gold to its record and answers the balance.
  server.ClearScripts();
  ServerRecord({{"gold", 2000}});
  server.ScriptWeeklyReward(2, 7000);
  user->ranking_loaded = false;
  OpenWeekly();
  // The fake adds 7000 to its recorded 2000 and answers the sum, so the record and the device both
  // end at 9000.
  EXPECT_EQ(ServerInt("gold"), 9000);
  EXPECT_EQ(user->gold(), 9000);
  EXPECT_EQ(RewardText().rfind("[주간랭킹 2 등]", 0), 0u);
}

// ---------------------------------------------------------------- freshness

TEST_F(RankingTest, ALoadedRankingIsReusedOnlyWithinOneMinuteOfTheLoad) {
  Player("p1", "Alice", 900);
  OpenWeekly();
  ASSERT_EQ(server.CountOf("loadRanking.php"), 1u);
  // The clock is moved relative to the load time that the board itself stored, so the frames
  // stepped while opening and closing don't shift the 30 seconds.
  const engine::DateTime loaded = UserManager::Instance()->prev_ranking_req_time;
  CloseWeekly();

  h.clock().SetLocal(loaded.AddSeconds(30));
  OpenWeekly();
  EXPECT_EQ(server.CountOf("loadRanking.php"), 1u) << "30 s later: the stored ranking";
  ASSERT_EQ(Weekly()->rows().size(), 1u);
  EXPECT_EQ(Weekly()->rows()[0].nickName, "Alice");
  ExpectSpinnerLeftUncounted();
  CloseWeekly();

  // One hour later, 30 s into the minute: the minutes component alone would call this fresh.
  h.clock().SetLocal(loaded.AddSeconds(3630));
  OpenWeekly();
  EXPECT_EQ(server.CountOf("loadRanking.php"), 2u);
  CloseWeekly();

  // Fresh again, but the player's score has risen since: a new load.
  UserManager::Instance()->set_ranking_score(UserManager::Instance()->ranking_score() + 100);
  OpenWeekly();
  EXPECT_EQ(server.CountOf("loadRanking.php"), 3u);
}

TEST(RankingFreshness, WholeElapsedTime) {
  const engine::DateTime t = engine::DateTime::FromCivil(2026, 3, 1, 10, 0, 0);
  EXPECT_TRUE(RankingBoardPopup::Fresh(t, t));
  // The limit itself is already too old: 59 seconds are fresh and 60 are not. The cases of an hour
  // and of a day leave only a few seconds over, which would look fresh if a single time component
  // were compared.
  EXPECT_TRUE(RankingBoardPopup::Fresh(t, t.AddSeconds(59)));
  EXPECT_FALSE(RankingBoardPopup::Fresh(t, t.AddSeconds(60)));
  EXPECT_FALSE(RankingBoardPopup::Fresh(t, t.AddSeconds(3630)));
  EXPECT_FALSE(RankingBoardPopup::Fresh(t, t.AddDays(1).AddSeconds(10)));
  EXPECT_FALSE(RankingBoardPopup::Fresh(t, t.AddSeconds(-10))) << "a clock turned back loads again";
}

// ---------------------------------------------------------------- Ready

TEST_F(RankingTest, ReadyStartsARankingStageThroughTheHubOnce) {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  OpenWeekly();
  // Both values are set to the opposite of what Ready leaves behind, so the checks below can't
  // pass on old state.
  game->free_game_on = false;
  game->free_stage = 3;
  TapNextFrame(kWeekly + "/Panel/ReadyButton");
  EXPECT_TRUE(Weekly()->closing());
  // Called directly while the board is closing; the slide-out must go on and start the stage once.
  Weekly()->ButtonReady();  // a second Ready while it slides out
  ASSERT_TRUE(h.StepUntil([&] { return !PopupActive(MenuScene::kPopupRankingBoard); }));
  EXPECT_TRUE(game->free_game_on);
  EXPECT_EQ(game->free_stage, -1);
  EXPECT_EQ(game->game_stage, 10000);
  // The stage is one of ten ids from 10000 to 10009, so the test checks the range and not a fixed
  // id, while game_stage stays at the base 10000.
  EXPECT_GE(user->saveStageId, 10000);
  EXPECT_LE(user->saveStageId, 10009);
  // The board only leaves the request for the hub; the menu opens it in the following frame.
  h.Step();
  EXPECT_TRUE(PopupActive(MenuScene::kPopupGambleCash)) << "the hub opens for the ranking stage";
  EXPECT_FALSE(user->showSpinMenu);
}

TEST_F(RankingTest, TheRankingButtonAsksForANicknameOrTheNetworkFirst) {
  UserManager::Instance()->set_nick("plonk");
  menu->ButtonRankingBoard();
  EXPECT_TRUE(PopupActive(MenuScene::kPopupNickName));
  EXPECT_FALSE(PopupActive(MenuScene::kPopupRankingBoard));
  EXPECT_EQ(server.CountOf("loadRanking.php"), 0u);
  // Hidden by hand so that the second half starts from the plain menu.
  menu->GetPopupGameObject(MenuScene::kPopupNickName)->SetActive(false);

  UserManager::Instance()->set_nick("Chef");
  h.world().device().SetInternetReachable(false);
  menu->ButtonRankingBoard();
  EXPECT_FALSE(PopupActive(MenuScene::kPopupRankingBoard));
  EXPECT_EQ(Text(kMessageBox + "/Message"), GameManager::GetString(StringData::kStringNetworkError));
  EXPECT_EQ(server.CountOf("loadRanking.php"), 0u);
}

TEST_F(RankingTest, InviteSendsNothingAndClosesTheBoardLiftingTheDimming) {
  OpenWeekly();
  // Counted after the board has loaded, so any request sent by the invite button or by closing
  // would raise the number.
  const std::size_t requests = server.requests().size();
  TapNextFrame(kWeekly + "/Panel/InviteButton");
  h.StepSeconds(BasePopup::kCloseDuration + 0.1);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupRankingBoard));
  EXPECT_TRUE(menu->camera_->touch_enabled) << "the map takes touches again";
  EXPECT_EQ(server.requests().size(), requests);
}

// ---------------------------------------------------------------- stage board

TEST(StageRankingOrder, HigherScoresFirst) {
  // A negative result puts the first entry ahead, which is the case when its score is higher.
  // Equal scores give 0.
  EXPECT_LT(StageRankingBoardPopup::Compare2({"a", 900}, {"b", 300}), 0);
  EXPECT_GT(StageRankingBoardPopup::Compare2({"a", 300}, {"b", 900}), 0);
  EXPECT_EQ(StageRankingBoardPopup::Compare2({"a", 5}, {"b", 5}), 0);
  // Stage ids count from 0 and the text from 1, so 20 is shown as 21. Ids from 100000 on are
  // missions: 100021 - 100000 + 1 = 22.
  EXPECT_EQ(StageRankingBoardPopup::StageText(20), "Stage 21");
  EXPECT_EQ(StageRankingBoardPopup::StageText(100000), "Mission 1");
  EXPECT_EQ(StageRankingBoardPopup::StageText(100021), "Mission 22");
}

TEST_F(RankingTest, StageBoardSortsTheServersScoresMarksTheOwnPlaceAndCachesTheStage) {
  auto* game = GameManager::Instance();
  // The scores go in unsorted, so the order checked below has to come from sorting. Zed's much
  // higher score belongs to stage 21 and must not appear on this board.
  server.SetStageScore("Ppoki", 20, "Ann", 300);
  server.SetStageScore("Ppoki", 20, "Ben", 900);
  server.SetStageScore("Ppoki", 20, "Chef", 250);
  server.SetStageScore("Ppoki", 20, "Cid", 500);
  server.SetStageScore("Ppoki", 21, "Zed", 99999);
  OpenStage(20);
  ASSERT_EQ(server.CountOf("rankingRequest.php"), 1u);
  const auto request = server.RequestsTo("rankingRequest.php").front();
  EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"stage_id", "store"}));
  EXPECT_EQ(request.Field("stage_id"), "20");
  EXPECT_EQ(request.Field("store"), "Ppoki");

  EXPECT_EQ(game->rankingLoadedStage, 20);
  const std::vector<std::pair<std::string, int>> expected = {{"Ben", 900}, {"Cid", 500}, {"Ann", 300}, {"Chef", 250}};
  // Places are stored from 1 to 10. The places after the four scores must be emptied, or entries
  // of a stage loaded earlier would stay on the board.
  for (std::size_t k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    if (k <= expected.size()) {
      EXPECT_EQ(game->rankingListNick[k], expected[k - 1].first);
      EXPECT_EQ(game->rankingListScore[k], expected[k - 1].second);
    } else {
      EXPECT_EQ(game->rankingListNick[k], "");
      EXPECT_EQ(game->rankingListScore[k], 0);
    }
  }
  EXPECT_EQ(game->myRanking, 4);
  // The board has ten rows even with four scores; the others are empty.
  ASSERT_EQ(StageBoard()->rows().size(), 10u);
  EXPECT_EQ(Text(kStage + "/Panel/StageLabel"), "Stage 21");
  EXPECT_EQ(RowText(kStage, 0, "LabelScore"), "900");
  EXPECT_EQ(RowBackground(kStage, 3), "ranking_slot_me_bg");
  EXPECT_EQ(RowBackground(kStage, 2), "ranking_slot_bg");
  EXPECT_EQ(RowText(kStage, 3, "RankLabel"), "4");

  // The second opening of the same stage sends nothing.
  StageBoard()->ButtonClose();
  h.StepSeconds(0.5);
  // The text is blanked so that finding "Stage 21" again shows that the second opening fills in
  // the label without a request.
  Find(kStage + "/Panel/StageLabel")->GetComponent<engine::ui::Label>()->set_text("");
  OpenStage(20);
  EXPECT_EQ(server.CountOf("rankingRequest.php"), 1u);
  EXPECT_EQ(Text(kStage + "/Panel/StageLabel"), "Stage 21");
  EXPECT_EQ(StageBoard()->rows().size(), 10u);
  ExpectSpinnerLeftUncounted();
}

TEST_F(RankingTest, StageBoardSkipsPairsWithoutAScoreAndTakesAtMostTen) {
  // Nine pairs are usable: places 1 to 10 without the fourth, which has no score. Sorted they are
  // B 900, C 500 and A 300, then P10 with 10 down to P5 with 5, so P5 lands on place 9 and place
  // 10 stays empty. If place 11 were read, P11 would stand fourth.
  json answer = {{"status", 0}, {"nick_1", "A"}, {"score_1", 300}, {"nick_2", "B"}, {"score_2", 900},
                 {"nick_3", "C"}, {"score_3", 500}, {"nick_4", "Chef"}};
  for (int i = 5; i <= 11; ++i) {
    answer["nick_" + std::to_string(i)] = "P" + std::to_string(i);
    answer["score_" + std::to_string(i)] = i;
  }
  server.Script("rankingRequest.php", Answer::Json(answer));
  OpenStage(30);
  auto* game = GameManager::Instance();
  EXPECT_EQ(game->rankingListNick[1], "B");
  EXPECT_EQ(game->rankingListNick[3], "A");
  EXPECT_EQ(game->rankingListNick[4], "P10") << "place 4 without a score is skipped; place 11 is never read";
  EXPECT_EQ(game->rankingListNick[9], "P5");
  EXPECT_EQ(game->rankingListNick[10], "");
  // The player's nickname was only in the skipped pair, so there is no own place.
  EXPECT_EQ(game->myRanking, 0);
}

TEST_F(RankingTest, StageBoardLoadsNothingForEarlyStagesAndKeepsItsListOnARefusal) {
  OpenStage(5);
  EXPECT_EQ(server.CountOf("rankingRequest.php"), 0u);
  EXPECT_TRUE(Active(kStage + "/Panel"));
  StageBoard()->ButtonClose();
  h.StepSeconds(0.5);

  auto* game = GameManager::Instance();
  // No stage counts as loaded, so the next opening has to ask. The name planted in the list shows
  // afterwards whether the refused answer touched it.
  game->rankingLoadedStage = -1;
  game->rankingListNick[1] = "Kept";
  server.Script("rankingRequest.php", Answer::Status(-1));
  OpenStage(40);
  EXPECT_EQ(server.CountOf("rankingRequest.php"), 1u);
  // The refused stage is not recorded as loaded, so it does not pass for a stored ranking later.
  EXPECT_EQ(game->rankingLoadedStage, -1);
  EXPECT_EQ(game->rankingListNick[1], "Kept");
  EXPECT_TRUE(Active(kStage + "/Panel"));
  EXPECT_FALSE(Active("MenuScene/Popup/_Loading"));
}

TEST_F(RankingTest, StageBoardReadyGoesToTheHubAndOfflineItClosesItselfAtOnce) {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  OpenStage(25);
  TapNextFrame(kStage + "/Panel/ReadyButton");
  ASSERT_TRUE(h.StepUntil([&] { return !PopupActive(MenuScene::kPopupStageRankingBoard); }));
  EXPECT_EQ(game->game_stage, 25);
  h.Step();
  EXPECT_TRUE(PopupActive(MenuScene::kPopupGambleCash));
  // The hub is hidden and the dimming lifted by hand, so that the offline part starts from the
  // plain menu and its own opening of the hub can be seen.
  menu->GetPopupGameObject(MenuScene::kPopupGambleCash)->SetActive(false);
  menu->PopupFade(false);

  h.world().device().SetInternetReachable(false);
  game->rankingLoadedStage = -1;
  user->saveStageId = 33;
  user->showStageRankingMenu = true;
  h.Step();
  // Offline, one frame is enough for the board to be asked for, to close again and to set the
  // game's stage. The hub follows in the next frame.
  EXPECT_FALSE(PopupActive(MenuScene::kPopupStageRankingBoard));
  EXPECT_EQ(game->game_stage, 33);
  h.Step();
  EXPECT_TRUE(PopupActive(MenuScene::kPopupGambleCash)) << "straight on to the hub";
  EXPECT_EQ(server.CountOf("rankingRequest.php"), 1u) << "only the first opening's";
}

// ---------------------------------------------------------------- the fake's stage ranking

TEST_F(RankingTest, PostedStageScoresKeepEachPlayersBestAndComeBackInOrder) {
  // Posts a score as a finished stage would, and returns whether the fake accepted it. Waiting for
  // each answer keeps the posts in order, which the check on Ann's best score needs.
  auto post = [&](const std::string& nick, int score) {
    auto request = engine::net::http().PostForm(server.base_url() + "rankingUpdate.php",
                                                {{"stage_id", "44"}, {"score", std::to_string(score)},
                                                 {"nick", nick}, {"store", "Ppoki"}});
    EXPECT_TRUE(RunUntil([&] { return request->done(); }));
    return ServerManager::Accepted(request->response());
  };
  EXPECT_TRUE(post("Ann", 400));
  EXPECT_TRUE(post("Ann", 100));
  EXPECT_TRUE(post("Bob", 700));
  EXPECT_TRUE(post("", 900)) << "accepted, but a player without a nickname is not listed";
  // A negative score is refused outright, whereas the nameless player's score is accepted and
  // merely not listed.
  EXPECT_FALSE(post("Cid", -5));
  OpenStage(44);
  auto* game = GameManager::Instance();
  EXPECT_EQ(game->rankingListNick[1], "Bob");
  EXPECT_EQ(game->rankingListScore[2], 400) << "Ann's best stays";
  // Two places are taken, by Bob with 700 and Ann with 400. The empty third one shows that neither
  // the nameless score of 900 nor Cid was listed.
  EXPECT_EQ(game->rankingListNick[3], "");
}

TEST_F(RankingTest, ARankingStageResultRaisesTheWeeklyScoreTheBoardShows) {
  ServerRecord({{"nick", "Chef"}, {"ranking_score", 100}});
  // Sends the same number as the score and as ranking_score, and the record's weekly score is then
  // checked directly.
  auto finish = [&](int score) {
    auto request = engine::net::http().PostForm(
        server.base_url() + "gameFinishRequest.php",
        {{"event", "0"}, {"score", std::to_string(score)}, {"playtime", "60"}, {"treasure", "0"}, {"clear", "0"},
         {"stage_score", "0"}, {"ranking_score", std::to_string(score)}, {"user_id", id()}});
    EXPECT_TRUE(RunUntil([&] { return request->done(); }));
  };
  finish(800);
  // The lower second result must not replace the 800, which had itself replaced the 100 the record
  // started with.
  finish(300);
  EXPECT_EQ(ServerInt("ranking_score"), 800) << "the week's best";
  OpenWeekly();
  // The player is the only one ranked and so stands in the top three, which leaves one row and no
  // second own row.
  ASSERT_EQ(Weekly()->rows().size(), 1u);
  EXPECT_EQ(Weekly()->rows()[0].nickName, "Chef");
  EXPECT_EQ(Weekly()->rows()[0].score, 800);
  EXPECT_EQ(RowBackground(kWeekly, 0), "ranking_slot_me_bg");
}

}  // namespace
}  // namespace dorvana::testing
