// The HTTP client against the fake game server on 127.0.0.1: what arrives on the wire, how failures are
// reported, and that frames go on while a request is out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json.hpp"
#include "engine/net/http_client.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::FakeGameServer;
using dorvana::testing::Harness;
using engine::net::Headers;
using engine::net::http;
using engine::net::Request;

// Keeps the request in a member so that the test can add its own callback to the same request
// while the routine is suspended. A resumed_frame of 0 stands for "not resumed yet", and the test
// polls for it to change.
struct Waiter : engine::Component {
  std::shared_ptr<Request> request;
  std::uint64_t resumed_frame = 0;
  std::string text;
  // The url is taken by value because the coroutine frame then owns its copy; the caller passes a
  // temporary that is gone once the routine suspends.
  engine::Routine Run(std::string url) {
    request = http().PostForm(url, {{"user_id", "u"}});
    co_await request->Wait();
    resumed_frame = engine::Time::frameCount();
    text = request->text();
  }
};

class NetHttpTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server that
  // did not start.
  void SetUp() override { ASSERT_TRUE(server.Start()); }

  // Steps frames until the request is done (real time passes while the server answers).
  bool Finish(const std::shared_ptr<Request>& request, double seconds = 5) {
    // Callers assert the result, since they read status, text and error straight afterwards and
    // those mean nothing while the request is still out.
    return dorvana::testing::StepUntilReal([&] { h.Step(); }, [&] { return request->done(); }, seconds);
  }

  Harness h;
  FakeGameServer server;
};

