// The remote configuration: each key present, absent or of the wrong type, the preference-backed values,
// the resource copy parsed before the service's first frame, and the 30-minute refresh against the fake
// game server with a replaced clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/world.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::FakeGameServer;
using dorvana::testing::Harness;
using json = json_util::json;

// The accessors look the singletons up on each call instead of keeping references, because some
// tests open a second Harness, and a manager fetched before that belongs to the earlier run.
class ConfigTest : public ::testing::Test {
 protected:
  GameConfigManager& config() { return *Singleton<GameConfigManager>::Instance(); }
  GameManager& game() { return *Singleton<GameManager>::Instance(); }
  UserManager& user() { return *Singleton<UserManager>::Instance(); }
  // Goes through text, so that the tests take the same way in as a downloaded file.
  bool Parse(const json& j) { return config().Parse(j.dump()); }
  Harness h;
};

TEST_F(ConfigTest, PreferenceValuesReadTheirDefaultsAndKeys) {
  EXPECT_EQ(GameConfigManager::DBMoved(), 0);
  EXPECT_FALSE(GameConfigManager::DBDataChanged());
  EXPECT_EQ(GameConfigManager::stageLimit(), 60);
  EXPECT_EQ(GameConfigManager::lastStage(), 60);
  EXPECT_EQ(GameConfigManager::adShowRate(), 0);
  EXPECT_EQ(GameConfigManager::saveEventsId(), -1);

  GameConfigManager::SetDBMoved(1);
  GameConfigManager::SetDBDataChanged(true);
  GameConfigManager::set_stageLimit(80);
  GameConfigManager::set_lastStage(70);
  GameConfigManager::set_adShowRate(3);
  GameConfigManager::set_saveEventsId(12);
  // The raw keys are read as well as the accessors: a renamed key would still pass a round trip
  // through its own accessor but lose what players have stored.
  EXPECT_EQ(engine::prefs().GetInt("MURVDBMoved"), 1);
  EXPECT_EQ(engine::prefs().GetInt("MURVDBDataChanged"), 1);
  EXPECT_EQ(engine::prefs().GetInt("MURVstageLimit"), 80);
  EXPECT_EQ(engine::prefs().GetInt("MURVlastStage"), 70);
  EXPECT_EQ(engine::prefs().GetInt("MURVadShowRate"), 3);
  EXPECT_EQ(engine::prefs().GetInt("MURVsaveEventsId"), 12);

  engine::prefs().SetInt("MURVDBDataChanged", 2);  // any stored value above 0 reads as changed
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  // Compared with a count taken just before, since the calls above may have raised it too. Setting
  // false and then true adds one, not two.
  const std::uint64_t changes = GameConfigManager::DBDataChangeCount();
  GameConfigManager::SetDBDataChanged(false);
  EXPECT_EQ(engine::prefs().GetInt("MURVDBDataChanged"), 0);
  GameConfigManager::SetDBDataChanged(true);
  EXPECT_EQ(GameConfigManager::DBDataChangeCount(), changes + 1);

  config().SetStageLimit();  // the stage loader's report changes nothing
  EXPECT_EQ(config().GetStageLimit(), 80);
}

