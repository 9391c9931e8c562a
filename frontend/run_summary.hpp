// The one line a headless run of the game ends with: the scenes it went through, the last stage played with
// its score and stars, and what the run changed of the player's gold, diamonds and hearts.
#pragma once
#include <string>
#include <vector>

#include "engine/world.hpp"

class RunSummary {
 public:
  // Reads the player's money and hearts as they are now and follows the world's scene changes from now on
  // (after whatever watched them before).
  explicit RunSummary(engine::World& world);
  RunSummary(const RunSummary&) = delete;
  RunSummary& operator=(const RunSummary&) = delete;

  // "[summary] scenes 5 (SplashScene StartScene MenuScene HubScene GameScene), stage 4, score 1,234,
  // stars 2, gold +120, diamonds +0, hearts -1".
  std::string Line() const;

  struct Wallet {
    int gold = 0;
    int diamonds = 0;
    int hearts = 0;
  };

 private:
  Wallet Read() const;
  engine::World& world_;
  Wallet before_;
  std::vector<std::string> scenes_;
  int stages_played_ = 0;
};
