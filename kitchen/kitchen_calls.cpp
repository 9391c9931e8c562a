#include "kitchen/kitchen_calls.hpp"

#include <string_view>

#include "engine/log.hpp"
#include "kitchen/sprite_manager.hpp"

namespace kitchen_calls {
namespace {

void Send(SpriteManager& kitchen, std::string_view method) {
  if (!kitchen.gameObject().SendMessage(method)) {
    engine::Log::Warning("kitchen: no handler for " + std::string(method));
  }
}

}  // namespace

void Resume(SpriteManager& kitchen) { Send(kitchen, "Resume"); }
void StartRankingResult(SpriteManager& kitchen) { Send(kitchen, "StartRankingResult"); }
void StartMissionSuccess(SpriteManager& kitchen) { Send(kitchen, "StartMissionSuccess"); }
void TestGameOver(SpriteManager& kitchen) { Send(kitchen, "TestGameOver"); }

}  // namespace kitchen_calls
