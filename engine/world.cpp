#include "engine/world.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/routine_state.hpp"

namespace engine {

namespace {
World* g_current = nullptr;
std::uint64_t g_generations = 0;
std::atomic<std::uint64_t> g_systems_keys{0};

std::string TypeName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}
}  // namespace

World::World(WorldOptions options)
    : settings_(std::move(options.settings)),
      prefs_(options.prefs ? std::move(options.prefs) : Prefs::InMemory()),
      clock_(options.clock ? std::move(options.clock) : Clock::System()),
      gameplay_random_(options.seed),
      cosmetic_random_(options.seed ^ 0x9e3779b97f4a7c15ull),
      resources_(options.resources_root ? *options.resources_root
                                        : std::filesystem::path(settings_.Get("resources_dir"))),
      device_(std::make_unique<Device>(settings_.Get("data_dir"))),
      systems_key_(NextSystemsKey()),
      generation_(++g_generations) {
  device_->SetInternetReachable(settings_.GetBool("internet"));
  if (auto platform = settings_.Get("platform"); !platform.empty()) device_->SetPlatformName(platform);
  if (auto language = settings_.Get("language"); !language.empty()) device_->SetSystemLanguage(language);
  previous_ = g_current;
  g_current = this;
  staging_ = std::make_unique<SceneObject>(*this, "(staging)");
  staging_->active_self_ = false;
  HierarchyChanged();
}

World::~World() {
  Shutdown();
  if (g_current == this) g_current = previous_;
}

std::uint64_t World::NextSystemsKey() { return ++g_systems_keys; }

World& World::Get() { return *g_current; }
World* World::Current() { return g_current; }

// ---------------------------------------------------------------- objects

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *obj;
  obj->parent_ = parent;
  HierarchyChanged();
  if (parent) parent->children_.push_back(std::move(obj));
  else roots_.push_back(std::move(obj));
  return ref;
}

std::unique_ptr<SceneObject> World::DetachObject(SceneObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(*it);
  list.erase(it);
  object.parent_ = nullptr;
  HierarchyChanged();
  return out;
}

void World::AdoptRoot(std::unique_ptr<SceneObject> object) {
  object->parent_ = nullptr;
  HierarchyChanged();
  roots_.push_back(std::move(object));
}

void World::Destroy(SceneObject& object) {
  if (object.destroy_pending_) return;
  const bool was_active = object.activeInHierarchy();
  auto mark = [](auto& self, SceneObject& o) -> void {
    o.destroy_pending_ = true;
    for (auto& c : o.children_) self(self, *c);
  };
  mark(mark, object);
  HierarchyChanged();
  has_pending_destroy_ = true;
  // OnDisable and the end of its routines come at once; OnDestroy at the end of the frame.
  if (was_active) object.PropagateActivation(false);
}

void World::Destroy(Component& component) {
  if (component.destroyed_) return;
  if (component.enabled_notified_) {
    component.enabled_notified_ = false;
    component.OnDisable();
  }
  component.destroyed_ = true;
  has_pending_destroy_ = true;
  lone_destroyed_.push_back(component.ref());
}

void World::DontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_ && root->parent_ != staging_.get()) root = root->parent_;
  if (root != &object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root \"" + root->name() + "\"");
  root->dont_destroy_ = true;
}

std::vector<SceneObject*> World::roots() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (r && !r->destroy_pending_) out.push_back(r.get());
  return out;
}

SceneObject* World::FindObject(std::string_view name, bool include_inactive) const {
  SceneObject* found = nullptr;
  VisitObjects([&](SceneObject& o) {
    if (!found && o.name() == name && (include_inactive || o.activeInHierarchy())) found = &o;
  });
  return found;
}

