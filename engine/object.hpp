// Scene objects in a tree, their transforms and components, weak handles, and messages by method name.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/math.hpp"
#include "engine/pool.hpp"
#include "engine/routine.hpp"

namespace engine {

class World;
class SceneObject;
class Component;
struct RoutineState;

// A weak handle: reads as none once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr, std::weak_ptr<const void> life) : ptr_(ptr), life_(std::move(life)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool expired() const { return get() == nullptr; }
  // Never given an object (unlike a handle whose object has gone since).
  bool unset() const { return ptr_ == nullptr; }
  void reset() { ptr_ = nullptr; life_.reset(); }
  const std::weak_ptr<const void>& life() const { return life_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

// A method name kept for the whole run in one table of names: copying it, or making it again from a name
// already known, allocates nothing, and its text never moves (so it stays valid while handlers rebind).
class MethodName {
 public:
  MethodName() = default;
  MethodName(std::string_view name);
  MethodName(const char* name) : MethodName(std::string_view(name)) {}
  MethodName(const std::string& name) : MethodName(std::string_view(name)) {}
  std::string_view view() const { return name_; }
  bool empty() const { return name_.empty(); }
  operator std::string_view() const { return name_; }
  friend bool operator==(const MethodName& a, std::string_view b) { return a.name_ == b; }

 private:
  std::string_view name_;
};

// The lists of children and components an object owns: a pointer and two 32-bit counts, so that an object's
// lists and the flags a walk over its subtree reads share one cache line. A list of one element (most
// objects have one component, many one child) holds it in place of the pointer; a longer one is a block from
// the object pool. Elements are destroyed first to last, as a std::vector's are.
template <class T>
class OwnedList {
 public:
  using value_type = std::unique_ptr<T>;
  OwnedList() = default;
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  ~OwnedList() {
    resize(0);
    if (capacity_ > 1) PoolFree(storage_.heap, capacity_ * sizeof(value_type));
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  value_type* data() { return capacity_ > 1 ? storage_.heap : reinterpret_cast<value_type*>(storage_.one); }
  const value_type* data() const {
    return capacity_ > 1 ? storage_.heap : reinterpret_cast<const value_type*>(storage_.one);
  }
  value_type* begin() { return data(); }
  value_type* end() { return data() + size_; }
  const value_type* begin() const { return data(); }
  const value_type* end() const { return data() + size_; }
  value_type& operator[](std::size_t i) { return data()[i]; }
  const value_type& operator[](std::size_t i) const { return data()[i]; }

  void push_back(value_type v) {
    if (size_ == capacity_) Grow();
    new (data() + size_) value_type(std::move(v));
    ++size_;
  }
  value_type* erase(value_type* at) {
    std::move(at + 1, end(), at);
    resize(size_ - 1);
    return at;
  }
  // Shrinks to n elements (never grows).
  void resize(std::size_t n) {
    value_type* d = data();
    for (std::size_t i = n; i < size_; ++i) d[i].~value_type();
    if (n < size_) size_ = static_cast<std::uint32_t>(n);
  }
  template <class Pred>
  void erase_if(Pred pred) {
    value_type* d = data();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i)
      if (!pred(d[i])) {
        if (kept != i) d[kept] = std::move(d[i]);
        ++kept;
      }
    resize(kept);
  }

 private:
  static_assert(sizeof(value_type) == sizeof(value_type*) && alignof(value_type) <= alignof(value_type*));
  void Grow() {
    if (capacity_ == 0) {
      capacity_ = 1;
      return;
    }
    const std::uint32_t capacity = capacity_ * 2;
    auto* fresh = static_cast<value_type*>(PoolAllocate(capacity * sizeof(value_type)));
    value_type* old = data();
    for (std::size_t i = 0; i < size_; ++i) {
      new (fresh + i) value_type(std::move(old[i]));
      old[i].~value_type();
    }
    if (capacity_ > 1) PoolFree(storage_.heap, capacity_ * sizeof(value_type));
    storage_.heap = fresh;
    capacity_ = capacity;
  }
  union Storage {
    value_type* heap;                                               // capacity above one
    alignas(value_type) unsigned char one[sizeof(value_type)];      // capacity one: the element itself
  } storage_{nullptr};
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};

// Argument of a message sent by method name.
using MessageArg = std::variant<std::monostate, int, bool, float, std::string, Ref<SceneObject>>;
using MessageHandler = std::function<void(const MessageArg&)>;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return local_position_; }
  void set_localPosition(Vec3 p) { local_position_ = p; }
  Vec3 localEulerAngles() const { return local_euler_; }
  void set_localEulerAngles(Vec3 e) { local_euler_ = e; }
  Vec3 localScale() const { return local_scale_; }
  void set_localScale(Vec3 s) { local_scale_ = s; }

