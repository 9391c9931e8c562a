/*
 * Drives the kitchen's sprite, HUD and text components through a harness world and checks what
 * they leave on screen. A test sets a component up, asks it for something, then advances time with
 * Step or StepSeconds, because colours, clips, bars and popups change frame by frame. Results are
 * read back from sprites, labels, transforms and the component's own fields. Objects that may die
 * during a test are watched through a ref taken beforehand. The HUD tests build their object from
 * the kitchen's scene data and share the slow-motion gauge kept by the user manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sprite2d/animator.hpp"
#include "engine/sprite2d/clip_library.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/text_mesh.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween_scale.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/game_user_interface.hpp"
#include "kitchen/hp_control.hpp"
#include "kitchen/hp_text_control.hpp"
#include "kitchen/kitchen_content.hpp"
#include "kitchen/tween_color.hpp"
#include "kitchen/wexo_sprite_anim.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::sprite2d::AnimationClip;

// Hands back the sprite instead of its object, so a test can read color() directly and still reach
// the object through gameObject().
engine::sprite2d::Sprite& SpriteObject(engine::World& w, const std::string& name, SceneObject* parent = nullptr) {
  return w.CreateObject(name, parent).AddComponent<engine::sprite2d::Sprite>();
}

// ---- colour tweens

class TweenColorTest : public ::testing::Test {
 protected:
  // A step of 0.125 s is exact in binary floating point, so times such as 0.25 s and 0.5 s add up
  // without rounding and the tests can compare colours exactly.
  TweenColorTest() : harness(HarnessOptions{.dt = 0.125}) {}
  Harness harness;
  // Declared after harness because its initialiser uses the harness's world, and members are
  // initialised in declaration order.
  Tween_Color& tweens = harness.world().CreateObject("tweens").AddComponent<Tween_Color>();
};

TEST_F(TweenColorTest, SameObjectKeepsItsSlotAndAThirtyFirstSpriteIsRefused) {
  engine::World& w = harness.world();
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 30; ++i) objects.push_back(&SpriteObject(w, "s" + std::to_string(i)).gameObject());
  // An empty table hands out slots in rising order, so the returned index equals i. After this
  // loop all 30 slots are taken.
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(tweens.SetTweenColor(*objects[i], {1, 1, 1, 0}, _Tween_Color_Type::COLOR_FADEIN, 1), i);
  // With the table full, a second entry for the same sprite could only give -1. Getting 7 back
  // shows that the running tween is replaced in place, even with another type and length.
  EXPECT_EQ(tweens.SetTweenColor(*objects[7], {0, 0, 0, 1}, _Tween_Color_Type::COLOR_LINEAR, 2), 7);
  SceneObject& extra = SpriteObject(w, "extra").gameObject();
  EXPECT_EQ(tweens.SetTweenColor(extra, {1, 1, 1, 0}, _Tween_Color_Type::COLOR_FADEIN, 1), -1);
  EXPECT_TRUE(harness.log().Contains("Overflow Max Tween Color Size : 30"));

  // A destroyed target frees its slot for the next sprite.
  w.Destroy(*objects[3]);
  // The slot is expected back only after a frame has run. By then 0.125 s have passed, so the
  // other tweens, 1 or 2 s long, still hold theirs and slot 3 is the only one free.
  harness.Step();
  EXPECT_EQ(tweens.SetTweenColor(extra, {1, 1, 1, 0}, _Tween_Color_Type::COLOR_FADEIN, 1), 3);
}

TEST_F(TweenColorTest, FadesMoveTowardsTheirEndAndChildrenWithSpritesTakePart) {
  engine::World& w = harness.world();
  auto& guest = SpriteObject(w, "guest");
  auto& hat = SpriteObject(w, "hat", &guest.gameObject());
  // This child has no sprite and must not use up a slot: the count below is 2, for the guest and
  // the hat.
  w.CreateObject("no_sprite", &guest.gameObject());
  ASSERT_EQ(tweens.SetTweenColor(guest.gameObject(), {1, 1, 1, 0}, _Tween_Color_Type::COLOR_FADEIN, 0.5f), 0);
  int used = 0;
  for (const auto& slot : tweens.slots()) used += slot.exist;
  EXPECT_EQ(used, 2);
  // Half of the 0.5 s fade, so alpha is 0.25 / 0.5 = 0.5. The hat follows although only its parent
  // was passed in.
  harness.Step(2);  // 0.25 s
  EXPECT_FLOAT_EQ(guest.color().a, 0.5f);
  EXPECT_FLOAT_EQ(hat.color().a, 0.5f);
  // Five steps make 0.625 s, past the end of the fade. The colour must stop exactly at white
  // instead of overshooting, and the slot must be released.
  harness.Step(3);
  EXPECT_EQ(guest.color(), Color::White());
  EXPECT_FALSE(tweens.slots()[0].exist);

  auto& leaving = SpriteObject(w, "leaving");
  tweens.SetTweenColor(leaving.gameObject(), {1, 1, 1, 1}, _Tween_Color_Type::COLOR_FADEOUT, 0.5f);
  harness.Step(2);
  EXPECT_FLOAT_EQ(leaving.color().a, 0.5f);
  harness.Step(3);
  EXPECT_EQ(leaving.color(), (Color{1, 1, 1, 0}));

  // Linear runs from the given colour to white; channels already at 1 stay there.
  auto& hurry = SpriteObject(w, "hurry");
  tweens.SetTweenColor(hurry.gameObject(), {1, 0, 0.5f, 1}, _Tween_Color_Type::COLOR_LINEAR, 1);
  // Half of the 1 s run: green goes from 0 to 0.5, blue from 0.5 to 0.75, and red and alpha stay
  // at 1.
  harness.Step(4);
  EXPECT_EQ(hurry.color(), (Color{1, 0.5f, 0.75f, 1}));

  // Ping-pong goes up to white, then back down to the given colour.
  auto& blink = SpriteObject(w, "blink");
  tweens.SetTweenColor(blink.gameObject(), {1, 1, 1, 0}, _Tween_Color_Type::COLOR_PINGPONG, 0.5f);
  // Alpha is halfway up at 0.25 s and reaches 1 at 0.5 s. At 0.75 s it is halfway down again,
  // which is why both readings are 0.5.
  harness.Step(2);
  EXPECT_FLOAT_EQ(blink.color().a, 0.5f);
  harness.Step(4);  // 0.75 s: a quarter of the way back down
  EXPECT_FLOAT_EQ(blink.color().a, 0.5f);
}

TEST_F(TweenColorTest, SetTakesTheColourAtOnceAndARunOfNoLengthEndsWithoutDividing) {
  engine::World& w = harness.world();
  auto& a = SpriteObject(w, "a");
  // The length is shorter than one frame, so the tween is over after a single step. The sprite
  // must keep the given grey and not end at white as a linear run does.
  tweens.SetTweenColor(a.gameObject(), {0.5f, 0.5f, 0.5f, 1}, _Tween_Color_Type::COLOR_SET, 0.01f);
  harness.Step();
  EXPECT_EQ(a.color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  const _Tween_Color_Type kinds[] = {_Tween_Color_Type::COLOR_LINEAR, _Tween_Color_Type::COLOR_FADEIN,
                                     _Tween_Color_Type::COLOR_FADEOUT, _Tween_Color_Type::COLOR_PINGPONG};
  for (auto kind : kinds)
    for (float length : {0.0f, -1.0f}) {
      auto& s = SpriteObject(w, "zero");
      // Elapsed time divided by a length of 0 would give infinity or NaN. Such a run has to jump
      // to its end colour on the first frame instead.
      tweens.SetTweenColor(s.gameObject(), {0, 0, 0, 0}, kind, length);
      harness.Step();
      const Color c = s.color();
      EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.a)) << static_cast<int>(kind);
      // The end depends on the kind, not on the colour passed in: a fade-out ends at transparent
      // white, the other three at opaque white, ping-pong included.
      const Color end = kind == _Tween_Color_Type::COLOR_FADEOUT ? Color{1, 1, 1, 0} : Color::White();
      EXPECT_EQ(c, end);
    }
  // The eight runs above must all have given their slots back, or tweens without length would
  // slowly fill the table.
  for (const auto& slot : tweens.slots()) EXPECT_FALSE(slot.exist);
}

// ---- clips

class AnimItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::sprite2d::Clips().Register(
        "guest", {engine::sprite2d::MakeClip("idle", 2, 10, AnimationClip::Wrap::Loop),
                  engine::sprite2d::MakeClip("goodjob", 2, 10, AnimationClip::Wrap::Once),
                  engine::sprite2d::MakeClip("special_action", 2, 10, AnimationClip::Wrap::Once)});
    object.AddComponent<engine::sprite2d::Sprite>();
    animator = &object.AddComponent<engine::sprite2d::Animator>();
    animator->library = "guest";
    // Added last, when the sprite, the animator and its clip library are already in place.
    item = &object.AddComponent<Anim_Item>();
  }
  Harness harness;
  SceneObject& object = harness.world().CreateObject("guest");
  engine::sprite2d::Animator* animator = nullptr;
  Anim_Item* item = nullptr;
};

TEST_F(AnimItemTest, MissingClipIsRememberedButTheOldOneKeepsPlaying) {
  item->SetClip("idle");
  item->SetClip("dance");
  EXPECT_TRUE(harness.log().Contains("dance is not existed"));
  EXPECT_EQ(animator->CurrentClipName(), "idle");
  // The item answers from the name last asked for, not from the animator: it says "dance" while
  // "idle" is still playing. The second check matches part of that name.
  EXPECT_TRUE(item->IsThisClip("dance"));
  EXPECT_TRUE(item->IsThisClipIncludeString("anc"));
}

TEST_F(AnimItemTest, OnceReturnsToTheRememberedClipAndASpecialActionHoldsItsLastFrame) {
  item->SetClip("idle");
  // A one-shot does not replace the remembered name, so "idle" comes back when "goodjob" has run
  // out.
  item->SetClipOnce("goodjob");
  EXPECT_EQ(animator->CurrentClipName(), "goodjob");
  harness.StepSeconds(0.5);
  EXPECT_EQ(animator->CurrentClipName(), "idle");

  item->SetClipOnceSpecialAction("special_action");
  item->SetClip("goodjob");  // ignored while the action runs
  EXPECT_EQ(animator->CurrentClipName(), "special_action");
  harness.StepSeconds(0.5);
  // The flag drops when the action's clip ends, and from then on SetClip works again. The request
  // for "goodjob" made meanwhile is dropped, not queued, so the last frame stays until "idle" is
  // set.
  EXPECT_FALSE(item->keepAnmationToTheEnd);
  EXPECT_EQ(animator->CurrentClipName(), "special_action");
  item->SetClip("idle");
  EXPECT_EQ(animator->CurrentClipName(), "idle");
}

TEST_F(AnimItemTest, OneShotDestroysItsObjectAndCopiesKeepTheClipState) {
  item->SetClip("idle");
  // Mirroring is done with a negative x scale, so the copy made below inherits it with the
  // transform.
  item->SetFlip(1);
  EXPECT_LT(object.transform().localScale().x, 0);
  SceneObject* copy = harness.world().Instantiate(object);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<Anim_Item>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->IsThisClip("idle"));
  EXPECT_LT(copy->transform().localScale().x, 0);
  item->SetFlip(0);
  EXPECT_GT(object.transform().localScale().x, 0);

  // The ref is taken first because the object reference dangles once the clip has ended and the
  // object is gone. The copy must survive its source.
  auto life = object.ref();
  item->SetClipOnceAndDestroy("goodjob");
  harness.StepSeconds(0.5);
  EXPECT_FALSE(life);
  EXPECT_TRUE(copy->ref());
}

// ---- the HUD, built from the kitchen's own scene data

class GameUserInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Content comes first, since KitchenNode is asked for its data next. A failed ASSERT in SetUp
    // keeps the test body from running, so the tests use ui and its parts without null checks.
    ASSERT_TRUE(RegisterKitchenContent(harness.world()));
    user = UserManager::Instance();
    const auto* node = KitchenNode("GameUI");
    ASSERT_NE(node, nullptr);
    SceneObject& o = harness.world().CreateObject("GameUI");
    BuildKitchenNode(o, *node);
    ui = o.GetComponent<GameUserInterface>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->labelScore && ui->labelGuestNumber && ui->scoreGoal && ui->gauge && ui->slow_gauge &&
                ui->flag_star1 && ui->flag_star2 && ui->flag_star3 && ui->plus1);
  }
  // Collects the label after each frame, so a test can compare the whole climb and not just its
  // end.
  std::vector<std::string> ShownScores(int frames) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      harness.Step();
      shown.push_back(ui->labelScore->text());
    }
    return shown;
  }
  Harness harness;
  UserManager* user = nullptr;
  GameUserInterface* ui = nullptr;
};

TEST_F(GameUserInterfaceTest, ScoreClimbsByItsStepAndFallsAtOnce) {
  ui->Init(50);
  ui->AddScore(120);
  // Init(50) sets the step: 50, 100, then 120 instead of 150, because the climb stops at the real
  // score. A loss is not animated; 120 - 90 shows as 30 on the next frame.
  EXPECT_EQ(ShownScores(4), (std::vector<std::string>{"50", "100", "120", "120"}));
  ui->AddScore(-90);
  EXPECT_EQ(ShownScores(1), (std::vector<std::string>{"30"}));
  // 30 - 100 would be -70; the score stops at 0.
  ui->AddScore(-100);
  EXPECT_EQ(ui->score, 0);
  ui->SetScore(12345);
  EXPECT_EQ(ui->labelScore->text(), "12,345");
}

TEST_F(GameUserInterfaceTest, ScoresOfTenOrMoreFillTheSlowMotionGaugeUpToFull) {
  // The gauge lives in the user manager, not in the HUD, so it is cleared here to give the running
  // sum a known start.
  user->set_slow_motion_gauge(0);
  ui->Init(50);
  // Points added, then gauge units expected. Nine points give nothing, and the sum then runs 2, 9,
  // 12, which makes a fill of 0.12.
  const int steps[][2] = {{9, 0}, {10, 2}, {100, 7}, {39, 3}};
  int gauge = 0;
  for (const auto& s : steps) {
    ui->AddScore(s[0]);
    gauge += s[1];
    EXPECT_EQ(user->slow_motion_gauge(), gauge) << s[0];
  }
  EXPECT_FLOAT_EQ(ui->slow_gauge->fillAmount(), gauge / 100.0f);
  ui->AddScore(5000);
  EXPECT_EQ(user->slow_motion_gauge(), 100);
  ui->ResetSlowMotionGauge();
  EXPECT_EQ(user->slow_motion_gauge(), 0);
  EXPECT_FLOAT_EQ(ui->slow_gauge->fillAmount(), 0);
}

TEST_F(GameUserInterfaceTest, GoalGaugePlacesFlagsAndLightsStars) {
  ui->Init(50);
  EXPECT_FALSE(ui->scoreGoal->activeSelf());
  ui->AddScore(500);  // no goal bar on stages that are not normal: nothing changes
  EXPECT_FLOAT_EQ(ui->gauge->fillAmount(), 0);
  ui->SetScore(0);
  // The third goal is the full length of the bar. Flag 1 sits at 100 / 500 of it and flag 2 at 250
  // / 500, which on a length of 122 gives 24.4 and 61.
  ui->SetScoreGoal(100, 250, 500);
  EXPECT_TRUE(harness.log().Contains("STAR1 = 100"));
  EXPECT_TRUE(ui->scoreGoal->activeSelf());
  EXPECT_FLOAT_EQ(ui->scoreGoal->FindChild("Flag1")->transform().localPosition().x, 24.4f);
  EXPECT_FLOAT_EQ(ui->scoreGoal->FindChild("Flag2")->transform().localPosition().x, 61.0f);
  // A star lights when the score equals its goal, and goes out again one point lower, at 249.
  ui->AddScore(250);
  EXPECT_FLOAT_EQ(ui->gauge->fillAmount(), 0.5f);
  EXPECT_TRUE(ui->flag_star1->activeSelf() && ui->flag_star2->activeSelf());
  EXPECT_FALSE(ui->flag_star3->activeSelf());
  ui->AddScore(-1);
  EXPECT_FALSE(ui->flag_star2->activeSelf());
}

TEST_F(GameUserInterfaceTest, GoalOfZeroNeverDivides) {
  ui->Init(50);
  ui->SetScoreGoal(0, 0, 0);
  EXPECT_FLOAT_EQ(ui->scoreGoal->FindChild("Flag1")->transform().localPosition().x, 0);
  EXPECT_FLOAT_EQ(ui->gauge->fillAmount(), 0);
  // With a goal of 0 the bar is empty at score 0 and full for a score above it, in place of the
  // division 5 / 0.
  ui->AddScore(5);
  EXPECT_FLOAT_EQ(ui->gauge->fillAmount(), 1);
  EXPECT_TRUE(ui->flag_star3->activeSelf());
}

TEST_F(GameUserInterfaceTest, GuestCounterShowsCountAndTotalAndReplaysThePlusOne) {
  ui->SetGuestNumber(3, 12, false);
  EXPECT_EQ(ui->labelGuestNumber->text(), "3/12");
  // -1 marks a number that is not shown: without a total only the count appears, without a count
  // only the total.
  ui->SetGuestNumber(7, -1, false);
  EXPECT_EQ(ui->labelGuestNumber->text(), "7");
  ui->SetGuestNumber(-1, 12, false);
  EXPECT_EQ(ui->labelGuestNumber->text(), "12");
  auto* pulse = ui->plus1->GetComponent<engine::ui::TweenScale>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_FALSE(pulse->isRunning());
  // The last argument starts the pulse. A factor of 0 shows it begins from its start.
  ui->SetGuestNumber(4, 12, true);
  EXPECT_TRUE(pulse->isRunning());
  EXPECT_FLOAT_EQ(pulse->tweenFactor(), 0);
}

// ---- energy bars, floating texts, picture cycles

TEST(HpControl, BarFillsTowardsItsTargetTwoUnitsAFrame) {
  Harness harness;
  SceneObject& bar = harness.world().CreateObject("hp_bg");
  SceneObject& fill = harness.world().CreateObject("hp", &bar);
  auto& hp = bar.AddComponent<Hp_control>();
  hp.setHP(5, 10);
  std::vector<float> scales;
  for (int i = 0; i < 4; ++i) {
    harness.Step();
    scales.push_back(fill.transform().localScale().x);
  }
  // The x scale of the "hp" child is the share shown. Two units of ten per frame give 0.2 and 0.4,
  // and the third step is cut short at the target of 0.5.
  EXPECT_EQ(scales, (std::vector<float>{0.2f, 0.4f, 0.5f, 0.5f}));
  hp.setHP(-3, 10);
  EXPECT_FLOAT_EQ(hp.energy_start, 0);
  hp.setHP(4, 0);  // no maximum: the bar shows empty, never a scale that is not a number
  harness.Step();
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 0);
}

TEST(HpTextControl, PopsWithComboScaleSquashesThenGoes) {
  Harness harness;
  engine::World& w = harness.world();
  ASSERT_TRUE(RegisterKitchenContent(w));
  SceneObject* text = w.Instantiate("Game/text_message");
  ASSERT_NE(text, nullptr);
  auto* control = text->GetComponent<HP_Text_control>();
  ASSERT_NE(control, nullptr);
  control->printf(Prefab::Load("Game/combo_bonus"), 3, 4, 12, "+120");
  EXPECT_EQ(text->GetComponent<engine::sprite2d::TextMesh>()->text(), "+120");
  // x and y come from the call, while the depth of -3 is set by the control itself.
  EXPECT_EQ(text->transform().position(), (engine::Vec3{3, 4, -3}));
  ASSERT_NE(text->FindChild("combo_bonus"), nullptr);
  EXPECT_EQ(text->FindChild("combo_bonus")->transform().localPosition(), (engine::Vec3{4.7f, 0.5f, 0}));
  harness.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(text->transform().localScale().x, 2.0f);
  harness.StepSeconds(0.2);
  EXPECT_TRUE(control->fadeOut);
  auto life = text->ref();
  // 1.1 s after the call the text has removed itself, so only the ref may be used from here on.
  harness.StepSeconds(0.5);
  EXPECT_FALSE(life);
}

TEST(WexoSpriteAnimTest, CyclesThroughThePicturesThatExist) {
  Harness harness;
  engine::World& w = harness.world();
  for (const char* name : {"star1", "star2", "star3"}) engine::ui::Atlases().Register("hud", name, {10, 10});
  SceneObject& o = w.CreateObject("stars");
  o.AddComponent<engine::ui::Sprite>().set_atlas("hud");
  auto& anim = o.AddComponent<WexoSpriteAnim>();
  anim.NamePrefix = "star";
  anim.showTimePerPicture = 1.0f;
  std::vector<std::string> shown;
  for (int s = 0; s < 5; ++s) {
    // The name is read before the step, so the first entry is the state before the component has
    // run. Steps of 1.05 s cross one change each: the readings at 1.05, 2.1, 3.15 and 4.2 s give
    // star2, star3, star1 and star2.
    shown.push_back(o.GetComponent<engine::ui::Sprite>()->spriteName());
    harness.StepSeconds(1.05);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "star2", "star3", "star1", "star2"}));

  SceneObject& none = w.CreateObject("none");
  none.AddComponent<engine::ui::Sprite>().set_atlas("hud");
  auto& idle = none.AddComponent<WexoSpriteAnim>();
  // No registered picture starts with this prefix, so the index must stay at -1 instead of cycling
  // through names that do not exist.
  idle.NamePrefix = "moon";
  harness.StepSeconds(3);
  EXPECT_EQ(idle.current_cut, -1);
}

}  // namespace
}  // namespace dorvana::testing
