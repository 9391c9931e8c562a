// The title scene against the fake game server: the game's scenes registered, the server client pointed
// at the fake, and helpers that step frames while answers arrive in real time.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/world.hpp"
#include "frontend/game_scenes.hpp"
#include "frontend/start_scene.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {

class TitleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    h.settings().Set("server_url", server.base_url());
    h.settings().Set("http_timeout", "5");
    RegisterGameScenes(h.world());
  }

  // The title of a player whose first full login succeeded on an earlier launch.
  void LocalAuthority() { GameConfigManager::SetDBMoved(1); }

  void EnterTitle() {
    h.LoadSceneNow("StartScene");
    h.Step();
    ASSERT_NE(title(), nullptr);
  }
  StartScene* title() {
    engine::SceneObject* o = h.world().FindObject("StartScene");
    return o ? o->GetComponent<StartScene>() : nullptr;
  }
  const std::string& device_id() { return h.world().device().Identifier(); }

  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    return StepUntilReal([&] { h.Step(); }, done, seconds);
  }
  bool RunUntilState(StartScene::States state, double seconds = 5) {
    return RunUntil([&] { return title() != nullptr && title()->state == state; }, seconds);
  }
  // Every request answered, and a frame more for callbacks resumed late.
  bool Drain() {
    const bool drained = RunUntil([] { return ServerManager::Instance()->requests_out() == 0; });
    h.Step();
    return drained;
  }
  std::vector<std::string> Endpoints() {
    std::vector<std::string> out;
    for (const auto& r : server.requests()) out.push_back(r.endpoint);
    return out;
  }

  Harness h;
  FakeGameServer server;
};

}  // namespace dorvana::testing
