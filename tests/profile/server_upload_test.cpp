// The whole-record upload: its 69 fields in order, when it clears DBDataChanged, and the purchase
// report that waits for it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_config_manager.hpp"
#include "tests/profile/server_test_fixture.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::ServerTest;

// Builds the field names in the order the upload must keep: 17 named ones, 35 products, 10 items,
// award_income, then three pets with two fields each, so 17 + 35 + 10 + 1 + 6 = 69. Each pet's
// field is followed at once by its upgrade, which makes upgrade_pet_2 the last name.
std::vector<std::string> ExpectedNames() {
  std::vector<std::string> names = {"user_id",        "nick",         "exp",           "level",
                                    "cash",           "gold",         "heart",         "upgrade_char",
                                    "upgrade_ticket", "stage_id",     "stage_lock",    "mission_lock",
                                    "ranking_score2", "char_4",       "char_2",        "char_equip",
                                    "sun_stage_id"};
  for (int k = 0; k < 35; ++k) names.push_back("product_" + std::to_string(k));
  for (int j = 0; j < 10; ++j) names.push_back("item_" + std::to_string(j));
  names.push_back("award_income");
  for (int j = 0; j < 3; ++j) {
    names.push_back("pet_" + std::to_string(j));
    names.push_back("upgrade_pet_" + std::to_string(j));
  }
  return names;
}

class ServerUploadTest : public ServerTest {
 protected:
  // The upload as the server received it.
  dorvana::testing::RecordedRequest Upload(std::function<void(bool)> done = {}) {
    // Requests left from an earlier call would break the count of one below, as the table test
    // calls this once per row.
    server.ClearRequests();
    manager->DBDataUpdate(std::move(done));
    // EXPECT rather than ASSERT here, because ASSERT returns without a value and this function
    // returns one. Draining before the return also lets callers pass a callback that writes to
    // their own locals.
    EXPECT_TRUE(Drain());
    const auto sent = server.RequestsTo("DBDataUpdateNeo.php");
    EXPECT_EQ(sent.size(), 1u);
    // With nothing received, front() would be undefined, so the caller gets an empty record and
    // its own checks fail instead.
    return sent.empty() ? dorvana::testing::RecordedRequest{} : sent.front();
  }
};

// Nearly every field gets a value of its own, so that two swapped fields show up. The nick holds
// an ampersand, which separates fields in a form body and so has to survive the encoding.
TEST_F(ServerUploadTest, SendsTheRecordAsSixtyNineFieldsInOrder) {
  user->set_nick("Kim & Lee");
  user->set_exp(120);
  user->set_level(7);
  user->set_cash(33);
  user->set_gold(4500);
  user->set_heart(6);
  user->set_upgrade_char(2);
  user->set_upgrade_ticket(3);
  user->set_stage_progress(12);
  user->set_stage_lock(80);
  user->set_mission_lock(4);
  user->set_stage_mission_progress(5);
  user->set_review_reward(true);
  user->set_get_app_open_bonus(8);
  user->set_first_order(1);
  user->set_events_stage_progress(9);
  // The value tells the index: product_7 must arrive as 107, item_9 as 59 and upgrade_pet_2 as 12.
  for (int k = 0; k < 35; ++k) user->SetProductId(k, 100 + k);
  for (int j = 0; j < 10; ++j) user->SetItemId(j, 50 + j);
  user->set_income(777);
  for (int j = 0; j < 3; ++j) {
    user->SetPet(j, 1);
    user->SetUpgradePet(j, 10 + j);
  }
  user->set_pcash(99);  // not uploaded

  const auto upload = Upload();
  EXPECT_EQ(upload.FieldNames(), ExpectedNames());
  // Has to stop the test on failure: begin() + 17 and back() below are undefined on a shorter
  // form.
  ASSERT_EQ(upload.form.size(), 69u);
  // Several names differ between the record and the form. stage_id is the stage progress minus
  // one, so 12 goes out as 11, and the review reward flag travels as char_4, with true written as
  // 1.
  const std::vector<std::pair<std::string, std::string>> head = {
      {"user_id", "dev-42"},      {"nick", "Kim & Lee"},   {"exp", "120"},        {"level", "7"},
      {"cash", "33"},             {"gold", "4500"},        {"heart", "6"},        {"upgrade_char", "2"},
      {"upgrade_ticket", "3"},    {"stage_id", "11"},      {"stage_lock", "80"},  {"mission_lock", "4"},
      {"ranking_score2", "5"},    {"char_4", "1"},         {"char_2", "8"},       {"char_equip", "1"},
      {"sun_stage_id", "9"}};
  EXPECT_EQ(std::vector(upload.form.begin(), upload.form.begin() + 17), head);
  EXPECT_EQ(upload.Field("product_7"), "107");
  EXPECT_EQ(upload.Field("product_34"), "134");
  EXPECT_EQ(upload.Field("item_9"), "59");
  EXPECT_EQ(upload.Field("award_income"), "777");
  EXPECT_EQ(upload.form.back(), (std::pair<std::string, std::string>{"upgrade_pet_2", "12"}));
  // The id given to SetId goes in the header, while the user_id field carries userId.
  EXPECT_EQ(upload.Header("X-Bwk-Uid"), "srv-7");
  EXPECT_FALSE(upload.Field("pcash").has_value());
}