SceneObject* World::FindPath(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view root_name = path.substr(0, slash);
  for (SceneObject* r : roots()) {
    if (r->name() != root_name) continue;
    if (slash == std::string_view::npos) return r;
    if (SceneObject* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  VisitObjects([&](SceneObject& o) {
    if (!found && o.tag() == tag && o.activeInHierarchy()) found = &o;
  });
  return found;
}

// ---------------------------------------------------------------- templates

void World::RegisterTemplate(std::string path, TemplateBuilder builder) { templates_[std::move(path)] = std::move(builder); }

bool World::HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

SceneObject* World::Instantiate(std::string_view path, SceneObject* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) return nullptr;
  const auto slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  SceneObject& obj = CreateObject(std::move(name), staging_.get());
  TemplateBuilder builder = it->second;  // a builder may register templates
  builder(obj);
  obj.SetParent(parent);
  return &obj;
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
  const Component* refused = nullptr;
  const SceneObject* refused_on = nullptr;
  std::function<bool(const SceneObject&, SceneObject&)> copy = [&](const SceneObject& from, SceneObject& to) {
    to.active_self_ = from.active_self_;
    HierarchyChanged();
    to.layer_ = from.layer_;
    to.tag_ = from.tag_;
    to.sorting_order_ = from.sorting_order_;
    to.transform_.set_localPosition(from.transform_.localPosition());
    to.transform_.set_localEulerAngles(from.transform_.localEulerAngles());
    to.transform_.set_localScale(from.transform_.localScale());
    for (auto& c : from.components_) {
      if (c->destroyed_) continue;
      std::unique_ptr<Component> clone = c->Clone();
      if (!clone) {
        refused = c.get();
        refused_on = &from;
        return false;
      }
      clone->enabled_ = c->enabled_;
      to.AddComponent(std::move(clone));
    }
    for (SceneObject* child : from.children())
      if (!copy(*child, CreateObject(child->name(), &to))) return false;
    return true;
  };
  SceneObject& obj = CreateObject(original.name(), staging_.get());
  if (!copy(original, obj)) {
    // Nothing of a half copy survives; it never woke (the staging area is inactive), so no callback runs.
    DestroyNow(DetachObject(obj));
    Log::Error("Instantiate: \"" + original.Path() + "\" cannot be copied: its object \"" + refused_on->Path() +
               "\" has a component " + TypeName(*refused) + " that cannot be copied");
    return nullptr;
  }
  obj.SetParent(parent);
  return &obj;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return;
  }
  if (pending_scene_ && *pending_scene_ == name) return;
  pending_scene_ = std::string(name);
  // A request made while a scene is being built waits for the end of the next frame.
  pending_scene_frame_ = time_.frameCount + (building_scene_ ? 1 : 0);
}

void World::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
    return;
  }
  pending_scene_.reset();
  CarryOutSceneLoad(std::string(name));
}

void World::CarryOutSceneLoad(const std::string& name) {
  // The old scene goes root by root: each is switched off, taken out and torn down before the next is
  // touched, so that a scene larger than the caches is read from memory once, not once for each step. The
  // roots not reached yet stay in the tree (the callbacks of those before them still find them); the places
  // of those gone are left empty until the end, so that taking one out moves no other.
  std::vector<Ref<SceneObject>> doomed;
  doomed.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->dont_destroy_) doomed.push_back(r->ref());
  std::size_t cursor = 0;  // where the last one stood: the next one is found at or after it
  for (const Ref<SceneObject>& ref : doomed) {
    SceneObject* o = ref.get();
    if (!o) continue;  // moved under a root torn down before it, and gone with it
    Destroy(*o);
    if (o->parent_) continue;  // moved under another object: it goes with the removals below
    const auto at = [&](std::size_t from) {
      while (from < roots_.size() && roots_[from].get() != o) ++from;
      return from;
    };
    cursor = at(cursor);
    if (cursor == roots_.size()) cursor = at(0);  // the roots were reordered by a callback
    if (cursor == roots_.size()) continue;
    DestroyNow(std::move(roots_[cursor]));  // switched off already: taking it out changes no one's state
  }
  roots_.erase_if([](const auto& r) { return !r; });
  RemoveDestroyed();

  active_scene_ = name;
  const bool was_building = building_scene_;
  building_scene_ = true;
  SceneBuilder builder = scenes_.find(name)->second;
  builder(*this);
  building_scene_ = was_building;
  input_.ForgetBackPress();
  for (auto& s : systems_) s->OnSceneLoaded(name);
  if (on_scene_changed) on_scene_changed(name);
}

