/*
 * Checks sprite animation, sprite lookup and mirroring, touch buttons and the table that gives
 * sprites their sizes. The animator tests share a fixture that registers three clips, points the
 * animator at them and then steps the Harness, so the expected results follow from frames of 1/60
 * s. Clips have to be registered and the library name set before Play can find them. The last test
 * works on the sprite collections directly and steps no frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite2d/animator.hpp"
#include "engine/sprite2d/clip_library.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/sprite2d/sprite_collection.hpp"
#include "engine/sprite2d/touch_button.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using engine::SceneObject;
namespace s2d = engine::sprite2d;
using Wrap = s2d::AnimationClip::Wrap;

// Members are initialised in the order they are declared: the harness owns the world, the guest is
// created in it, and the components are added to the guest. The references depend on that order.
struct AnimatorTest : ::testing::Test {
  Harness h;
  SceneObject& guest = h.world().CreateObject("Guest");
  s2d::Sprite& sprite = guest.AddComponent<s2d::Sprite>();
  s2d::Animator& animator = guest.AddComponent<s2d::Animator>();
  std::vector<std::string> log;

  AnimatorTest() {
    s2d::AnimationClip goodjob = s2d::MakeClip("goodjob", 4, 8, Wrap::Once);  // 0.5 s
    // Four frames at 8 a second last 0.125 s each, so the marked third frame starts at 0.25 s,
    // which is step 15 of 30.
    goodjob.frames[2].triggerEvent = true;
    goodjob.frames[2].event.name = "stamp";
    // The braces copy goodjob into the list, so its event has to be set before this call.
    s2d::Clips().Register("guest", {s2d::MakeClip("idle", 2, 4, Wrap::Loop), goodjob,
                                    s2d::MakeClip("empty", 0, 8, Wrap::Once)});
    animator.library = "guest";
  }
};

TEST_F(AnimatorTest, OneShotCompletionHandlerRunsOnceAfterTheClipAndCanBeReplaced) {
  ASSERT_TRUE(animator.Play("idle"));
  ASSERT_TRUE(animator.Play("goodjob"));
  EXPECT_EQ(sprite.spriteName(), "goodjob_0");
  // The handler is a single slot that is assigned, not a list that grows, so the next assignment
  // drops this one.
  animator.AnimationCompleted = [&](s2d::Animator&, const s2d::AnimationClip& c) { log.push_back("first " + c.name); };
  // Replaced before the end: only the new handler runs; it returns to the remembered clip.
  animator.AnimationCompleted = [&](s2d::Animator& a, const s2d::AnimationClip& c) {
    log.push_back("second " + c.name);
    // Starting another clip from inside the notice has to work, and the new clip must still be
    // playing afterwards.
    a.Play("idle");
  };
  // 29 steps are 0.483 s, just short of the clip's 0.5 s; the next step reaches it.
  h.Step(29);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(animator.IsPlaying("goodjob"));
  h.Step(1);
  EXPECT_EQ(log, std::vector<std::string>{"second goodjob"});
  EXPECT_TRUE(animator.IsPlaying("idle"));
  h.Step(120);  // a looping clip never completes
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorTest, OneShotStaysOnItsLastFrameAndFrameEventsFireAsReached) {
  animator.AnimationEventTriggered = [&](s2d::Animator&, const s2d::AnimationClip& c, int frame) {
    log.push_back(c.frames[static_cast<std::size_t>(frame)].event.name);
  };
  animator.Play("goodjob");
  // 40 steps go ten past the end. The event must still have fired once, and the clip stays current
  // with its last frame, index 3, although Playing() is false.
  h.Step(40);
  EXPECT_EQ(log, std::vector<std::string>{"stamp"});
  EXPECT_FALSE(animator.Playing());
  EXPECT_EQ(animator.CurrentClipName(), "goodjob");
  EXPECT_EQ(sprite.spriteName(), "goodjob_3");
}

TEST_F(AnimatorTest, PauseHoldsTheClipAndAMissingClipChangesNothing) {
  animator.Play("goodjob");
  // 8 steps are 0.133 s, which is inside the second frame. The 60 paused steps would finish the
  // clip if they counted; after Resume, 8 + 30 = 38 steps do finish it.
  h.Step(8);
  const int frame = animator.CurrentFrame();
  animator.Pause();
  h.Step(60);
  EXPECT_EQ(animator.CurrentFrame(), frame);
  EXPECT_TRUE(animator.IsPlaying("goodjob"));
  animator.Resume();
  h.Step(30);
  EXPECT_FALSE(animator.Playing());

  EXPECT_FALSE(animator.HasClip("dance"));
  // A failed Play reports false and leaves the current clip name as it was.
  EXPECT_FALSE(animator.Play("dance"));
  EXPECT_EQ(animator.CurrentClipName(), "goodjob");
}

// With no frames there is nothing to wait for, yet the notice is held back until the next step, so
// the code that called Play runs on before its handler does.
TEST_F(AnimatorTest, AnEmptyOneShotCompletesInTheNextFrameStepNotInsidePlay) {
  int done = 0;
  animator.AnimationCompleted = [&](s2d::Animator&, const s2d::AnimationClip&) { ++done; };
  animator.Play("empty");
  EXPECT_EQ(done, 0);
  h.Step();
  EXPECT_EQ(done, 1);
}

TEST(Sprite2d, SpriteNamesColourMirroringAndTouchButtons) {
  Harness h;
  s2d::Collections().Register("Game", "pause");
  SceneObject& o = h.world().CreateObject("pause");
  auto& sprite = o.AddComponent<s2d::Sprite>();
  EXPECT_TRUE(sprite.SetSprite("Game", "pause"));
  // A name that was not registered is refused, and the sprite keeps the one it had.
  EXPECT_FALSE(sprite.SetSprite("Game", "../../etc/passwd"));
  EXPECT_EQ(sprite.spriteName(), "pause");
  sprite.set_color({0, 1, 0, 0.5f});
  EXPECT_EQ(sprite.color(), (engine::Color{0, 1, 0, 0.5f}));
  o.transform().set_localScale({2, 3, 1});
  // Mirroring is done through the sign of the local x scale, here 2 to -2. The size and the other
  // axes are kept, so switching it off gives 2 again.
  sprite.set_FlipX(true);
  EXPECT_EQ(o.transform().localScale(), (engine::Vec3{-2, 3, 1}));
  sprite.set_FlipX(false);
  EXPECT_EQ(o.transform().localScale().x, 2);

  auto& button = o.AddComponent<s2d::TouchButton>();
  std::vector<std::string> pressed;
  button.pressed.Add([&](s2d::TouchButton& b) { pressed.push_back(b.name()); });
  h.TapObject("pause");
  h.Step();
  EXPECT_EQ(pressed, std::vector<std::string>{"pause"});
  // Press and release are both handled within the one step, so the button is already up again.
  EXPECT_FALSE(button.isPressed());
}

}  // namespace

namespace {

TEST(Sprite2d, ASizeTableSizesTheSpritesItsPatternsMatchFirstRowFirst) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A star stands for a run of characters, also an empty one, and the pattern has to cover the
  // whole name. "guest_*" misses "guest" for lack of the underscore, and "a*b*c" misses "aXbYcZ"
  // because of the Z left over.
  for (const Case& c : std::vector<Case>{{"*", "", true},
                                         {"guest_*", "guest_m_univ", true},
                                         {"guest_*", "guest", false},
                                         {"*_panel*", "kimbob_panel_up1", true},
                                         {"*_panel*", "panel", false},
                                         {"a*b*c", "aXbYbZc", true},
                                         {"a*b*c", "aXbYcZ", false},
                                         {"hp_bg*", "hp", false},
                                         {"hp", "hp_bg", false}})
    EXPECT_EQ(s2d::MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;

  Harness h;
  auto& library = s2d::Collections();
  library.Register("hp", "hp");
  library.Register("hp", "hp_bg");
  library.Register("guest_baby", "walk_0");
  library.Register("odd", "one");
  EXPECT_FALSE(library.SizeOf("hp", "hp").has_value()) << "a name alone has no size";
  EXPECT_TRUE(library.Has("hp", "hp"));
  // A row holds a collection pattern, a sprite pattern, a size and a pivot. hp_bg fits the first
  // two rows and takes the first, 3 by 0.5; hp fits just the second and gets 2 by 0.4.
  const std::vector<std::string> unmatched = library.ApplySizes({{"hp", "hp_bg*", {3, 0.5f}, {0.5f, 0.5f}},
                                                                  {"hp", "*", {2, 0.4f}, {0, 0.5f}},
                                                                  {"guest_*", "*", {3, 4}, {0.5f, 0}}});
  EXPECT_EQ(library.SizeOf("hp", "hp_bg"), (engine::Vec2{3, 0.5f}));
  EXPECT_EQ(library.SizeOf("hp", "hp"), (engine::Vec2{2, 0.4f}));
  EXPECT_EQ(library.PivotOf("hp", "hp"), (engine::Vec2{0, 0.5f}));
  EXPECT_EQ(library.PivotOf("guest_baby", "walk_0"), (engine::Vec2{0.5f, 0}));
  // Sprites that no row fits come back as "collection/name". The exact comparison also needs the
  // shared library to hold no leftovers from other tests.
  EXPECT_EQ(unmatched, (std::vector<std::string>{"odd/one"}));
  EXPECT_FALSE(library.SizeOf("odd", "one").has_value());
}

}  // namespace
