// The mission list (popup 19): the stage path and rows for each group and progress, the clamped views of
// stored values from outside, playing the next stage, the reward paid once on an accepted answer, the
// fake server's award and mission progress, and the mission stages the normal stages can open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/net/http_client.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/mission_list_popup.hpp"
#include "frontend/mission_list_slot.hpp"
#include "core/bwk_stage.hpp"
#include "tests/frontend/menu_server_test_fixture.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

const std::string kMission = "MenuScene/Popup/MissionListPopup/Panel";
const std::string kPath = kMission + "/MissionStages";

// Record writes the player's stored mission state, Open shows the popup with it, and Path, Rows
// and RowState turn what is on screen into short strings that a case table can compare. The popup
// reads the stored values when it opens, so a test calls Record before Open and Close before the
// next case.
class MissionTest : public MenuServerTest {
 protected:
  // The mode is set once the menu has loaded. With 1 the reward is paid on the device and no
  // request is sent; the tests of the server's reward switch to 0 themselves before they open the
  // list.
  void SetUp() override {
    MenuServerTest::SetUp();
    GameConfigManager::SetDBMoved(1);
  }
  MissionListPopup* List() { return menu->GetPopup<MissionListPopup>(MenuScene::kPopupMissionList); }
  // The progress is the zero-based index of the last cleared stage in the group: -1 is none, 5 is
  // all six. The group opens when stage_progress reaches its threshold, so (3, 2, 200) is group 3
  // just open, with stages 1 to 3 cleared and stage 4 next.
  void Record(int group, int progress, int stage_progress) {
    auto* user = UserManager::Instance();
    user->set_mission_lock(group);
    user->set_stage_mission_progress(progress);
    user->set_stage_progress(stage_progress);
  }
  void Open() { OpenAndSettle(MenuScene::kPopupMissionList); }
  // Hides the popup directly instead of playing its slide-out, so the dimming has to be lifted by
  // hand as well. This lets the next pass of a loop open the list at once.
  void Close() {
    menu->OnCloseMessageBox();
    List()->gameObject().SetActive(false);
    menu->PopupFade(false);
  }
  // A marker's shown children: "c" clear, "l" lock, "k" check.
  std::string Marker(int m) {
    // More than one mark can show on a marker, and they are joined in the fixed order c, l, k: a
    // cleared marker with its lock showing reads "cl". Active looks at the whole hierarchy, so the
    // popup must be open, or each marker reads ".".
    std::string shown;
    for (const auto& [child, mark] : {std::pair{"Clear", 'c'}, std::pair{"Lock", 'l'}, std::pair{"Check", 'k'}})
      if (Active(kPath + "/" + std::to_string(m) + "/" + child)) shown += mark;
    return shown.empty() ? "." : shown;
  }
  std::string Path() {
    std::string path;
    for (int m = 1; m <= 6; ++m) path += (m > 1 ? " " : "") + Marker(m);
    return path;
  }
  std::vector<engine::SceneObject*> Rows() {
    // The pointers belong to the scene, and each opening rebuilds the rows. Call this again after
    // every Open instead of keeping an earlier result.
    std::vector<engine::SceneObject*> rows;
    for (engine::SceneObject* row : Find(kMission + "/ScrollView/Grid")->children()) rows.push_back(row);
    return rows;
  }
  // A row's state: "clear", "lock" or "open".
  std::string RowState(engine::SceneObject* row) {
    // Clear is tested first, so a row showing both Clear and Lock counts as "clear".
    if (row->Find("Background/Clear")->activeSelf()) return "clear";
    return row->Find("Background/Lock")->activeSelf() ? "lock" : "open";
  }
  std::string Message() { return Text(kMessageBox + "/Message"); }
};

// ---------------------------------------------------------------- path and rows

TEST(MissionTables, RewardsOfTheGroups) {
  // The cases sit where the rewards change: from group 2 to 3 the diamonds rise from 5 to 7 while
  // the gold drops back from 20,000 to 10,000. Group 50 is the last of the 51 and pays nothing.
  const std::pair<int, std::pair<int, int>> cases[] = {{0, {5, 10000}},  {2, {5, 20000}},  {3, {7, 10000}},
                                                       {8, {7, 30000}},  {9, {10, 20000}}, {10, {10, 25000}},
                                                       {11, {10, 30000}}, {49, {10, 30000}}, {50, {0, 0}}};
  for (const auto& [group, reward] : cases) {
    EXPECT_EQ(MissionListPopup::mission_dia[group], reward.first) << group;
    EXPECT_EQ(MissionListPopup::mission_gold[group], reward.second) << group;
  }
}