// ---------------------------------------------------------------- components and routines

void World::Enlist(std::vector<Component*>& list, ComponentList which, Component& c) {
  c.slots_[which] = static_cast<std::uint32_t>(list.size());
  list.push_back(&c);
}

void World::LeaveGap(std::vector<Component*>& list, ComponentList which, Component& c) {
  std::uint32_t& slot = c.slots_[which];
  if (slot == Component::kNoSlot) return;
  if (slot < list.size() && list[slot] == &c) list[slot] = nullptr;
  slot = Component::kNoSlot;
}

void World::CloseGaps(std::vector<Component*>& list, ComponentList which, bool drop_started) {
  std::size_t kept = 0;
  for (Component* c : list) {
    if (!c) continue;
    if (drop_started && c->started_) {
      c->slots_[which] = Component::kNoSlot;
      continue;
    }
    c->slots_[which] = static_cast<std::uint32_t>(kept);
    list[kept++] = c;
  }
  list.resize(kept);
}

void World::RegisterComponent(Component& c) {
  c.order_ = ++component_ids_;
  c.created_frame_ = time_.frameCount;
  Enlist(components_, kAllComponents, c);
  Enlist(unstarted_, kUnstarted, c);
  starts_pending_ = true;
  // The update lists take it when it starts (RunStarts).
}

std::shared_ptr<RoutineState> World::StartRoutine(Component& owner, Routine routine, std::string name) {
  auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>{});
  state->handle = routine.release();
  state->owner = owner.ref();
  state->name = std::move(name);
  if (!state->handle) {
    state->done = true;
    return state;
  }
  if (!owner.gameObject().activeInHierarchy() || owner.destroyed()) {
    Log::Warning("Routine couldn't be started because the object '" + owner.name() + "' is inactive");
    state->handle.destroy();
    state->handle = {};
    state->done = true;
    return state;
  }
  state->handle.promise().state = state.get();
  state->order = ++routine_ids_;
  state->slot = routines_.size();
  routines_.push_back(state);
  // (last_routine_ only counts while the list is not empty.)
  state->prev_of_owner = owner.first_routine_ ? owner.last_routine_ : nullptr;
  if (state->prev_of_owner) state->prev_of_owner->next_of_owner = state.get();
  else owner.first_routine_ = state.get();
  owner.last_routine_ = state.get();
  state->listed = true;
  // The body runs at once up to its first wait.
  state->running = true;
  state->handle.resume();
  state->running = false;
  if (state->handle.done() || state->stop_requested) StopRoutine(state);
  return state;
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& state) {
  if (state) EndRoutine(*state);
}

void World::EndRoutine(RoutineState& state) {
  if (state.done) return;
  if (state.running) {
    state.stop_requested = true;  // destroyed once the routine has suspended
    return;
  }
  state.done = true;
  // Routines mostly end in the order they started (a subtree switched off, a scene torn down): the states
  // of those a few places on, and the frames of the nearer ones, are asked for ahead of their turn.
  // (A state's block begins with the shared count, 16 bytes before it; a block is two cache lines.)
  if (state.slot + 8 < routines_.size())
    if (const RoutineState* next = routines_[state.slot + 8].get()) {
      __builtin_prefetch(reinterpret_cast<const char*>(next) - 16, 1);
      __builtin_prefetch(reinterpret_cast<const char*>(next) + 48, 1);
    }
  if (state.slot + 4 < routines_.size())
    if (const RoutineState* next = routines_[state.slot + 4].get(); next && next->handle) {
      __builtin_prefetch(next->handle.address(), 1);
      __builtin_prefetch(static_cast<const char*>(next->handle.address()) + 64, 1);
    }
  // The list's reference, taken out of its slot (not copied) and let go last.
  std::shared_ptr<RoutineState> keep;
  if (state.slot < routines_.size() && routines_[state.slot].get() == &state) {
    keep = std::move(routines_[state.slot]);
    ++routine_gaps_;
  }
  if (state.handle) {
    auto h = std::exchange(state.handle, {});
    h.destroy();
  }
  if (state.listed) {
    state.listed = false;
    Component* owner = state.owner.get();
    if (state.prev_of_owner) state.prev_of_owner->next_of_owner = state.next_of_owner;
    else if (owner) owner->first_routine_ = state.next_of_owner;
    // The last one going leaves last_routine_ as it is (its line of the component is not touched).
    if (state.next_of_owner) state.next_of_owner->prev_of_owner = state.prev_of_owner;
    else if (owner && state.prev_of_owner) owner->last_routine_ = state.prev_of_owner;
    state.prev_of_owner = state.next_of_owner = nullptr;
  }
}

