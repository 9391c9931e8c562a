// The world: every object, scene, routine and engine service of one running game, driven by Tick(dt).
// One world is current at a time (the app's, or a test's); game code reaches it through engine::World::Get()
// and the accessors below.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/clock.hpp"
#include "engine/device.hpp"
#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/resources.hpp"
#include "engine/routine.hpp"
#include "engine/settings.hpp"

namespace engine {

// Frame time state (ENGINE.md "Time").
struct TimeState {
  double deltaTime = 0;          // scaled
  double unscaledDeltaTime = 0;
  double time = 0;               // scaled time since start
  double unscaledTime = 0;
  double timeScale = 1;
  std::uint64_t frameCount = 0;
  int targetFrameRate = 60;
};

// A part of the engine that takes its own step in the frame (HTTP pump, tweens, animators, audio ...).
// Systems are created on first use through World::GetSystem<T>() and stepped in creation order.
class System {
 public:
  virtual ~System() = default;
  virtual void Pump() {}                               // frame step 2: network and service callbacks
  virtual void Animate(double /*dt*/) {}               // frame step 5: tweens and animations
  virtual void OnObjectDestroyed(SceneObject& /*o*/) {}  // before the object is removed
  virtual void OnSceneLoaded(std::string_view /*scene*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}  // before the components hear of it
  // Whether it waits on something outside that comes in real time (an HTTP transfer that is out).
  virtual bool WaitsInRealTime() const { return false; }
};

struct WorldOptions {
  Settings settings;                   // defaults when not given
  std::unique_ptr<Prefs> prefs;        // in-memory when not given
  std::unique_ptr<Clock> clock;        // system clock when not given
  std::optional<std::filesystem::path> resources_root;  // the settings' resources folder when not given
  std::uint64_t seed = 12345;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world. Constructing a world makes it current; destroying it clears that.
  static World& Get();
  static World* Current();

  // ---- services
  TimeState& time() { return time_; }
  Input& input() { return input_; }
  Prefs& prefs() { return *prefs_; }
  Clock& clock() { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  Random& gameplay_random() { return gameplay_random_; }
  Random& cosmetic_random() { return cosmetic_random_; }
  Resources& resources() { return resources_; }
  Settings& settings() { return settings_; }
  Device& device() { return *device_; }

  template <class T>
  T& GetSystem() {
    // Each system class remembers its place in the last set of systems that was asked (the frame loop asks
    // often, and a search by type compares type names).
    thread_local std::uint64_t cached_key = 0;
    thread_local std::size_t cached_index = 0;
    if (cached_key == systems_key_) return static_cast<T&>(*systems_[cached_index]);
    std::size_t index = 0;
    if (auto it = system_index_.find(std::type_index(typeid(T))); it != system_index_.end()) {
      index = it->second;
    } else {
      systems_.push_back(std::make_unique<T>());
      index = systems_.size() - 1;
      system_index_[std::type_index(typeid(T))] = index;
    }
    cached_key = systems_key_;
    cached_index = index;
    return static_cast<T&>(*systems_[index]);
  }

  // ---- objects
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Deferred to the end of the frame; the object and its subtree read as destroyed at once.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(SceneObject& object);  // a root object that survives scene loads
  // Roots in creation order (destroyed ones left out).
  std::vector<SceneObject*> roots() const;
  // First active object with that name, searching every loaded object (inactive too when asked).
  SceneObject* FindObject(std::string_view name, bool include_inactive = false) const;
  // An object by slash path from a root ("Ui/Popup/OK").
  SceneObject* FindPath(std::string_view path) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const {
    T* found = nullptr;
    VisitObjects([&](SceneObject& o) {
      if (found || (!include_inactive && !o.activeInHierarchy())) return;
      found = o.GetComponent<T>();
    });
    return found;
  }
  template <class T>
  std::size_t CountObjectsOfType(bool include_inactive = false) const {
    std::size_t n = 0;
    VisitObjects([&](SceneObject& o) {
      if (!include_inactive && !o.activeInHierarchy()) return;
      for (const auto& c : o.components())
        if (!c->destroyed() && dynamic_cast<const T*>(c.get())) ++n;
    });
    return n;
  }
  // Every loaded object, depth first in creation order (objects awaiting removal left out); allocates nothing.
  template <class F>
  void VisitObjects(F&& visit) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
      if (roots_[i] && !roots_[i]->destroy_pending_) Visit(*roots_[i], visit);
  }

  // ---- templates ("prefabs"), by resource path
  using TemplateBuilder = std::function<void(SceneObject& root)>;
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  bool HasTemplate(std::string_view path) const;
  // A new object built by the template (unparented, or under parent keeping the template's own
  // local transform); none when no template has that path.
  SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
  // A copy of a live object and its subtree with every component; none, with an error line, when one of
  // the components cannot be copied.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

  // ---- scenes
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Asynchronous: carried out once at the end of the frame (a request made while a scene is being built
  // waits for the end of the next frame). Unknown names are refused with an error line. The old scene's
  // roots (all but those that survive loads) go one after the other, in tree order: each is switched off
  // (OnDisable) and then destroyed (OnDestroy) before the next one is switched off.
  void LoadScene(std::string_view name);
  // Carried out at once (drivers and tests start the first scene with it).
  void LoadSceneNow(std::string_view name);
  const std::string& activeSceneName() const { return active_scene_; }
  bool sceneLoadPending() const { return pending_scene_.has_value(); }
  // Called after every scene change (drivers print it).
  std::function<void(const std::string&)> on_scene_changed;

  // ---- the frame
  void Tick(double dt);
  // Whether any system waits on something that comes in real time (drivers pace frames while it does).
  bool WaitsInRealTime() const;
  // Quits: every object is destroyed (OnDestroy runs), as at application quit.
  void Shutdown();
  bool quitting() const { return quitting_; }

  // Delivered to taps on objects (QueueTapObject); the UI layer installs one that fires click listeners.
  // Without one, "OnClick" is sent to the object.
  std::function<void(SceneObject&)> object_tap_handler;

  // ---- used by the object model and routines
  void RegisterComponent(Component& c);
  std::shared_ptr<RoutineState> StartRoutine(Component& owner, Routine routine, std::string name);
  void StopRoutines(const Component& owner, std::string_view name);  // empty name: all
  void StopRoutine(const std::shared_ptr<RoutineState>& state);
  void OnObjectDeactivated(SceneObject& object);
  // Takes a component that is going away out of the frame loop's lists.
  void ForgetComponent(Component& c);
  bool building_scene() const { return building_scene_; }
  std::uint64_t next_object_id() { return ++object_ids_; }
  // Moves on whenever an object is switched on or off, moved to another parent or marked for removal:
  // objects keep their activeInHierarchy answer for as long as it stays the same.
  std::uint64_t hierarchy_epoch() const { return hierarchy_epoch_; }
  const std::uint64_t& hierarchy_epoch_ref() const { return hierarchy_epoch_; }
  void HierarchyChanged() {
    ++hierarchy_epoch_;
    starts_pending_ = true;
  }
  // Something may be ready for its Start: a component was added or enabled, or the hierarchy changed.
  void StartsPending() { starts_pending_ = true; }
  // Takes an object out of its parent or the roots (SetParent moves it elsewhere).
  std::unique_ptr<SceneObject> DetachObject(SceneObject& object);
  void AdoptRoot(std::unique_ptr<SceneObject> object);
  // Changes every time a world is made: services keyed to one world can tell a newer one apart.
  std::uint64_t generation() const { return generation_; }

 private:
  template <class F>
  static void Visit(SceneObject& o, F& visit) {
    visit(o);
    for (std::size_t i = 0; i < o.children_.size(); ++i)
      if (!o.children_[i]->destroy_pending_) Visit(*o.children_[i], visit);
  }
  void RunStarts();
  void RunUpdates(bool late);
  void ResumeRoutines();
  void RemoveDestroyed();
  void CarryOutSceneLoad(const std::string& name);
  void DestroyNow(std::unique_ptr<SceneObject> object);
  // Moves every object marked for removal out of `list` and the subtrees of the others into `out`, topmost
  // first, in tree order, keeping the order of those that stay: one walk, whatever their number.
  void TakePending(OwnedList<SceneObject>& list, std::vector<std::unique_ptr<SceneObject>>& out);
  void DeliverPause(bool paused);
  // The component lists that know each member's place in them (Component::slots_).
  enum ComponentList { kAllComponents = 0, kUnstarted = 1, kUpdaters = 2, kLateUpdaters = 3 };
  static void Enlist(std::vector<Component*>& list, ComponentList which, Component& c);
  static void LeaveGap(std::vector<Component*>& list, ComponentList which, Component& c);
  // Closes the gaps (and drops the components that have started, when asked), renumbering the places.
  static void CloseGaps(std::vector<Component*>& list, ComponentList which, bool drop_started = false);
  void CloseRoutineGaps();
  // Ends a routine that has not ended (at once, or once it suspends when it is the one running).
  void EndRoutine(RoutineState& state);
  // The world's own reference to a routine that has not ended (its slot in the routine list holds it).
  std::shared_ptr<RoutineState> Owned(RoutineState* s) const;

  Settings settings_;
  TimeState time_;
  Input input_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Clock> clock_;
  Random gameplay_random_;
  Random cosmetic_random_;
  Resources resources_;
  std::unique_ptr<Device> device_;

  OwnedList<SceneObject> roots_;  // empty places only while a scene load tears the old scene down
  std::vector<Component*> components_;  // creation order; nulled when destroyed
  std::vector<std::unique_ptr<SceneObject>> doomed_;  // the objects one removal step takes out
  std::size_t destroyed_components_ = 0;
  std::vector<std::shared_ptr<RoutineState>> routines_;  // start order; emptied where one has ended
  std::size_t routine_gaps_ = 0;
  std::uint64_t routine_ids_ = 0;
  std::vector<std::shared_ptr<RoutineState>> routine_step_;  // the routines of one step (kept to reuse)
  // The components that have not had their Start yet (in registration order), and the copy one step walks.
  std::vector<Component*> unstarted_;
  std::vector<Component*> start_step_;
  bool starts_pending_ = true;
  // The components the frame loop calls: each from its Start until its class shows it has no Update (or
  // LateUpdate) of its own, in registration order.
  std::vector<Component*> updaters_;
  std::vector<Component*> late_updaters_;
  bool has_pending_destroy_ = false;
  // Components destroyed on their own since the last removal step (their objects stay).
  std::vector<Ref<Component>> lone_destroyed_;
  std::vector<std::unique_ptr<System>> systems_;
  std::map<std::type_index, std::size_t> system_index_;
  // Names this world's set of systems, uniquely across the run; a new one once the set is cleared.
  std::uint64_t systems_key_ = 0;
  static std::uint64_t NextSystemsKey();
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::string active_scene_;
  std::optional<std::string> pending_scene_;
  std::uint64_t pending_scene_frame_ = 0;  // carried out at the end of a frame after this one
  bool building_scene_ = false;
  bool quitting_ = false;
  bool in_frame_ = false;
  std::uint64_t object_ids_ = 0;
  std::uint64_t hierarchy_epoch_ = 1;
  std::uint64_t component_ids_ = 0;
  World* previous_ = nullptr;
  std::uint64_t generation_ = 0;
  // Objects are built here, inactive, and moved out once complete, so that Awake sees a whole template.
  std::unique_ptr<SceneObject> staging_;
};

// ---- shorthand for game code
inline World& world() { return World::Get(); }
inline Prefs& prefs() { return World::Get().prefs(); }
inline Clock& clock() { return World::Get().clock(); }
inline Resources& resources() { return World::Get().resources(); }
inline Settings& settings() { return World::Get().settings(); }
inline Device& device() { return World::Get().device(); }
inline Input& input() { return World::Get().input(); }
inline Random& gameplay_random() { return World::Get().gameplay_random(); }
inline Random& cosmetic_random() { return World::Get().cosmetic_random(); }

// Frame time, as game scripts read it.
struct Time {
  static double deltaTime() { return World::Get().time().deltaTime; }
  static double unscaledDeltaTime() { return World::Get().time().unscaledDeltaTime; }
  static double time() { return World::Get().time().time; }
  static double unscaledTime() { return World::Get().time().unscaledTime; }
  static double timeScale() { return World::Get().time().timeScale; }
  static void set_timeScale(double s) { World::Get().time().timeScale = s; }
  static std::uint64_t frameCount() { return World::Get().time().frameCount; }
  // The frame rate the game asks of the device (60). Drivers with a fixed frame time keep their own step.
  static int targetFrameRate() { return World::Get().time().targetFrameRate; }
  static void set_targetFrameRate(int fps) { World::Get().time().targetFrameRate = fps; }
};

}  // namespace engine
