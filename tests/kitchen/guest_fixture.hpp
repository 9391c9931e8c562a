// A kitchen with guests for tests: the kitchen fixture plus small templates of its own for the guests, their
// energy bars, bubbles, pictures and effects (each with the clips the guest code plays), tables made from
// the stage's chairs, and a few steps that drive the guest operations the way the frame step orders them.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/sound_data.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/sprite2d/clip_library.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/hp_control.hpp"
#include "tests/kitchen/kitchen_fixture.hpp"

namespace dorvana::testing {

class GuestKitchen : public KitchenFixture {
 protected:
  using ID = Brasswick::BWKGuest::ID;
  using F = _Food_Type;

  void SetUp() override {
    KitchenFixture::SetUp();
    RegisterTemplates();
    for (auto& prefab : kitchen->GuestPrefabs) prefab = Prefab::Load("Test/guest");
    kitchen->hp = kitchen->hp_boss = kitchen->hp_boss2 = Prefab::Load("Test/hp");
    kitchen->life_up = Prefab::Load("Test/effect");
    kitchen->food_effect = Prefab::Load("Test/effect");
    kitchen->arrow_sprite = Prefab::Load("Test/effect");
    kitchen->speech_bubble = Prefab::Load("Test/bubble");
    kitchen->mission_timer = Prefab::Load("Test/timer");
    for (F f : {F::PAY_MONEY, F::QUESTION}) Load(f);
    // The sounds the tests listen for.
    for (SoundData::ID id : {SoundData::kSoundSit, SoundData::kSoundTreasure2, SoundData::kSoundEnergyItemUp})
      engine::audio::Backend().RegisterClip(std::string(SoundData::data[id].filename), 1.0);
    for (const char* clip : {"Sound/miss_food", "Sound/game_end", "Sound/time"})
      engine::audio::Backend().RegisterClip(clip, 1.0);
    game->stageData.guests.clear();
    game->stageData.mission = Brasswick::MISSION_NONE;
    game->stageData.fixed_color = true;
    game->stageType = Brasswick::kNormal;
    game->game_random_index = 0;
    kitchen->gameStageLevel = _Stage_Level::NORMAL;
  }

  // Tables from the stage's chair list (replaces the fixture's default list).
  void MakeTables(std::vector<std::string> chairs) {
    SetChairs(std::move(chairs));
    LoadLayout();
    kitchen->MakeTable();
  }

  // Puts a food on the stage's menu (its record gets a picture).
  void Load(F food) { kitchen->Food_Sprite[EnumValue(food)].food = Prefab::Load("Test/food"); }

  static Brasswick::BWKStage::GuestWave::StageGuest Guest(ID id, Brasswick::ColorType color = Brasswick::ColorType::P,
                                                          std::vector<std::string> foods = {"PK_1"}, int boss = 0) {
    Brasswick::BWKStage::GuestWave::StageGuest g;
    g.guest_id = static_cast<int>(id);
    g.chair = color;
    for (std::size_t i = 0; i < foods.size() && i < g.foods.size(); ++i) g.foods[i] = foods[i];
    g.boss = boss;
    return g;
  }
  static Brasswick::BWKStage::GuestWave::StageGuest Nobody() { return Guest(ID::NONE, Brasswick::ColorType::P, {}); }

  void AddWave(Brasswick::BWKStage::GuestWave::StageGuest a,
               Brasswick::BWKStage::GuestWave::StageGuest b = Nobody()) {
    Brasswick::BWKStage::GuestWave wave;
    wave.guest1 = std::move(a);
    wave.guest2 = std::move(b);
    game->stageData.guests.push_back(std::move(wave));
  }

  // One frame of the kitchen clock (the engine's frame, then the clock as the frame step moves it).
  void Tick() {
    harness.Step();
    kitchen->prevTime = kitchen->currentTime;
    kitchen->currentTime += static_cast<float>(harness.dt());
  }

