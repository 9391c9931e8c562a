/*
 * Implements the scene tree: transforms relative to a parent, components with their enable and
 * message callbacks, and objects that own both components and children. World positions are worked
 * out on demand by walking up the parents. Changing a flag or the parent compares the effective
 * active state before and after, and PropagateActivation carries a difference down the subtree.
 * Callbacks can change the tree while it is being walked, so the loops work on snapshots or fixed
 * counts and test the state again at each step.
 */
#include "engine/object.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/layers.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Positive angles turn x towards y: (1, 0) by 90 degrees becomes (0, 1). z passes through.
Vec3 RotateZ(Vec3 v, float degrees) {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// ---------------------------------------------------------------- Transform

Vec3 Transform::position() const {
  const SceneObject* p = owner_.parent();
  return p ? p->transform().TransformPoint(local_position_) : local_position_;
}

// Stores the point in the parent's space, so position() gives it back, except on an axis where the
// parent's scale is zero.
void Transform::set_position(Vec3 world) {
  const SceneObject* p = owner_.parent();
  local_position_ = p ? p->transform().InverseTransformPoint(world) : world;
}

// Scales multiply axis by axis up the chain, without regard to rotations in between.
Vec3 Transform::lossyScale() const {
  const SceneObject* p = owner_.parent();
  return p ? Vec3::Scale(p->transform().lossyScale(), local_scale_) : local_scale_;
}

float Transform::worldRotationZ() const {
  const SceneObject* p = owner_.parent();
  return p ? p->transform().worldRotationZ() + local_euler_.z : local_euler_.z;
}

// Scale first, then rotation, then translation. With position (10, 0), 90 degrees and scale 2, the
// point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + RotateZ(Vec3::Scale(lossyScale(), local), worldRotationZ());
}

// Undoes TransformPoint in reverse order: (10, 2) in the same example becomes (0, 2), then (2, 0),
// then (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 d = RotateZ(world - position(), -worldRotationZ());
  const Vec3 s = lossyScale();
  // An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of the local position.
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

// ---------------------------------------------------------------- Component

Component::Component() : life_(std::allocate_shared<int>(PoolAllocator<int>{}, 0)) {}
Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
World& Component::world() const { return owner_->world(); }

// enabled_ is the wish, enabled_notified_ what the component was last told. Keeping them apart
// makes OnEnable and OnDisable alternate, whatever the order of switching the component and its
// object.
void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled && !started_ && owner_) owner_->world_.StartsPending();
  // Before Awake or on an inactive object only the flag changes; Attach or PropagateActivation
  // calls OnEnable later.
  if (!owner_ || destroyed_ || !awoken_ || !owner_->activeInHierarchy()) return;
  if (enabled && !enabled_notified_) {
    // Set before the callback, so that a component disabling itself inside OnEnable gets its
    // OnDisable.
    enabled_notified_ = true;
    OnEnable();
  } else if (!enabled && enabled_notified_) {
    enabled_notified_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::RegisterMessage(std::string method, MessageHandler handler) {
  if (!messages_) messages_ = std::make_unique<std::vector<std::unique_ptr<Message>>>();
  // Each message has its own allocation, so a handler that registers more while it runs may grow
  // the vector without moving itself.
  messages_->push_back(std::make_unique<Message>(Message{MethodName(method), std::move(handler)}));
}

void Component::RegisterMessage(std::string method, std::function<void()> handler) {
  RegisterMessage(std::move(method), MessageHandler([h = std::move(handler)](const MessageArg&) { h(); }));
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  return RoutineHandle(world().StartRoutine(*this, std::move(routine), std::move(name)));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (auto s = handle.state().lock()) world().StopRoutine(s);
}

void Component::StopRoutine(std::string_view name) {
  // An empty name is what StopAllRoutines passes to mean all of them, so it must not get through
  // here.
  if (!name.empty()) world().StopRoutines(*this, name);
}

void Component::StopAllRoutines() { world().StopRoutines(*this, {}); }

// ---------------------------------------------------------------- SceneObject

SceneObject::SceneObject(World& world, std::string name)
    : hierarchy_epoch_(&world.hierarchy_epoch_ref()), world_(world),
      life_(std::allocate_shared<int>(PoolAllocator<int>{}, 0)), name_(std::move(name)), id_(world.next_object_id()),
      transform_(*this) {}

SceneObject::~SceneObject() = default;

// Active means its own flag is on, no removal is pending and the parent is active too. The answer
// is kept with the epoch it was computed in, which shows whether it still fits the tree.
bool SceneObject::ComputeActiveInHierarchy() const {
  active_cached_ = active_self_ && !destroy_pending_ && (!parent_ || parent_->activeInHierarchy());
  active_epoch_ = *hierarchy_epoch_;
  return active_cached_;
}

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  // Read before the flag changes. Under an inactive parent both readings are false, and no
  // callback runs.
  const bool was = activeInHierarchy();
  active_self_ = active;
  // Must come before the second reading, which could otherwise return the cached answer.
  world_.HierarchyChanged();
  const bool now = activeInHierarchy();
  if (was != now) PropagateActivation(now);
}