TEST_F(MissionTest, StagePathByGroupProgressAndStageProgress) {
  struct Case {
    int group, progress, stage_progress;
    std::string path;
    bool black, award;
  };
  // In the case (3, 2, 200) indexes 0 to 2 are cleared, giving "c c c", index 3 is the next stage
  // and gets "k", and the last two stay locked. The black panel covers the path whenever no stage
  // can be played, which is so both for a closed group and for one with all six cleared.
  const Case cases[] = {
      {0, -1, 40, "l l l l l l", true, false},   // group 0 not yet open (55)
      {0, -1, 55, "k l l l l l", false, false},  // the first stage to play
      {0, 0, 55, "c k l l l l", false, false},   // what a record without a stored progress reads
      {3, 2, 200, "c c c k l l", false, false},
      {3, 5, 300, "c c c c c c", true, true},    // all six cleared: the reward
      {1, 5, 60, "cl c c c c c", true, false},   // cleared but the group is not open: no reward, "1/Lock"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.progress) + "/" + std::to_string(c.stage_progress));
    Record(c.group, c.progress, c.stage_progress);
    Open();
    EXPECT_EQ(Path(), c.path);
    EXPECT_EQ(Active(kPath + "/BlackPanel"), c.black);
    EXPECT_EQ(Active(kPath + "/AwardButton"), c.award);
    Close();
  }
}

TEST_F(MissionTest, RowsListEveryGroupWithItsThresholdAndState) {
  Record(3, 2, 150);  // group 3 opens at 200
  Open();
  const auto rows = Rows();
  // An ASSERT, because the lines below index up to row 50 and must not run on a shorter list.
  ASSERT_EQ(rows.size(), 51u);
  // Rows are 86 units apart and go downwards from 0, so the last one is at -4300.
  EXPECT_EQ(rows.back()->transform().localPosition().y, -86.0f * 50);
  EXPECT_EQ(rows[0]->Find("Background/LabelSubject")->GetComponent<engine::ui::Label>()->text(), "55 Stages Mission");
  EXPECT_EQ(rows[50]->Find("Background/LabelSubject")->GetComponent<engine::ui::Label>()->text(), "5000 Stages Mission");
  // Groups below the stored one count as cleared whatever the stage progress is. Group 3 itself is
  // locked because 150 is short of its 200, and group 4 comes after it.
  EXPECT_EQ(RowState(rows[2]), "clear");
  EXPECT_EQ(RowState(rows[3]), "lock");
  EXPECT_EQ(RowState(rows[4]), "lock");
  EXPECT_EQ(UserManager::Instance()->mission_slot_number, 51);
  // The amounts shown are those of the current group, 3, even while it is still locked.
  EXPECT_EQ(Text(kMission + "/Dia"), "7");
  EXPECT_EQ(Text(kMission + "/Gold"), "10,000");
  EXPECT_EQ(Text(kPath + "/AwardButton/ButtonLabel"), GameManager::GetString(StringData::kStringMailClaim));
  // The list springs to the current group's row.
  h.StepSeconds(2);
  const engine::Vec3 at = Find(kMission + "/ScrollView")->transform().localPosition();
  EXPECT_FLOAT_EQ(at.x, -210.0f);
  // The list moves up by one row height for each row before the current one, plus a fixed 100: 86
  // * 3 + 100 = 358.
  EXPECT_FLOAT_EQ(at.y, 86.0f * 3 + 100.0f);

  // Opening again rebuilds the rows instead of adding to them.
  Close();
  Record(3, 2, 250);
  Open();
  // Rows left over from the first opening would make this 102.
  EXPECT_EQ(Rows().size(), 51u);
  EXPECT_EQ(RowState(Rows()[3]), "open");
}

