// Every request of the game-server client as the server receives it: method, endpoint, query, form
// fields in order, identity headers and the busy spinner; then how outcomes reach the callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/bwk_stage.hpp"
#include "engine/log.hpp"
#include "core/bwk_version.hpp"
#include "tests/profile/server_test_fixture.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::RecordedRequest;
using dorvana::testing::RecordingSpinner;
using dorvana::testing::ServerTest;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Callbacks that count what reached them and whether the spinner was still up when they ran.
struct Outcome {
  // Both counters are kept so that a test can see a callback that ran twice, or the wrong one, as
  // well as one that did not run.
  int completes = 0;
  int errors = 0;
  // Stays empty until a callback runs, so comparing it with true or false also fails when no
  // callback came.
  std::optional<bool> spinner_at_callback;
  int popup_index = -1;
  std::string text;
};

// What a row expects of the busy spinner: no call at all, shown and then hidden before the
// callback, or shown and left up for the caller to take down.
enum class Spin { kNone, kShowAndHide, kShow };

// One row of the request table. Rows are filled by position, so a new field belongs at the end
// with a default, or each row has to change. The defaults describe the plain case: identity
// headers sent, an ordinary form body, no spinner, and a complete callback that must run once.
struct RequestCase {
  std::string name;
  // The last argument tells whether the spinner is up at the moment it is called. The rows hand it
  // on to their callbacks instead of calling it themselves.
  std::function<void(ServerManager&, Outcome&, const std::function<bool()>& spinner)> call;
  std::string method;
  // Compared exactly as received: the "/users/" rows keep their leading slash and their
  // percent-encoding, so the friend id "f 2" appears as "f%202".
  std::string endpoint;  // as the server sees it after "/MURV/"
  std::string query;
  // An empty list is not the same as no value: Fields{} demands a form without fields, while
  // nullopt skips the comparison.
  std::optional<Fields> fields;  // none: checked by the upload tests
  bool identity = true;
  // The body must be a single NUL byte. For such a row the form is not compared, so its Fields{}
  // has no effect.
  bool zero_byte_body = false;
  Spin spinner = Spin::kNone;
  // False for the operations called without callbacks; their counters stay at 0 and are not
  // checked.
  bool callbacks = true;
  // Runs on the shared user record just before the call. What it sets is not undone after the row,
  // so later rows see it too.
  std::function<void(UserManager&)> prepare = {};
};

// Complete and error callbacks for an Outcome.
ServerManager::CommonComplete Done(Outcome& o, std::function<bool()> spinner) {
  // The callback holds the Outcome by reference, so the Outcome must live until the request has
  // ended. The spinner probe is copied and may be a temporary.
  return [&o, spinner](const ServerManager::Answer& answer) {
    ++o.completes;
    o.text = answer.text;
    o.spinner_at_callback = spinner();
  };
}
ServerManager::CommonError Failed(Outcome& o, std::function<bool()> spinner) {
  // The failure callback gets no answer, so text keeps its initial empty value. The same lifetime
  // rule holds as for Done.
  return [&o, spinner] {
    ++o.errors;
    o.spinner_at_callback = spinner();
  };
}

