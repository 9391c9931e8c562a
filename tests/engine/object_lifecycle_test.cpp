// Callback order within and across frames, activation, weak handles, messages, scene loads, templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/routine.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

// Lets a Tracer anywhere in the world write to the running test's list without being handed it. It
// is null outside a LifecycleTest, and Note then drops the line.
std::vector<std::string>* g_trace = nullptr;

class Tracer : public engine::Component {
 public:
  // With an empty tag the lines carry the name() in force when the callback runs; a tag tells
  // apart two Tracers on the same object.
  explicit Tracer(std::string tag = "") : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

 private:
  void Note(const char* what) {
    if (g_trace) g_trace->push_back((tag_.empty() ? name() : tag_) + "." + what);
  }
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  LifecycleTest() { g_trace = &trace; }
  // The destructor body runs before the members go, so callbacks fired while the Harness is torn
  // down find a null pointer and record nothing.
  ~LifecycleTest() override { g_trace = nullptr; }
  // Hands over the lines so far and leaves the list empty, so each check sees only what happened
  // since the last Take. Calling it without using the result discards the setup noise.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }
  std::vector<std::string> trace;
  Harness h;
};

TEST_F(LifecycleTest, CallbackOrderAcrossFrames) {
  auto& a = h.world().CreateObject("A");
  a.AddComponent<Tracer>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));  // synchronous in AddComponent

  h.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate"}));

  // Created during a frame (inside an Update): starts in the next frame, after every Update of this one.
  class Spawner : public engine::Component {
   public:
    void Update() override {
      // The flag limits this to one object; without it every later Update would add another B.
      if (!done) world().CreateObject("B").AddComponent<Tracer>();
      done = true;
    }
    bool done = false;
  };
  h.world().CreateObject("S").AddComponent<Spawner>();
  h.Step();  // S starts this frame
  // A was made before S, so A.Update comes first. S then creates B in its own Update: B awakes on
  // the spot but gets no Start, Update or LateUpdate in this frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
  h.Step();
  // B.Start stands ahead of A.Update because the pending starts of a frame all run before its
  // first Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  auto& parent = h.world().CreateObject("P");
  // Switched off before the child exists. The child's own flag is never touched, so what holds
  // back its Awake is the inherited state.
  parent.SetActive(false);
  auto& child = h.world().CreateObject("C", &parent);
  child.AddComponent<Tracer>();
  EXPECT_TRUE(Take().empty());
  h.Step();
  EXPECT_TRUE(Take().empty());  // no Start or Update while inactive
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable", "C.OnEnable"}));  // Awake only once
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButPauseAndMessages) {
  auto& a = h.world().CreateObject("A");
  auto& t = a.AddComponent<Tracer>();
  int got = -1;
  t.RegisterMessage("SetValue", [&](const engine::MessageArg& arg) { got = std::get<int>(arg); });
  t.set_enabled(false);
  // Drops the Awake, OnEnable and OnDisable lines of the setup, so that only the pause and the
  // frame are checked.
  Take();
  h.Pause(true);
  h.Step();
  // The component was disabled before its first frame, so neither Start nor Update shows up; the
  // pause notice still gets through.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Pause"}));
  // The result tells whether a handler took the message: true for the registered name, even on a
  // disabled component, and false for "Nobody".
  EXPECT_TRUE(a.SendMessage("SetValue", 7));
  EXPECT_EQ(got, 7);
  EXPECT_FALSE(a.SendMessage("Nobody"));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndWeakHandlesExpire) {
  auto& a = h.world().CreateObject("A");
  auto& child = h.world().CreateObject("Kid", &a);
  child.AddComponent<Tracer>();
  engine::Ref<engine::SceneObject> ra = a.ref(), rk = child.ref();
  h.Step();
  Take();
  // Destroy works in two stages: the object is switched off and taken out of every lookup at once,
  // while OnDestroy and the end of the memory wait for the end of the frame. Only Kid carries a
  // Tracer, so A leaves no lines.
  h.world().Destroy(a);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Kid.OnDisable"}));
  EXPECT_TRUE(ra);                   // still there until the end of the frame
  EXPECT_TRUE(a.children().empty()); // but no longer listed
  EXPECT_EQ(h.world().FindObject("A"), nullptr);
  h.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Kid.OnDestroy"}));
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rk);
}

