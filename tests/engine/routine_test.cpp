// Routine semantics: first step at once, exact resume frames, owner rules, stopping.
#include <gtest/gtest.h>

#include "engine/world.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

// Has no behaviour of its own; it is there to own routines.
class Host : public engine::Component {};

struct Probe {
  std::vector<std::uint64_t> frames;
  void Mark() { frames.push_back(engine::Time::frameCount()); }
};

// The first mark falls inside StartRoutine and the second after the wait. The coroutine keeps a
// reference to p, so the Probe has to live as long as the routine may run.
engine::Routine WaitThenMark(Probe& p, double seconds) {
  p.Mark();
  co_await engine::WaitSeconds(seconds);
  p.Mark();
}

TEST(Routine, BodyRunsAtOnceAndWaitsResumeOnExactFrames) {
  struct Case {
    double seconds;
    std::uint64_t resume_frame;  // started in frame 1 (from an Update) at 60 frames per second
  };
  // Frames are counted from frame 1. Half a second is 30 frames, so it resumes in 31; 0.51 s is
  // 30.6 frames, rounded up to 31, so it resumes in 32. A wait of 0 still gives up one frame.
  for (Case c : {Case{0.0, 2}, Case{1.0 / 60, 2}, Case{0.5, 31}, Case{1.0, 61}, Case{0.51, 32}}) {
    Harness h;
    auto& host = h.world().CreateObject("H").AddComponent<Host>();
    Probe p;
    class Starter : public engine::Component {
     public:
      Host* host;
      Probe* probe;
      double seconds;
      void Update() override {
        // Started from an Update so that the starting frame is known to be 1.
        if (engine::Time::frameCount() == 1) host->StartRoutine(WaitThenMark(*probe, seconds));
      }
    };
    auto& s = h.world().CreateObject("S").AddComponent<Starter>();
    s.host = &host;
    s.probe = &p;
    s.seconds = c.seconds;
    // Enough for the longest wait, which ends in frame 61.
    h.Step(100);
    ASSERT_EQ(p.frames.size(), 2u) << c.seconds;
    EXPECT_EQ(p.frames[0], 1u) << c.seconds;
    EXPECT_EQ(p.frames[1], c.resume_frame) << c.seconds;
  }
}

// Counts once when started and once for each frame it lives through, so n is 1 plus those frames.
// The tests below read the routine's lifetime from it.
engine::Routine Counter(int& n) {
  for (;;) {
    ++n;
    co_await engine::NextFrame();
  }
}

TEST(Routine, DisabledComponentGoesOnDeactivatedObjectEnds) {
  Harness h;
  auto& obj = h.world().CreateObject("H");
  auto& host = obj.AddComponent<Host>();
  int n = 0;
  auto handle = host.StartRoutine(Counter(n));
  EXPECT_EQ(n, 1);
  host.set_enabled(false);
  h.Step(3);
  // 1 at the start plus 3 frames: disabling the component did not pause it.
  EXPECT_EQ(n, 4);
  obj.SetActive(false);
  // Deactivating ends the routine at once, with no frame needed in between.
  EXPECT_TRUE(handle.done());
  obj.SetActive(true);
  h.Step(3);
  // Activating the object again does not bring the old routine back.
  EXPECT_EQ(n, 4);
}

TEST(Routine, EndsWithItsDestroyedOwnerAndStopsByNameOrHandle) {
  Harness h;
  auto& obj = h.world().CreateObject("H");
  auto& host = obj.AddComponent<Host>();
  int a = 0, b = 0, c = 0;
  host.StartRoutine(Counter(a), "typeHelp");
  auto hb = host.StartRoutine(Counter(b));
  host.StopRoutine("typeHelp");
  host.StopRoutine(hb);
  h.Step(2);
  // Just the first step, made inside StartRoutine; both were stopped before a frame passed.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  auto hc = host.StartRoutine(Counter(c));
  h.world().Destroy(obj);
  h.Step(2);
  EXPECT_EQ(c, 1);
  EXPECT_TRUE(hc.done());
}

TEST(Routine, AnyOfSeveralOnOneComponentStopsAndTheRestEndWithTheObject) {
  Harness h;
  auto& obj = h.world().CreateObject("H");
  auto& host = obj.AddComponent<Host>();
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  auto ha = host.StartRoutine(Counter(a), "a");
  host.StartRoutine(Counter(b), "b");
  host.StartRoutine(Counter(c), "c");
  host.StartRoutine(Counter(d), "d");
  host.StopRoutine("b");  // between two others
  host.StopRoutine("d");  // the last one
  h.Step(2);
  // Removing b and d must not disturb the routines around them: a and c each have 1 + 2 = 3.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, 1);
  host.StopRoutine(ha);  // the first one
  h.Step(1);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(c, 4);
  obj.SetActive(false);
  h.Step(1);
  EXPECT_EQ(c, 4);
  obj.SetActive(true);
  auto he = host.StartRoutine(Counter(e));
  h.Step(2);
  // The object can own new routines after being reactivated: 1 + 2 = 3.
  EXPECT_EQ(e, 3);
  host.StopAllRoutines();
  h.Step(1);
  EXPECT_EQ(e, 3);
  EXPECT_TRUE(he.done());
}

engine::Routine WaitFlag(bool& flag, int& stage) {
  // The lambda refers to flag by reference, so a change made by the test is seen at the next
  // check.
  co_await engine::WaitUntil([&] { return flag; });
  stage = 1;
  co_await engine::WaitUntil([&] { return !flag; });
  stage = 2;
}

TEST(Routine, WaitUntilTestsAtOnceThenEachFrame) {
  Harness h;
  auto& host = h.world().CreateObject("H").AddComponent<Host>();
  bool flag = true;
  int stage = 0;
  host.StartRoutine(WaitFlag(flag, stage));
  EXPECT_EQ(stage, 1);  // held at once: no suspension
  h.Step(2);
  // The second condition is still false after two frames, so the routine stays suspended there.
  EXPECT_EQ(stage, 1);
  flag = false;
  h.Step();
  EXPECT_EQ(stage, 2);
}

engine::Routine Child(int& n) {
  co_await engine::WaitSeconds(0.1);
  n = 1;
}
engine::Routine Parent(int& n, bool& after) {
  // Goes on after Child has run to its end. If it did not wait, n would still be 0 and after would
  // stay false.
  co_await Child(n);
  after = (n == 1);
}

TEST(Routine, AwaitingARoutineWaitsForItsEnd) {
  Harness h;
  auto& host = h.world().CreateObject("H").AddComponent<Host>();
  int n = 0;
  bool after = false;
  host.StartRoutine(Parent(n, after));
  h.StepSeconds(0.5);
  EXPECT_TRUE(after);
}

engine::Routine StopsItself(Host& host, int& n) {
  ++n;
  // The first step runs inside StartRoutine, so this stop comes before the caller has its handle.
  // The body still carries on to the co_await, and the second increment must never be reached.
  host.StopAllRoutines();
  co_await engine::NextFrame();
  ++n;
}

TEST(Routine, StoppingItselfIsSafe) {
  Harness h;
  auto& host = h.world().CreateObject("H").AddComponent<Host>();
  int n = 0;
  auto handle = host.StartRoutine(StopsItself(host, n));
  h.Step(2);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(handle.done());
}

}  // namespace
