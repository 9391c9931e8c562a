// The fake game server's own behaviour, seen through the engine's HTTP client as the game sees it:
// scripts that fail a number of times, the stateful record, refusals, the configuration path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/json.hpp"
#include "engine/net/http_client.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/fake_game_server_stages.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::FakeGameServer;
using dorvana::testing::Harness;
using engine::net::http;
using nlohmann::json;

class NetFakeServerTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test talks to a server
  // that didn't start.
  void SetUp() override { ASSERT_TRUE(server.Start()); }

  // A POST answered and parsed; a JSON null when the exchange failed or the body is not JSON.
  json Post(const std::string& endpoint, const engine::net::FormFields& fields) {
    auto request = http().PostForm(server.base_url() + endpoint, fields);
    // The answer comes over a real connection, so frames are stepped until the request is done
    // instead of a fixed number of times.
    EXPECT_TRUE(dorvana::testing::StepUntilReal([&] { h.Step(); }, [&] { return request->done(); }));
    // A null result matters to callers: value() throws on a json that isn't an object, so a failed
    // exchange ends such a test with an exception and not with the default.
    if (!request->ok()) return nullptr;
    return engine::ParseJson(request->text()).value_or(nullptr);
  }

  Harness h;
  FakeGameServer server;
};

TEST_F(NetFakeServerTest, FailNTimesThenTheDefaultAnswers) {
  // The scripted error is used for two requests; the third falls through to the server's own
  // answer.
  server.Script("login.php", Answer::HttpError(500), 2);
  EXPECT_TRUE(Post("login.php", {{"user_id", "u1"}}).is_null());
  EXPECT_TRUE(Post("login.php", {{"user_id", "u1"}}).is_null());
  const json third = Post("login.php", {{"user_id", "u1"}});
  // Here and below, -99 stands for a missing status, as it equals none of the expected ones.
  EXPECT_EQ(third.value("status", -99), 0);
  // Requests answered with an error count too: 2 + 1 = 3.
  EXPECT_EQ(server.CountOf("login.php"), 3u);
}

TEST_F(NetFakeServerTest, UploadComesBackAtTheNextLoginUnderTheSameNames) {
  const json first = Post("logindaily.php", {{"user_id", "u1"}});
  EXPECT_TRUE(first.contains("new_user"));
  const std::string server_id = first.value("_id", "");
  EXPECT_FALSE(server_id.empty());

  // The form carries only text, but the checks below read numbers: "4321" has to come back as
  // 4321, since value() with an int default throws when the stored value is a string.
  Post("DBDataUpdateNeo.php", {{"user_id", "u1"},
                               {"nick", "초밥왕"},
                               {"gold", "4321"},
                               {"stage_id", "11"},
                               {"char_4", "1"},
                               {"ranking_score2", "3"},
                               {"award_income", "77"}});
  const json again = Post("logindaily.php", {{"user_id", "u1"}});
  EXPECT_FALSE(again.contains("new_user"));
  const json login = Post("login.php", {{"user_id", "u1"}});
  // Both login endpoints must hand out the same record, including the identifier given at the
  // first login.
  for (const json* answer : {&again, &login}) {
    EXPECT_EQ(answer->value("status", -99), 0);
    EXPECT_EQ(answer->value("_id", ""), server_id);
    EXPECT_EQ(answer->value("nick", ""), "초밥왕");
    EXPECT_EQ(answer->value("gold", 0), 4321);
    EXPECT_EQ(answer->value("stage_id", 0), 11);
    EXPECT_EQ(answer->value("char_4", 0), 1);
    EXPECT_EQ(answer->value("ranking_score2", 0), 3);
    EXPECT_EQ(answer->value("award_income", 0), 77);
  }
}

TEST_F(NetFakeServerTest, SpendsAndGrantsAreRefusedUnlessAffordableAndPositive) {
  json record = FakeGameServer::NewRecord(7);
  record["gold"] = 100;
  record["cash"] = 5;
  server.SetRecord("u1", record);

  struct Case {
    const char* endpoint;
    const char* field;
    const char* amount;
    int status;
  };
  // The rows share one record and run in order. The refusals come first and must leave 100 gold
  // and 5 cash untouched, or the later spends would start from another balance. Negative amounts
  // matter because subtracting -50 would add gold.
  const std::vector<Case> cases = {
      {"chargeRequest.php", "gold_cost", "101", -1},  // above the balance
      {"chargeRequest.php", "gold_cost", "0", -1},
      {"chargeRequest.php", "gold_cost", "-50", -1},
      {"chargeRequest.php", "gold_cost", "ten", -1},
      {"itemRequest.php", "dia", "6", -1},
      {"freeGoldAwardRequest.php", "reward_digit", "-5", -1},
      {"chargeRequest.php", "gold_cost", "40", 0},
      {"itemRequest.php", "dia", "5", 0},
      {"freeDiaAwardRequest.php", "reward_digit", "3", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.endpoint) + " " + c.amount);
    EXPECT_EQ(Post(c.endpoint, {{"user_id", "u1"}, {c.field, c.amount}}).value("status", -99), c.status);
  }
  const auto after = server.Record("u1");
  ASSERT_TRUE(after);
  // 100 - 40 = 60; none of the refused costs was taken.
  EXPECT_EQ((*after)["gold"], 60);
  EXPECT_EQ((*after)["cash"], 3);  // 5 spent, 3 granted
}