TEST_F(LifecycleTest, RowsDestroyedEarlierInTheFrameNeverShowInChildScansOfTheRebuiltList) {
  // An upgrade list refreshed from an Update: every row destroyed, the list rebuilt with the same names.
  struct Row : engine::Component {
    // Tells an old row from a new one of the same name: 1 for the first build, 2 for the rebuild.
    int generation = 0;
  };
  struct List : engine::Component {
    int generation = 0;
    std::vector<std::string> scanned;
    // Destroys the rows, makes new ones under the same names and then queries the tree in each way
    // at once, while the old rows are still waiting for the end of the frame. A query that still
    // saw them would report generation 1.
    void Rebuild(int rows) {
      ++generation;
      for (engine::SceneObject* row : gameObject().children()) world().Destroy(*row);
      for (int i = 0; i < rows; ++i)
        world().CreateObject("Row" + std::to_string(i), &gameObject()).AddComponent<Row>().generation = generation;
      scanned.clear();
      for (engine::SceneObject* row : gameObject().children())
        scanned.push_back(row->name() + "/" + std::to_string(row->GetComponent<Row>()->generation));
      scanned.push_back("count " + std::to_string(gameObject().childCount()));
      scanned.push_back("child 1 " + std::to_string(gameObject().GetChild(1)->GetComponent<Row>()->generation));
      // The first build had three rows and the second has two, so index 2 must give null; a row
      // found there would be a leftover.
      scanned.push_back(std::string("child 2 ") + (gameObject().GetChild(2) ? "found" : "none"));
      scanned.push_back("find " + std::to_string(gameObject().FindChild("Row0")->GetComponent<Row>()->generation));
      scanned.push_back("path " + std::to_string(world().FindPath("List/Row1")->GetComponent<Row>()->generation));
      scanned.push_back("in children " + std::to_string(gameObject().GetComponentInChildren<Row>()->generation));
      // Row2 exists only in the first build, so finding it by name would mean the world still
      // lists a destroyed row.
      scanned.push_back(std::string("by name ") + (world().FindObject("Row2") ? "found" : "none"));
    }
    void Update() override {
      // Only generation 1 triggers the rebuild, so it happens once, inside the first frame, and
      // the second step leaves the list alone.
      if (generation == 1) Rebuild(2);
    }
  };
  auto& list = h.world().CreateObject("List").AddComponent<List>();
  // Builds generation 1 outside any frame; its scan results are cleared by the rebuild.
  list.Rebuild(3);
  h.Step();
  EXPECT_EQ(list.scanned, (std::vector<std::string>{"Row0/2", "Row1/2", "count 2", "child 1 2", "child 2 none",
                                                    "find 2", "path 2", "in children 2", "by name none"}));
  h.Step();
  EXPECT_EQ(list.gameObject().childCount(), 2u);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndRunsOnce) {
  int builds = 0;
  h.world().RegisterScene("One", [&](engine::World& w) {
    ++builds;
    w.CreateObject("InOne").AddComponent<Tracer>();
  });
  h.world().RegisterScene("Two", [&](engine::World& w) { w.CreateObject("InTwo").AddComponent<Tracer>(); });
  h.LoadSceneNow("One");
  auto& keeper = h.world().CreateObject("Keeper");
  keeper.AddComponent<Tracer>();
  // Keeper was made while One was active and would go with that scene without this mark.
  h.world().DontDestroyOnLoad(keeper);
  h.Step();
  Take();

  // Asking twice within one frame must give one load. A second load would tear down and build Two
  // again, and the count of InTwo.Awake would be 2.
  h.world().LoadScene("Two");
  h.world().LoadScene("Two");
  EXPECT_EQ(h.world().activeSceneName(), "One");  // the old scene keeps its frame
  h.Step();
  auto t = Take();
  // Lines are counted rather than compared as a whole, because the frame also adds Start and
  // Update lines whose order is not the point here.
  EXPECT_EQ(std::count(t.begin(), t.end(), "InOne.OnDestroy"), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), "InTwo.Awake"), 1);
  EXPECT_EQ(std::count(t.begin(), t.end(), "Keeper.OnDestroy"), 0);
  EXPECT_EQ(h.world().activeSceneName(), "Two");
  EXPECT_NE(h.world().FindObject("Keeper"), nullptr);
  EXPECT_EQ(builds, 1);
}

