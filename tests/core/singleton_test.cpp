// The persistent-service base: one instance across scenes, the log lines, the quitting rule, adoption of
// a pre-placed instance, and isolation between worlds.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/game_manager.hpp"
#include "core/singleton.hpp"
#include "engine/world.hpp"
#include "tests/support/harness.hpp"

// Checks how Singleton::Instance() finds, creates, keeps and refuses a service, judging by pointer
// identity, object name, instance count and exact log text. Each fixture test starts in an empty
// scene of its own world, asks for a service, then changes scene, destroys or shuts down, and asks
// again. The two probe types have no members of their own, so one service can be gone while the
// other still answers. Destroys and scene loads are followed by a step before their effects are
// checked.
class ProbeServiceA : public Singleton<ProbeServiceA> {};
class ProbeServiceB : public Singleton<ProbeServiceB> {};

namespace {

using dorvana::testing::Harness;
using engine::LogLevel;

// Runs a callback when its object is destroyed (to ask for services in the middle of a quit).
class OnDestroyProbe : public engine::Component {
 public:
  std::function<void()> action;
  void OnDestroy() override {
    // Calling an empty std::function throws, so a probe without an action must be skipped.
    if (action) action();
  }
};

class SingletonTest : public ::testing::Test {
 protected:
  SingletonTest() {
    // Both scenes load nothing, so a service found after a switch was carried over or newly made,
    // not placed by the scene.
    h.world().RegisterScene("First", [](engine::World&) {});
    h.world().RegisterScene("Second", [](engine::World&) {});
    h.LoadSceneNow("First");
  }
  Harness h;
};

TEST_F(SingletonTest, OneInstanceAcrossScenesNamedAfterItsTypeAndCreatedOnce) {
  GameManager* first = Singleton<GameManager>::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "(singleton) GameManager");
  EXPECT_TRUE(first->gameObject().survivesSceneLoads());
  EXPECT_TRUE(h.log().Contains(
      "[Singleton] An instance of GameManager is needed in the scene, so '(singleton) GameManager' was created to "
      "survive scene loads."));

  h.world().LoadScene("Second");
  h.Step();
  ASSERT_EQ(h.world().activeSceneName(), "Second");
  // Drops the creation line logged above, so the empty-log check covers just the second request.
  h.log().Clear();
  EXPECT_EQ(Singleton<GameManager>::Instance(), first);
  EXPECT_TRUE(h.log().lines().empty());
  // Equal pointers would not reveal a second, unused instance; the count does.
  EXPECT_EQ(h.world().CountObjectsOfType<GameManager>(), 1u);
}

TEST_F(SingletonTest, AfterQuitDestroysAServiceItReadsAsNoneWithAWarningOtherTypesUnaffected) {
  ProbeServiceA* a = Singleton<ProbeServiceA>::Instance();
  auto& probe = h.world().CreateObject("probe").AddComponent<OnDestroyProbe>();
  ProbeServiceB* b = Singleton<ProbeServiceB>::Instance();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);

  // Roots go in creation order: A is gone when the probe runs, B is still there.
  std::optional<ProbeServiceA*> a_seen;
  std::optional<ProbeServiceB*> b_seen;
  // Captures locals by reference, so the shutdown that fires it must happen inside this test body.
  probe.action = [&] {
    a_seen = Singleton<ProbeServiceA>::Instance();
    b_seen = Singleton<ProbeServiceB>::Instance();
  };
  h.log().Clear();
  h.world().Shutdown();

  // An optional holding null differs from an empty one: this proves the callback ran and was given
  // null.
  EXPECT_EQ(a_seen, std::optional<ProbeServiceA*>(nullptr));
  EXPECT_EQ(b_seen, std::optional<ProbeServiceB*>(b));
  EXPECT_TRUE(h.log().Contains(
      "[Singleton] Instance 'ProbeServiceA' already destroyed on application quit. Won't create again - returning "
      "null."));
  // Counted before the requests below, so it covers just the two made by the callback: A warns
  // once, B not at all.
  EXPECT_EQ(h.log().Count(LogLevel::Warning), 1u);

  // Once quitting, nothing new is made either.
  EXPECT_EQ(Singleton<ProbeServiceA>::Instance(), nullptr);
  EXPECT_EQ(Singleton<GameManager>::Instance(), nullptr);
}

TEST_F(SingletonTest, ADestroyWhileTheGameRunsDoesNotSwitchTheTypeOff) {
  ProbeServiceA* a = Singleton<ProbeServiceA>::Instance();
  h.world().Destroy(a->gameObject());
  h.Step();
  EXPECT_TRUE(h.log().Contains(
      "[Singleton] Instance 'ProbeServiceA' was destroyed while the game runs; a new one will be made on next use."));

  // The old pointer is dead by now. The new one is checked by name, since a new object may reuse
  // the old address.
  ProbeServiceA* again = Singleton<ProbeServiceA>::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject().name(), "(singleton) ProbeServiceA");
  EXPECT_FALSE(h.log().ContainsSubstring("already destroyed"));
}

TEST_F(SingletonTest, APrePlacedInstanceIsUsedAsFoundAndKeptAcrossSceneLoads) {
  h.world().RegisterScene("WithService", [](engine::World& w) { w.CreateObject("Services").AddComponent<ProbeServiceA>(); });
  h.LoadSceneNow("WithService");
  h.log().Clear();

  ProbeServiceA* found = Singleton<ProbeServiceA>::Instance();
  ASSERT_NE(found, nullptr);
  // A created service would be named "(singleton) ProbeServiceA", so this name proves the placed
  // object was adopted.
  EXPECT_EQ(found->gameObject().name(), "Services");
  EXPECT_TRUE(h.log().Contains("[Singleton] Using instance already created: Services"));

  h.world().LoadScene("Second");
  h.Step();
  EXPECT_EQ(Singleton<ProbeServiceA>::Instance(), found);
  EXPECT_FALSE(h.log().ContainsSubstring("destroyed"));
}

TEST_F(SingletonTest, TwoPlacedInstancesLogAnErrorAndTheFirstIsUsed) {
  auto& first = h.world().CreateObject("One").AddComponent<ProbeServiceB>();
  h.world().CreateObject("Two").AddComponent<ProbeServiceB>();

  EXPECT_EQ(Singleton<ProbeServiceB>::Instance(), &first);
  EXPECT_TRUE(h.log().Contains(
      "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the scene "
      "might fix it."));

  // The one in use outlives its scene; the duplicate goes with it.
  h.world().LoadScene("Second");
  h.Step();
  EXPECT_EQ(Singleton<ProbeServiceB>::Instance(), &first);
  // Using the first instance made it survive the load, while "Two" was never marked and went with
  // its scene.
  EXPECT_EQ(h.world().CountObjectsOfType<ProbeServiceB>(), 1u);
}

TEST(SingletonWorldsTest, EachWorldStartsWithoutTheServicesOfTheLastOne) {
  {
    Harness old_world;
    ASSERT_NE(Singleton<ProbeServiceA>::Instance(), nullptr);
  }  // quits: ProbeServiceA is switched off for that world only

  Harness fresh;
  ProbeServiceA* a = Singleton<ProbeServiceA>::Instance();
  ASSERT_NE(a, nullptr);
  // Compares worlds, not service pointers, because memory freed with the old world can be reused.
  EXPECT_EQ(&a->world(), &fresh.world());
  EXPECT_FALSE(fresh.log().ContainsSubstring("already destroyed"));
}

}  // namespace