// The lower end of the same conversions: progress 0 gives stage_id 0 - 1 = -1, sent as it is and
// not clamped to zero.
TEST_F(ServerUploadTest, ANewRecordSendsNoStageClearedAndFalseFlagsAsZero) {
  user->set_stage_progress(0);
  user->set_review_reward(false);
  const auto upload = Upload();
  EXPECT_EQ(upload.Field("stage_id"), "-1");
  EXPECT_EQ(upload.Field("char_4"), "0");
}

// One expectation serves both results: the flag is cleared exactly when the callback receives
// true. A JSON object without a status counts as accepted, just like status 0.
TEST_F(ServerUploadTest, DBDataChangedIsClearedOnlyWhenTheServerTookTheUpload) {
  struct Case {
    const char* name;
    std::optional<Answer> answer;  // none: the fake server's own upload handler
    bool cleared;
  };
  const std::vector<Case> cases = {
      {"stored by the server", std::nullopt, true},
      {"status 0", Answer::Status(0), true},
      {"no status", Answer::Json({{"ok", 1}}), true},
      {"refused", Answer::Status(-1), false},
      // A 200 answer that is not the game server's: a web server's or a proxy's page.
      {"HTML page", Answer::Text("<html><body>Service Unavailable</body></html>", "text/html"), false},
      {"JSON that is no object", Answer::Text("[0]", "application/json"), false},
      {"empty body", Answer::Text(""), false},
      {"HTTP 500", Answer::HttpError(500), false},
      {"time-out", Answer::Status(0).Delayed(3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first row needs the fake server's own handler, and later rows must not meet an answer
    // scripted for the row before.
    server.ClearScripts();
    if (c.answer) server.Script("DBDataUpdateNeo.php", *c.answer);
    // Set again for each row, since a row that clears the flag would make a following refusal look
    // like a clearing.
    GameConfigManager::SetDBDataChanged(true);
    // Stays empty if the callback is never called, and an empty optional equals neither true nor
    // false, so a missing call fails the row.
    std::optional<bool> accepted;
    Upload([&](bool a) { accepted = a; });
    EXPECT_EQ(GameConfigManager::DBDataChanged(), !c.cleared);
    EXPECT_EQ(accepted, c.cleared);
  }
}

TEST_F(ServerUploadTest, WithTheServerUnreachableTheFlagStays) {
  // Stopped only after SetUp stored its address, so the client still tries to connect. The Upload
  // helper won't do here, as it expects one received request.
  server.Stop();
  GameConfigManager::SetDBDataChanged(true);
  manager->DBDataUpdate();
  ASSERT_TRUE(Drain());
  EXPECT_TRUE(GameConfigManager::DBDataChanged());
  EXPECT_TRUE(h.log().Contains("DBDataUpdate_: the upload did not arrive; DBDataChanged kept"));
}

TEST_F(ServerUploadTest, AChangeMadeWhileTheUploadIsOutKeepsTheFlag) {
  server.Script("DBDataUpdateNeo.php", Answer::Status(0).Delayed(0.3));
  GameConfigManager::SetDBDataChanged(true);
  manager->DBDataUpdate();
  // Two frames let the upload get under way, and the 0.3 delay keeps its answer back while the
  // record changes.
  h.Step(2);
  user->set_gold(user->gold() + 100);
  // The flag is already true, so this call changes no value. The accepted answer must still not
  // clear it, which comparing the flag before and after could not achieve.
  GameConfigManager::SetDBDataChanged(true);
  ASSERT_TRUE(Drain());
  EXPECT_TRUE(GameConfigManager::DBDataChanged());

  // The next upload carries the change and may clear it.
  server.ClearScripts();
  manager->DBDataUpdate();
  ASSERT_TRUE(Drain());
  EXPECT_FALSE(GameConfigManager::DBDataChanged());
}

TEST_F(ServerUploadTest, CallsWhileAnUploadIsOutFoldIntoOneMoreSentAfterIt) {
  // Only the first upload is delayed; the folded one gets the fake server's normal answer.
  server.Script("DBDataUpdateNeo.php", Answer::Status(0).Delayed(0.3), 1);
  std::vector<std::string> done;
  // No frame is stepped between these calls. The first upload reads gold during its own call and
  // carries 100; the three later calls share one upload, which reads 300 once the first has ended.
  user->set_gold(100);
  manager->DBDataUpdate([&](bool accepted) { done.push_back(std::string("first ") + (accepted ? "accepted" : "refused")); });
  user->set_gold(200);
  manager->DBDataUpdate([&](bool accepted) { done.push_back(std::string("second ") + (accepted ? "accepted" : "refused")); });
  manager->DBDataUpdate();
  user->set_gold(300);
  manager->DBDataUpdate([&](bool accepted) { done.push_back(std::string("third ") + (accepted ? "accepted" : "refused")); });
  // A purchase made now is reported after the upload that carries it, the folded one.
  std::optional<bool> reported;
  manager->BuyUpdate("gold_pack_1", [&](bool arrived) { reported = arrived; });
  // The folded upload is not counted as out until it is sent; upload_queued tells of it meanwhile.
  EXPECT_EQ(manager->uploads_out(), 1);
  EXPECT_TRUE(manager->upload_queued());

  ASSERT_TRUE(RunUntil([&] { return reported.has_value(); }));
  ASSERT_TRUE(Drain());
  const auto sent = server.requests();
  // Five calls make three requests: the first upload, the folded one and the purchase report.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].endpoint, "DBDataUpdateNeo.php");
  EXPECT_EQ(sent[0].Field("gold"), "100");
  EXPECT_EQ(sent[1].endpoint, "DBDataUpdateNeo.php");
  EXPECT_EQ(sent[1].Field("gold"), "300");  // read when it is sent
  EXPECT_EQ(sent[2].endpoint, "buyUpdateRequest.php");
  // Folding drops no callback: those of the second and third calls both get the shared upload's
  // result, in call order.
  EXPECT_EQ(done, (std::vector<std::string>{"first accepted", "second accepted", "third accepted"}));
  EXPECT_EQ(manager->uploads_out(), 0);
  EXPECT_FALSE(manager->upload_queued());
}

TEST_F(ServerUploadTest, ThePurchaseReportIsSentOnlyAfterTheUploadBeforeItHasEnded) {
  server.Script("DBDataUpdateNeo.php", Answer::Status(0).Delayed(0.4));
  std::optional<bool> reported;
  manager->DBDataUpdate();
  manager->BuyUpdate("gold_pack_1", [&](bool arrived) { reported = arrived; });
  ASSERT_TRUE(RunUntil([&] { return server.CountOf("DBDataUpdateNeo.php") == 1; }));
  h.Step(10);
  EXPECT_EQ(server.CountOf("buyUpdateRequest.php"), 0u);
  // Shows that the ten frames fell within the upload's delay, so the missing report above is due
  // to waiting.
  EXPECT_EQ(manager->uploads_out(), 1);

  ASSERT_TRUE(RunUntil([&] { return reported.has_value(); }));
  EXPECT_TRUE(*reported);
  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].endpoint, "DBDataUpdateNeo.php");
  EXPECT_EQ(sent[1].endpoint, "buyUpdateRequest.php");
  EXPECT_EQ(sent[1].form, (std::vector<std::pair<std::string, std::string>>{{"sku", "gold_pack_1"},
                                                                             {"user_id", "dev-42"}}));
}

TEST_F(ServerUploadTest, APurchaseReportWithNoUploadOutGoesAtOnceAndLearnsWhetherItArrived) {
  // Each answer serves one request, in this order, and the fourth report meets the fake server's
  // own handler.
  server.Script("buyUpdateRequest.php", Answer::HttpError(500), 1);
  server.Script("buyUpdateRequest.php", Answer::Text("<html>proxy login</html>", "text/html"), 1);
  server.Script("buyUpdateRequest.php", Answer::Status(-1), 1);
  std::vector<bool> reported;
  for (int i = 0; i < 4; ++i) {
    manager->BuyUpdate("gem_pack_2", [&](bool arrived) { reported.push_back(arrived); });
    // Checked before any frame is stepped, which proves that the report does not wait when no
    // upload is out.
    EXPECT_EQ(manager->requests_out(), 1);
    ASSERT_TRUE(Drain());
  }
  // A refusal by the game server counts as arrived; a page that is not its answer does not.
  EXPECT_EQ(reported, (std::vector<bool>{false, false, true, true}));
}

}  // namespace
