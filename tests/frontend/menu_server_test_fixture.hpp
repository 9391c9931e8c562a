// A loaded "MenuScene" talking to a fake game server, for the popups that send requests: the player's
// user id is the device's, answers come from the fake's records unless a test scripts them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_config_manager.hpp"
#include "engine/ui/label.hpp"
#include "profile/server_manager.hpp"
#include "tests/frontend/menu_test_fixture.hpp"
#include "tests/support/fake_game_server.hpp"

namespace dorvana::testing {

class MenuServerTest : public MenuTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    h.settings().Set("server_url", server.base_url());
    h.settings().Set("http_timeout", "5");
    UserManager::Instance()->userId = h.world().device().Identifier();
    SetUpRecord();
    MenuTest::SetUp();
  }
  // Runs before the menu loads: for the device record and the clock the menu starts from.
  virtual void SetUpRecord() {}
  const std::string& id() { return h.world().device().Identifier(); }
  // Steps frames until `done` holds, waiting in real time for the server's answers.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    return StepUntilReal([&] { h.Step(); }, done, seconds);
  }
  // Steps until no request is out, and one frame more for what the answers started.
  bool Drain(double seconds = 5) {
    const bool drained = RunUntil([] { return ServerManager::Instance()->requests_out() == 0; }, seconds);
    h.Step();
    return drained;
  }
  std::string Text(const std::string& path) {
    engine::SceneObject* o = Find(path);
    auto* label = o ? o->GetComponent<engine::ui::Label>() : nullptr;
    return label ? label->text() : "<no label at " + path + ">";
  }
  engine::Color Colour(const std::string& path) { return Find(path)->GetComponent<engine::ui::Label>()->color(); }
  // The fake's record of this player, with fields changed.
  void ServerRecord(const nlohmann::json& changes) {
    nlohmann::json record = server.Record(id()).value_or(FakeGameServer::NewRecord(90));
    for (const auto& [key, value] : changes.items()) record[key] = value;
    server.SetRecord(id(), record);
  }
  int ServerInt(const char* key) { return server.Record(id()).value_or(nlohmann::json::object()).value(key, 0); }
  // The menu after a scene reload.
  void ReFindMenu() { menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>(); }

  FakeGameServer server;
};

}  // namespace dorvana::testing