// Builds the expected requests. The literals rely on the identity in the fixture ("dev-42",
// "srv-7") and on the values the test sets first: 17, 61 and 1. Two rows pin the border of stage
// progress: 999 uses the ordinary unlock endpoint, while 1000 uses the "_over1000" one and adds
// usingGold.
std::vector<RequestCase> Cases() {
  using SM = ServerManager;
  // The form of the many operations that send nothing but the user id.
  const Fields uid_only = {{"user_id", "dev-42"}};
  return {
      {"Login", [](SM& s, Outcome& o, auto sp) { s.Login(false, Done(o, sp), Failed(o, sp)); }, "POST",
       "login.php", "", uid_only},
      {"LoginDaily", [](SM& s, Outcome& o, auto sp) { s.LoginDaily(true, Done(o, sp), Failed(o, sp)); }, "POST",
       "logindaily.php", "", uid_only},
      {"FetchShops",
       [](SM& s, Outcome& o, auto sp) {
         // This complete callback also takes a popup index, so Done does not fit and its
         // bookkeeping is repeated here. The table test does not compare the index; the shop fetch
         // test below does.
         s.FetchShops(
             menu::kPopupHistoryGiftbox,
             [&o, sp](SM::PopupIndex index, const SM::Answer&) {
               ++o.completes;
               o.popup_index = index;
               o.spinner_at_callback = sp();
             },
             Failed(o, sp));
       },
       "GET", "fetchShops.php", "", Fields{}, true, false, Spin::kShowAndHide},
      {"StartGameRequest without items",
       [](SM& s, Outcome& o, auto sp) { s.StartGameRequest(3, Done(o, sp), Failed(o, sp)); }, "POST",
       "startGameRequest.php", "user_id=dev-42", Fields{}, true, true, Spin::kShow},
      {"StartGameRequest with items",
       [](SM& s, Outcome& o, auto sp) { s.StartGameRequest({4, 7}, 3, Done(o, sp), Failed(o, sp)); }, "POST",
       "startGameRequest.php", "user_id=dev-42", Fields{{"ok", "1"}, {"items[]", "4"}, {"items[]", "7"}}, true,
       false, Spin::kShow},
      {"StartGameRequest with a friend",
       [](SM& s, Outcome& o, auto sp) { s.StartGameRequest("f-1", {2}, 3, Done(o, sp), Failed(o, sp)); },
       "POST", "startGameRequest.php", "user_id=dev-42",
       Fields{{"ok", "1"}, {"help_game_friend", "f-1"}, {"items[]", "2"}}, true, false, Spin::kShow},
      {"StartGameRequest with no friend",
       [](SM& s, Outcome& o, auto sp) { s.StartGameRequest(std::string(), {2}, 3, Done(o, sp), Failed(o, sp)); },
       "POST", "startGameRequest.php", "user_id=dev-42", Fields{{"ok", "1"}, {"items[]", "2"}}, true, false,
       Spin::kShow},
      {"UpgradeEquip of the serving character",
       [](SM& s, Outcome& o, auto sp) { s.UpgradeEquip(11, Done(o, sp), Failed(o, sp)); }, "POST",
       "sushiUpgradeCharacterRequest_new.php", "", Fields{{"user_id", "dev-42"}, {"product_id", "11"}}, true,
       false, Spin::kShowAndHide},
      {"UpgradeEquip of a station",
       [](SM& s, Outcome& o, auto sp) { s.UpgradeEquip(3, Done(o, sp), Failed(o, sp)); }, "POST",
       "sushiUpgradeProductRequest_new.php", "", Fields{{"user_id", "dev-42"}, {"product_id", "3"}}, true, false,
       Spin::kShowAndHide},
      {"UpgradePet", [](SM& s, Outcome& o, auto sp) { s.UpgradePet(1, Done(o, sp), Failed(o, sp)); }, "POST",
       "sushiUpgradePetRequest.php", "", Fields{{"user_id", "dev-42"}, {"product_id", "1"}}, true, false,
       Spin::kShowAndHide},
      {"BuyPet", [](SM& s, Outcome& o, auto sp) { s.BuyPet(2, Done(o, sp), Failed(o, sp)); }, "POST",
       "sushiBuyPetRequest.php", "", Fields{{"user_id", "dev-42"}, {"product_id", "2"}}, true, false,
       Spin::kShowAndHide},
      {"DBDataUpdate", [](SM& s, Outcome&, auto) { s.DBDataUpdate(); }, "POST", "DBDataUpdateNeo.php", "",
       std::nullopt, true, false, Spin::kNone, false},
      {"DeviceTransferRequest",
       [](SM& s, Outcome& o, auto sp) { s.DeviceTransferRequest(Done(o, sp), Failed(o, sp)); }, "POST",
       "deviceTransferRequest.php", "", uid_only, true, false, Spin::kShow},
      {"ResetRequest", [](SM& s, Outcome& o, auto sp) { s.ResetRequest(Done(o, sp), Failed(o, sp)); }, "POST",
       "resetRequest.php", "", uid_only, true, false, Spin::kShow},
      {"RequestNickName",
       [](SM& s, Outcome& o, auto sp) { s.RequestNickName("Kim & Lee=1", Done(o, sp), nullptr); }, "POST",
       "nickRequest.php", "", Fields{{"user_id", "dev-42"}, {"nick", "Kim & Lee=1"}}, true, false,
       Spin::kShowAndHide},
      {"RequestTRCode", [](SM& s, Outcome& o, auto sp) { s.RequestTRCode("AB-12", Done(o, sp), nullptr); },
       "POST", "TRCodeRequest.php", "", Fields{{"user_id", "dev-42"}, {"tr_code", "AB-12"}}, true, false,
       Spin::kShowAndHide},
      {"RequestAdjustUnlockStage",
       [](SM& s, Outcome& o, auto sp) { s.RequestAdjustUnlockStage(Done(o, sp), Failed(o, sp)); }, "POST",
       "unlockStageAdjust.php", "", uid_only},
      {"AppLinkBounsRequest",
       [](SM& s, Outcome& o, auto sp) { s.AppLinkBounsRequest(Done(o, sp), Failed(o, sp)); }, "POST",
       "applinkbonus.php", "", uid_only},
      {"FirstAppRequest", [](SM& s, Outcome& o, auto sp) { s.FirstAppRequest("c9", Done(o, sp), Failed(o, sp)); },
       "POST", "applinkcheck.php", "", Fields{{"user_id", "dev-42"}, {"code", "c9"}}},
      {"RequestEventBonus", [](SM& s, Outcome& o, auto sp) { s.RequestEventBonus(Done(o, sp), Failed(o, sp)); },
       "POST", "event_cash.php", "", uid_only},
      {"BuyUpdate", [](SM& s, Outcome&, auto) { s.BuyUpdate("gold_pack_1"); }, "POST", "buyUpdateRequest.php",
       "", Fields{{"sku", "gold_pack_1"}, {"user_id", "dev-42"}}, true, false, Spin::kNone, false},
      {"BuyCharacterRequest",
       [](SM& s, Outcome& o, auto sp) { s.BuyCharacterRequest(4, Done(o, sp), Failed(o, sp)); }, "POST",
       "characterBuy.php", "user_id=dev-42", Fields{{"charId", "4"}}, true, false, Spin::kShowAndHide},
      {"SpinRequest", [](SM& s, Outcome& o, auto sp) { s.SpinRequest(Done(o, sp), Failed(o, sp)); }, "POST",
       "spinRequest.php", "", Fields{{"user_id", "dev-42"}, {"stage", "17"}}, true, false, Spin::kShowAndHide},
      {"GMRequest", [](SM& s, Outcome& o, auto sp) { s.GMRequest(Done(o, sp), Failed(o, sp)); }, "POST",
       "gmRequest.php", "", uid_only, true, false, Spin::kShowAndHide},
      {"AdViewIncRequest", [](SM& s, Outcome&, auto) { s.AdViewIncRequest(); }, "POST", "adViewIncRequest.php",
       "", uid_only, true, false, Spin::kShowAndHide, false},
      {"ChargeHealthRequest",
       [](SM& s, Outcome& o, auto sp) { s.ChargeHealthRequest(300, Done(o, sp), Failed(o, sp)); }, "POST",
       "chargeRequest.php", "", Fields{{"user_id", "dev-42"}, {"gold_cost", "300"}}, true, false,
       Spin::kShowAndHide},
      {"EquipItemRequest", [](SM& s, Outcome& o, auto sp) { s.EquipItemRequest(2, Done(o, sp), Failed(o, sp)); },
       "POST", "equipItemBuyRequest.php", "", Fields{{"user_id", "dev-42"}, {"equip_item", "2"}}, true, false,
       Spin::kShowAndHide},
      {"ItemRequest", [](SM& s, Outcome& o, auto sp) { s.ItemRequest(5, Done(o, sp), Failed(o, sp)); }, "POST",
       "itemRequest.php", "", Fields{{"user_id", "dev-42"}, {"dia", "5"}}, true, false, Spin::kShowAndHide},
      {"ItemUseHeartRequest",
       [](SM& s, Outcome& o, auto sp) { s.ItemUseHeartRequest(1, Done(o, sp), Failed(o, sp)); }, "POST",
       "itemUseHeartRequest.php", "", Fields{{"user_id", "dev-42"}, {"heart", "1"}}, true, false,
       Spin::kShowAndHide},
      {"UnlockStageRequest below 1000",
       [](SM& s, Outcome& o, auto sp) { s.UnlockStageRequest(Done(o, sp), Failed(o, sp)); }, "POST",
       "unlockStageRequest.php", "", Fields{{"user_id", "dev-42"}, {"unlockStage", "61"}, {"usingDia", "1"}},
       true, false, Spin::kShowAndHide, true, [](UserManager& u) { u.set_stage_progress(999); }},
      {"UnlockStageRequest from 1000",
       [](SM& s, Outcome& o, auto sp) { s.UnlockStageRequest(Done(o, sp), Failed(o, sp)); }, "POST",
       "unlockStageRequest_over1000.php", "",
       Fields{{"user_id", "dev-42"}, {"unlockStage", "61"}, {"usingDia", "1"}, {"usingGold", "10000"}}, true,
       false, Spin::kShowAndHide, true, [](UserManager& u) { u.set_stage_progress(1000); }},
      {"SendPointRequest", [](SM& s, Outcome& o, auto sp) { s.SendPointRequest("f 2", Done(o, sp), Failed(o, sp)); },
       "POST", "/users/srv-7/gift/f%202", "", Fields{}, true, true, Spin::kShowAndHide},
      {"SendInvitationRequest",
       [](SM& s, Outcome& o, auto sp) { s.SendInvitationRequest("f-3", Done(o, sp), Failed(o, sp)); }, "POST",
       "/users/srv-7/invite/f-3", "", Fields{}, true, true, Spin::kShowAndHide},
      {"GetGift", [](SM& s, Outcome& o, auto sp) { s.GetGift("g/1?x", Done(o, sp), Failed(o, sp)); }, "POST",
       "/users/srv-7/gifts/g%2F1%3Fx", "", Fields{}, true, true, Spin::kShowAndHide},
      {"DownloadStageRequest",
       [](SM& s, Outcome& o, auto sp) { s.DownloadStageRequest(12, Done(o, sp), Failed(o, sp)); }, "POST",
       "downloadStage.php", "", Fields{{"stage_id", "12"}, {"store", "Ppoki"}}, false, false, Spin::kShowAndHide},
  };
}