// Each field first gets a value unlike the one expected from absence, so that the test can tell a
// reset from a value left alone. Keys fall into these two groups, and a new key needs a place in
// one of them.
TEST_F(ConfigTest, AnEmptyObjectSetsOnlyTheValuesOfAbsence) {
  GameConfigManager& c = config();
  GameManager& g = game();
  g.AppOpenPage = "https://example.org/bonus";
  g.AppOpenBonusOn = true;
  g.StageDownloadSystem = true;
  g.AdmobOn = false;
  g.treasure = 3;
  g.treasureType = 2;
  user().daily_free_cash_button_on = false;
  c.eventsId = 4;
  c.billboardGameMessage = "old";
  c.emergencyMessage = 1;
  c.eventsDay = 1;
  c.cashGambleCost = 8;
  c.latestVersion = 7;
  c.bug_stages[3] = 12;

  ASSERT_TRUE(Parse(json::object()));
  EXPECT_FALSE(g.AppOpenBonusOn);
  // Absence switches the bonus off but keeps the page, so a page that is set does not mean that
  // the bonus is on.
  EXPECT_EQ(g.AppOpenPage, "https://example.org/bonus");
  EXPECT_FALSE(g.StageDownloadSystem);
  // Absent does not mean off for every switch: the free spin and the ads come back on, while
  // StageDownload goes off.
  EXPECT_TRUE(user().daily_free_cash_button_on);
  EXPECT_TRUE(g.AdmobOn);
  EXPECT_EQ(g.treasure, 0);
  // Unlike `treasure`, the type is kept when its key is absent.
  EXPECT_EQ(g.treasureType, 2);
  EXPECT_EQ(c.eventsId, 0);
  EXPECT_EQ(c.billboardGameMessage, "");
  EXPECT_EQ(c.emergencyMessage, 0);
  EXPECT_EQ(c.eventsDay, 0);
  // and nothing else
  EXPECT_EQ(c.cashGambleCost, 8);
  EXPECT_EQ(c.latestVersion, 7);
  EXPECT_EQ(c.bug_stages[3], 12);
  EXPECT_EQ(c.bug_stages[0], GameConfigManager::kNoBugStage);
  // These two are optional, so "no message" differs from an empty one; the billboard text above is
  // a plain string and goes back to empty.
  EXPECT_FALSE(c.gameMessage);
  EXPECT_FALSE(c.eventsMessage);
  EXPECT_EQ(GameConfigManager::stageLimit(), 60);
  EXPECT_EQ(c.serverTimeDiff.TotalSeconds(), 0);
  EXPECT_TRUE(h.log().Contains("LAST STAGE = 60"));
  EXPECT_TRUE(h.log().Contains("*** DBMoved = 0"));

  // A player past 999999 hearts sees no ads, whatever the switch says.
  user().set_heart(1000000);
  // The hearts are set before Parse, because the switch and the heart count are combined while
  // parsing; AdmobOn is a plain field and would not follow a later change.
  ASSERT_TRUE(Parse(json{{"AdmobOn", 1}}));
  EXPECT_FALSE(g.AdmobOn);
}