TEST_F(MissionTest, StoredValuesFromOutsideAreClampedWhereUsed) {
  auto* user = UserManager::Instance();
  struct Case {
    int group, progress, stage_progress;
    std::string path;
    int progress_stored_after;
    bool award;
  };
  // Too low a progress is only read as "nothing cleared", so -7 stays stored, while too high a
  // progress is written back as 5. Group -3 is shown as group 0, which opens at 55 and so is open
  // at 60. Group 51 is one past the last index, 50.
  const Case cases[] = {
      {-3, -7, 60, "k l l l l l", -7, false},    // group 0, nothing cleared
      {-3, 9, 60, "c c c c c c", 5, true},       // progress 9 is stored as 5
      {51, 5, 6000, "cl c c c c c", 5, false},   // every group's reward claimed: nothing left to claim
      {1000, -1, 6000, "l l l l l l", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.progress));
    Record(c.group, c.progress, c.stage_progress);
    Open();
    EXPECT_EQ(Path(), c.path);
    EXPECT_EQ(user->stage_mission_progress(), c.progress_stored_after);
    EXPECT_EQ(user->mission_lock(), c.group) << "the stored group stays as it came";
    EXPECT_EQ(Active(kPath + "/AwardButton"), c.award);
    const int cash = user->cash();
    const int group = user->mission_lock();
    // Only the cases without a reward press the button. In the others the press would pay and move
    // the stored group on.
    if (!c.award) {
      List()->AwardButton();
      EXPECT_EQ(user->cash(), cash) << "nothing to claim";
      EXPECT_EQ(user->mission_lock(), group);
    }
    Close();
  }
  // All 51 groups claimed: every row cleared, no reward shown.
  Record(51, -1, 6000);
  Open();
  // Each row index from 0 to 50 is below the stored 51, so no row is left open or locked.
  for (engine::SceneObject* row : Rows()) EXPECT_EQ(RowState(row), "clear");
  EXPECT_EQ(Text(kMission + "/Dia"), "0");
}

// ---------------------------------------------------------------- playing

TEST_F(MissionTest, OnlyTheNextStageOfAnOpenGroupIsPlayed) {
  auto* user = UserManager::Instance();
  const std::string refused = GameManager::GetString(StringData::kStringMissionStageErrorMessage);
  Record(3, 2, 200);
  Open();
  // A cleared stage is ignored without a message, unlike a later stage, which is refused with one.
  List()->OnStage2();  // already cleared
  EXPECT_FALSE(menu->MessageBoxShown());
  EXPECT_TRUE(PopupActive(MenuScene::kPopupMissionList));
  List()->OnStage5();  // a later stage
  EXPECT_EQ(Message(), refused);
  menu->OnCloseMessageBox();
  List()->OnStage4();
  // Each group has six stage ids from 100000 on: group 3 starts at 100000 + 3 * 6 = 100018, and
  // its fourth stage has index 3, which gives 100021.
  EXPECT_EQ(user->saveStageId, 100000 + 18 + 3);
  EXPECT_TRUE(user->showStageRankingMenu);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupMissionList));
  EXPECT_EQ(user->mission_slot_number, 0) << "the rows are removed";
  // The menu acts on this flag in its next frame. Clearing it before any frame is stepped keeps
  // the stage from opening over the second part of the test.
  user->showStageRankingMenu = false;
  menu->PopupFade(false);

  // A group not yet open refuses every marker.
  Record(0, -1, 40);
  Open();
  for (int k = 0; k < 6; ++k) {
    // PlayStage counts from 0, while the OnStage methods and the marker names count from 1.
    List()->PlayStage(k);
    EXPECT_EQ(Message(), refused);
    menu->OnCloseMessageBox();
  }
  Close();

  // Group 0's next stage goes through the hub (mission ids skip the stage ranking board).
  Record(0, 0, 55);
  Open();
  TapNextFrame(kPath + "/2");
  EXPECT_EQ(user->saveStageId, 100001);
  // The tap's frame only sets the stage and the flag; the menu needs another frame to act on them
  // and open the hub.
  h.Step();
  EXPECT_TRUE(PopupActive(MenuScene::kPopupGambleCash));
  EXPECT_FALSE(PopupActive(MenuScene::kPopupStageRankingBoard));
}