TEST_F(LifecycleTest, ASceneLoadTearsTheOldSceneDownRootByRootWhileItsCallbacksChangeTheTree) {
  // Runs its hooks from the callbacks of the object it is on.
  class Hooks : public engine::Component {
   public:
    void OnDisable() override {
      // Either hook may be unset, and calling an empty std::function throws.
      if (on_disable) on_disable();
    }
    void OnDestroy() override {
      if (on_destroy) on_destroy();
    }
    std::function<void()> on_disable, on_destroy;
  };
  engine::World& w = h.world();
  // Reports the tree in two ways, the root list first and then a visit to the objects with a slash
  // before each name, so that a root missing from one but not the other shows.
  auto names_of_roots = [&] {
    std::string out;
    for (engine::SceneObject* r : w.roots()) out += r->name() + " ";
    w.VisitObjects([&](engine::SceneObject& o) { out += "/" + o.name(); });
    return out;
  };
  std::string seen_by_b;
  bool d_found_by_a = false;
  w.RegisterScene("Old", [&](engine::World& world) {
    // The Tracers are added before the Hooks, so an object's own line is recorded before its hook
    // changes the tree.
    for (const char* n : {"A", "B", "C", "D"}) world.CreateObject(n).AddComponent<Tracer>();
    auto& a = world.FindPath("A")->AddComponent<Hooks>();
    // C moves under A as A is switched off, and goes with A; A, already out of the tree, still finds D.
    a.on_disable = [&world, &a] { world.FindPath("C")->SetParent(&a.gameObject()); };
    a.on_destroy = [&] {
      engine::SceneObject* d = world.FindPath("D");
      d_found_by_a = d != nullptr;
      if (d) world.Destroy(*d);
    };
    // Records the tree as seen from the middle of the teardown, when A and C are gone, D is marked
    // by A's hook and B itself is going.
    world.FindPath("B")->AddComponent<Hooks>().on_disable = [&] { seen_by_b = names_of_roots(); };
  });
  w.RegisterScene("New", [](engine::World& world) { world.CreateObject("N").AddComponent<Tracer>(); });
  auto& keeper = w.CreateObject("Keeper");
  // Keeper has no Tracer, so it shows in the root lists but adds no line to the trace.
  w.DontDestroyOnLoad(keeper);
  h.LoadSceneNow("Old");
  h.Step();
  Take();

  h.LoadSceneNow("New");
  // C is moved under A during A.OnDisable, so it is switched off with A and, as a child, destroyed
  // before it. A's OnDestroy then destroys D, which is switched off at once, but D.OnDestroy waits
  // until B has been dealt with. N awakes only after the old scene is gone.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "C.OnDisable", "C.OnDestroy", "A.OnDestroy",
                                              "D.OnDisable", "B.OnDisable", "B.OnDestroy", "D.OnDestroy",
                                              "N.Awake", "N.OnEnable"}));
  EXPECT_TRUE(d_found_by_a);
  EXPECT_EQ(seen_by_b, "Keeper /Keeper") << "the roots gone or going are left out";
  EXPECT_EQ(names_of_roots(), "Keeper N /Keeper/N");
  h.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"N.Start", "N.Update", "N.LateUpdate"}));
}

