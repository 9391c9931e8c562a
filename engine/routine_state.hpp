// Scheduler state of one started routine (owned by the world's routine list). Engine-internal.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace engine {

struct RoutineState {
  Ref<Component> owner;
  Routine::Handle handle;
  std::string name;
  bool done = false;
  bool running = false;
  bool stop_requested = false;
  bool listed = false;
  std::size_t slot = 0;      // its place in the world's routine list while it runs
  std::uint64_t order = 0;   // start order across the world
  // Neighbours among the owner's routines that have not ended (Component::first_routine_).
  RoutineState* prev_of_owner = nullptr;
  RoutineState* next_of_owner = nullptr;
};

}  // namespace engine