TEST_F(NetFakeServerTest, FreeDiamondsCountFiveADayAsPcashAndANewDayStartsFromZero) {
  // The day is set by hand, so the daily count doesn't depend on the date of the run.
  server.SetGameDay("2026-01-02");
  const json login = Post("logindaily.php", {{"user_id", "u1"}});
  EXPECT_EQ(login.value("pcash", -99), 0) << "the day's first login hands the day's count";
  EXPECT_FALSE(Post("logindaily.php", {{"user_id", "u1"}}).contains("pcash")) << "later logins leave it alone";
  for (int spin = 1; spin <= 5; ++spin) {
    SCOPED_TRACE(spin);
    // The first spin grants 2 and the other four 1 each, so the amount granted can't be mistaken
    // for the number of spins that pcash reports.
    const json answer = Post("freeDiaAwardRequest.php", {{"user_id", "u1"}, {"reward_digit", spin == 1 ? "2" : "1"}});
    EXPECT_EQ(answer.value("status", -99), 0);
    EXPECT_EQ(answer.value("pcash", -99), spin);
  }
  const json sixth = Post("freeDiaAwardRequest.php", {{"user_id", "u1"}, {"reward_digit", "1"}});
  EXPECT_EQ(sixth.value("status", -99), -1);
  EXPECT_FALSE(sixth.contains("cash")) << "a refusal grants nothing";
  // 2 + 4 x 1 = 6; the refused sixth spin added nothing.
  EXPECT_EQ(server.Record("u1")->value("cash", -1), 6);
  EXPECT_EQ(server.FreeDiamondSpins("u1"), 5);
  EXPECT_EQ(Post("freeDiaAwardRequest.php", {{"user_id", "u2"}, {"reward_digit", "1"}}).value("pcash", -99), 1)
      << "counted per player";

  server.SetGameDay("2026-01-03");
  // The count reads zero as soon as the day changes, before any request has arrived on the new
  // day.
  EXPECT_EQ(server.FreeDiamondSpins("u1"), 0);
  EXPECT_EQ(Post("login.php", {{"user_id", "u1"}}).value("pcash", -99), 0);
  const json next_day = Post("freeDiaAwardRequest.php", {{"user_id", "u1"}, {"reward_digit", "1"}});
  EXPECT_EQ(next_day.value("status", -99), 0);
  EXPECT_EQ(next_day.value("pcash", -99), 1);
}

TEST_F(NetFakeServerTest, RequestWithoutUserIdIsRefused) {
  EXPECT_EQ(Post("login.php", {{"nick", "x"}}).value("status", -99), -1);
  // The refused request must not leave a record behind under the empty name.
  EXPECT_FALSE(server.Record("").has_value());
}

TEST_F(NetFakeServerTest, ConfigurationIsServedFromTheResourcesOnTheDoubleSlashPath) {
  // The process id keeps two test programs running at once out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("dorvana-net-res-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // server starts.
  std::ofstream(root / "config.json") << R"({"stageLimit": 60})";
  // The fixture's server is already running with its own settings, so a second one is started on
  // this folder.
  FakeGameServer own({.resources_root = root});
  ASSERT_TRUE(own.Start());

  // base_url() already ends in a slash, as the other tests append a bare file name to it. The
  // extra slash makes the double one, which has to survive in the recorded path.
  auto request = http().Get(own.base_url() + "/v2/config.json");
  ASSERT_TRUE(dorvana::testing::StepUntilReal([&] { h.Step(); }, [&] { return request->done(); }));
  ASSERT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->text(), R"({"stageLimit": 60})");
  const auto recorded = own.RequestsTo("MURV//v2/config.json");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].path, "/MURV//v2/config.json");
  own.Stop();
  std::filesystem::remove_all(root);
}

TEST_F(NetFakeServerTest, QueryUserIdIsRecordedRawAndUsed) {
  // The form is empty, so the user id can come only from the query. The query and target are kept
  // as sent, with "%20", while UserId() returns the decoded "a b".
  auto request = http().PostForm(server.base_url() + "startGameRequest.php?user_id=a%20b", {});
  ASSERT_TRUE(dorvana::testing::StepUntilReal([&] { h.Step(); }, [&] { return request->done(); }));
  const auto recorded = server.RequestsTo("startGameRequest.php").at(0);
  EXPECT_EQ(recorded.query, "user_id=a%20b");
  EXPECT_EQ(recorded.target, "/MURV/startGameRequest.php?user_id=a%20b");
  EXPECT_EQ(recorded.UserId(), "a b");
}

TEST_F(NetFakeServerTest, StageDownloadAnswersTheGamesOwnStageAndRefusesUnknownOnes) {
  const json stage = Post("downloadStage.php", {{"stage_id", "1"}, {"store", "Ppoki"}});
  EXPECT_EQ(stage.value("status", -99), 0);
  // This has to stop the test on failure, because operator[] on a const json requires the key to
  // exist.
  ASSERT_TRUE(stage.contains("stageData"));
  EXPECT_FALSE(stage.contains("stage_id"));
  // The expected text is built from the same resources folder the server reads, so the test holds
  // no copy of the stage.
  EXPECT_EQ(stage["stageData"], dorvana::testing::CompactStageData(1, server.resources_root()).value_or(""));
  // "1; rm" starts with the number of an existing stage, so a parser that stops at the first
  // non-digit would wrongly accept it.
  for (const char* id : {"999999", "-1", "1; rm", ""}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Post("downloadStage.php", {{"stage_id", id}, {"store", "Ppoki"}}).value("status", -99), -1);
  }
}

}  // namespace