TEST_F(LifecycleTest, LoadAskedDuringBuildWaitsForNextFrame) {
  h.world().RegisterScene("Kitchen", [](engine::World& w) {
    w.CreateObject("K");
    // Asked for while Kitchen is still being built. The request is kept instead of nesting one
    // build in another, so Kitchen lives for one frame before Menu replaces it.
    w.LoadScene("Menu");
  });
  h.world().RegisterScene("Menu", [](engine::World& w) { w.CreateObject("M"); });
  h.world().LoadScene("Kitchen");
  h.Step();
  EXPECT_EQ(h.world().activeSceneName(), "Kitchen");
  h.Step();
  EXPECT_EQ(h.world().activeSceneName(), "Menu");
}

TEST_F(LifecycleTest, TemplatesAreWholeBeforeAwakeAndKeepTheirTransform) {
  class FindsChild : public engine::Component {
   public:
    // Runs its search in Awake to show whether the child existed by then.
    void Awake() override { found = gameObject().FindChild("Loading") != nullptr; }
    bool found = false;
  };
  h.world().RegisterTemplate("Game/canvas", [](engine::SceneObject& root) {
    // The component is added before the child is made. Had Awake run inside AddComponent, as it
    // does for ordinary live objects, the child would not be found.
    root.AddComponent<FindsChild>();
    root.transform().set_localPosition({5, 6, 0});
    root.world().CreateObject("Loading", &root);
  });
  auto& parent = h.world().CreateObject("Parent");
  parent.transform().set_localPosition({100, 0, 0});
  engine::SceneObject* made = h.world().Instantiate("Game/canvas", &parent);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->GetComponent<FindsChild>()->found);
  // The template's position is kept as a local one, so under a parent at x = 100 the world
  // position becomes 105, not 5.
  EXPECT_EQ(made->transform().localPosition(), (engine::Vec3{5, 6, 0}));
  EXPECT_EQ(made->transform().position(), (engine::Vec3{105, 6, 0}));
  EXPECT_EQ(made->parent(), &parent);
  EXPECT_EQ(h.world().Instantiate("Game/missing"), nullptr);
  // The new object is named after the last part of the template path, so "Game/canvas" is found as
  // canvas.
  EXPECT_EQ(h.world().FindPath("Parent/canvas/Loading"), made->FindChild("Loading"));
}

TEST_F(LifecycleTest, OnDestroyOnlyForComponentsWhoseAwakeRan) {
  h.world().RegisterScene("Menu", [](engine::World& w) {
    auto& popup = w.CreateObject("Popup");
    // Switched off before the Tracer is added, so that component never gets its Awake.
    popup.SetActive(false);  // never opened
    popup.AddComponent<Tracer>();
    w.CreateObject("Map").AddComponent<Tracer>();
  });
  h.world().RegisterScene("Title", [](engine::World&) {});
  h.LoadSceneNow("Menu");
  // A second Tracer on the same switched-off object. Its tag keeps its lines apart from those of
  // the first, which is removed with the scene instead of on its own.
  auto& lone = h.world().FindObject("Popup", true)->AddComponent<Tracer>("Lone");
  h.Step();
  h.world().Destroy(lone);  // a component destroyed on its own, never awake either
  h.Step();
  h.LoadSceneNow("Title");
  const auto t = Take();
  // Map was active, so its line proves that the teardown reached the scene and that the missing
  // Popup and Lone lines are not just an empty trace.
  EXPECT_NE(std::find(t.begin(), t.end(), "Map.OnDestroy"), t.end());
  for (const std::string& line : t) EXPECT_EQ(line.find("Popup."), std::string::npos) << line;
  for (const std::string& line : t) EXPECT_EQ(line.find("Lone."), std::string::npos) << line;
}