namespace {

// A copy of a short list of pointers, on the stack unless it is long: switching an object on or off
// (a check mark, an effect) during play makes no heap allocation.
template <class T>
class PointerSnapshot {
 public:
  // Takes any list of owning pointers that has a size. The copy holds addresses only and keeps
  // nothing alive.
  template <class Owners>
  explicit PointerSnapshot(const Owners& owners) : size_(owners.size()) {
    T** out = inline_.data();
    // Up to 16 pointers fit in the inline array; the 17th brings in the vector.
    if (size_ > inline_.size()) {
      heap_.resize(size_);
      out = heap_.data();
    }
    std::size_t i = 0;
    for (const auto& o : owners) out[i++] = o.get();
    data_ = out;
  }
  // data_ may point into this object's own array, so a copied snapshot would point into the old
  // one.
  PointerSnapshot(const PointerSnapshot&) = delete;
  PointerSnapshot& operator=(const PointerSnapshot&) = delete;
  T* const* begin() const { return data_; }
  T* const* end() const { return data_ + size_; }

 private:
  std::array<T*, 16> inline_{};
  std::vector<T*> heap_;
  std::size_t size_ = 0;
  T** data_ = nullptr;
};

}  // namespace

// Tells this object's components first and then the children, each component at most once per
// change thanks to enabled_notified_.
void SceneObject::PropagateActivation(bool becoming_active) {
  // Callbacks may change the tree (a tab that switches itself off), so every step re-checks the state.
  const PointerSnapshot<Component> comps(components_);
  for (Component* c : comps) {
    // If an earlier callback switched the object back, the remaining components are skipped: that
    // inner change has already run its own pass.
    if (c->destroyed_ || activeInHierarchy() != becoming_active) continue;
    if (becoming_active) {
      if (!c->awoken_) {
        // Set before the call, so Awake runs once even if it switches the object off and on again.
        c->awoken_ = true;
        c->Awake();
      }
      // Everything is tested again because Awake may have disabled or destroyed the component,
      // switched the object off, or already caused OnEnable.
      if (c->enabled_ && !c->enabled_notified_ && activeInHierarchy() && !c->destroyed_) {
        c->enabled_notified_ = true;
        c->OnEnable();
      }
    } else if (c->enabled_notified_) {
      c->enabled_notified_ = false;
      c->OnDisable();
    }
  }
  if (!becoming_active) {
    // Its routines end (the world is asked only when there are some).
    bool routines = false;
    for (auto& c : components_) routines = routines || c->first_routine_ != nullptr;
    if (routines) world_.OnObjectDeactivated(*this);
  }
  const PointerSnapshot<SceneObject> kids(children_);  // pending removals too: a destroyed subtree is switched off
  // A child whose own flag is off was inactive before and stays so, hence it and its subtree are
  // passed over.
  for (SceneObject* child : kids)
    if (child->active_self_ && child->activeInHierarchy() == becoming_active) child->PropagateActivation(becoming_active);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner, list and world registration are in place before Awake, which may use all three. On an
  // inactive object Awake waits for the first activation.
  c->owner_ = this;
  components_.push_back(std::move(component));
  world_.RegisterComponent(*c);
  if (activeInHierarchy()) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && !c->enabled_notified_ && !c->destroyed_ && activeInHierarchy()) {
      c->enabled_notified_ = true;
      c->OnEnable();
    }
  }
}