// Table of configurations, each parsed in a run of its own and followed by its check. A key that a
// case leaves out shows its default, so the cases do not depend on their order.
TEST_F(ConfigTest, EachKeyPresentAbsentOrOfTheWrongType) {
  struct Case {
    const char* name;
    json config;
    // The managers come in as arguments because the table is built before the run in which the
    // check is made.
    std::function<void(GameConfigManager&, GameManager&, UserManager&)> check;
  };
  const Case cases[] = {
      {"costs", {{"cash_gamble_costs", 6}, {"point_gamble_costs", 50}, {"game_continue_costs", 7},
                 {"unlock_stage_costs", 9}, {"heart_regen_interval", 600}},
       [](GameConfigManager& c, GameManager&, UserManager&) {
         EXPECT_EQ(c.cashGambleCost, 6);
         EXPECT_EQ(c.pointGambleCost, 50);
         EXPECT_EQ(c.gameContinueCost, 7);
         EXPECT_EQ(c.unlockStageCost, 9);
         EXPECT_EQ(c.heartRegenInterval, 600);
         // No key of this case sets the gold cost, so it keeps its default beside the changed
         // costs.
         EXPECT_EQ(c.unlockStageGoldCost, 10000);
       }},
      {"a cost as text that is not a number reads 0", {{"game_continue_costs", "five"}},
       [](GameConfigManager& c, GameManager&, UserManager&) { EXPECT_EQ(c.gameContinueCost, 0); }},
      {"the last stage alone sets both limits", {{"androidLastStage", 120}},
       [](GameConfigManager&, GameManager&, UserManager&) {
         EXPECT_EQ(GameConfigManager::lastStage(), 120);
         // The limit falls back to the last stage: 120 for both here. In the next case the limit's
         // own key gives 100 and the last stage stays 120.
         EXPECT_EQ(GameConfigManager::stageLimit(), 120);
       }},
      {"the stage limit wins over the last stage", {{"androidLastStage", 120}, {"androidStageLimit", 100}},
       [](GameConfigManager&, GameManager&, UserManager&) {
         EXPECT_EQ(GameConfigManager::lastStage(), 120);
         EXPECT_EQ(GameConfigManager::stageLimit(), 100);
       }},
      {"broken stages by their last digit", {{"BugStage_0", 14}, {"BugStage_9", 15}},
       [](GameConfigManager& c, GameManager&, UserManager&) {
         EXPECT_EQ(c.bug_stages[0], 14);
         EXPECT_EQ(c.bug_stages[9], 15);
         // A slot whose key is missing holds the marker kNoBugStage.
         EXPECT_EQ(c.bug_stages[5], GameConfigManager::kNoBugStage);
       }},
      {"switches", {{"StageDownload", 1}, {"FreeSpin", 0}, {"AdmobOn", 0}, {"AdInter", 3}, {"AdReward", 4}},
       [](GameConfigManager&, GameManager& g, UserManager& u) {
         EXPECT_TRUE(g.StageDownloadSystem);
         // A present 0 is needed to take the button away, since a missing key leaves it on.
         EXPECT_FALSE(u.daily_free_cash_button_on);
         EXPECT_FALSE(g.AdmobOn);
         EXPECT_EQ(u.showInterAd, 3);
         EXPECT_EQ(u.showRewardAd, 4);
       }},
      {"a switch of the wrong type reads as 0", {{"FreeSpin", "yes"}, {"AdmobOn", json::array()}},
       [](GameConfigManager&, GameManager& g, UserManager& u) {
         // A value of the wrong type is not treated as absent: absence would leave both of these
         // on, but an unreadable value counts as 0 and turns them off.
         EXPECT_FALSE(u.daily_free_cash_button_on);
         EXPECT_FALSE(g.AdmobOn);
       }},
      {"ad thresholds keep their values when absent", json::object(),
       [](GameConfigManager&, GameManager&, UserManager& u) {
         EXPECT_EQ(u.showInterAd, 5);
         EXPECT_EQ(u.showRewardAd, 10);
       }},
      {"treasure drop", {{"treasure", 2}, {"treasureType", 1}},
       [](GameConfigManager&, GameManager& g, UserManager&) {
         EXPECT_EQ(g.treasure, 2);
         EXPECT_EQ(g.treasureType, 1);
       }},
      {"app-open bonus", {{"AppOpenPage", "https://example.org/p"}, {"OpenBonusId", 3}},
       [](GameConfigManager&, GameManager& g, UserManager&) {
         EXPECT_EQ(g.AppOpenPage, "https://example.org/p");
         EXPECT_EQ(g.AppOpenBonusId, 3);
         // The page decides whether the bonus is on: the next case has the same id with an empty
         // page and stays off.
         EXPECT_TRUE(g.AppOpenBonusOn);
       }},
      {"an empty app-open page switches the bonus off", {{"AppOpenPage", ""}, {"OpenBonusId", 3}},
       [](GameConfigManager&, GameManager& g, UserManager&) { EXPECT_FALSE(g.AppOpenBonusOn); }},
      {"an events id without its message stays 0", {{"eventsId", 5}},
       [](GameConfigManager& c, GameManager&, UserManager&) {
         // The id is taken together with its message, so that an events id above 0 has a text to
         // show.
         EXPECT_EQ(c.eventsId, 0);
         EXPECT_FALSE(c.eventsMessage);
       }},
      {"an events message with its id", {{"eventsMessage", "Double gold!"}, {"eventsId", 5}},
       [](GameConfigManager& c, GameManager&, UserManager&) {
         EXPECT_EQ(c.eventsId, 5);
         EXPECT_EQ(c.eventsMessage, "Double gold!");
       }},
      {"notices and version", {{"billboardMessage", "Hi"}, {"emergency", 1}, {"eventsDay", 1},
                               {"androidLatestVersion", 3}},
       [](GameConfigManager& c, GameManager&, UserManager&) {
         EXPECT_EQ(c.billboardGameMessage, "Hi");
         EXPECT_EQ(c.emergencyMessage, 1);
         EXPECT_EQ(c.eventsDay, 1);
         EXPECT_EQ(c.latestVersion, 3);
       }},
      {"the notice of the player's language only", {{"androidGameMessage", "ko"}, {"jpGameMessage", "ja"}},
       [](GameConfigManager& c, GameManager&, UserManager&) { EXPECT_FALSE(c.gameMessage); }},
      {"an empty notice is still a notice", {{"enGameMessage", ""}},
       [](GameConfigManager& c, GameManager&, UserManager&) { EXPECT_EQ(c.gameMessage, ""); }},
      {"rewards", {{"rankingReward2", {{"type", "cash"}, {"value", 20}, {"quantity", 1}}},
                   {"timeRankingReward3", {{"type", "gold"}, {"value", 500}}},
                   {"attendanceRewards", json::array({json{{"type", "gold"}, {"value", 1}, {"quantity", 1}}, json{}})}},
       [](GameConfigManager& c, GameManager&, UserManager&) {
         // Keys count from 1 and the array from 0: "rankingReward2" lands at index 1, and index 0
         // stays "null".
         EXPECT_TRUE(c.rankingRewards[1].Is("cash"));
         EXPECT_TRUE(c.rankingRewards[0].Is("null"));
         // This reward has no quantity, and a ranking reward is taken whole or not at all.
         EXPECT_TRUE(c.timeRankingRewards[2].Is("null"));  // incomplete: left as it was
         ASSERT_EQ(c.attendanceRewards.size(), 2u);
         // Unlike the ranking rewards, an unusable entry keeps its place in the list with an unset
         // type, so the entries after it do not move up.
         EXPECT_FALSE(c.attendanceRewards[1].type);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lives for one pass of the loop, on top of the fixture's own Harness; config(), game() and
    // user() below reach its managers.
    Harness fresh;  // each case starts from a new run
    // ASSERT leaves the whole test, so a configuration that does not parse also skips the cases
    // after it.
    ASSERT_TRUE(config().Parse(c.config.dump()));
    c.check(config(), game(), user());
  }
}

TEST_F(ConfigTest, ClockHappyHoursAndRewardLists) {
  // The clock stands at 14:30 for the whole test, so the differences below come from the server's
  // text alone.
  h.clock().SetLocal(engine::DateTime::FromCivil(2026, 3, 5, 14, 30));
  ASSERT_TRUE(Parse({{"h_start_0", 20}, {"h_end_0", 22}, {"datestr", "2026-03-05 15:30:00"}}));
  // The configuration gives bare hours; the current day is added, so 20 becomes 20:00 on 5 March.
  EXPECT_EQ(config().happy_time_start[0], engine::DateTime::FromCivil(2026, 3, 5, 20));
  EXPECT_EQ(config().happy_time_end[0], engine::DateTime::FromCivil(2026, 3, 5, 22));
  // Year 1 is an unset DateTime: no second happy hour was given.
  EXPECT_EQ(config().happy_time_start[1].Year(), 1);
  // Server 15:30 less device 14:30 is 3600 seconds. Now() adds that to the device's clock and so
  // gives the server's time.
  EXPECT_EQ(config().serverTimeDiff.TotalSeconds(), 3600);
  EXPECT_EQ(game().Now(), engine::DateTime::FromCivil(2026, 3, 5, 15, 30));

  ASSERT_TRUE(Parse({{"datestr", "2026-03-05T16:30:00"}}));  // the server's ISO form
  // 16:30 less 14:30: the new difference replaces the old one and is not added to it.
  EXPECT_EQ(config().serverTimeDiff.TotalSeconds(), 7200);

  ASSERT_TRUE(Parse({{"datestr", "yesterday-ish"}}));
  EXPECT_TRUE(h.log().Contains("Server datetime parsing error"));
  // An unreadable date does not fail the parse; the last good difference stays in use.
  EXPECT_EQ(config().serverTimeDiff.TotalSeconds(), 7200);

  ASSERT_TRUE(Parse({{"attendanceRewards", json::array({json{{"type", "gold"}, {"value", 1}, {"quantity", 1}}})}}));
  ASSERT_TRUE(Parse(json::object()));
  EXPECT_EQ(config().attendanceRewards.size(), 1u);  // absent: kept
  // A present but empty list clears the rewards, where a missing key keeps them.
  ASSERT_TRUE(Parse({{"attendanceRewards", json::array()}}));
  EXPECT_TRUE(config().attendanceRewards.empty());
}

TEST_F(ConfigTest, TextThatIsNotAConfigurationChangesNothing) {
  config().cashGambleCost = 8;
  game().AdmobOn = false;
  // The first text breaks off after a readable key, so no value may be applied before the whole
  // text has parsed. The second and third are valid JSON but not objects, which is logged as a
  // separate reason.
  for (const char* text : {"{\"cash_gamble_costs\": 1", "[1, 2]", "\"AdmobOn\"", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(config().Parse(text));
    EXPECT_EQ(config().cashGambleCost, 8);
    EXPECT_FALSE(game().AdmobOn);
  }
  EXPECT_TRUE(h.log().ContainsSubstring("refused: not JSON"));
  EXPECT_TRUE(h.log().ContainsSubstring("refused: not a JSON object"));
}

TEST_F(ConfigTest, TheLogNamesTheSourceAndLengthNotTheText) {
  // The extra key carries a text that can be searched for in the log.
  const std::string text = R"({"operatorNote": "do-not-log-me", "cash_gamble_costs": 5})";
  config().Parse(text, "server");
  EXPECT_TRUE(h.log().Contains("configuration from server: " + std::to_string(text.size()) + " bytes"));
  EXPECT_FALSE(h.log().ContainsSubstring("do-not-log-me"));
}

TEST_F(ConfigTest, TheResourceCopyParsedBeforeTheFirstFrameKeepsItsValues) {
  GameConfigManager& c = config();  // made by the title scene's start ...
  c.ClientFetchConfig();            // ... which parses the copy among the resources at once
  EXPECT_TRUE(h.log().Contains("Client FETCH CONFIG"));
  c.Parse(json{{"cash_gamble_costs", 7}, {"androidStageLimit", 80}}.dump());
  // Gives the service's first frames the chance to parse the resource copy again, which would
  // overwrite the 7 and the 80.
  h.Step(3);
  EXPECT_EQ(c.cashGambleCost, 7);
  EXPECT_EQ(c.gameContinueCost, 5);
  EXPECT_EQ(c.unlockStageCost, 5);
  EXPECT_EQ(c.unlockStageGoldCost, 10000);
  EXPECT_EQ(GameConfigManager::stageLimit(), 80);

  // The game's own copy lets a new player start: the stages written for it are open.
  Harness fresh;
  // From here config() is the manager of the new run; `c` belongs to the earlier one and must not
  // be used.
  config().ClientFetchConfig();
  fresh.Step(3);
  EXPECT_EQ(GameConfigManager::stageLimit(), 60);
  EXPECT_EQ(GameConfigManager::lastStage(), 60);
  EXPECT_EQ(config().latestVersion, 1);
  EXPECT_EQ(config().attendanceRewards.size(), 30u);
  EXPECT_FALSE(game().AppOpenBonusOn);
  EXPECT_EQ(fresh.log().Count(engine::LogLevel::Warning), 0u);
}

TEST_F(ConfigTest, AMissingResourceCopyIsAWarning) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "dorvana_config_test_empty";
  std::filesystem::create_directories(empty);
  // Points the resources at a directory without config.json before the fetch reads it.
  h.world().resources() = engine::Resources(empty);
  config().cashGambleCost = 8;
  config().ClientFetchConfig();
  EXPECT_TRUE(h.log().Contains("config.json file doesn't exists"));
  // With no file to read, the values in memory stay.
  EXPECT_EQ(config().cashGambleCost, 8);
}

// Adds a fake server. Its address goes into the settings in SetUp, before a test first calls
// config(), because the service's url is built from it.
class ConfigFetchTest : public ConfigTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    h.settings().Set("server_url", server.base_url());
  }
  std::size_t Fetches() const { return server.CountOf("/v2/config.json"); }
  bool StepUntil(const std::function<bool()>& done, double real_seconds = 10) {
    // Answers travel over a real connection, so frames are stepped until the condition holds, with
    // a limit in real seconds instead of a number of frames.
    return dorvana::testing::StepUntilReal([&] { h.Step(); }, done, real_seconds);
  }
  FakeGameServer server;
};

