/*
 * Checks the easing curves and the tweens that move, scale and rotate objects over time. A test
 * fills an Args, passes it to a call such as MoveTo, steps the world and compares the transform at
 * chosen frames. Finish notices reach a Listener as messages with a number, or run a callback.
 * Most frame counts rest on steps of 1/60 s, so a one-second tween ends on step 60; the frame
 * boundary test uses quarter seconds. Starting a tween by itself does not finish it, as even a
 * zero-time one waits for the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using engine::SceneObject;
using engine::Vec3;
using namespace engine::tween;

TEST(TweenEase, ValuesAtSamplePointsFollowTheStandardFormulas) {
  struct Case {
    const char* name;
    float t;
    float expected;
  };
  // The numbers can be worked out by hand. easeOutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
  // easeOutBounce at 0.2 is still in its first arc, 7.5625 * 0.04 = 0.3025. The back and elastic
  // curves leave the range 0 to 1 on purpose, so results must not be clamped.
  const Case cases[] = {
      {"linear", 0.5f, 0.5f},
      {"easeInQuad", 0.5f, 0.25f},
      {"easeOutQuad", 0.5f, 0.75f},
      {"easeInOutQuad", 0.25f, 0.125f},
      {"easeInOutQuad", 0.75f, 0.875f},
      {"easeInCubic", 0.5f, 0.125f},
      {"easeOutCubic", 0.5f, 0.875f},
      {"easeInOutCubic", 0.25f, 0.0625f},
      {"easeInQuart", 0.5f, 0.0625f},
      {"easeOutQuint", 0.5f, 0.96875f},
      {"easeInSine", 0.5f, 0.2928932f},
      {"easeOutSine", 0.5f, 0.7071068f},
      {"easeInOutSine", 0.25f, 0.1464466f},
      {"easeInExpo", 0.5f, 0.03125f},
      {"easeOutExpo", 0.1f, 0.5f},
      {"easeOutExpo", 0.5f, 0.96875f},
      {"easeInOutExpo", 0.25f, 0.015625f},
      {"easeInCirc", 0.5f, 0.1339746f},
      {"easeOutCirc", 0.5f, 0.8660254f},
      {"easeOutBounce", 0.2f, 0.3025f},
      {"easeOutBounce", 0.5f, 0.765625f},
      {"easeInBounce", 0.5f, 0.234375f},
      {"easeInBack", 0.5f, -0.0876975f},
      {"easeOutBack", 0.5f, 1.0876975f},
      {"easeInElastic", 0.5f, -0.015625f},
      {"easeOutElastic", 0.5f, 1.015625f},
  };
  for (const Case& c : cases) {
    auto ease = EaseFromName(c.name);
    // An unknown name gives an empty result, so this has to stop the test before the value is
    // dereferenced.
    ASSERT_TRUE(ease) << c.name;
    EXPECT_NEAR(Evaluate(*ease, c.t), c.expected, 1e-5) << c.name << " at " << c.t;
    // The plain formula of easeInExpo gives 2^-10, about 0.00098, at time 0. That is outside this
    // tolerance, so the ends need exact values of their own.
    EXPECT_NEAR(Evaluate(*ease, 0.0f), 0.0f, 1e-6) << c.name;
    EXPECT_NEAR(Evaluate(*ease, 1.0f), 1.0f, 1e-6) << c.name;
    EXPECT_EQ(EaseName(*ease), c.name);
  }
  EXPECT_FALSE(EaseFromName("easeOutNowhere"));
}

// Receives completion notices by method name and keeps their arguments.
class Listener : public engine::Component {
 public:
  std::vector<int> args;
  void Awake() override {
    RegisterMessage("OnDone", [this](const engine::MessageArg& a) {
      // -1 marks a notice that came without an int argument, so it is still counted.
      args.push_back(std::holds_alternative<int>(a) ? std::get<int>(a) : -1);
    });
  }
};

class TweenTest : public ::testing::Test {
 protected:
  Harness h;
  SceneObject& obj = h.world().CreateObject("Thing");
  Listener& listener = obj.AddComponent<Listener>();
};

TEST_F(TweenTest, LoopAndPingPongPositionsOverTime) {
  SceneObject& looped = h.world().CreateObject("Looped");
  // Both tweens cover the same distance in the same time. The loop jumps back to 0 after a run,
  // while the ping-pong travels back from 10; the ease is given once as a value and once by name.
  MoveTo(looped, Args{}.with_value({10, 0, 0}).with_time(1).with_ease(Ease::linear).with_loop(LoopType::loop));
  MoveTo(obj, Args{}.with_value({10, 0, 0}).with_time(1).with_ease("linear").with_loop(LoopType::pingPong));
  struct Sample {
    int frame;
    float loop_x, ping_x;
  };
  // 1/60 s frames: 30 = half way, 75 and 105 = a quarter and three quarters into the second run.
  const Sample samples[] = {{30, 5, 5}, {75, 2.5f, 7.5f}, {105, 7.5f, 2.5f}, {150, 5, 5}};
  int done = 0;
  for (const Sample& s : samples) {
    // Samples hold absolute frame numbers, so just the frames since the previous sample are
    // stepped.
    h.Step(s.frame - done);
    done = s.frame;
    EXPECT_NEAR(looped.transform().position().x, s.loop_x, 1e-3) << "frame " << s.frame;
    EXPECT_NEAR(obj.transform().position().x, s.ping_x, 1e-3) << "frame " << s.frame;
  }
  EXPECT_EQ(Count(obj), 1u);  // endless: never completes
}

TEST_F(TweenTest, DelayedScalePulsesPlayInSequence) {
  // The fever pulse: to 1.3, then back to 1 after 0.25 s, then to 1.4 after 0.5 s; all linear over 0.25 s.
  const std::pair<float, float> steps[] = {{1.3f, 0.0f}, {1.0f, 0.25f}, {1.4f, 0.5f}};
  for (auto [scale, delay] : steps)
    ScaleTo(obj, Args{}.with_value({scale, scale, 1}).with_time(0.25f).with_delay(delay).with_ease(Ease::linear));
  EXPECT_EQ(Count(obj), 3u);  // creating a tween replaces nothing

  // Each pulse lasts 15 frames. Frame 23 is 8 frames into the second: 1.3 - 0.3 * 8 / 15 = 1.14.
  // That works because a tween reads its start value when its delay is over; read at creation it
  // would be 1, and the second pulse would not move.
  const std::pair<int, float> expected[] = {{8, 1.16f}, {15, 1.3f}, {23, 1.14f}, {30, 1.0f}, {38, 1.21333f}, {45, 1.4f}};
  int done = 0;
  for (auto [frame, scale] : expected) {
    h.Step(frame - done);
    done = frame;
    EXPECT_NEAR(obj.transform().localScale().x, scale, 1e-3) << "frame " << frame;
  }
  EXPECT_EQ(obj.transform().localScale(), (Vec3{1.4f, 1.4f, 1}));  // the end value, exactly
  EXPECT_EQ(Count(obj), 0u);
}

TEST_F(TweenTest, ASameKindTweenReplacesTheRunningOneOnlyWhenItStarts) {
  // An empty target sends the notice to the tweened object itself, where the fixture's listener
  // sits.
  ScaleTo(obj, Args{}.with_value({2, 2, 2}).with_time(1).with_ease(Ease::linear).on_complete_message("OnDone", {}, 1));
  ScaleTo(obj, Args{}.with_value({0.5f, 0.5f, 0.5f}).with_time(0.25f).with_delay(0.5f).with_ease(Ease::linear)
                   .on_complete_message("OnDone", {}, 2));
  MoveTo(obj, Args{}.with_value({0, 5, 0}).with_time(1).with_ease(Ease::linear));  // another kind: untouched
  h.Step(30);
  EXPECT_NEAR(obj.transform().localScale().x, 1.5f, 1e-3);
  h.Step(8);  // the second took over from 1.5
  // The second tween shrinks by 1 over 15 frames, so after 8 of them the scale is near 0.967. One
  // frame is worth 0.067, so the wider tolerance still notices a tween that is a frame off.
  EXPECT_NEAR(obj.transform().localScale().x, 1.5f - (8.0f / 15.0f), 1e-2);
  // Now at frame 68. The replaced tween would have ended at frame 60 and added a 1 to the list,
  // and the move, being of another kind, has arrived.
  h.Step(30);
  EXPECT_EQ(obj.transform().localScale().x, 0.5f);
  EXPECT_EQ(listener.args, std::vector<int>{2});  // the replaced one never completes
  EXPECT_EQ(obj.transform().position().y, 5.0f);
}

TEST_F(TweenTest, ZeroTimeTweenCompletesOnTheNextFrameNeverInsideTheCall) {
  MoveTo(obj, Args{}.with_value({3, 4, 0}).with_time(0).on_complete_message("OnDone", {}, 7));
  EXPECT_TRUE(listener.args.empty());
  EXPECT_EQ(obj.transform().position(), (Vec3{0, 0, 0}));
  h.Step();
  EXPECT_EQ(obj.transform().position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(listener.args, std::vector<int>{7});
  // More frames must not bring the notice a second time.
  h.Step(5);
  EXPECT_EQ(listener.args.size(), 1u);
}

TEST_F(TweenTest, CompletionGoesToTheNamedTargetWithItsArgument) {
  SceneObject& controller = h.world().CreateObject("Controller");
  auto& other = controller.AddComponent<Listener>();
  MoveTo(obj, Args{}.with_value({1, 0, 0}).with_time(0.1f).on_complete_message("OnDone", controller.ref(), 305));
  // 0.1 s is six frames; the seventh leaves room for rounding in the summed frame times.
  h.Step(7);
  EXPECT_EQ(other.args, std::vector<int>{305});
  EXPECT_TRUE(listener.args.empty());
}

TEST_F(TweenTest, CompletionForATargetDestroyedMeanwhileReachesNobody) {
  // The walk's notice is meant for the controller; the controller goes first. The walker must not get it.
  SceneObject& controller = h.world().CreateObject("Controller");
  controller.AddComponent<Listener>();
  MoveTo(obj, Args{}.with_value({1, 0, 0}).with_time(0.5f).on_complete_message("OnDone", controller.ref(), 3));
  h.Step(2);
  // The reference now points at a dead object. That must not be treated like an empty target,
  // which would send the notice to the walker itself.
  h.world().Destroy(controller);
  h.Step(60);
  EXPECT_EQ(obj.transform().position(), (Vec3{1, 0, 0}));
  EXPECT_TRUE(listener.args.empty());
}

TEST_F(TweenTest, CompletionsThatStartManyTweensAreAllDeliveredAndTheNewTweensRun) {
  // Two tweens end in one step; the first one's completion starts enough tweens to outgrow every list.
  std::vector<SceneObject*> started;
  int delivered = 0;
  // Runs inside the delivery of completions and starts 64 tweens there, so the manager's lists may
  // grow while they are being worked through. It captures the locals by reference, so they have to
  // outlive the steps.
  auto start_many = [&] {
    ++delivered;
    for (int k = 0; k < 64; ++k) {
      SceneObject& o = h.world().CreateObject("Started" + std::to_string(started.size()));
      started.push_back(&o);
      MoveTo(o, Args{}.with_value({2, 0, 0}).with_time(0.1f).on_complete_message("OnDone", obj.ref(), k));
    }
  };
  Args first = Args{}.with_value({1, 0, 0}).with_time(0.1f);
  first.on_complete = start_many;
  MoveTo(obj, first);
  MoveTo(h.world().CreateObject("Other"), first);
  h.Step(7);
  EXPECT_EQ(delivered, 2);
  h.Step(7);
  // Two callbacks with 64 tweens each make 128 notices, and the listener on obj gets them all.
  EXPECT_EQ(listener.args.size(), 128u);
  for (SceneObject* o : started) EXPECT_EQ(o->transform().position().x, 2.0f);
}

// Quarter-second frames: delays that run out exactly on a frame, a zero-length frame, and the reverse form.
TEST(TweenFrameBoundaries, DelaysEndingOnAFrameZeroFramesAndFromTweensPlayTheirWholeTime) {
  struct Case {
    const char* what;
    bool from;
    float delay;
    bool zero_frame_first;
    std::vector<float> xs;  // x after each quarter-second frame; the last two frames are after the end
  };
  // With delay 0.25 the first frame is used up by the delay and x stays 0. The next two frames
  // each cover half of the 0.5 s, giving 5 and 10. The from form runs from the given 10 back to
  // the object's own 0.
  const Case cases[] = {
      {"delay 0.25", false, 0.25f, false, {0, 5, 10, 10}},
      {"delay 0.5", false, 0.5f, false, {0, 0, 5, 10, 10}},
      {"zero-length frame", false, 0.0f, true, {5, 10, 10}},
      {"from, delay 0.25", true, 0.25f, false, {10, 5, 0, 0}},
  };
  for (const Case& c : cases) {
    Harness h({.dt = 0.25});
    SceneObject& o = h.world().CreateObject("Thing");
    auto& l = o.AddComponent<Listener>();
    Args a = Args{}.with_value({10, 0, 0}).with_time(0.5f).with_delay(c.delay).with_ease(Ease::linear);
    a.on_complete_message("OnDone", {}, 1);
    if (c.from) MoveFrom(o, a);
    else MoveTo(o, a);
    if (c.zero_frame_first) {
      // A frame of length 0 must neither move the object nor count as the end of a tween that has
      // just started.
      h.world().Tick(0);
      EXPECT_EQ(o.transform().position().x, 0) << c.what;
      EXPECT_TRUE(l.args.empty()) << c.what;
    }
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      h.Step();
      EXPECT_NEAR(o.transform().position().x, c.xs[i], 1e-4) << c.what << ", frame " << i + 1;
      // The end falls on the last frame but one. With four samples that is i = 2, as 2 + 2 >= 4,
      // and the last sample shows that the count stays at 1.
      EXPECT_EQ(l.args.size(), i + 2 >= c.xs.size() ? 1u : 0u) << c.what << ", frame " << i + 1;
    }
  }
}

TEST_F(TweenTest, TweenOfAnInactiveObjectPausesAndGoesOnWhenActiveAgain) {
  MoveTo(obj, Args{}.with_value({10, 0, 0}).with_time(1).with_ease(Ease::linear).on_complete_message("OnDone", {}, 1));
  h.Step(30);
  EXPECT_NEAR(obj.transform().position().x, 5, 1e-3);
  obj.SetActive(false);
  // 120 frames are twice the tween's length, so it would have finished if time had counted while
  // the object was inactive.
  h.Step(120);
  EXPECT_NEAR(obj.transform().position().x, 5, 1e-3);
  EXPECT_TRUE(listener.args.empty());
  obj.SetActive(true);
  // 30 + 29 = 59 frames of active time, one short of the end.
  h.Step(29);
  EXPECT_LT(obj.transform().position().x, 10);
  h.Step(1);
  EXPECT_EQ(obj.transform().position().x, 10);
  EXPECT_EQ(listener.args, std::vector<int>{1});
}

TEST_F(TweenTest, SpeedSetsTheTimeFromTheDistance) {
  // A guest walking 40 units at 40 units a second arrives after exactly one second.
  obj.transform().set_position({0, 10, 19});
  MoveTo(obj, Args{}.with_value({40, 10, 19}).with_speed(40).with_ease(Ease::linear).on_complete_message("OnDone"));
  h.Step(59);
  EXPECT_NEAR(obj.transform().position().x, 40.0f * 59 / 60, 1e-3);
  EXPECT_TRUE(listener.args.empty());
  h.Step(1);
  EXPECT_EQ(obj.transform().position(), (Vec3{40, 10, 19}));
  EXPECT_EQ(listener.args.size(), 1u);
}

TEST_F(TweenTest, FromByAndSingleAxisForms) {
  obj.transform().set_localScale({2, 2, 1});
  // The from form takes the given value as the start and the present scale as the end. The scale
  // drops by 1 over 30 frames, so one step leaves 3 - 1/30.
  ScaleFrom(obj, Args{}.with_value({3, 3, 1}).with_time(0.5f).with_ease(Ease::linear));
  SceneObject& spinner = h.world().CreateObject("Spinner");
  // The amount is in full turns: -10 turns in 30 s are a third of a turn in one second, or -120
  // degrees. The angle is read back with its sign, not as 240.
  RotateBy(spinner, Args{}.with_value({0, 0, -10}).with_time(30).with_ease(Ease::linear).with_loop(LoopType::loop));
  SceneObject& bob = h.world().CreateObject("Bob");
  bob.transform().set_position({1, 2, 3});
  // Just y is given here, so x and z keep the object's own values and Bob ends at (1, 2.5, 3).
  Args up;
  up.y = 0.5f;
  MoveBy(bob, up.with_time(1).with_ease(Ease::linear));
  h.Step(1);
  EXPECT_NEAR(obj.transform().localScale().x, 3 - 1.0f / 30, 1e-3);  // starts at the from value
  h.Step(59);
  EXPECT_EQ(obj.transform().localScale(), (Vec3{2, 2, 1}));
  EXPECT_NEAR(spinner.transform().localEulerAngles().z, -120, 1e-2);  // 10 turns per 30 s
  EXPECT_EQ(bob.transform().position(), (Vec3{1, 2.5f, 3}));
}

TEST_F(TweenTest, StopAndDestroyEndTweensWithoutCompletion) {
  MoveTo(obj, Args{}.with_value({10, 0, 0}).with_time(1).on_complete_message("OnDone"));
  ScaleTo(obj, Args{}.with_value({2, 2, 2}).with_time(1).on_complete_message("OnDone"));
  SceneObject& doomed = h.world().CreateObject("Doomed");
  // The notice is addressed to obj, which outlives the mover. An empty list at the end therefore
  // means that the tween itself was dropped, not that its listener was gone.
  MoveTo(doomed, Args{}.with_value({10, 0, 0}).with_time(0.1f).on_complete_message("OnDone", obj.ref()));
  // Two frames in, all three tweens are still running, as the shortest needs six.
  h.Step(2);
  Stop(obj);
  h.world().Destroy(doomed);
  h.Step(120);
  EXPECT_TRUE(listener.args.empty());
  EXPECT_EQ(Manager().size(), 0u);
}

TEST_F(TweenTest, TweensOfASceneTornDownReadAsOverBeforeTheNextStep) {
  engine::World& w = h.world();
  TweenId id = 0;
  w.RegisterScene("Old", [&](engine::World& world) {
    SceneObject& mover = world.CreateObject("Mover");
    // The id is carried out of the scene's build function, so the tween can be asked about after
    // its scene is gone.
    id = MoveTo(mover, Args{}.with_value({10, 0, 0}).with_time(1).on_complete_message("OnDone", obj.ref()));
  });
  w.RegisterScene("New", [](engine::World&) {});
  // The listener has to survive both scene loads, or an empty list at the end would prove nothing.
  w.DontDestroyOnLoad(obj);
  w.LoadSceneNow("Old");
  h.Step(1);
  ASSERT_TRUE(Manager().IsRunning(id));
  w.LoadSceneNow("New");
  // No step lies between the load and this check, so tearing down the scene has to end the tween
  // at once, not at the manager's next update.
  EXPECT_FALSE(Manager().IsRunning(id));
  EXPECT_EQ(Manager().size(), 0u);
  h.Step(120);
  EXPECT_TRUE(listener.args.empty());
}

}  // namespace
