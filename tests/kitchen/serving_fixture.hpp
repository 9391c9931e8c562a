// A kitchen with its floor, tables and server ready for the serving tests: the layout, four tables, food
// records with pictures, and small templates of their own for the effects, cook timer, dishes and the
// serving character, so that every clip the kitchen plays exists and one-shot effects go away.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.hpp"
#include "engine/sprite2d/animation_clip.hpp"
#include "engine/sprite2d/clip_library.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/kitchen_content.hpp"
#include "tests/kitchen/kitchen_fixture.hpp"

namespace dorvana::testing {

// Builds a kitchen in which a serving step can be tried alone, without the game's content.
// Templates and clips are registered first, then the layout, tables and food records are filled
// in, and the server is dressed last from what is there by then. Tests change food records with
// SetFood, put up stations with MakeStation, and either fill the hands directly or end a walk with
// Arrive. They then read the kitchen's own fields or the name of the clip an object plays. Frames
// moves the world on but leaves the kitchen's clock alone, so a test that needs time to pass must
// advance currentTime itself.
class ServingFixture : public KitchenFixture {
 public:
  using KitchenFixture::game;
  using KitchenFixture::harness;
  using KitchenFixture::kitchen;
  using KitchenFixture::user;
  using F = _Food_Type;
  using C = _Cell_Type;
  using K = _Cooking_Type;

  void SetUp() override {
    KitchenFixture::SetUp();
    // Must come before the Prefab::Load calls below, which look these templates up by path.
    RegisterTestTemplates();
    LoadLayout();
    kitchen->food_effect = Prefab::Load("Test/effect");
    kitchen->awesome_effect = Prefab::Load("Test/effect");
    kitchen->cook_timer = Prefab::Load("Test/timer");
    kitchen->text_message = Prefab::Load("Test/text");
    for (auto& character : kitchen->CharacterPrefabs) character = Prefab::Load("Test/character");
    kitchen->MakeTable();
    // Gives every record from 1 up the defaults of Food, so a test need only set the dishes whose
    // values matter to it.
    for (int f = 1; f < SpriteManager::MAX_FOOD; ++f) SetFood(static_cast<F>(f), {});
    // The walking speed and the facing must be set before SetServeSprite at the end, which reads
    // the speed while dressing the server.
    user->charinfo_moving_speed = 30;
    kitchen->lastEscape = false;  // as the per-stage reset leaves it
    kitchen->Serve_Sprite.pos = {kitchen->LOW_SERVE_X + 0.1f, kitchen->HIGH_SERVE_Y, 19};
    kitchen->Serve_Sprite.dir = _Dir::RIGHT;
    kitchen->SetServeSprite(0, 0, 0, 0);
  }

  // Defaults for a plain dish that needs no cooking. Tests name just the fields they change, as in
  // {.making = 8, .dish = true}.
  struct Food {
    float making = 0;
    float eating = 1;
    bool dish = false;
    int price = 10;
    K kind = K::NONE;
    F done = F::NONE_FOOD;
  };
  // Writes all of these fields each time, so a second call for the same food also resets whatever
  // the first one set and puts the test picture back.
  void SetFood(F f, Food food) {
    auto& rec = kitchen->Food_Sprite[static_cast<std::size_t>(EnumValue(f))];
    rec.makingTime = food.making;
    rec.eatingTime = food.eating;
    rec.haveDish = food.dish;
    rec.price = food.price;
    rec.doneFood = food.done;
    rec.cookingType = food.kind;
    rec.food = Prefab::Load("Test/dish");
  }

  Touch_Class& Station(C cell) { return kitchen->Touch_Object[static_cast<std::size_t>(EnumValue(cell))]; }
  void MakeStation(C cell, F food, K kind, _Timer_Type timer = _Timer_Type::NORMAL_TYPE, float minus = 0,
                   int upgrade = 0) {
    // The ASSERT ends this helper but not the calling test, so a station that could not be made
    // shows up here by its cell number.
    kitchen->MakeTouchObject(cell, food, kind, timer, minus, 1.0f, upgrade);
    ASSERT_TRUE(Station(cell).exist) << EnumValue(cell);
  }