TEST_F(ConfigFetchTest, TheServerCopyIsFetchedAgainAfterThirtyMinutes) {
  // The two answers carry different costs, so the cost tells which of them has been applied.
  server.Script("/v2/config.json", Answer::Json({{"cash_gamble_costs", 9}}), 1);
  server.Script("/v2/config.json", Answer::Json({{"cash_gamble_costs", 11}}), 1);
  GameConfigManager& c = config();
  EXPECT_EQ(c.url, server.base_url() + "/v2/config.json");  // "MURV//v2/config.json"

  h.StepSeconds(29.5);
  EXPECT_EQ(Fetches(), 0u);  // looked at only every 30 seconds
  // Waits for the parsed value and not for the request count, since the server counts a request
  // before the client has handled the answer.
  ASSERT_TRUE(StepUntil([&] { return c.cashGambleCost == 9; }));
  EXPECT_EQ(Fetches(), 1u);
  const engine::DateTime fetched = c.lastFetchDate;
  EXPECT_LE((engine::clock().Now() - fetched).TotalSeconds(), 2);

  h.StepSeconds(31);  // the next look: the copy is fresh
  EXPECT_EQ(Fetches(), 1u);

  h.clock().Advance(30 * 60 + 1);  // "more than" 30 minutes
  // Advance moves the clock but steps no frames, so the next look may still be up to 30 seconds of
  // frames away. The age is then 30 minutes and more than the one second needed to pass the limit.
  ASSERT_TRUE(StepUntil([&] { return c.cashGambleCost == 11; }, 40));
  EXPECT_EQ(Fetches(), 2u);
  EXPECT_GT(c.lastFetchDate, fetched);
}