void World::CloseRoutineGaps() {
  if (routine_gaps_ == 0) return;
  std::size_t kept = 0;
  for (auto& s : routines_) {
    if (!s) continue;
    s->slot = kept;
    if (&routines_[kept] != &s) routines_[kept] = std::move(s);
    ++kept;
  }
  routines_.resize(kept);
  routine_gaps_ = 0;
}

std::shared_ptr<RoutineState> World::Owned(RoutineState* s) const {
  return s->slot < routines_.size() && routines_[s->slot].get() == s ? routines_[s->slot] : nullptr;
}

void World::StopRoutines(const Component& owner, std::string_view name) {
  RoutineState* first = owner.first_routine_;
  if (!first) return;
  if (!first->next_of_owner) {
    if (name.empty() || first->name == name) EndRoutine(*first);  // the routine list holds it while it runs
    return;
  }
  std::vector<std::shared_ptr<RoutineState>> matching;
  for (RoutineState* s = first; s; s = s->next_of_owner)
    if (name.empty() || s->name == name) matching.push_back(Owned(s));
  for (auto& s : matching) StopRoutine(s);
}

void World::OnObjectDeactivated(SceneObject& object) {
  // The routines started by its components, in the order they were started.
  std::size_t count = 0;
  RoutineState* only = nullptr;
  for (auto& c : object.components_)
    for (RoutineState* s = c->first_routine_; s; s = s->next_of_owner) {
      ++count;
      only = s;
    }
  if (count == 0) return;
  if (count == 1) {
    EndRoutine(*only);  // the routine list holds it while it runs
    return;
  }
  std::vector<std::shared_ptr<RoutineState>> matching;
  matching.reserve(count);
  for (auto& c : object.components_)
    for (RoutineState* s = c->first_routine_; s; s = s->next_of_owner)
      if (auto owned = Owned(s)) matching.push_back(std::move(owned));
  std::sort(matching.begin(), matching.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
  for (auto& s : matching) StopRoutine(s);
}

void World::ResumeRoutines() {
  // The routines of this step, in a list kept from step to step so that a step allocates nothing.
  routine_step_.assign(routines_.begin(), routines_.end());
  for (const auto& s : routine_step_) {
    if (!s || s->done) continue;
    Component* owner = s->owner.get();  // a component lives no longer than its object
    if (!owner || owner->destroyed() || !owner->gameObject().activeInHierarchy()) {
      StopRoutine(s);
      continue;
    }
    auto& promise = s->handle.promise();
    if (promise.wait_frame >= time_.frameCount) continue;  // never in the frame the wait began
    if (promise.resume_when && !promise.resume_when()) continue;
    promise.resume_when = nullptr;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done() || s->stop_requested) StopRoutine(s);
  }
  routine_step_.clear();
  CloseRoutineGaps();
}

// ---------------------------------------------------------------- the frame

void World::DeliverPause(bool paused) {
  for (auto& s : systems_) s->OnApplicationPause(paused);
  // To every component of active objects, enabled or not.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && !c->destroyed_ && c->awoken_ && c->owner_->activeInHierarchy()) c->OnApplicationPause(paused);
  }
}