  // World space, composed through the parents (rotation about z only, as the game is 2D).
  Vec3 position() const;
  void set_position(Vec3 world);
  Vec3 lossyScale() const;
  float worldRotationZ() const;
  void Rotate(Vec3 euler) { local_euler_ += euler; }
  void Translate(Vec3 d) { local_position_ += d; }

  // Point conversions between this transform's local space and world space.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  SceneObject& gameObject() const { return owner_; }

 private:
  SceneObject& owner_;
  Vec3 local_position_{};
  Vec3 local_euler_{};
  Vec3 local_scale_{1, 1, 1};
};

class Component {
 public:
  DORVANA_POOLED_ALLOCATION
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Engine callbacks (ENGINE.md gives when each runs).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The base versions do nothing and say so: a component whose class has no Update (or LateUpdate) of its
  // own is left out of the frame loop after its first one. (So an override never calls these.)
  virtual void Update() { no_update_ = true; }
  virtual void LateUpdate() { no_late_update_ = true; }
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // A copy for instantiating a live object. None: this component cannot be copied, and neither can an
  // object that carries it (the copy fails with an error line naming it).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  SceneObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Messages by method name, reached by SendMessage whether or not this component is enabled.
  void RegisterMessage(std::string method, MessageHandler handler);
  void RegisterMessage(std::string method, std::function<void()> handler);

  // Routines: run at once up to their first wait; end when the owner object is destroyed or deactivated.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  Ref<Component> ref() const { return Ref<Component>(const_cast<Component*>(this), life_); }
  template <class T>
  Ref<T> ref_as() const {
    return Ref<T>(static_cast<T*>(const_cast<Component*>(this)), life_);
  }
  // Lifetime token for owner-bound event handlers.
  std::weak_ptr<const void> life_token() const { return life_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class SceneObject;
  friend class World;
  struct Message {
    MethodName method;
    MessageHandler handler;
  };
  // Where it stands in each of the world's component lists (World::ComponentList), so that taking it out
  // leaves a gap at once, without a search; kNoSlot when it is not in that list.
  static constexpr std::uint32_t kNoSlot = static_cast<std::uint32_t>(-1);
  // The first cache line holds what switching an object off and tearing it down read and write (a scene
  // load does both to each root's subtree in turn); the rest comes after.
  std::shared_ptr<const void> life_;
  std::uint32_t slots_[4] = {kNoSlot, kNoSlot, kNoSlot, kNoSlot};
  // Its routines that have not ended, in the order they were started: a list threaded through the routines
  // themselves (the world's routine list owns them), so that starting and ending one allocates nothing here.
  RoutineState* first_routine_ = nullptr;
  // Each handler lives on its own, so that one registered while another runs moves nothing; the list
  // itself is made with the first one (most components have none).
  std::unique_ptr<std::vector<std::unique_ptr<Message>>> messages_;
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;
  bool started_ : 1 = false;
  bool enabled_notified_ : 1 = false;  // OnEnable delivered and not yet undone by OnDisable
  bool destroyed_ : 1 = false;
  bool no_update_ : 1 = false;         // the class has no Update of its own
  bool no_late_update_ : 1 = false;    // nor LateUpdate
  SceneObject* owner_ = nullptr;
  RoutineState* last_routine_ = nullptr;  // meaningful while first_routine_ is set
  std::uint64_t order_ = 0;        // creation order across the world
  std::uint64_t created_frame_ = 0;
};

// Convenience: a component whose copy is a member-wise copy of itself.
template <class Derived, class Base = Component>
class CloneableComponent : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<Derived>();
    copy->CopyFrom(static_cast<const Derived&>(*this));
    return copy;
  }
  // Override to copy fields (default copies nothing).
  void CopyFrom(const Derived&) {}
};