// Within the game's normal stages only the groups whose threshold they reach can open; each of those has
// its six stages in the resources, and the next group shows plainly as not yet open.
TEST_F(MissionTest, EveryGroupTheNormalStagesOpenHasItsStagesAndTheNextShowsClosed) {
  const std::filesystem::path stages = std::filesystem::path(DORVANA_RESOURCES_DIR) / "Stages";
  std::ifstream index_file(stages / "index.txt");
  const std::string index((std::istreambuf_iterator<char>(index_file)), std::istreambuf_iterator<char>());
  // The index is static and shared by the whole test program. It is emptied before loading so that
  // its size counts just these stages, and again afterwards so that later tests don't find them.
  Brasswick::BWKStage::kStageIndex.clear();
  ASSERT_TRUE(Brasswick::BWKStage::LoadStageIndexText(index));
  const int normal = static_cast<int>(Brasswick::BWKStage::kStageIndex.size());
  Brasswick::BWKStage::kStageIndex.clear();
  auto* user = UserManager::Instance();
  int open_groups = 0;
  for (int g = 0; g < MissionListPopup::kGroups; ++g) {
    // Stopping at the first threshold above the stage count relies on the thresholds rising from
    // group to group. A threshold equal to the count still opens its group.
    if (user->mission_limit[static_cast<std::size_t>(g)] > normal) break;
    ++open_groups;
    for (int k = 0; k < 6; ++k)
      EXPECT_TRUE(std::filesystem::exists(stages / ("stage_" + std::to_string(100000 + 6 * g + k) + ".txt")))
          << "group " << g << " stage " << k;
  }
  // With no open group the loop would have checked no file and still passed.
  EXPECT_GE(open_groups, 1);
  // The first group past them, with every normal stage cleared: closed, and its markers refuse.
  Record(open_groups, -1, normal);
  Open();
  EXPECT_TRUE(Active(kPath + "/BlackPanel"));
  EXPECT_TRUE(Active(kPath + "/1/Lock"));
  EXPECT_EQ(RowState(Rows()[static_cast<std::size_t>(open_groups)]), "lock");
  List()->OnStage1();
  EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringMissionStageErrorMessage));
}

// ---------------------------------------------------------------- reward

TEST_F(MissionTest, LocalRewardIsPaidOnceAndOpensTheNextGroup) {
  auto* user = UserManager::Instance();
  // Reset first, so that the flag found set below can only come from the paid reward.
  GameConfigManager::SetDBDataChanged(false);
  Record(3, 5, 300);
  user->set_cash(1);
  user->set_gold(100);
  Open();
  TapNextFrame(kPath + "/AwardButton");
  // Group 3 adds its 7 diamonds to 1, and its 10,000 gold to 100.
  EXPECT_EQ(user->cash(), 8);
  EXPECT_EQ(user->gold(), 10100);
  EXPECT_EQ(user->mission_lock(), 4);
  EXPECT_EQ(user->stage_mission_progress(), -1);
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  EXPECT_EQ(Message(), "Reward was paid.\n\nDiamond  7\nGold     10,000");
  EXPECT_EQ(Path(), "k l l l l l") << "group 4 opens at 300";
  EXPECT_FALSE(Active(kPath + "/AwardButton"));
  // The stored group is now 4 with nothing cleared, so a second press finds no finished group to
  // pay for.
  List()->AwardButton();
  EXPECT_EQ(user->cash(), 8) << "nothing more to claim";
  EXPECT_EQ(server.CountOf("gameMissionAwardRequest.php"), 0u);
}

TEST_F(MissionTest, ServerRewardIsTheAcceptedAnswersAndIsAskedForOnce) {
  GameConfigManager::SetDBMoved(0);
  auto* user = UserManager::Instance();
  Record(3, 5, 300);
  user->set_cash(2);
  user->set_gold(500);
  // The fake decides on its own record, not on the device's. Its ranking_score2 holds the mission
  // progress and must be 5 here, or the award is refused.
  ServerRecord({{"mission_lock", 3}, {"ranking_score2", 5}, {"stage_id", 299}, {"cash", 2}, {"gold", 500}});
  // The fake's own award, answered a second late.
  server.Script("gameMissionAwardRequest.php", [](EndpointContext& context) {
    return DefaultEndpoint("gameMissionAwardRequest.php")(context).Delayed(1.0);
  });
  Open();
  TapNextFrame(kPath + "/AwardButton");
  ASSERT_TRUE(List()->request_out());
  List()->AwardButton();
  menu->ShowLoading(false);  // even with the spinner gone, the award is out
  List()->AwardButton();
  TapNextFrame(kPath + "/AwardButton");
  ASSERT_TRUE(RunUntil([&] { return !List()->request_out(); }));
  EXPECT_EQ(server.CountOf("gameMissionAwardRequest.php"), 1u);
  // Only the user id is sent; neither the group nor an amount comes from the device.
  EXPECT_EQ(server.RequestsTo("gameMissionAwardRequest.php").front().FieldNames(), std::vector<std::string>{"user_id"});
  EXPECT_EQ(user->cash(), 9);
  EXPECT_EQ(user->gold(), 10500);
  EXPECT_EQ(user->mission_lock(), 4);
  EXPECT_EQ(user->stage_mission_progress(), -1);
  EXPECT_EQ(ServerInt("mission_lock"), 4);
  EXPECT_EQ(Message(), "Reward was paid.\n\nDiamond  7\nGold     10,000");
}