  // The guest steps of a frame step, in its order; false when the first pass ended the step.
  bool GuestFrame() {
    Tick();
    if (!kitchen->GuestFirstPass()) return false;
    kitchen->UpdateMissionTimer();
    if (!kitchen->glidrGuestMoving) kitchen->SearchSeatAndGiveTable();
    kitchen->makeCleanTableProcess();
    kitchen->makeNoiseProcess();
    kitchen->makeWaveProcess();
    kitchen->makeChangeMindProcess();
    kitchen->setQuestionOrderProcess();
    kitchen->setBabyProcess();
    kitchen->UpdateGuestLogic();
    last_report = kitchen->GuestSecondPass();
    return true;
  }
  void GuestFrames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / harness.dt() + 0.5); ++i) GuestFrame();
  }

  GuestInfo& Slot(int i) { return kitchen->Guest_Sprite[i]; }
  int Row(int r, int c) const { return kitchen->inLineGuest[r][c]; }

  // The clip last asked of an object's animation component.
  static std::string Clip(const engine::SceneObject* o) {
    if (!o) return "<none>";
    if (auto* item = o->GetComponent<Anim_Item>()) return item->_saveClipName.empty() ? item->_clipName : item->_saveClipName;
    return "<no clip>";
  }
  // Effects played once (emoticons, transformations): the clips of live effect objects, in creation order.
  std::vector<std::string> Effects() const {
    std::vector<std::string> out;
    harness_world().VisitObjects([&](engine::SceneObject& o) {
      if (o.name() != "effect" || o.destroyed() || o.parent()) return;  // life-up marks hang on their guest
      if (auto* item = o.GetComponent<Anim_Item>()) out.push_back(item->_clipName);
    });
    return out;
  }
  std::size_t Plays(std::string_view clip) { return engine::audio::Backend().CountPlays(clip); }

  SpriteManager::GuestPassReport last_report;

 private:
  engine::World& harness_world() const { return const_cast<Harness&>(harness).world(); }

  static void Library(const std::string& name, std::initializer_list<std::string_view> clips,
                      engine::sprite2d::AnimationClip::Wrap wrap = engine::sprite2d::AnimationClip::Wrap::Loop) {
    for (std::string_view clip : clips)
      engine::sprite2d::Clips().Register(name, engine::sprite2d::MakeClip(std::string(clip), 2, 10, wrap));
  }
  static void Animated(engine::SceneObject& o, const std::string& library) {
    o.AddComponent<engine::sprite2d::Sprite>();
    o.AddComponent<engine::sprite2d::Animator>().library = library;
    o.AddComponent<Anim_Item>();
  }

  void RegisterTemplates() {
    using Wrap = engine::sprite2d::AnimationClip::Wrap;
    Library("test_guest", {"in_line_waiting", "angry_in_line_waiting", "think_order", "angry_sit", "sit_ready_to_order",
                           "check_please", "eating", "fast_eating"});
    Library("test_guest", {"special_action"}, Wrap::Once);
    Library("test_effect", {"life_up"});
    Library("test_effect", {"life_up_once", "emoti_dirty", "emoti_fear", "emoti_police", "emoti_angry", "change_food",
                            "bear_change", "bear_change_2", "on_once"},
            Wrap::Once);
    Library("test_bubble", {"on", "on_2", "off", "off_2"});
    Library("test_food", {"money", "card", "gold1", "stone", "event0", "event1", "mid_0", "mid_1", "mid_2", "mid_3",
                          "end"});
    Library("test_timer", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "f0", "f1", "f2", "f3", "f4", "f5", "f6",
                           "f7", "f8", "f9", ":", "f:"});
    engine::World& w = world();
    w.RegisterTemplate("Test/guest", [](engine::SceneObject& root) {
      root.set_name("guest");
      root.AddComponent<engine::sprite2d::Sprite>();
      root.AddComponent<engine::sprite2d::Animator>().library = "test_guest";
    });
    w.RegisterTemplate("Test/hp", [](engine::SceneObject& root) {
      root.set_name("hp_bar");
      root.AddComponent<Hp_control>();
      auto& world = engine::World::Get();
      world.CreateObject("hp", &root);
      world.CreateObject("freeze", &root).SetActive(false);
      world.CreateObject("alarm_flag", &root).SetActive(false);
    });
    w.RegisterTemplate("Test/effect", [](engine::SceneObject& root) {
      root.set_name("effect");
      Animated(root, "test_effect");
    });
    w.RegisterTemplate("Test/bubble", [](engine::SceneObject& root) {
      root.set_name("bubble");
      Animated(root, "test_bubble");
      engine::World::Get().CreateObject("food", &root).transform().set_localPosition({0.5f, 0.5f, 0});
    });
    w.RegisterTemplate("Test/food", [](engine::SceneObject& root) {
      root.set_name("food");
      Animated(root, "test_food");
    });
    w.RegisterTemplate("Test/timer", [](engine::SceneObject& root) {
      root.set_name("timer");
      root.AddComponent<engine::sprite2d::Sprite>();
      for (const char* digit : {"time_0", "time_1", "time_2", "time_3", "time_:"})
        Animated(engine::World::Get().CreateObject(digit, &root), "test_timer");
    });
  }
};

}  // namespace dorvana::testing