  // The end of a walk to a target (a place, or 1000 + table), without walking there.
  void Arrive(int target) {
    // Leaves the buffer as a finished walk would: the target is written at the start index, and
    // the index then moves past it, wrapping to 0 after the last entry. Table 2, for example, is
    // passed as 1002. The handler is then called directly, so the effects of arriving are in place
    // when this returns.
    kitchen->moveBuffer[static_cast<std::size_t>(kitchen->startMoveIndex)] = target;
    kitchen->startMoveIndex = (kitchen->startMoveIndex + 1) % SpriteManager::MAX_MOVE_BUFFER;
    kitchen->Serve_Sprite.onMove = true;
    kitchen->detailMoveBufferIndex = 1;
    kitchen->detailMoveBufferFollowerIndex = 0;
    kitchen->OnCompleteServeMoving();
  }
  void Arrive(C cell) { Arrive(EnumValue(cell)); }

  // Sets every hand, so those beyond the list are emptied: Hands({F::KIMBOB}) also clears the
  // second. Hands the kitchen does not have in use ignore the call.
  void Hands(std::vector<F> foods) {
    for (int h = 0; h < SpriteManager::STATIC_MAX_HANDS; ++h)
      kitchen->SetServeFood(h, h < static_cast<int>(foods.size()) ? foods[static_cast<std::size_t>(h)] : F::NONE_FOOD);
  }
  F Hand(int h) const { return kitchen->Serve_Sprite.food[static_cast<std::size_t>(h)]; }

  static std::size_t Plays(std::string_view clip) { return engine::audio::Backend().CountPlays(clip); }
  static std::string ClipOf(const engine::SceneObject* o) {
    const Anim_Item* item = o ? o->GetComponent<Anim_Item>() : nullptr;
    return item ? item->_saveClipName : std::string("<none>");
  }

  // Whole frames of the world, so that tweens end and one-shot effects remove themselves.
  void Frames(int n) { harness.Step(n); }

 private:
  static void RegisterTestTemplates() {
    using engine::sprite2d::AnimationClip;
    // The clips go into libraries apart from the game's. A clip the kitchen newly asks for in
    // these tests has to be added to the matching list here.
    auto& clips = engine::sprite2d::Clips();
    auto once = [&](std::string lib, std::vector<std::string> names) {
      for (auto& n : names) clips.Register(lib, engine::sprite2d::MakeClip(n, 2, 60, AnimationClip::Wrap::Once));
    };
    auto loop = [&](std::string lib, std::vector<std::string> names) {
      for (auto& n : names) clips.Register(lib, engine::sprite2d::MakeClip(n, 2, 8, AnimationClip::Wrap::Loop));
    };
    // These play once and then end, which is what lets their effects remove themselves; the ones
    // in the loop list below run until something takes them away.
    once("test_effect", {"food_done_effect", "water_down", "magic_sauce_use_effect", "magic_sauce_appear_effect",
                         "check_food_effect", "fast_moving_effect", "stun", "awesome", "great", "good"});
    loop("test_effect", {"magic_sauce_effect", "magic_stone_1_effect", "magic_stone_2_effect", "magic_stone_3_effect",
                         "magic_stone_4_effect", "magic_stone_5_effect", "idle"});
    std::vector<std::string> timers;
    // Makes thirteen names, timer_0 to timer_12.
    for (int k = 0; k <= 12; ++k) timers.push_back("timer_" + std::to_string(k));
    loop("test_timer", timers);
    // The suffix gives the number of full hands: none, _1h or _2h, for standing and for each
    // walking direction.
    loop("test_character", {"idle", "idle_1h", "idle_2h", "back_walk", "back_walk_1h", "back_walk_2h", "front_walk",
                            "front_walk_1h", "front_walk_2h", "side_walk", "side_walk_1h", "side_walk_2h", "health"});
    loop("test_dish", {"idle", "mid_0", "mid_1", "mid_2", "mid_3", "end", "gold1", "gold2", "stone"});

    engine::World& w = engine::World::Get();
    auto reg = [&](std::string path, nlohmann::json spec) {
      // The spec is captured by value because the builder runs later, at each load, when reg's own
      // parameter is long gone.
      w.RegisterTemplate(path, [spec](engine::SceneObject& root) { BuildKitchenNode(root, spec); });
    };
    reg("Test/effect", {{"anim", {{"library", "test_effect"}, {"clip", "idle"}}}});
    reg("Test/timer", {{"anim", {{"library", "test_timer"}, {"clip", "timer_0"}}}});
    reg("Test/character", {{"anim", {{"library", "test_character"}, {"clip", "idle"}}}});
    reg("Test/dish", {{"anim", {{"library", "test_dish"}, {"clip", "idle"}}}});
    reg("Test/text", {{"text", ""}, {"components", {"HP_Text_control"}}});
  }
};

}  // namespace dorvana::testing