TEST_F(NetHttpTest, FormFieldsArriveInOrderAndEscapedAsUtf8) {
  // items[] stands on both sides of nick2, so a container that sorted or merged equal names would
  // fail the comparisons below.
  const engine::net::FormFields fields = {
      {"user_id", "dev-1"},
      {"nick", "a&b=c+d e"},
      {"items[]", "3"},
      {"nick2", "김치 초밥"},
      {"items[]", "7"},
  };
  auto request = http().PostForm(server.base_url() + "nickRequest.php", fields);
  ASSERT_TRUE(Finish(request));
  ASSERT_TRUE(request->ok()) << request->error();

  const auto recorded = server.RequestsTo("nickRequest.php");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].method, "POST");
  // A space becomes "+", so a real plus has to be sent as %2B: "c+d e" gives c%2Bd+e. Each Hangul
  // syllable is three UTF-8 bytes, as 김 gives %EA%B9%80.
  EXPECT_EQ(recorded[0].body,
            "user_id=dev-1&nick=a%26b%3Dc%2Bd+e&items%5B%5D=3&nick2=%EA%B9%80%EC%B9%98+%EC%B4%88%EB%B0%A5"
            "&items%5B%5D=7");
  // The server's decoded form must equal the input, which checks the round trip as well as the raw
  // bytes above.
  EXPECT_EQ(recorded[0].form, fields);
  EXPECT_EQ(recorded[0].Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(NetHttpTest, HeadersKeepTheirOrderAndCaseAndNoExpectIsSent) {
  // The spelling differs on purpose, Bwk in the first name and bwk in the others. Names are
  // compared as plain strings, so a client that normalised case would fail.
  const Headers headers = {
      {"X-Bwk-Uid", ""},
      {"X-bwk-access-token", "plonk"},
      {"X-bwk-version", "30"},
      {"X-bwk-platform", "Android"},
  };
  // A body over 1 KiB is where a client would otherwise ask "Expect: 100-continue".
  engine::net::FormFields fields;
  // Fields 10 to 79 take 17 bytes each with their separators, 1190 in all; with the ten shorter
  // ones the body is 1336 bytes, past the 1024 mark.
  for (int i = 0; i < 80; ++i) fields.emplace_back("product_" + std::to_string(i), std::to_string(i * 1000));
  auto request = http().PostForm(server.base_url() + "DBDataUpdateNeo.php", fields, headers);
  ASSERT_TRUE(Finish(request));
  ASSERT_TRUE(request->ok()) << request->error();

  const auto recorded = server.RequestsTo("DBDataUpdateNeo.php").at(0);
  std::vector<std::pair<std::string, std::string>> ours;
  for (const auto& header : recorded.headers) {
    // Headers added by the transport, such as Content-Type, are left out. The prefix test is
    // case-sensitive, so a lower-cased name would be missing from the list and show up as a
    // mismatch.
    if (header.first.starts_with("X-")) ours.push_back(header);
  }
  EXPECT_EQ(ours, headers);  // the empty uid is sent, not dropped
  EXPECT_FALSE(recorded.Header("Expect").has_value());
  EXPECT_EQ(recorded.form.size(), 80u);
}

TEST_F(NetHttpTest, PostWithoutFieldsSendsOneZeroByteAndGetSendsNoBody) {
  // Both requests are started before either is waited for, so they are out together and must not
  // mix up their bodies.
  auto post = http().PostForm(server.base_url() + "users/u1/gifts/g1", {});
  auto get = http().Get(server.base_url() + "fetchShops.php");
  ASSERT_TRUE(Finish(post));
  ASSERT_TRUE(Finish(get));

  const auto posted = server.RequestsTo("users/u1/gifts/g1").at(0);
  // Built from a count and a character, because a string made from the literal "\0" would be
  // empty.
  EXPECT_EQ(posted.body, std::string(1, '\0'));
  EXPECT_EQ(posted.Header("Content-Length"), "1");
  const auto fetched = server.RequestsTo("fetchShops.php").at(0);
  EXPECT_EQ(fetched.method, "GET");
  EXPECT_TRUE(fetched.body.empty());
  EXPECT_FALSE(fetched.Header("Content-Length").has_value());
}

TEST_F(NetHttpTest, AnswerCarriesStatusTextAndBytes) {
  server.Script("login.php", Answer::Json({{"status", 0}, {"_id", "abc"}}));
  auto request = http().PostForm(server.base_url() + "login.php", {{"user_id", "dev-1"}});
  ASSERT_TRUE(Finish(request));
  ASSERT_TRUE(request->ok());
  EXPECT_EQ(request->status(), 200);
  // The keys come out sorted, "_id" before "status", although the script lists status first; the
  // text is compared byte for byte.
  EXPECT_EQ(request->text(), R"({"_id":"abc","status":0})");
  EXPECT_EQ(request->response().bytes().size(), request->text().size());
}

// Each fault is a transport failure with an error text; the answer's own body stays apart.
struct FaultCase {
  const char* name;
  Answer answer;
  // The status expected on the request; 0 stands for a connection that ended before any status
  // line came.
  long status;
};

TEST_F(NetHttpTest, FaultsAreTransportFailuresWithAnErrorText) {
  const std::vector<FaultCase> cases = {
      {"HTTP 500", Answer::HttpError(500, "oops"), 500},
      {"HTTP 404", Answer::HttpError(404), 404},
      {"dropped connection", Answer::Drop(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.ClearScripts();
    server.Script("spinRequest.php", c.answer);
    auto request = http().PostForm(server.base_url() + "spinRequest.php", {{"user_id", "u"}});
    ASSERT_TRUE(Finish(request));
    EXPECT_FALSE(request->ok());
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->status(), c.status);
  }
  // Only this answer is given a body, so the check that the body stays readable beside the error
  // is made apart from the loop.
  server.ClearScripts();
  server.Script("spinRequest.php", Answer::HttpError(500, "oops"));
  auto request = http().PostForm(server.base_url() + "spinRequest.php", {{"user_id", "u"}});
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(request->text(), "oops");
}

TEST_F(NetHttpTest, RefusedConnectionIsReportedOnALaterPumpNeverInsideTheCall) {
  // The address is taken while the server still runs, so the request goes to a port that was in
  // use a moment ago.
  const std::string url = server.base_url() + "login.php";
  server.Stop();  // nothing listens on the port any more
  bool called = false;
  auto request = http().PostForm(url, {{"user_id", "u"}});
  request->OnDone([&](const Request& r) {
    called = true;
    EXPECT_FALSE(r.error().empty());
  });
  // The outcome is held back until a pump, which gives the caller time to attach OnDone after
  // PostForm returns, even when the failure is immediate.
  EXPECT_FALSE(request->done());
  EXPECT_FALSE(called);
  ASSERT_TRUE(Finish(request));
  EXPECT_TRUE(called);
  EXPECT_FALSE(request->ok());
  EXPECT_FALSE(request->error().empty());
}

TEST_F(NetHttpTest, UnsendableHeaderIsRefusedOnTheNextPump) {
  // The line break inside the value would end this header and begin a second one on the wire.
  auto request = http().Get(server.base_url() + "login.php", {{"X-Bwk-Uid", "abc\r\nX-Evil: 1"}});
  EXPECT_FALSE(request->done());
  // A single step is enough because the refusal needs no answer from the network; the empty
  // request list below shows that nothing was sent.
  h.Step();
  ASSERT_TRUE(request->done());
  EXPECT_FALSE(request->ok());
  EXPECT_FALSE(request->error().empty());
  EXPECT_TRUE(h.log().ContainsSubstring("HTTP request refused"));
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(NetHttpTest, ServerThatNeverAnswersEndsInTheTimeOutWhileFramesGoOn) {
  h.settings().Set("http_timeout", "0.3");
  server.Script("logindaily.php", Answer::Status(0).Delayed(5));
  auto request = http().PostForm(server.base_url() + "logindaily.php", {{"user_id", "u"}});
  const auto frames_before = h.world().time().frameCount;
  const auto started = std::chrono::steady_clock::now();
  // The limit of 3 s lies between the 0.3 s time-out and the 5 s answer, so a request done within
  // it can only have timed out.
  ASSERT_TRUE(Finish(request, 3));
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_FALSE(request->ok());
  EXPECT_FALSE(request->error().empty());
  // The bound is a little under 0.3 to leave room for timer granularity.
  EXPECT_GE(waited, 0.25);
  EXPECT_LT(waited, 5.0) << "ended by the time-out, before the server's delayed answer";
  // The frame loop never stalled on the transfer: many frames ran while it was out.
  EXPECT_GT(h.world().time().frameCount - frames_before, 20u);
}

TEST_F(NetHttpTest, AnswerOverTheSizeCapFails) {
  // Ten bytes over the cap, so the body is refused for its size alone.
  server.Script("loadRanking.php", Answer::Text(std::string(engine::net::HttpClient::kMaxAnswerBytes + 10, 'x')));
  auto request = http().PostForm(server.base_url() + "loadRanking.php", {{"user_id", "u"}});
  ASSERT_TRUE(Finish(request, 10));
  EXPECT_FALSE(request->ok());
  // The wording ties the failure to the size check; a time-out or a dropped connection would also
  // make ok() false.
  EXPECT_NE(request->error().find("larger than"), std::string::npos) << request->error();
}

TEST_F(NetHttpTest, BodyThatIsNotJsonGivesAParseFailure) {
  // Not JSON at all, JSON cut off in the middle, and an empty body.
  const std::vector<std::string> bodies = {"<html>busy</html>", R"({"status":0,"na)", ""};
  for (const auto& body : bodies) {
    SCOPED_TRACE(body);
    server.ClearScripts();
    server.Script("login.php", Answer::Text(body));
    auto request = http().PostForm(server.base_url() + "login.php", {{"user_id", "u"}});
    ASSERT_TRUE(Finish(request));
    // The transfer itself succeeded, so ok() stays true; the caller has to check the parse result
    // separately.
    EXPECT_TRUE(request->ok());
    EXPECT_FALSE(engine::ParseJson(request->text()).has_value());
  }
}

TEST_F(NetHttpTest, RoutineWaitsForTheRequestAndResumesInTheFrameItFinished) {
  std::uint64_t done_frame = 0;
  auto& waiter = h.world().CreateObject("Waiter").AddComponent<Waiter>();
  waiter.StartRoutine(waiter.Run(server.base_url() + "fetchShops.php"));
  // The routine runs up to its first co_await inside StartRoutine, so the request already exists
  // here, before any frame has been stepped.
  ASSERT_TRUE(waiter.request);
  waiter.request->OnDone([&](const Request&) { done_frame = engine::Time::frameCount(); });
  ASSERT_TRUE(dorvana::testing::StepUntilReal([&] { h.Step(); }, [&] { return waiter.resumed_frame != 0; }));
  // The routine must continue in the very frame that runs the callbacks, not one frame later.
  EXPECT_EQ(waiter.resumed_frame, done_frame);
  EXPECT_NE(waiter.text.find("\"status\":0"), std::string::npos);
}

TEST_F(NetHttpTest, CallbackAddedAfterCompletionRunsOnTheNextPump) {
  auto request = http().Get(server.base_url() + "fetchShops.php");
  ASSERT_TRUE(Finish(request));
  int calls = 0;
  request->OnDone([&](const Request&) { ++calls; });
  // A late callback is not run from inside OnDone either; it waits for the pump like the others
  // and then runs exactly once.
  EXPECT_EQ(calls, 0);
  h.Step();
  EXPECT_EQ(calls, 1);
  h.Step();
  EXPECT_EQ(calls, 1);
}

}  // namespace
