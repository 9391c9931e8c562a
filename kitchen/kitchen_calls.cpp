/*
 * Forwards three kitchen operations by method name through SendMessage on the kitchen's object, so
 * callers need only a forward declaration of SpriteManager.
 */
#include "kitchen/kitchen_calls.hpp"

#include <string>
#include <string_view>

#include "engine/log.hpp"
#include "kitchen/sprite_manager.hpp"

namespace kitchen_calls {
namespace {

// An unanswered name is only logged; the caller gets no result.
void Send(SpriteManager& kitchen, std::string_view method, const engine::MessageArg& arg = {}) {
  if (!kitchen.gameObject().SendMessage(method, arg)) {
    engine::Log::Warning("kitchen: nothing answers " + std::string(method));
  }
}

}  // namespace

void Resume(SpriteManager& kitchen) { Send(kitchen, "Resume"); }
void SetExtraGuestBoost(SpriteManager& kitchen, bool bContinue) { Send(kitchen, "SetExtraGuestBoost", bContinue); }
void TestGameOver(SpriteManager& kitchen) { Send(kitchen, "TestGameOver"); }

}  // namespace kitchen_calls