TEST_F(LifecycleTest, ACopyOfALiveObjectKeepsEveryComponentOrFailsNamingTheOneItCannotCopy) {
  // The flying dish: a copy of a live object with a touch area and a button bound by name.
  class Counter : public engine::Component {
   public:
    std::vector<std::string> clicked;
    void Awake() override {
      // The handler records the name of the object carried by the message, which tells a press on
      // the copy from one on the original.
      RegisterMessage("OnDish", [this](const engine::MessageArg& a) {
        clicked.push_back(std::get<engine::Ref<engine::SceneObject>>(a)->name());
      });
    }
  };
  auto& kitchen = h.world().CreateObject("Kitchen");
  auto& counter = kitchen.AddComponent<Counter>();
  auto& dish = h.world().CreateObject("Dish");
  dish.AddComponent<engine::BoxCollider>().size = {40, 40};
  // The binding points outside the dish. The copy has to keep Kitchen as its target, which is why
  // the press on it still arrives at this one counter.
  dish.AddComponent<engine::ui::Button>().Bind(kitchen.ref(), "OnDish");
  int listened = 0;
  // Counts only when it is handed the copy, so a copied listener that still passed the original
  // would leave the count at 0.
  dish.GetComponent<engine::ui::Button>()->AddListener([&](engine::SceneObject& o) { listened += o.name() == "Flying"; });

  engine::SceneObject* copy = h.world().Instantiate(dish);
  ASSERT_NE(copy, nullptr);
  copy->set_name("Flying");
  // The original stays at the origin with a 40 by 40 area, far from this point, so the tap can
  // only hit the copy.
  copy->transform().set_position({300, 200, 0});
  ASSERT_NE(copy->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_EQ(copy->GetComponent<engine::BoxCollider>()->size, (engine::Vec2{40, 40}));
  h.Tap({300, 200});  // no camera: screen and world coincide
  h.Step(2);
  EXPECT_EQ(counter.clicked, std::vector<std::string>{"Flying"});
  EXPECT_EQ(listened, 1);

  h.world().CreateObject("Inner", &dish).AddComponent<Tracer>();  // a component without a copy of its own
  h.log().Clear();
  // The number of roots before the failed copy; an equal number afterwards shows that no half-made
  // object is left in the world.
  const std::size_t roots = h.world().roots().size();
  EXPECT_EQ(h.world().Instantiate(dish), nullptr);
  EXPECT_TRUE(h.log().Contains("Instantiate: \"Dish\" cannot be copied: its object \"Dish/Inner\" has a component "
                               "(anonymous namespace)::Tracer that cannot be copied"));
  EXPECT_EQ(h.world().roots().size(), roots);
  h.Step();
  // One set of lines, from the original Inner alone; a partly built copy would have added its own
  // Awake.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Inner.Awake", "Inner.OnEnable", "Inner.Start", "Inner.Update", "Inner.LateUpdate"}));
}

TEST_F(LifecycleTest, TapOnObjectReachesHandlerOrOnClick) {
  auto& b = h.world().CreateObject("Ui");
  auto& ok = h.world().CreateObject("OK", &b);
  auto& t = ok.AddComponent<Tracer>();
  int clicks = 0;
  // The handler takes no argument, unlike the ones above; RegisterMessage accepts both forms.
  t.RegisterMessage("OnClick", [&] { ++clicks; });
  // OK has neither a collider nor a button, so the tap has only the registered OnClick handler to
  // reach.
  h.TapObject("Ui/OK");
  h.Step();
  EXPECT_EQ(clicks, 1);
}

// A popup shown in one frame and pressed in the next has started by then: its Start finds what its
// buttons work on.
TEST_F(LifecycleTest, AComponentStartsBeforeATouchReachesIt) {
  auto& ui = h.world().CreateObject("Ui");
  auto& popup = h.world().CreateObject("Popup", &ui);
  popup.SetActive(false);
  h.Step();
  auto& t = popup.AddComponent<Tracer>();
  // Writes to the same trace as the Tracer, so the click can be placed against Start.
  t.RegisterMessage("OnClick", [&] { g_trace->push_back("Popup.OnClick"); });
  Take();
  popup.SetActive(true);
  // The tap is queued before the popup has had a single frame, so Start and the touch fall into
  // the same step and their order matters.
  h.TapObject("Ui/Popup");
  h.Step();
  const std::vector<std::string> seen = Take();
  // Stops the test before the indexing below could run past the end of a short list.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0], "Popup.Awake");
  EXPECT_EQ(seen[2], "Popup.Start");
  EXPECT_EQ(seen[3], "Popup.OnClick");
}

// The frame loop keeps lists of the components still to start and of those with an Update of their own:
// a component that waits quietly for frames (switched off, disabled) still starts in the frame after it
// can, a class without an Update costs the loop nothing, and a component destroyed in the middle of the
// lists leaves them whole.
TEST_F(LifecycleTest, LateActivationAndEnablingStillStartInOrderAfterQuietFrames) {
  class Quiet : public engine::Component {};  // no Update of its own
  auto& quiet = h.world().CreateObject("Q");
  for (int i = 0; i < 5; ++i) quiet.AddComponent<Quiet>();
  auto& off = h.world().CreateObject("Off");
  off.SetActive(false);
  off.AddComponent<Tracer>();
  auto& later = h.world().CreateObject("Later");
  // The object is active, so Awake runs as soon as the component is added, but disabling it before
  // the first frame holds back Start.
  Tracer& disabled = later.AddComponent<Tracer>();
  disabled.set_enabled(false);
  Take();
  h.Step(10);
  EXPECT_TRUE(Take().empty());  // nothing started, nothing updated

  off.SetActive(true);
  disabled.set_enabled(true);
  // Off gets both calls because it was never awake; Later gets OnEnable alone, its Awake having
  // been dropped by the Take above.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Off.Awake", "Off.OnEnable", "Later.OnEnable"}));
  h.Step();
  // Each phase runs through both components before the next begins: both starts, both updates,
  // then both late updates.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Off.Start", "Later.Start", "Off.Update", "Later.Update",
                                              "Off.LateUpdate", "Later.LateUpdate"}));

  // Destroyed between the two: the other goes on, the destroyed one ends.
  auto& third = h.world().CreateObject("Third");
  third.AddComponent<Tracer>();
  h.Step();
  Take();
  h.world().Destroy(off);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Off.OnDisable"}));
  h.Step();
  // Off is out of the update lists at once, yet its OnDestroy comes after the last LateUpdate of
  // the frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Later.Update", "Third.Update", "Later.LateUpdate",
                                              "Third.LateUpdate", "Off.OnDestroy"}));
  h.Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Later.Update", "Third.Update", "Later.LateUpdate",
                                              "Third.LateUpdate"}));

  // Switched off and on again: updates stop and resume, with no second Start.
  later.SetActive(false);
  h.Step();
  later.SetActive(true);
  Take();
  h.Step();
  // Later is still ahead of Third, so switching it off and on did not move it to the end of the
  // update order.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Later.Update", "Third.Update", "Later.LateUpdate",
                                              "Third.LateUpdate"}));
}

}  // namespace