class SceneObject {
 public:
  DORVANA_POOLED_ALLOCATION
  SceneObject(World& world, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  std::uint64_t id() const { return id_; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const {
    return active_epoch_ == *hierarchy_epoch_ ? active_cached_ : ComputeActiveInHierarchy();
  }
  // Runs Awake (first activation), OnEnable / OnDisable synchronously down the subtree.
  void SetActive(bool active);

  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }
  // By the name of a layer ("Default", "UI", "Popup"); an unknown name leaves the layer as it is, with a
  // warning line.
  void set_layer(std::string_view name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  int sortingOrder() const { return sorting_order_; }
  void set_sortingOrder(int order) { sorting_order_ = order; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  // Moves this object under `parent` (none: to the root); keeps the local transform unless keep_world.
  void SetParent(SceneObject* parent, bool keep_world = false);
  // The children in order, leaving out those destroyed (even while their removal is still pending): a live
  // view that allocates nothing. A child added during a walk is reached; a loop that moves children to
  // another parent should collect them first.
  class ChildRange {
   public:
    class iterator {
     public:
      iterator(const OwnedList<SceneObject>* list, std::size_t i) : list_(list), i_(i) { Skip(); }
      SceneObject* operator*() const { return (*list_)[i_].get(); }
      iterator& operator++() {
        ++i_;
        Skip();
        return *this;
      }
      bool operator==(std::default_sentinel_t) const { return i_ >= list_->size(); }

     private:
      void Skip() {
        while (i_ < list_->size() && (*list_)[i_]->destroy_pending_) ++i_;
      }
      const OwnedList<SceneObject>* list_;
      std::size_t i_;
    };
    explicit ChildRange(const OwnedList<SceneObject>& list) : list_(&list) {}
    iterator begin() const { return iterator(list_, 0); }
    std::default_sentinel_t end() const { return {}; }
    bool empty() const { return begin() == end(); }

   private:
    const OwnedList<SceneObject>* list_;
  };
  ChildRange children() const { return ChildRange(children_); }
  std::size_t childCount() const;
  SceneObject* GetChild(std::size_t index) const;
  // A child by name, or a descendant by slash path ("ScrollView/Grid"); inactive ones too.
  SceneObject* Find(std::string_view path) const;
  SceneObject* FindChild(std::string_view name) const;
  std::string Path() const;  // "Root/Child/Leaf"

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  void AddComponent(std::unique_ptr<Component> component) { Attach(std::move(component)); }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (T* t = GetComponent<T>()) return t;
    for (auto* child : children())
      if (include_inactive || child->activeSelf())
        if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
    return nullptr;
  }
  const OwnedList<Component>& components() const { return components_; }

  // Calls every handler registered under `method` by this object's components, enabled or not.
  // Returns whether any handler ran.
  bool SendMessage(std::string_view method, const MessageArg& arg = {});
  bool HasMessage(std::string_view method) const;

  Ref<SceneObject> ref() const { return Ref<SceneObject>(const_cast<SceneObject*>(this), life_); }
  bool destroyed() const { return destroy_pending_; }
  bool survivesSceneLoads() const { return dont_destroy_; }

 private:
  friend class World;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void PropagateActivation(bool becoming_active);

  // The first cache line holds what switching a subtree off reads and writes, the second what tearing it
  // down adds (a scene load does both to each root's subtree in turn); the rest comes after. (A string's
  // destructor reads only its first word.)
  OwnedList<SceneObject> children_;
  OwnedList<Component> components_;
  SceneObject* parent_ = nullptr;
  // activeInHierarchy as of World::hierarchy_epoch() == active_epoch_ (the frame loop asks it of every
  // component's object, every frame).
  bool ComputeActiveInHierarchy() const;
  const std::uint64_t* hierarchy_epoch_;
  mutable std::uint64_t active_epoch_ = 0;
  mutable bool active_cached_ = false;
  bool active_self_ = true;
  bool destroy_pending_ = false;
  bool dont_destroy_ = false;
  int layer_ = 0;
  World& world_;
  std::shared_ptr<const void> life_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::uint64_t id_;
  int sorting_order_ = 0;
  Transform transform_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

// object.GetComponent<T>() for a loop that asks every frame: the answer is kept in `cache` and looked up
// again only once that component has been destroyed or the object asked about is another one.
template <class T>
T* GetComponentCached(Ref<T>& cache, const SceneObject& object) {
  if (T* c = cache.get(); c && !c->destroyed() && &c->gameObject() == &object) return c;
  T* c = object.GetComponent<T>();
  cache = c ? c->template ref_as<T>() : Ref<T>{};
  return c;
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace engine
