// A kitchen for tests: the world of a harness with the kitchen content registered, and a SpriteManager on a
// root object whose records are made and whose layout is loaded, without the scene's set-up. A test picks
// the stage's chairs (and anything else of the stage record) before calling LoadLayout().
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/kitchen_content.hpp"
#include "kitchen/load_store_texture.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/tween_color.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {

class KitchenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterKitchenContent(world()));
    game = GameManager::Instance();
    user = UserManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(user, nullptr);
    game->passStartScene = true;
    root = &world().CreateObject("GameScene");
    loader = &root->AddComponent<Load_Store_Texture>();
    tweens = &root->AddComponent<Tween_Color>();
    kitchen = &root->AddComponent<SpriteManager>();
    kitchen->sceneDriven = false;
    kitchen->loadStoreTexture = loader->ref_as<Load_Store_Texture>();
    kitchen->stageData = &game->stageData;
    SetChairs({"P", "G", "R", "Y"});
  }

  // The stage's chair list (one colour name per table).
  void SetChairs(std::vector<std::string> chairs) { game->stageData.chairs = std::move(chairs); }

  // What the set-up does for the floor before the per-stage reset: the templates of the layout's roles,
  // the serve lines and anchors, then the cell grid.
  void LoadLayout() {
    kitchen->check_mark = Prefab::Load("Game/check_mark");
    kitchen->food_steam = Prefab::Load("Game/food_steam");
    kitchen->chair = loader->loadTexture(_Cell_Type::SEAT_1);
    kitchen->table_color = loader->loadTexture(_Cell_Type::TABLE_1);
    kitchen->ReadServeLines();
    kitchen->setCellVar();
  }

  engine::World& world() { return harness.world(); }

  Harness harness;
  GameManager* game = nullptr;
  UserManager* user = nullptr;
  engine::SceneObject* root = nullptr;
  Load_Store_Texture* loader = nullptr;
  Tween_Color* tweens = nullptr;
  SpriteManager* kitchen = nullptr;
};

}  // namespace dorvana::testing
