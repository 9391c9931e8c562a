// Base of the persistent services: one instance per type, made on first use on an object of its own
// that survives scene loads, and reached from anywhere through Singleton<T>::Instance().
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace singleton_detail {

// The type's own name as the compiler spells it ("GameManager", "Brasswick::BWKStage").
template <class T>
constexpr std::string_view TypeName() {
  constexpr std::string_view pretty = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  constexpr std::size_t start = pretty.find(marker) + marker.size();
  constexpr std::size_t end = pretty.find_first_of(";]", start);
  return pretty.substr(start, end - start);
}

}  // namespace singleton_detail

template <class T>
class Singleton : public engine::Component {
 public:
  static std::string TypeFullName() { return std::string(singleton_detail::TypeName<T>()); }

  // The live service, or none once the game has begun to quit (callers never expect none before that).
  static T* Instance() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(lock_);
    AdoptWorld(*world);

    if (applicationIsQuitting) {
      WarnDestroyed();
      return nullptr;
    }
    if (T* live = instance_.get()) return live;
    // Nothing may be made while every object is being torn down: it would outlive the world's end.
    if (world->quitting()) {
      applicationIsQuitting = true;
      WarnDestroyed();
      return nullptr;
    }

    T* found = world->FindObjectOfType<T>();
    Keep(found);
    if (world->CountObjectsOfType<T>() > 1) {
      engine::Log::Error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
          "scene might fix it.");
      // The one in use lives for the whole run, like any found instance.
      world->DontDestroyOnLoad(found->gameObject());
      return instance_.get();
    }

    if (!found) {
      engine::SceneObject& object = world->CreateObject("(singleton) " + TypeFullName());
      // The handle is taken before the component is attached, so that an Awake that asks for its own
      // service gets this instance rather than making a second one.
      auto component = std::make_unique<T>();
      Keep(component.get());
      object.AddComponent(std::move(component));
      world->DontDestroyOnLoad(object);
      engine::Log::Info("[Singleton] An instance of " + TypeFullName() + " is needed in the scene, so '" +
                        object.name() + "' was created to survive scene loads.");
    } else {
      // A service lives for the whole run: one found in a scene is kept when that scene goes.
      world->DontDestroyOnLoad(found->gameObject());
      engine::Log::Info("[Singleton] Using instance already created: " + found->gameObject().name());
    }
    return instance_.get();
  }

  void OnDestroy() override {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    engine::World& mine = world();
    if (generation_ != mine.generation()) return;  // a service of an older world
    if (mine.quitting()) {
      applicationIsQuitting = true;
      return;
    }
    if (instance_address_ != static_cast<const void*>(static_cast<T*>(this))) return;
    // Only quitting may switch a service off for good; otherwise the next access makes a new one.
    instance_address_ = nullptr;
    engine::Log::Warning("[Singleton] Instance '" + TypeFullName() +
                         "' was destroyed while the game runs; a new one will be made on next use.");
  }

 protected:
  Singleton() = default;

 private:
  static void WarnDestroyed() {
    engine::Log::Warning("[Singleton] Instance '" + TypeFullName() +
                         "' already destroyed on application quit. Won't create again - returning null.");
  }

  static void Keep(T* instance) {
    instance_ = instance ? instance->template ref_as<T>() : engine::Ref<T>();
    instance_address_ = instance;
  }

  // Each world is a run of its own (tests make a fresh one per case): what an older world left is dropped.
  static void AdoptWorld(engine::World& world) {
    if (generation_ == world.generation()) return;
    generation_ = world.generation();
    Keep(nullptr);
    applicationIsQuitting = false;
  }

  static inline engine::Ref<T> instance_;
  static inline const void* instance_address_ = nullptr;  // still comparable while the instance is torn down
  static inline std::recursive_mutex lock_;
  static inline bool applicationIsQuitting = false;
  static inline std::uint64_t generation_ = 0;
};