// The identity headers as sent, in order ("X-..." names only).
Fields IdentityHeaders(const RecordedRequest& request) {
  // Names and values are kept in the order and letter case in which they arrived, so a comparison
  // with the expected list also catches a reordered, renamed or additional "X-" header.
  Fields out;
  for (const auto& [name, value] : request.headers) {
    // The length check comes first, so that both characters can be read. The cast is needed
    // because tolower is undefined for a negative char.
    if (name.size() > 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'x' && name[1] == '-') {
      out.emplace_back(name, value);
    }
  }
  return out;
}

// Runs the table against one manager, one user and one spinner: reset the records, prepare, call,
// drain, then compare what the server received and what the callbacks saw.
TEST_F(ServerTest, EveryOperationSendsItsRequestAndUsesTheSpinnerAsItsRowSays) {
  // These three values come back in the expected forms: 17 as "stage" of the spin request, 61 and
  // 1 as "unlockStage" and "usingDia" of the unlock requests.
  user->saveStageId = 17;
  user->set_stage_lock(61);
  user->unlockStageUsingDia = 1;
  // Read from the running code instead of written out, so that a new version number does not break
  // the test.
  const std::string version = std::to_string(Singleton<Brasswick::BWKVersion>::Instance()->version_code);
  const Fields identity = {{"X-Bwk-Uid", "srv-7"},
                           {"X-bwk-access-token", "plonk"},
                           {"X-bwk-version", version},
                           {"X-bwk-platform", "Android"}};
  RecordingSpinner& spinner = LoadMenuSpinner();
  // Reads the flag when it is called, so a callback records the state at its own moment and not
  // the state at the time of the request.
  const std::function<bool()> spinner_up = [&spinner] { return spinner.shown; };

  for (const RequestCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Each row starts from clean records. Without this the count of one request would fail from
    // the second row on, and a kShow row would leave the spinner up for the next.
    server.ClearRequests();
    spinner.calls.clear();
    spinner.shown = false;
    if (c.prepare) c.prepare(*user);
    Outcome outcome;
    c.call(*manager, outcome, spinner_up);
    // The checks below need the callbacks to have run, and the callbacks write to this row's
    // outcome, so the queue is emptied before going on.
    ASSERT_TRUE(Drain());

    const auto requests = server.requests();
    // Exactly one: an additional or repeated request fails here. It is an ASSERT because front()
    // needs an element.
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& r = requests.front();
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.endpoint, c.endpoint);
    EXPECT_EQ(r.query, c.query);
    // The form is compared as ordered pairs, not as a map, so a repeated name counts: items {4, 7}
    // must arrive as two "items[]" fields, 4 before 7, after "ok".
    if (c.fields && !c.zero_byte_body) { EXPECT_EQ(r.form, *c.fields); }
    // Built with a length, because the literal "\0" would turn into an empty string and the check
    // would then expect no body.
    if (c.zero_byte_body) { EXPECT_EQ(r.body, std::string(1, '\0')); }
    if (c.method == "GET") { EXPECT_TRUE(r.body.empty()); }
    // A row without identity expects no "X-" header at all, not headers with empty values.
    EXPECT_EQ(IdentityHeaders(r), c.identity ? identity : Fields{});

    if (c.callbacks) {
      EXPECT_EQ(outcome.completes, 1);
      EXPECT_EQ(outcome.errors, 0);
    }
    switch (c.spinner) {
      case Spin::kNone:
        EXPECT_TRUE(spinner.calls.empty());
        break;
      case Spin::kShowAndHide:
        // The record must be exactly one show followed by one hide; a second show or a missing
        // hide fails.
        EXPECT_EQ(spinner.calls, (std::vector<bool>{true, false}));
        // Hidden before the callback runs.
        if (c.callbacks) { EXPECT_EQ(outcome.spinner_at_callback, false); }
        break;
      case Spin::kShow:
        // No hide is recorded even after the callback has run, so whoever starts such a request
        // has to hide the spinner. The rows of this kind all have callbacks, so no check for that
        // is needed here.
        EXPECT_EQ(spinner.calls, (std::vector<bool>{true}));
        EXPECT_EQ(outcome.spinner_at_callback, true);
        break;
    }
  }
}