void World::RunStarts() {
  // Only the components still waiting for their Start, in the order they came, and only when one of them
  // may have become ready; those added in this frame (by a Start, too) wait for the next step.
  if (unstarted_.empty() || !starts_pending_) return;
  starts_pending_ = false;
  start_step_.assign(unstarted_.begin(), unstarted_.end());
  bool started = false;
  // A component joins the update lists as it starts, in registration order, so that the many that never
  // start (on objects not switched on yet) cost the frame loop nothing.
  auto join = [](std::vector<Component*>& list, ComponentList which, Component& c) {
    if (list.empty() || (list.back() != nullptr && list.back()->order_ < c.order_)) return Enlist(list, which, c);
    CloseGaps(list, which);
    const auto at = std::lower_bound(list.begin(), list.end(), c.order_,
                                     [](const Component* a, std::uint64_t order) { return a->order_ < order; });
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &c);
    for (std::size_t i = index; i < list.size(); ++i) list[i]->slots_[which] = static_cast<std::uint32_t>(i);
  };
  for (Component* c : start_step_) {
    if (c && c->created_frame_ >= time_.frameCount) {
      starts_pending_ = true;
      continue;
    }
    if (!c || c->started_ || c->destroyed_ || !c->enabled_) continue;
    if (!c->owner_->activeInHierarchy()) continue;
    c->started_ = true;
    started = true;
    join(updaters_, kUpdaters, *c);
    join(late_updaters_, kLateUpdaters, *c);
    c->Start();
  }
  if (started) CloseGaps(unstarted_, kUnstarted, true);
}

void World::RunUpdates(bool late) {
  std::vector<Component*>& list = late ? late_updaters_ : updaters_;
  // Components added by an Update wait for the next frame; the list may grow (and move) meanwhile.
  const std::size_t n = list.size();
  bool gaps = false;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) {
      gaps = true;
      continue;
    }
    if (!c->started_ || c->destroyed_ || !c->enabled_) continue;
    if (!c->owner_->activeInHierarchy()) continue;
    if (late) c->LateUpdate();
    else c->Update();
    if (late ? c->no_late_update_ : c->no_update_) {
      LeaveGap(list, late ? kLateUpdaters : kUpdaters, *c);
      gaps = true;
    }
  }
  if (gaps) CloseGaps(list, late ? kLateUpdaters : kUpdaters);
}

void World::Tick(double dt) {
  in_frame_ = true;
  // 1. time, input, application pause
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  Input::FrameEvents events = input_.BeginFrame();
  for (bool paused : events.pauses) DeliverPause(paused);
  // A component starts before any touch can reach it: a popup shown last frame has found what it works on
  // when its button is pressed at once.
  RunStarts();
  for (const std::string& path : events.tapped_objects) {
    SceneObject* o = FindPath(path);
    if (!o) o = FindObject(path);
    if (!o) {
      Log::Warning("tap: no object at \"" + path + "\"");
      continue;
    }
    if (object_tap_handler) object_tap_handler(*o);
    else if (o->activeInHierarchy() && TouchReaches(*this, *o)) o->SendMessage("OnClick");
  }
  // 2. network and service callbacks
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Pump();
  // 3. Start, then Update
  RunStarts();
  RunUpdates(false);
  // 4. routines
  ResumeRoutines();
  // 5. tweens and animations
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(time_.deltaTime);
  // 6. late updates
  RunUpdates(true);
  // 7. removals, then a pending scene load
  RemoveDestroyed();
  if (pending_scene_ && time_.frameCount >= pending_scene_frame_) {
    std::string name = std::move(*pending_scene_);
    pending_scene_.reset();
    CarryOutSceneLoad(name);
  }
  in_frame_ = false;
}

bool World::WaitsInRealTime() const {
  for (const auto& s : systems_)
    if (s->WaitsInRealTime()) return true;
  return false;
}