// Moves the object with its subtree; a null parent makes it a root. With keep_world only the
// position is restored: local rotation and scale stay and combine with the new parent's.
void SceneObject::SetParent(SceneObject* parent, bool keep_world) {
  if (parent == parent_) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // never under its own subtree
  // Read while the old parent is still linked. Under a new, unscaled and unrotated parent at (100,
  // 0), a world position of (30, 0) becomes the local (-70, 0).
  const Vec3 world_pos = transform_.position();
  const bool was_active = activeInHierarchy();
  // Ownership passes through this pointer, so the object survives between leaving the old list and
  // joining the new one.
  std::unique_ptr<SceneObject> self = world_.DetachObject(*this);
  if (!self) return;
  parent_ = parent;
  world_.HierarchyChanged();
  if (parent) parent->children_.push_back(std::move(self));
  else world_.AdoptRoot(std::move(self));
  if (keep_world) transform_.set_position(world_pos);
  const bool now_active = activeInHierarchy();
  if (was_active != now_active) PropagateActivation(now_active);
}

std::size_t SceneObject::childCount() const {
  std::size_t n = 0;
  for (auto& c : children_) n += c->destroy_pending_ ? 0 : 1;
  return n;
}

// Counts the index down along children(); one past the end runs out of children and gives null.
SceneObject* SceneObject::GetChild(std::size_t index) const {
  for (SceneObject* child : children())
    if (index-- == 0) return child;
  return nullptr;
}

// Direct children only; among equal names the first in order wins.
SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (!c->destroy_pending_ && c->name_ == name) return c.get();
  return nullptr;
}

// Follows names separated by "/", one FindChild per part. Empty parts are skipped, so "a//b" finds
// the same as "a/b".
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) {
      at = at->FindChild(part);
      if (!at) return nullptr;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // A path without any name, such as "" or "/", went nowhere and gives null, not the object
  // itself.
  return at == this ? nullptr : const_cast<SceneObject*>(at);
}

void SceneObject::set_layer(std::string_view name) {
  if (auto layer = LayerFromName(name)) layer_ = *layer;
  else Log::Warning("\"" + name_ + "\": no layer named \"" + std::string(name) + "\"");
}

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

MethodName::MethodName(std::string_view name) {
  // One table for the run: names are few (the game's method names), and a view into a set node never moves.
  static std::set<std::string, std::less<>> names;
  // The transparent comparison looks up the view directly, so a string is allocated only the first
  // time a name appears.
  auto it = names.find(name);
  if (it == names.end()) it = names.emplace(name).first;
  name_ = *it;
}

bool SceneObject::SendMessage(std::string_view method, const MessageArg& arg) {
  // Handlers may add or destroy components and register handlers: the walk covers what is registered now,
  // by index, and allocates nothing (components stay until the end of the frame, handlers never move).
  const Ref<SceneObject> life = ref();
  bool any = false;
  // Both counts are fixed before the handlers they cover run, so a handler added to a list being
  // walked does not receive this same message; the second test guards against a list that shrank.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->messages_) continue;
    const auto& messages = *c->messages_;  // made once, never replaced while the component lives
    const std::size_t m = messages.size();
    for (std::size_t j = 0; j < m && j < messages.size(); ++j) {
      Component::Message& message = *messages[j];
      if (message.method != method) continue;
      any = true;
      if (!c->destroyed_) message.handler(arg);
      // Must be checked before the loops touch components_ again, which would be gone with the
      // object.
      if (!life) return true;  // the handler took this object away
    }
  }
  return any;
}

// Looks at this object's components only, not at its children, and ignores destroyed ones.
bool SceneObject::HasMessage(std::string_view method) const {
  for (auto& c : components_)
    if (!c->destroyed_ && c->messages_)
      for (auto& message : *c->messages_)
        if (message->method == method) return true;
  return false;
}

}  // namespace engine