// The caller's popup index must come back unchanged with the answer, which the table test records
// but does not compare.
TEST_F(ServerTest, TheShopFetchHandsThePopupIndexThrough) {
  Outcome outcome;
  manager->FetchShops(
      menu::kPopupItemShop,
      [&](ServerManager::PopupIndex index, const ServerManager::Answer&) {
        ++outcome.completes;
        outcome.popup_index = index;
      },
      nullptr);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(outcome.completes, 1);
  // The number behind kPopupItemShop, written out so that a change of the constant shows up here.
  EXPECT_EQ(outcome.popup_index, 9);
}

// Pins what "complete" means: the server answered, not that it agreed. A status such as -13, a
// missing status or a page that is not JSON still arrives there, so the receiver must look at the
// answer itself. HTTP errors, a dropped connection and a time-out go to the failure callback.
TEST_F(ServerTest, RefusalsAndOddBodiesReachTheSuccessCallbackAndTransportFailuresTheFailureCallback) {
  struct Case {
    std::string name;
    Answer answer;
    bool success;
  };
  // The last row works only while its delay of 3 is longer than the client's time-out.
  const std::vector<Case> cases = {
      {"status 0", Answer::Json({{"status", 0}, {"gold", 5}}), true},
      {"status 401", Answer::Status(401), true},
      {"status -13", Answer::Status(-13), true},
      {"status -12", Answer::Status(-12), true},
      {"status -10", Answer::Status(-10), true},
      {"status -1", Answer::Status(-1), true},
      {"no status", Answer::Json({{"gold", 5}}), true},
      {"not JSON", Answer::Text("<html>busy</html>"), true},
      {"HTTP 500", Answer::HttpError(500), false},
      {"HTTP 404", Answer::HttpError(404), false},
      {"dropped connection", Answer::Drop(), false},
      {"past the time-out", Answer::Status(0).Delayed(3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the answer of the previous row, so that this request gets its own.
    server.ClearScripts();
    server.Script("spinRequest.php", c.answer);
    Outcome outcome;
    manager->SpinRequest(Done(outcome, [] { return false; }), Failed(outcome, [] { return false; }));
    // Waits for either callback, so a wrong one shows as a wrong count below and not as a time-out
    // here. The limit of 6 leaves room for the delayed row.
    ASSERT_TRUE(RunUntil([&] { return outcome.completes + outcome.errors > 0; }, 6));
    // A few more frames give a second callback for the same request the chance to appear before
    // the counts are checked.
    h.Step(3);
    EXPECT_EQ(outcome.completes, c.success ? 1 : 0);
    EXPECT_EQ(outcome.errors, c.success ? 0 : 1);
    // The body must arrive unaltered, also when it is not JSON.
    if (c.success) { EXPECT_EQ(outcome.text, c.answer.body); }
  }
}

// Callers may rely on this order: code after the call runs before either callback, so state that
// the callback needs can still be set there.
TEST_F(ServerTest, CallbacksRunOnALaterFrameNeverWithinTheCall) {
  Outcome outcome;
  manager->GMRequest(Done(outcome, [] { return false; }), Failed(outcome, [] { return false; }));
  EXPECT_EQ(outcome.completes + outcome.errors, 0);
  // The request is counted as out as soon as the call returns, before any frame has run.
  EXPECT_EQ(manager->requests_out(), 1);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(outcome.completes, 1);
}

// The ids hold characters with a meaning in an address. Encoded, "dev/4 2?&x=1" stays one query
// value (%2F, %20, %3F, %26, %3D) instead of becoming a second parameter.
TEST_F(ServerTest, IdsArePercentEncodedInPathsAndQueries) {
  user->userId = "dev/4 2?&x=1";
  user->set_uid("srv/7#");
  Outcome outcome;
  manager->BuyCharacterRequest(1, Done(outcome, [] { return false; }), nullptr);
  // The dots need no encoding but the slash does, so "../admin" becomes "..%2Fadmin" and stays one
  // path segment.
  manager->SendPointRequest("../admin", Done(outcome, [] { return false; }), nullptr);
  ASSERT_TRUE(Drain());
  const auto buy = server.RequestsTo("characterBuy.php");
  ASSERT_EQ(buy.size(), 1u);
  EXPECT_EQ(buy[0].query, "user_id=dev%2F4%202%3F%26x%3D1");
  // Decoding on the server's side gives back the original id.
  EXPECT_EQ(buy[0].UserId(), "dev/4 2?&x=1");
  const auto all = server.requests();
  ASSERT_EQ(all.size(), 2u);
  // Searched for by path, so that the check does not depend on which of the two requests arrived
  // first.
  const auto gift = std::find_if(all.begin(), all.end(), [](const RecordedRequest& r) {
    return r.endpoint.starts_with("/users/");
  });
  ASSERT_NE(gift, all.end());
  EXPECT_EQ(gift->endpoint, "/users/srv%2F7%23/gift/..%2Fadmin");
}

// Checked twice: in the list that MakeHeaders builds, and in the request as the server receives
// it.
TEST_F(ServerTest, AnIdWithALineBreakNeverReachesAHeader) {
  // The record refuses such an id; one stored before that rule must still not split a header.
  user->set_uid("srv-7\r\nX-Injected: 1");
  const auto headers = user->MakeHeaders();
  // The refused header keeps its place with an empty value; the number and order of the headers do
  // not change.
  ASSERT_EQ(headers.size(), 4u);
  EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"X-Bwk-Uid", ""}));
  EXPECT_TRUE(h.log().Contains("Identity header X-Bwk-Uid refused: its value holds a control character; sent empty"));

  Outcome outcome;
  manager->GMRequest(Done(outcome, [] { return false; }), nullptr);
  ASSERT_TRUE(Drain());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("X-Bwk-Uid"), "");
  // Absent, not merely empty: the text after the line break must not have become a header of its
  // own.
  EXPECT_FALSE(requests[0].Header("X-Injected").has_value());
}

