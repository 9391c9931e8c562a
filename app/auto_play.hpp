// The play bot at the controls (--autoplay): in every visit of the kitchen scene it plays the stage as the
// bot would, answers the stage's notice and tutorial talk, and at the end takes the end screens' way back
// (Close on a congratulation, Get on the bonus roulette, Cancel on the review request, Next on the result,
// Quit on the continue offer, Home on the failure screen, Exit on the ranking result), so that a scripted
// run goes on through the menu. Used by the whole-road script and for demonstrations.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object.hpp"

namespace engine {
class World;
}

namespace dorvana::testing {
class PlayBot;
}

namespace autoplay {

class AutoPlayer : public engine::Component {
 public:
  AutoPlayer();
  ~AutoPlayer() override;
  void Update() override;
  // How many frames pass between two of the bot's looks at the kitchen, as in the tests.
  static constexpr int kEveryFrames = 4;
  // Frames an end-screen button is given to act before the next one is tapped.
  static constexpr int kScreenPause = 30;

 private:
  std::uint64_t frame_ = 0;
  std::uint64_t last_screen_tap_ = 0;
  std::unique_ptr<dorvana::testing::PlayBot> bot_;
};

// Puts an AutoPlayer into every visit of "GameScene" from now on (keeping the world's other scene hook).
void Enable(engine::World& world);

}  // namespace autoplay
