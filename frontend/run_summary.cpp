/*
 * Takes one reading of the player's wallet at construction and reports what has changed since. The
 * constructor also hooks the world's scene callback, which fills the scene list and counts the
 * stages entered. Line() then takes a second reading, subtracts the first and puts the text
 * together; it leaves the summary's own state alone, so it can be asked more than once.
 */
#include "frontend/run_summary.hpp"

#include <algorithm>
#include <string_view>

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"

namespace {

std::string Signed(int n) { return (n > 0 ? "+" : "") + std::to_string(n); }

}  // namespace

// Read() goes through world_, so world_ must stay declared ahead of before_. The hook keeps
// `this`: the summary has to outlive the world's scene changes.
RunSummary::RunSummary(engine::World& world) : world_(world), before_(Read()) {
  auto previous = world.on_scene_changed;
  world.on_scene_changed = [this, previous](const std::string& name) {
    if (previous) previous(name);
    scenes_.push_back(name);
    if (name == "GameScene") ++stages_played_;
  };
}

RunSummary::Wallet RunSummary::Read() const {
  // Straight from the stored record (with its defaults for values never stored), so that reading creates
  // no service and changes nothing.
  const engine::Prefs& prefs = world_.prefs();
  auto read = [&](std::string_view name, int fallback) { return prefs.GetInt(UserManager::Key(name), fallback); };
  return {read("gold", 1000), read("cash", 0) + read("pcash", 0), read("heart", 5)};
}

std::string RunSummary::Line() const {
  std::string line = "[summary] scenes " + std::to_string(scenes_.size());
  std::vector<std::string> distinct;
  // Names are listed once, in order of first visit, while the count above includes repeats:
  // MenuScene, GameScene, MenuScene gives "scenes 3 (MenuScene GameScene)".
  for (const std::string& s : scenes_)
    if (std::find(distinct.begin(), distinct.end(), s) == distinct.end()) distinct.push_back(s);
  if (!distinct.empty()) {
    line += " (";
    for (std::size_t i = 0; i < distinct.size(); ++i) line += (i > 0 ? " " : "") + distinct[i];
    line += ")";
  }
  const GameManager* game = stages_played_ > 0 ? GameManager::Instance() : nullptr;
  if (game != nullptr) {
    line += ", stage " + std::to_string(game->game_stage);
    if (stages_played_ > 1) line += " (" + std::to_string(stages_played_) + " played)";
    line += ", score " + BWK::ToCommaString(game->score) + ", stars " +
            std::to_string(SpriteManager::StarGrade(game->score, game->stageData));
  } else {
    line += ", no stage played";
  }
  const Wallet after = Read();
  line += ", gold " + Signed(after.gold - before_.gold) + ", diamonds " + Signed(after.diamonds - before_.diamonds) +
          ", hearts " + Signed(after.hearts - before_.hearts);
  return line;
}