// An empty uid is sent as an empty header instead of being left out. Comparing with "" proves
// this, since a missing header would give no value.
TEST_F(ServerTest, BeforeTheFirstLoginTheUidHeaderIsPresentAndEmpty) {
  user->set_uid("");
  Outcome outcome;
  manager->Login(false, Done(outcome, [] { return false; }), nullptr);
  ASSERT_TRUE(Drain());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Header("X-Bwk-Uid"), "");
}

// Sends marked values by several routes (a login answer, an error body, a query and the upload of
// the user record) and then searches each log line for them.
TEST_F(ServerTest, NoAnswerIdOrTokenReachesTheLog) {
  server.Script("login.php", Answer::Json({{"status", 0}, {"_id", "secret-server-id"}, {"nick", "Whisper"}}));
  server.Script("spinRequest.php", Answer::HttpError(500, "secret-error-body"));
  Outcome outcome;
  manager->Login(false, Done(outcome, [] { return false; }), nullptr);
  manager->SpinRequest(nullptr, Failed(outcome, [] { return false; }));
  manager->BuyCharacterRequest(2, nullptr, nullptr);
  manager->DBDataUpdate();
  ASSERT_TRUE(Drain());
  // These two checks prove that the requests did write to the log; without them the search below
  // would also pass on an empty one.
  EXPECT_TRUE(h.log().ContainsSubstring("RequestLogin_ login.php answered: status 0, length "));
  EXPECT_TRUE(h.log().ContainsSubstring("USER_ID = "));
  for (const auto& line : h.log().lines()) {
    // The first three are the player's own identity, the other three come from the scripted
    // answers above.
    for (const char* secret : {"dev-42", "srv-7", "plonk", "secret-server-id", "Whisper", "secret-error-body"}) {
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
  }
}

}  // namespace

namespace {

// Follows a stage load from start to end and confirms for the loader what the DownloadStageRequest
// row states: no identity goes along.
TEST_F(ServerTest, TheStageLoaderDownloadsThroughTheClientWithoutIdentityHeaders) {
  // Set before the load, which is expected to start a download and not to finish within the call.
  Singleton<GameManager>::Instance()->StageDownloadSystem = true;
  Brasswick::BWKStage stage;
  // False here means "not ready yet", not failure: load_state tells the difference, going from
  // kDownloading to kReady once the answer is in.
  EXPECT_FALSE(stage.LoadStageDataV1(3));
  EXPECT_EQ(stage.load_state, Brasswick::StageLoadState::kDownloading);
  ASSERT_TRUE(Drain());
  EXPECT_EQ(stage.load_state, Brasswick::StageLoadState::kReady);
  const auto sent = server.RequestsTo("downloadStage.php");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("stage_id"), "3");
  // Tests for absence, because an empty header would still count as sent.
  EXPECT_FALSE(sent[0].Header("X-Bwk-Uid").has_value());
  EXPECT_FALSE(sent[0].Header("X-bwk-access-token").has_value());
}

}  // namespace