TEST_F(ConfigFetchTest, AFailedFetchKeepsTheOfflineCopyAndTriesAgain) {
  GameConfigManager& c = config();
  c.ClientFetchConfig();
  // Unlike the cost in the resource copy, so a reload of that copy after the failure would show.
  c.cashGambleCost = 8;  // as if the resource copy had said so
  // Stays in force for all five tries, until ClearScripts.
  server.Script("/v2/config.json", Answer::HttpError(500));

  h.StepSeconds(30.5);
  // The client's five tries, each failure logged; its callback comes a second after the last.
  ASSERT_TRUE(StepUntil([&] { return h.log().Count(engine::LogLevel::Error) >= 5; }));
  EXPECT_EQ(Fetches(), 5u);
  // Reaches past the callback, so the checks below see the state after the failure was handled.
  h.StepSeconds(1.5);
  EXPECT_EQ(c.cashGambleCost, 8);
  EXPECT_EQ(GameConfigManager::stageLimit(), 60);
  // Still unset: a failed fetch does not count as one, so the next look tries again without
  // waiting thirty minutes.
  EXPECT_EQ(c.lastFetchDate.Year(), 1);

  // An answer that is not a configuration is no fetch either, and the next look tries again.
  server.ClearScripts();
  server.Script("/v2/config.json", Answer::Text("<html>maintenance</html>", "text/html"));
  ASSERT_TRUE(StepUntil([&] { return h.log().ContainsSubstring("refused: not JSON"); }, 40));
  // Five failed tries and one more: an answer that arrives but is refused is not retried at once,
  // as an HTTP error is.
  EXPECT_EQ(Fetches(), 6u);
  EXPECT_EQ(c.cashGambleCost, 8);
  EXPECT_EQ(c.lastFetchDate.Year(), 1);
}

TEST_F(ConfigFetchTest, NoFetchWithoutNetworkReachability) {
  engine::device().SetInternetReachable(false);
  config();
  // Long enough for two looks, at 30 and 60 seconds; neither may send a request while the network
  // is off.
  h.StepSeconds(61);
  EXPECT_EQ(Fetches(), 0u);
  engine::device().SetInternetReachable(true);
  // The looks go on while offline, so the next one fetches without a restart.
  ASSERT_TRUE(StepUntil([&] { return Fetches() == 1; }, 40));
}

}  // namespace
