// A world with the game-server client pointed at a fake server on 127.0.0.1, a player record with
// known ids, and a stand-in for the menu scene's busy spinner.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {

// What the menu scene does with the spinner, recorded.
class RecordingSpinner : public engine::Component, public ServerManager::LoadingSpinner {
 public:
  void ShowLoading(bool shown_now) override {
    shown = shown_now;
    calls.push_back(shown_now);
  }
  bool shown = false;
  std::vector<bool> calls;
};

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    h.settings().Set("server_url", server.base_url());
    h.settings().Set("http_timeout", "2");
    user = Singleton<UserManager>::Instance();
    ASSERT_NE(user, nullptr);
    user->userId = "dev-42";
    user->access_token = "plonk";
    ASSERT_TRUE(user->SetId("srv-7"));
    manager = Singleton<ServerManager>::Instance();
    ASSERT_NE(manager, nullptr);
  }

  // Steps frames, in real time, until the predicate holds.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    return StepUntilReal([&] { h.Step(); }, done, seconds);
  }
  // Steps until no request is under way, and a frame more for routines resumed late.
  bool Drain() {
    const bool drained = RunUntil([&] { return manager->requests_out() == 0; });
    h.Step();
    return drained;
  }

  RecordingSpinner& LoadMenuSpinner() {
    return h.world().CreateObject("MenuScene").AddComponent<RecordingSpinner>();
  }

  Harness h;
  FakeGameServer server;
  UserManager* user = nullptr;
  ServerManager* manager = nullptr;
};

}  // namespace dorvana::testing
