/*
 * Checks guests at two levels: first the plain stat record, where kind and grade decide health,
 * times and traits, then the guest in a scene with its energy bar, clips and voices. The stat
 * tests need no scene. The GuestInfo tests share a fixture that registers the clips, gives the
 * guest its figure and bar objects, and swaps the static bar callback for a recorder until
 * tear-down. Tests call the guest directly and step harness time only where a tween or an
 * animation has to advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sound_data.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/sprite2d/clip_library.hpp"
#include "engine/tween/tween_manager.hpp"
#include "kitchen/bwk_guest.hpp"
#include "kitchen/guest_info.hpp"
#include "tests/support/harness.hpp"

namespace {

using Brasswick::BWKGuest;
using ID = BWKGuest::ID;

// One expected row: boss is the grade passed to SetGuestId, the floats are what the guest must
// hold afterwards.
struct StatCase {
  ID id;
  int boss;
  float max_health, eating_time, thinking_time;
};

TEST(BWKGuestStats, KindAndGradeGiveTheTableRow) {
  const StatCase cases[] = {
      {ID::m_univ, 0, 70, 0.5f, 0.5f},     {ID::m_univ, 2, 40, 2, 2},
      {ID::prin, 1, 25, 4.5f, 0.9f},       {ID::sports, 1, 45, 0.5f, 0.5f},
      {ID::iron_bag, 2, 40, 0.25f, 0.25f}, {ID::bear, 0, 40, 0.5f, 0.5f},
      {ID::bear_2, 1, 80, 2, 2},           {ID::t1000, 2, 30, 0.5f, 15},
      {ID::telephone, 0, 20, 1, 100},      {ID::telephone, 2, 70, 1, 100},
      {ID::math, 1, 35, 2, 7},             {ID::rich_girl, 7, 65, 0.7f, 0.7f},  // an unknown grade is grade 0
      {ID::MaxId, 0, 40, 0.5f, 0.5f},      {ID::NONE, 2, 80, 2, 2},             // kinds outside the table
  };
  for (const StatCase& c : cases) {
    // A new guest for each row, so no value carries over from the row before.
    BWKGuest g;
    g.SetGuestId(c.id, c.boss);
    const std::string what = std::to_string(static_cast<int>(c.id)) + "/" + std::to_string(c.boss);
    // The id is kept as passed, even for MaxId and NONE, which still get usable stats.
    EXPECT_EQ(g.guestId, c.id) << what;
    EXPECT_FLOAT_EQ(g.max_health, c.max_health) << what;
    EXPECT_FLOAT_EQ(g.eating_time, c.eating_time) << what;
    EXPECT_FLOAT_EQ(g.thinking_time, c.thinking_time) << what;
  }
}

TEST(BWKGuestStats, TraitsByKindAndGrade) {
  // One guest goes through the whole test, so a trait left over from an earlier kind can show up.
  BWKGuest g;
  g.SetGuestId(ID::h_musician, 2);
  EXPECT_FLOAT_EQ(g.make_noise, 40);
  EXPECT_TRUE(g.immun_noise);
  g.SetGuestId(ID::rich_girl_musician, 1);
  EXPECT_FLOAT_EQ(g.make_noise, 40);
  EXPECT_TRUE(g.change_order && g.immun_noise);
  g.SetGuestId(ID::drunken_man, 0);
  EXPECT_FLOAT_EQ(g.make_noise, 0);  // the previous kind's traits are cleared first
  EXPECT_FALSE(g.immun_noise || g.change_order);
  EXPECT_EQ(g.make_wave, 12);
  EXPECT_TRUE(g.immun_wave);

  // Set by hand, not by a kind: the next SetGuestId must still clear it, together with the wave of
  // 12 left by drunken_man.
  g.fast_eating = true;
  g.SetGuestId(ID::sports, 1);
  EXPECT_FALSE(g.fast_eating);
  EXPECT_EQ(g.make_wave, 0);

  // Pointers to members let one loop test a different flag for each kind. Only the named flag is
  // checked, not that the others are off.
  const std::pair<ID, bool BWKGuest::*> flags[] = {
      {ID::m_rectal, &BWKGuest::make_smell},  {ID::fellow, &BWKGuest::make_fear},
      {ID::fellow_prin, &BWKGuest::make_fear}, {ID::iron_bag, &BWKGuest::take_out},
      {ID::bear, &BWKGuest::transformer},      {ID::bear_2, &BWKGuest::transformer},
      {ID::flower, &BWKGuest::make_freesia},   {ID::telephone, &BWKGuest::telephone},
      {ID::t1000, &BWKGuest::immun_wave},
  };
  for (auto [kind, flag] : flags) {
    g.SetGuestId(kind, 0);
    EXPECT_TRUE(g.*flag) << static_cast<int>(kind);
  }
}

TEST(BWKGuestStats, StateAndAnger) {
  BWKGuest g;
  // Starts the clock above 0, so the 0 below proves that SetState restarts it.
  g.stateTime = 4;
  g.SetState(BWKGuest::EATING_MEAL);
  EXPECT_EQ(g.state, BWKGuest::EATING_MEAL);
  EXPECT_EQ(g.stateTime, 0);
  g.specialActionTimer = 2;
  g.stateTime = 1;
  g.Init();
  EXPECT_EQ(g.specialActionTimer, 0);
  EXPECT_EQ(g.stateTime, 0);

  g.SetGuestId(ID::baby, 1);
  // Set after SetGuestId, which writes max_health from its table. 40 of 50 is 80 %: enough to
  // anger a baby but not a diet guest, who is angry at 20 of 50, or 40 %.
  g.max_health = 50;
  g.health = 40;
  EXPECT_TRUE(g.angry());
  g.SetGuestId(ID::diet, 1);
  g.max_health = 50;
  g.health = 40;
  EXPECT_FALSE(g.angry());
  g.health = 20;
  EXPECT_TRUE(g.angry());
}

class GuestInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& clips = engine::sprite2d::Clips();
    clips.Register("guest", engine::sprite2d::MakeClip("idle", 4, 10, engine::sprite2d::AnimationClip::Wrap::Loop));
    clips.Register("guest", engine::sprite2d::MakeClip("walk", 4, 10, engine::sprite2d::AnimationClip::Wrap::Loop));
    // Plays once, unlike the two loops above, so that it can end and hand back to the current
    // clip.
    clips.Register("guest",
                   engine::sprite2d::MakeClip("special_action", 3, 10, engine::sprite2d::AnimationClip::Wrap::Once));
    clips.Register("mark", engine::sprite2d::MakeClip("life_up", 2, 10, engine::sprite2d::AnimationClip::Wrap::Loop));
    engine::SceneObject& figure = h_.world().CreateObject("guest");
    animator_ = &figure.AddComponent<engine::sprite2d::Animator>();
    animator_->library = "guest";
    guest_.gameObject = figure.ref();
    bar_ = &h_.world().CreateObject("hp");
    guest_.gameObjectHp = bar_->ref();
    // The callback is static and outlives this fixture. The replacement captures this, so leaving
    // it in place would let a later test call into a destroyed object.
    saved_bar_ = GuestInfo::setEnergyBar;
    GuestInfo::setEnergyBar = [this](engine::SceneObject&, float e, float m) { bars_.push_back({e, m}); };
    // The voices the tests hear; the call clip is one the sound service loads when it starts.
    for (int id : {GuestInfo::kVoiceFellowReady, GuestInfo::kVoiceFellowAngry})
      engine::audio::Backend().RegisterClip(std::string(SoundData::data[id].filename), 1.0);
    engine::audio::Backend().RegisterClip("Sound/guest_call", 1.0);
  }
  void TearDown() override { GuestInfo::setEnergyBar = saved_bar_; }

  // The clips played so far, in order.
  static std::vector<std::string> Voices() {
    std::vector<std::string> clips;
    for (const engine::audio::AudioEvent& e : engine::audio::Backend().events())
      if (e.kind == engine::audio::AudioEventKind::Play) clips.emplace_back(e.clip);
    return clips;
  }

  // Declared before the guest and therefore destroyed after it, so the world outlives the guest
  // that refers to its objects.
  dorvana::testing::Harness h_;
  GuestInfo guest_;
  engine::sprite2d::Animator* animator_ = nullptr;
  engine::SceneObject* bar_ = nullptr;
  // Each energy and maximum pair sent to the bar, newest last.
  std::vector<std::pair<float, float>> bars_;
  std::function<void(engine::SceneObject&, float, float)> saved_bar_;
};

TEST_F(GuestInfoTest, EnergyIsClampedAndShown) {
  guest_.max_health = 40;
  guest_.health = 35;
  // 35 + 10 is held at the maximum of 40. False means that energy is left; the -50 below stops at
  // 0 and returns true.
  EXPECT_FALSE(guest_.AddHealth(10, false));
  EXPECT_EQ(guest_.health, 40);
  EXPECT_TRUE(guest_.AddHealth(-50, false));
  EXPECT_EQ(guest_.health, 0);
  EXPECT_EQ(bars_.back(), (std::pair<float, float>{0, 40}));

  guest_.health = 5;
  // The amount is 0, so the change comes from the third argument alone: the maximum goes from 40
  // to 120 and health from 5 to 120.
  EXPECT_FALSE(guest_.AddHealth(0, false, true));  // the energy drink triples and fills
  EXPECT_EQ(guest_.max_health, 120);
  EXPECT_EQ(guest_.health, 120);

  // True as the second argument also pulses the bar: its scale is 1.3 right after the call.
  EXPECT_FALSE(guest_.MinusHealth(20, true));
  EXPECT_EQ(guest_.health, 100);
  EXPECT_EQ(bar_->transform().localScale(), (engine::Vec3{1.3f, 1.3f, 1.3f}));
  h_.StepSeconds(1.0);
  EXPECT_EQ(bar_->transform().localScale(), engine::Vec3::One());  // the pulse settles back

  guest_.deleteGuest = true;
  // Counted before the call, to prove that a refused gain does not redraw the bar either.
  const std::size_t shown = bars_.size();
  EXPECT_TRUE(guest_.AddHealth(50, true));  // a leaving guest takes no more energy
  EXPECT_EQ(guest_.health, 100);
  EXPECT_EQ(bars_.size(), shown);
  EXPECT_TRUE(guest_.MinusHealth(200, false));  // the loss still applies: it does not look at leaving
  // Refills to the current maximum, still the tripled 120, even though the guest is leaving.
  guest_.recoveryHealth();
  EXPECT_EQ(guest_.health, 120);
}

TEST_F(GuestInfoTest, ClipsAndTheSpecialAction) {
  h_.world().RegisterTemplate("Game/life_up", [](engine::SceneObject& root) {
    root.AddComponent<engine::sprite2d::Animator>().library = "mark";
  });
  // Above 0 beforehand, so that the 0 checked below can only come from the call.
  guest_.specialActionTimer = 3;
  guest_.InstantiateLifeUp("Game/life_up", {0, 4, -0.02f});
  ASSERT_TRUE(guest_.gameObjectLifeUp);
  engine::SceneObject& mark = *guest_.gameObjectLifeUp;
  EXPECT_EQ(mark.parent(), guest_.gameObject.get());
  EXPECT_EQ(mark.transform().localPosition(), (engine::Vec3{0, 4, -0.02f}));
  EXPECT_EQ(mark.transform().localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
  EXPECT_FALSE(mark.activeSelf());
  EXPECT_EQ(mark.GetComponent<engine::sprite2d::Animator>()->CurrentClipName(), "life_up");
  EXPECT_EQ(guest_.specialActionTimer, 0);  // Init ran

  guest_.SetAnimation("idle");
  // Long enough to leave the first frame; otherwise a restart could not be told from no restart.
  h_.StepSeconds(0.15);
  const int frame = animator_->CurrentFrame();
  EXPECT_GT(frame, 0);
  guest_.SetAnimation("idle");  // the current clip is not restarted
  EXPECT_EQ(animator_->CurrentFrame(), frame);

  guest_.PlaySpecialAction();
  EXPECT_EQ(animator_->CurrentClipName(), "special_action");
  // The special action leaves the stored name alone, and that name is the clip the guest returns
  // to when the action ends.
  EXPECT_EQ(guest_.currentAnimationName, "idle");
  ASSERT_TRUE(h_.StepUntil([&] { return animator_->CurrentClipName() == "idle"; }, 60));
  // Allows 1 as well as 0, since the step that ends the action may already advance the new clip.
  EXPECT_LE(animator_->CurrentFrame(), 1);  // from its start again
}

TEST_F(GuestInfoTest, VoicesByKind) {
  // Most kinds here map to an effect number; police gets a kitchen clip instead.
  const std::pair<ID, GuestVoice> ready[] = {
      {ID::diet, {GuestVoice::Source::kEffect, 66}},     {ID::rich_girl_musician, {GuestVoice::Source::kEffect, 74}},
      {ID::bear_2, {GuestVoice::Source::kEffect, 63}},   {ID::t1000, {GuestVoice::Source::kEffect, 82}},
      {ID::baby, {GuestVoice::Source::kEffect, 85}},     {ID::police, {GuestVoice::Source::kKitchenClip, 4}},
  };
  for (const auto& [kind, voice] : ready) EXPECT_EQ(GuestInfo::ReadyToOrderVoice(kind), voice);
  EXPECT_EQ(GuestInfo::AngryVoice(ID::prin), (GuestVoice{GuestVoice::Source::kEffect, 73}));
  EXPECT_EQ(GuestInfo::AngryVoice(ID::fellow_prin), (GuestVoice{GuestVoice::Source::kEffect, 77}));
  // A kind without an angry voice gives a value that tests as false.
  EXPECT_FALSE(GuestInfo::AngryVoice(ID::bear));

  guest_.SetGuestId(ID::fellow, 0);
  guest_.VoiceReadyToOrder();
  guest_.VoiceAngry();
  guest_.SetGuestId(ID::sports, 0);
  guest_.VoiceAngry();  // no angry voice for this kind
  guest_.VoiceReadyToOrder();  // the kitchen's call clip
  guest_.deleteGuest = true;
  guest_.VoiceReadyToOrder();
  // Five calls but three clips: the angry call of sports and the call of the leaving guest stay
  // silent.
  EXPECT_EQ(Voices(), (std::vector<std::string>{std::string(SoundData::data[67].filename),
                                                std::string(SoundData::data[68].filename), "Sound/guest_call"}));
}

}  // namespace
