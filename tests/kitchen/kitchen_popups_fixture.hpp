// A kitchen scene with its result screens and popups built from the scene data, a player record with
// known values and, for the server paths, the game-server address pointed at a fake server.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/touch.hpp"
#include "engine/ui/ui_system.hpp"
#include "kitchen/kitchen_popups_scene.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {

class KitchenPopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.world().GetSystem<engine::ui::UiSystem>();
    h.world().RegisterScene("MenuScene", [](engine::World&) {});
    game = Singleton<GameManager>::Instance();
    user = Singleton<UserManager>::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(user, nullptr);
    user->userId = "dev-42";
    game->multiLang = GameManager::KOREAN_LANG;
    game->stageType = Brasswick::kNormal;
    game->game_stage = 5;
    game->stageData.star1 = 100;
    game->stageData.star2 = 200;
    game->stageData.star3 = 300;
    game->stageData.star4 = 400;
    game->stageData.star5 = 500;
    user->set_level(3);
    game->old_level = 3;
    game->old_percentage = 40;
    GameConfigManager::SetDBMoved(1);
    root = &h.world().CreateObject("GameScene");
    kitchen = &root->AddComponent<SpriteManager>();
    // The kitchen stands behind the popups without its scene: its own set-up and frame step stay off.
    kitchen->sceneDriven = false;
    ui = &h.world().CreateObject("Ui", root);
    spinner = &h.world().CreateObject("_Loading", root);
    spinner->SetActive(false);
    SpriteManager::loading = spinner->ref();
    kitchen_popups_scene::BuildKitchenPopups(*ui);
  }

  // Server mode against a fake server on 127.0.0.1.
  void UseServer() {
    ASSERT_TRUE(server.Start());
    h.settings().Set("server_url", server.base_url());
    h.settings().Set("http_timeout", "2");
    GameConfigManager::SetDBMoved(0);
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    return StepUntilReal([&] { h.Step(); }, done, seconds);
  }

  engine::SceneObject* Find(const std::string& path) const { return ui->Find(path); }
  bool Active(const std::string& path) const {
    const engine::SceneObject* o = Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
  std::string Text(const std::string& path) const {
    const engine::SceneObject* o = Find(path);
    const auto* label = o != nullptr ? o->GetComponent<engine::ui::Label>() : nullptr;
    return label != nullptr ? label->text() : "<no label>";
  }
  std::string SpriteName(const std::string& path) const {
    const engine::SceneObject* o = Find(path);
    const auto* sprite = o != nullptr ? o->GetComponent<engine::ui::Sprite>() : nullptr;
    return sprite != nullptr ? sprite->spriteName() : "<no sprite>";
  }
  bool Touchable(const std::string& path) const {
    const engine::SceneObject* o = Find(path);
    return o != nullptr && engine::ui::IsTouchable(*o);
  }
  void Tap(const std::string& path) {
    h.TapObject(ui->Path() + "/" + path);
    h.Step(2);
  }
  template <class T>
  T& Screen(const std::string& name) {
    return *Find(name)->GetComponent<T>();
  }
  // Shows a screen as the kitchen does and runs its first frame.
  void Open(const std::string& name) {
    Find(name)->SetActive(true);
    h.Step();
  }

  Harness h;
  FakeGameServer server;
  GameManager* game = nullptr;
  UserManager* user = nullptr;
  engine::SceneObject* root = nullptr;
  SpriteManager* kitchen = nullptr;
  engine::SceneObject* ui = nullptr;
  engine::SceneObject* spinner = nullptr;
};

}  // namespace dorvana::testing
