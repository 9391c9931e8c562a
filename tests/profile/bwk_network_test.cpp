// The framework HTTP client: five tries one second apart, its own identity headers, the POST form.
#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "core/bwk_network.hpp"
#include "core/bwk_version.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace {

using Brasswick::BWKNetwork;
using dorvana::testing::Answer;
using dorvana::testing::FakeGameServer;
using dorvana::testing::Harness;

class BWKNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    network = Singleton<BWKNetwork>::Instance();
    ASSERT_NE(network, nullptr);
    url = server.base_url() + "/v2/config.json";
  }

  // Steps until the callback ran, and returns the engine time it took. While an exchange is out only
  // the client is pumped, so that the engine time counts the waits between tries and not how long the
  // loopback took on a busy machine.
  double RunUntilCalled(const int& calls) {
    const double start = h.world().time().time;
    auto step = [&] {
      auto& client = engine::net::http();
      if (client.in_flight() > 0) {
        client.Pump();
      } else {
        h.Step();
      }
    };
    EXPECT_TRUE(dorvana::testing::StepUntilReal(step, [&] { return calls > 0; }, 20));
    return h.world().time().time - start;
  }

  // What the client's callback reported.
  struct Reply {
    int calls = 0;
    bool success = false;
    std::string text;
  };

  // A GET of the configuration address, run until the client calls back; returns the engine time it took.
  double GetConfig() {
    network->HttpGetRequest(url, [this](bool ok, const std::string& text) {
      ++reply.calls;
      reply.success = ok;
      reply.text = text;
    });
    return RunUntilCalled(reply.calls);
  }

  Reply reply;  // outlives the client, which holds the callback
  Harness h;
  FakeGameServer server;
  BWKNetwork* network = nullptr;
  std::string url;
};

TEST_F(BWKNetworkTest, FourFailuresThenSuccessCallsBackOnceWithTheBody) {
  server.Script("/v2/config.json", Answer::HttpError(500), 4);
  server.Script("/v2/config.json", Answer::Json({{"stageLimit", 60}}));
  const double took = GetConfig();
  h.Step(120);
  EXPECT_EQ(reply.calls, 1);
  EXPECT_TRUE(reply.success);
  EXPECT_EQ(reply.text, R"({"stageLimit":60})");
  EXPECT_EQ(server.CountOf("/v2/config.json"), 5u);
  EXPECT_GE(took, 4.0);  // four waits of one second
  EXPECT_LT(took, 4.5);
  EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 4u);
}

TEST_F(BWKNetworkTest, AlwaysFailingReportsTheFifthErrorOneSecondAfterIt) {
  server.Script("/v2/config.json", Answer::HttpError(503));
  reply.success = true;  // so that only the callback can make it false
  const double took = GetConfig();
  EXPECT_EQ(reply.calls, 1);
  EXPECT_FALSE(reply.success);
  EXPECT_EQ(reply.text, "HTTP error 503");
  EXPECT_EQ(server.CountOf("/v2/config.json"), 5u);
  EXPECT_GE(took, 5.0);
  EXPECT_LT(took, 5.5);
  EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 5u);
  EXPECT_TRUE(h.log().Contains(url + " HTTP error 503"));
}

TEST_F(BWKNetworkTest, HeadersBeforeAndAfterTheLogin) {
  const std::string version = std::to_string(Singleton<Brasswick::BWKVersion>::Instance()->version_code);
  const std::string platform = h.world().device().PlatformName();
  EXPECT_EQ(network->MakeHeaders(),
            (engine::net::Headers{{"X-bwk-version", version}, {"X-bwk-platform", platform}}));
  network->uid = "";
  EXPECT_EQ(network->MakeHeaders().front(), (std::pair<std::string, std::string>{"X-bwk-uid", ""}));
  network->uid = "5f1a";
  network->customHeaders = engine::net::Headers{{"X-bwk-access-token", "plonk"}};
  EXPECT_EQ(network->MakeHeaders(), (engine::net::Headers{{"X-bwk-uid", "NWYxYQ=="},
                                                          {"X-bwk-version", version},
                                                          {"X-bwk-platform", platform},
                                                          {"X-bwk-access-token", "plonk"}}));

  // And on the wire, in that order.
  int calls = 0;
  network->HttpGetRequest(url, [&](bool, const std::string&) { ++calls; });
  RunUntilCalled(calls);
  std::vector<std::string> names;
  for (const auto& name : server.RequestsTo("/v2/config.json").at(0).HeaderNames()) {
    if (name.starts_with("X-")) names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"X-bwk-uid", "X-bwk-version", "X-bwk-platform", "X-bwk-access-token"}));
}

TEST_F(BWKNetworkTest, PostCarriesTheRequestIndexFirstAndAnAbsentCallbackIsFine) {
  network->HttpPostRequest(server.base_url() + "echo.php", {{"b", "2"}, {"a", "1"}}, nullptr);
  int calls = 0;
  network->HttpPostRequest(server.base_url() + "echo.php", {{"c", "3"}}, [&](bool, const std::string&) { ++calls; });
  RunUntilCalled(calls);
  auto posts = server.RequestsTo("echo.php");
  ASSERT_EQ(posts.size(), 2u);
  // Two connections: they may reach the server in either order.
  if (posts[0].Field("c")) std::swap(posts[0], posts[1]);
  EXPECT_EQ(posts[0].FieldNames(), (std::vector<std::string>{"requestIndex", "b", "a"}));
  EXPECT_EQ(posts[0].Field("requestIndex"), "0");
  EXPECT_EQ(posts[1].FieldNames(), (std::vector<std::string>{"requestIndex", "c"}));
  EXPECT_EQ(posts[1].Field("requestIndex"), "1");
  EXPECT_EQ(network->requestIndex, 2);
}

}  // namespace
