// Plays one stage of the kitchen in a fresh world with a fixed player record in the local authority mode,
// from a touch script or by the play bot, until the first end screen (result, failure or continue offer)
// or a frame limit; for the replay test, the stage-curve tool and the benchmarks.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/headless_driver.hpp"

class GameManager;
class SpriteManager;
class UserManager;

namespace dorvana::testing {

class Harness;
class KitchenEventLog;
class PlayBot;

struct StageRunOptions {
  int stage = 4;
  std::optional<std::string> stage_text;            // a stage file's text in place of the resource
  std::uint64_t seed = 12345;                       // gameplay stream (and the world's)
  std::optional<std::uint64_t> cosmetic_seed;       // the voices' stream, when it is to differ
  const std::vector<engine::ScriptEvent>* script = nullptr;  // none: the play bot plays
  int max_frames = 60 * 600;
  int bot_every_frames = 4;                         // the bot looks at the kitchen every so many frames
  bool file_prefs = false;                          // the game's file-backed preferences
  std::vector<std::pair<int, int>> products;        // product levels set on the record (id, level)
  std::string resources_dir;                        // the game's data from another folder (empty: resources/)
  int colour_cursor = 0;                            // GameManager::game_random_index at the start
  bool bot_items = true;                            // the bot may spend the gift box and the energy drink
  // Called with the game state set as the hub sets it, just before the kitchen scene loads (boosters, pets).
  std::function<void(GameManager&, UserManager&)> prepare;
};

// The product level of the chairs that gives every table of a generated normal stage (five): the record
// that the stage curve and the bot tests play with. A new player's record has two.
inline constexpr std::pair<int, int> kFiveChairs{2, 5};

// The part of the player record that a stage's settlement changes.
struct RecordSnapshot {
  int gold = 0, diamonds = 0, cards = 0, hearts = 0, exp = 0, level = 0, income = 0, progress = 0, grade = 0;
  bool operator==(const RecordSnapshot&) const = default;
};

struct StageRun {
  int score = 0;
  int playtime = 0;
  int stars = 0;
  int star1 = 0, star5 = 0;
  int mission = 0;                       // Brasswick::MissionType of the stage
  int frames = 0;
  int missed = 0;                        // guests who ran out of patience
  int items = 0;                         // gift boxes and energy drinks the bot spent
  std::string ending;                    // "success", "failed", "continue", "ranking" or "none"
  std::vector<std::string> log;          // served, paid and missed, by frame
  std::vector<std::string> touches;      // the bot's touches as input-script lines
  RecordSnapshot before, after;          // the record as the stage began and as the run ended
  std::string Text() const;              // the log, the totals and the settlement, one item a line
};

// A kitchen entered on a stage, stepped frame by frame (the bot, when asked, plays each frame).
class KitchenSession {
 public:
  explicit KitchenSession(const StageRunOptions& options);
  ~KitchenSession();
  bool ready() const { return ready_; }
  SpriteManager* kitchen() const { return kitchen_; }
  Harness& harness() { return *harness_; }
  PlayBot& bot() { return *bot_; }
  // One frame; the bot taps when it is its turn. False once an end screen shows.
  bool Step(bool bot);

 private:
  std::unique_ptr<Harness> harness_;
  StageRunOptions options_;
  SpriteManager* kitchen_ = nullptr;
  bool ready_ = false;
  int frame_ = 0;
  friend StageRun RunStage(const StageRunOptions& options);
  StageRun out_;
  std::size_t next_ = 0;
  std::unique_ptr<KitchenEventLog> events_;
  std::unique_ptr<PlayBot> bot_;
  // The gift box and the energy drink could be used when the stage began.
  bool giftbox_at_start_ = false;
  bool energy_drink_at_start_ = false;
};

StageRun RunStage(const StageRunOptions& options);

// Run `run` (from 0) of a stage on the stage curve: the curve's record (every table of a generated normal
// stage), the play bot with its items, gameplay seed 12345 + run and colour cursor 37 x run mod 100 (run 0
// has the committed replay's settings).
StageRunOptions CurveRunOptions(int stage, int run);

}  // namespace dorvana::testing