TEST_F(MissionTest, RefusedOrFailedServerRewardChangesNothing) {
  GameConfigManager::SetDBMoved(0);
  auto* user = UserManager::Instance();
  const std::string unknown = GameManager::GetString(StringData::kStringErrorUnknown);
  struct Case {
    const char* what;
    // Without a scripted answer the fake judges the request itself, as in the last case, where its
    // record has progress 4 and the device has 5.
    std::optional<Answer> scripted;
    int server_progress;
  };
  const Case cases[] = {
      {"refused by status", Answer::Json({{"status", -1}, {"cash", 999}, {"mission_lock", 9}}), 5},
      {"not JSON", Answer::Text("<html>busy</html>", "text/html"), 5},
      {"transport failure", Answer::HttpError(500), 5},
      {"the fake's record is one stage short", std::nullopt, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A script from the case before would otherwise still answer in the last case, which sets
    // none.
    server.ClearScripts();
    if (c.scripted) server.Script("gameMissionAwardRequest.php", *c.scripted);
    ServerRecord({{"mission_lock", 3}, {"ranking_score2", c.server_progress}, {"stage_id", 299}, {"cash", 2}});
    Record(3, 5, 300);
    user->set_cash(2);
    Open();
    TapNextFrame(kPath + "/AwardButton");
    ASSERT_TRUE(RunUntil([&] { return !List()->request_out(); }));
    h.Step();
    // The refused answer carries cash 999 and group 9, so this and the next check also show that
    // its fields are not read.
    EXPECT_EQ(user->cash(), 2);
    EXPECT_EQ(user->mission_lock(), 3);
    EXPECT_EQ(user->stage_mission_progress(), 5);
    EXPECT_EQ(Message(), unknown);
    EXPECT_TRUE(Active(kPath + "/AwardButton")) << "the reward can be claimed again";
    menu->OnCloseMessageBox();
    menu->ShowLoading(true);
    menu->ShowLoading(false);
    EXPECT_FALSE(Active("MenuScene/Popup/_Loading")) << "the award left nothing counted on the spinner";
    Close();
  }
}

// ---------------------------------------------------------------- the fake's mission progress

TEST_F(MissionTest, TheFakeMovesTheMissionProgressOnlyForTheNextClearedMissionStage) {
  ServerRecord({{"mission_lock", 0}, {"ranking_score2", 0}, {"stage_id", 59}});
  // Posts a finished mission stage straight to the fake, without the popup or the game, and waits
  // for the answer so that the record can be read right after the call.
  auto finish = [&](int mission_stage, bool clear) {
    auto request = engine::net::http().PostForm(
        server.base_url() + "gameMissionListFinishRequest.php",
        {{"event", "0"}, {"score", "500"}, {"playtime", "60"}, {"treasure", "0"}, {"clear", clear ? "1" : "0"},
         {"stage_id", std::to_string(100000 + mission_stage)}, {"stage_score", "500"}, {"ranking_score", "0"},
         {"mission_stage_id", std::to_string(mission_stage)}, {"user_id", id()}});
    EXPECT_TRUE(RunUntil([&] { return request->done(); }));
  };
  finish(1, false);
  EXPECT_EQ(ServerInt("ranking_score2"), 0) << "not cleared";
  // With progress 0 the next stage is 1, so a cleared stage 3 would skip two and is not counted.
  finish(3, true);
  EXPECT_EQ(ServerInt("ranking_score2"), 0) << "not the next stage";
  finish(1, true);
  EXPECT_EQ(ServerInt("ranking_score2"), 1);
  EXPECT_EQ(ServerInt("stage_id"), 59) << "the normal stages' progress stays";
}

}  // namespace
}  // namespace dorvana::testing
