/*
 * Awake stamps the engine time; Update destroys the object once more than timeOut has passed.
 */
#include "frontend/timer_destroy.hpp"

#include "engine/world.hpp"

void Timer_Destroy::Awake() { lastTime = static_cast<float>(engine::Time::time()); }

void Timer_Destroy::Update() {
  if (engine::Time::time() > lastTime + timeOut) world().Destroy(gameObject());
}