void World::TakePending(OwnedList<SceneObject>& list, std::vector<std::unique_ptr<SceneObject>>& out) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;  // the place of a root a scene load has already torn down
    if (list[i]->destroy_pending_) {
      list[i]->parent_ = nullptr;
      out.push_back(std::move(list[i]));
      continue;
    }
    TakePending(list[i]->children_, out);
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  list.resize(kept);
}

void World::ForgetComponent(Component& c) {
  // Left as gaps: a frame loop may be walking these lists.
  LeaveGap(unstarted_, kUnstarted, c);
  LeaveGap(updaters_, kUpdaters, c);
  LeaveGap(late_updaters_, kLateUpdaters, c);
}

void World::DestroyNow(std::unique_ptr<SceneObject> object) {
  auto finish = [this](auto& self, SceneObject& o) -> void {
    for (auto& child : o.children_) self(self, *child);
    for (auto& c : o.components_) {
      if (c->enabled_notified_) {
        c->enabled_notified_ = false;
        c->OnDisable();
      }
      c->destroyed_ = true;
      // A component that never woke (its object never active) was never set up: nothing to tear down.
      if (c->awoken_) c->OnDestroy();
      StopRoutines(*c, {});
    }
    for (auto& s : systems_) s->OnObjectDestroyed(o);
    for (auto& c : o.components_) {
      if (c->slots_[kAllComponents] == Component::kNoSlot) continue;
      LeaveGap(components_, kAllComponents, *c);
      ForgetComponent(*c);
      ++destroyed_components_;
    }
  };
  finish(finish, *object);
  object.reset();
}

void World::RemoveDestroyed() {
  while (has_pending_destroy_) {
    has_pending_destroy_ = false;
    // Components destroyed on their own, in creation order (those whose object goes too are torn down with it).
    std::vector<Component*> lone;
    for (const Ref<Component>& ref : lone_destroyed_)
      if (Component* c = ref.get(); c && c->slots_[kAllComponents] != Component::kNoSlot && !c->owner_->destroy_pending_)
        lone.push_back(c);
    lone_destroyed_.clear();
    std::sort(lone.begin(), lone.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    for (Component* c : lone) {
      if (c->awoken_) c->OnDestroy();
      StopRoutines(*c, {});
      SceneObject& o = *c->owner_;
      LeaveGap(components_, kAllComponents, *c);
      ForgetComponent(*c);
      ++destroyed_components_;
      o.components_.erase_if([c](auto& p) { return p.get() == c; });
    }
    // Whole objects: all of them out of the tree in one walk, then each torn down in tree order.
    std::vector<std::unique_ptr<SceneObject>> doomed = std::move(doomed_);
    doomed.clear();
    if (doomed.capacity() < roots_.size()) doomed.reserve(roots_.size());
    TakePending(roots_, doomed);
    TakePending(staging_->children_, doomed);
    if (!doomed.empty()) HierarchyChanged();
    for (auto& o : doomed) DestroyNow(std::move(o));
    doomed.clear();
    doomed_ = std::move(doomed);  // kept for its storage
  }
  if (destroyed_components_ > 64 && destroyed_components_ * 2 > components_.size()) {
    CloseGaps(components_, kAllComponents);
    destroyed_components_ = 0;
  }
  if (routine_gaps_ > 64 && routine_gaps_ * 2 > routines_.size()) CloseRoutineGaps();
}

void World::Shutdown() {
  if (quitting_) return;
  quitting_ = true;
  for (SceneObject* r : roots()) Destroy(*r);
  RemoveDestroyed();
  for (auto& s : routines_) {
    if (!s) continue;
    if (s->handle) s->handle.destroy();
    s->handle = {};
    s->done = true;
    if (s->listed)
      if (Component* owner = s->owner.get()) owner->first_routine_ = owner->last_routine_ = nullptr;
    s->listed = false;
  }
  routines_.clear();
  systems_.clear();
  system_index_.clear();
  systems_key_ = NextSystemsKey();
}

}  // namespace engine