namespace {

// Carries a routine that lives across frames. It has no Tracer lines of its own; resumes is the
// only sign that the routine is still being run.
class Waiter : public engine::Component {
 public:
  void Start() override { StartRoutine(Wait(), "Wait"); }
  int resumes = 0;

 private:
  engine::Routine Wait() {
    // The loop never returns by itself, so the routine lasts until it is ended from outside.
    for (;;) {
      co_await engine::NextFrame();
      ++resumes;
    }
  }
};

}  // namespace

// Many objects taken away at once, some whole roots, some children of survivors, some lone components:
// OnDestroy runs in tree order, and the survivors keep their update order, their pause notices, their
// routines, and components made afterwards come after them (the frame loop's lists stay whole).
TEST_F(LifecycleTest, AMassRemovalKeepsTreeOrderAndTheSurvivorsFrameLoop) {
  engine::World& w = h.world();
  std::vector<engine::SceneObject*> roots;
  std::vector<Waiter*> waiters;
  // Gives 160 Tracers, one on each root and on each of its three children, plus 40 Waiters, so the
  // removal hits many places in the lists at once.
  for (int r = 0; r < 40; ++r) {
    engine::SceneObject& root = w.CreateObject("R" + std::to_string(r));
    root.AddComponent<Tracer>();
    waiters.push_back(&root.AddComponent<Waiter>());
    for (int c = 0; c < 3; ++c) w.CreateObject("R" + std::to_string(r) + "C" + std::to_string(c), &root).AddComponent<Tracer>();
    roots.push_back(&root);
  }
  h.Step(2);
  Take();
  // Every other root goes whole; the survivors lose their middle child and their Waiter.
  for (int r = 0; r < 40; ++r) {
    // The pointers in roots and waiters are used only here, before the step that ends the objects
    // behind them.
    if (r % 2 == 0) {
      w.Destroy(*roots[r]);
    } else {
      w.Destroy(*roots[r]->FindChild("R" + std::to_string(r) + "C1"));
      // Removes the component alone; its object stays and keeps its Tracer.
      w.Destroy(*waiters[r]);
    }
  }
  h.Step();
  std::vector<std::string> destroyed;
  for (const std::string& line : Take())
    if (line.ends_with(".OnDestroy")) destroyed.push_back(line);
  std::vector<std::string> expected;
  for (int r = 0; r < 40; ++r) {
    const std::string n = "R" + std::to_string(r);
    if (r % 2 == 0) {
      // For R0 this gives R0C0, R0C1, R0C2, R0, and R1 then adds only R1C1. In all there are 20
      // times 4 plus 20, or 100 lines.
      for (const std::string& o : {n + "C0", n + "C1", n + "C2", n}) expected.push_back(o + ".OnDestroy");
    } else {
      expected.push_back(n + "C1.OnDestroy");
    }
  }
  // A whole object's children end before it; the objects go in tree order.
  EXPECT_EQ(destroyed, expected);

  w.CreateObject("Late").AddComponent<Tracer>();
  auto& keeper = w.CreateObject("Keeper").AddComponent<Waiter>();
  // Two frames, so the expected updates are one frame's list written twice, and the new Waiter can
  // start its routine in the first and resume by the second.
  h.Step(2);
  const std::vector<std::string> frame = Take();
  std::vector<std::string> updates;
  for (const std::string& line : frame)
    if (line.ends_with(".Update")) updates.push_back(line);
  std::vector<std::string> expected_updates;
  for (int r = 1; r < 40; r += 2) {
    const std::string n = "R" + std::to_string(r);
    // Updates follow the order of creation, so the root comes before its children here, the
    // reverse of the order in which they are destroyed.
    for (const std::string& o : {n, n + "C0", n + "C2"}) expected_updates.push_back(o + ".Update");
  }
  expected_updates.push_back("Late.Update");
  // A separate copy is needed because a vector must not be given a range of its own elements to
  // insert; the insertion may move them.
  const std::vector<std::string> one_frame = expected_updates;
  expected_updates.insert(expected_updates.end(), one_frame.begin(), one_frame.end());
  EXPECT_EQ(updates, expected_updates);
  EXPECT_GE(keeper.resumes, 1) << "a routine started after the removal does not run";

  h.Pause(true);
  h.Step();
  std::vector<std::string> pauses;
  for (const std::string& line : Take())
    if (line.ends_with(".Pause")) pauses.push_back(line);
  // The 20 surviving roots with two children each make 60, and Late makes 61; the Waiters record
  // no pause. Being fatal, the check also keeps front() and back() off an empty list.
  ASSERT_EQ(pauses.size(), 20u * 3 + 1);
  EXPECT_EQ(pauses.front(), "R1.Pause");
  EXPECT_EQ(pauses.back(), "Late.Pause");
}
