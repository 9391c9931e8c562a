// The stored retry: what Retry sends again, and what empties or keeps the slot.
#include <gtest/gtest.h>

#include "tests/profile/server_test_fixture.hpp"

namespace {

using dorvana::testing::Answer;
using dorvana::testing::ServerTest;

constexpr const char* kNull = "ServerManager -> retry callback is null";

class ServerRetryTest : public ServerTest {
 protected:
  ServerManager::CommonComplete Count(int& n) {
    return [&n](const ServerManager::Answer&) { ++n; };
  }
  ServerManager::CommonError CountError(int& n) {
    return [&n] { ++n; };
  }
  int completes = 0;
  int errors = 0;
};

TEST_F(ServerRetryTest, AnEmptySlotLogsAndSendsNothing) {
  struct Case {
    const char* name;
    std::function<void()> before;
  };
  const std::vector<Case> cases = {
      {"new service", [] {}},
      {"after ResetCallback",
       [this] {
         server.Script("gmRequest.php", Answer::Drop(), 1);
         manager->GMRequest(nullptr, nullptr);
         ASSERT_TRUE(Drain());
         manager->ResetCallback();
       }},
      {"after a success",
       [this] {
         manager->GMRequest(nullptr, nullptr);
         ASSERT_TRUE(Drain());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    server.ClearRequests();
    h.log().Clear();
    manager->Retry();
    EXPECT_TRUE(h.log().Contains(kNull));
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(server.requests().empty());
  }
}

TEST_F(ServerRetryTest, AfterADroppedConnectionRetrySendsTheSameRequestOnceWithFreshValues) {
  server.Script("spinRequest.php", Answer::Drop(), 1);
  user->saveStageId = 4;
  manager->SpinRequest(Count(completes), CountError(errors));
  ASSERT_TRUE(Drain());
  ASSERT_EQ(errors, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(server.CountOf("spinRequest.php"), 1u);

  // The requests that open no retry box must not push the failed one out of the slot.
  manager->DBDataUpdate();
  manager->BuyUpdate("gold_pack_1");
  manager->AdViewIncRequest();
  ASSERT_TRUE(Drain());

  user->saveStageId = 9;
  server.ClearRequests();
  manager->Retry();
  ASSERT_TRUE(Drain());
  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].endpoint, "spinRequest.php");
  EXPECT_EQ(sent[0].Field("stage"), "9");
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(errors, 1);

  // Succeeded: nothing is left to repeat.
  server.ClearRequests();
  manager->Retry();
  EXPECT_TRUE(h.log().Contains(kNull));
  ASSERT_TRUE(Drain());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(ServerRetryTest, ARequestThatSucceedsAfterAFailureLeavesTheFailedOneInTheSlot) {
  // A fails; B is started afterwards (another popup, say) and succeeds before the retry box's OK.
  server.Script("itemRequest.php", Answer::Drop(), 1);
  manager->ItemRequest(5, Count(completes), CountError(errors));
  ASSERT_TRUE(Drain());
  ASSERT_EQ(errors, 1);
  manager->GMRequest(Count(completes), CountError(errors));
  ASSERT_TRUE(Drain());
  ASSERT_EQ(completes, 1);

  server.ClearRequests();
  manager->Retry();
  ASSERT_TRUE(Drain());
  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].endpoint, "itemRequest.php");
  EXPECT_EQ(sent[0].Field("dia"), "5");
  EXPECT_EQ(completes, 2);

  // Of two failures the later one is repeated; requests still out take nothing.
  server.Script("spinRequest.php", Answer::HttpError(500), 1);
  server.Script("gmRequest.php", Answer::HttpError(500), 1);
  server.Script("chargeRequest.php", Answer::Status(0).Delayed(0.3));
  manager->SpinRequest(nullptr, CountError(errors));
  ASSERT_TRUE(RunUntil([&] { return errors == 2; }));
  manager->GMRequest(nullptr, CountError(errors));
  ASSERT_TRUE(RunUntil([&] { return errors == 3; }));
  manager->ChargeHealthRequest(100, nullptr, nullptr);
  server.ClearRequests();
  manager->Retry();
  ASSERT_TRUE(Drain());
  EXPECT_EQ(server.CountOf("gmRequest.php"), 1u);
  EXPECT_EQ(server.CountOf("spinRequest.php"), 0u);
}

TEST_F(ServerRetryTest, TheRetryBoxRepeatsTheRequestThatFailedNotTheOneSentLast) {
  server.Script("itemRequest.php", Answer::Drop(), 1);
  server.Script("gmRequest.php", Answer::Status(0).Delayed(0.5));
  manager->ItemRequest(5, Count(completes), CountError(errors));
  manager->GMRequest(Count(completes), nullptr);
  // The spend fails while the mailbox claim is still out; the claim's success comes later and must
  // not empty the slot that the failure's retry box will use.
  ASSERT_TRUE(RunUntil([&] { return errors == 1; }));
  ASSERT_TRUE(Drain());
  EXPECT_EQ(completes, 1);
  server.ClearRequests();
  manager->Retry();
  ASSERT_TRUE(Drain());
  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].endpoint, "itemRequest.php");
  EXPECT_EQ(completes, 2);
}

TEST_F(ServerRetryTest, AFullLoginStartedByTheDailyLoginsCallbackKeepsItsRetry) {
  server.Script("login.php", Answer::HttpError(503), 1);
  int full_errors = 0;
  manager->LoginDaily(
      false,
      [&](const ServerManager::Answer&) {
        // "buy_bonus": a full login follows.
        manager->Login(false, Count(completes), CountError(full_errors));
      },
      nullptr);
  ASSERT_TRUE(RunUntil([&] { return full_errors == 1; }));
  ASSERT_TRUE(Drain());
  server.ClearRequests();
  manager->Retry();
  ASSERT_TRUE(Drain());
  const auto sent = server.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].endpoint, "login.php");
  EXPECT_EQ(completes, 1);
}

}  // namespace
