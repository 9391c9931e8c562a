// Runs every normal stage through the play bot and prints whether it wins, with its score against the
// stage's star thresholds, so that the difficulty curve of the stages is checked by machine. A stage the
// bot loses is marked "LOST" (with the guests it lost), one where it reaches the fifth star "easy".
//
//   dorvana-stage-curve [first [last]] [options]           (default: stages 0 to 59)
//     --runs N            play each stage N times, each with its own gameplay seed and colour cursor, and
//                         count the wins (the first run is the committed replay's settings: seed 12345,
//                         cursor 0)
//     --chairs N          the record's chair level (default 5: every table of a generated normal stage;
//                         a new player has 2)
//     --product ID=LEVEL  another product level on the record (repeatable)
//     --no-items          the bot spends no gift box or energy drink
//     --losses            after each run that is not won, a line with its ending and score and one for
//                         each guest lost (frame, guest, kind, state, order)
//     --resources DIR     the game's data from DIR (a generated stage set before it is committed)
//
// The exit status is 1 when the bot loses a stage (in any run), so scripts can use it as a check.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "core/bwk_stage.hpp"
#include "tests/support/stage_runner.hpp"

namespace {

const char* MissionName(int mission) {
  switch (mission) {
    case Brasswick::MISSION_DONOT_DROP: return "no-waste";
    case Brasswick::MISSION_TIME: return "timed";
    case Brasswick::MISSION_NO_GAMEOVER: return "endless";
    case Brasswick::MISSION_FIXED_CHAIR: return "own-tbls";
    case Brasswick::MISSION_FIXED_CHAIR_TIME: return "own-timed";
    default: return "-";
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: dorvana-stage-curve [first [last]] [--runs N] [--chairs N] [--product ID=LEVEL]... "
               "[--no-items] [--losses] [--resources DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> positional;
  std::vector<std::pair<int, int>> products;
  int runs = 1;
  int chairs = dorvana::testing::kFiveChairs.second;
  bool items = true;
  bool show_losses = false;
  std::string resources;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--runs" && has_value) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--chairs" && has_value) {
      chairs = std::atoi(argv[++i]);
    } else if (arg == "--product" && has_value) {
      const std::string product = argv[++i];
      const auto eq = product.find('=');
      if (eq == std::string::npos) return Usage();
      products.emplace_back(std::atoi(product.substr(0, eq).c_str()), std::atoi(product.substr(eq + 1).c_str()));
    } else if (arg == "--no-items") {
      items = false;
    } else if (arg == "--losses") {
      show_losses = true;
    } else if (arg == "--resources" && has_value) {
      resources = argv[++i];
    } else if (!arg.empty() && arg[0] != '-') {
      positional.push_back(std::atoi(arg.c_str()));
    } else {
      return Usage();
    }
  }
  const int first = positional.size() > 0 ? positional[0] : 0;
  const int last = positional.size() > 1 ? positional[1] : 59;
  engine::Log::SetEcho(false);

  std::printf("%-6s %-9s %7s %6s %6s %5s  %-9s %5s %5s  %s\n", "stage", "mission", "score", "star1", "star5",
              "stars", "ending", "lost", "items", runs > 1 ? "wins" : "verdict");
  int lost_stages = 0, easy = 0, stages = 0;
  for (int stage = first; stage <= last; ++stage) {
    int wins = 0;
    dorvana::testing::StageRun shown;
    for (int run = 0; run < runs; ++run) {
      dorvana::testing::StageRunOptions options = dorvana::testing::CurveRunOptions(stage, run);
      options.products = {{dorvana::testing::kFiveChairs.first, chairs}};
      options.products.insert(options.products.end(), products.begin(), products.end());
      options.resources_dir = resources;
      options.bot_items = items;
      const dorvana::testing::StageRun result = dorvana::testing::RunStage(options);
      if (result.ending == "success") ++wins;
      if (show_losses && result.ending != "success") {
        std::printf("# stage %d run %d: %s at score %d, %d items spent\n", stage, run, result.ending.c_str(), result.score, result.items);
        for (const auto& line : result.log)
          if (line.find("missed") != std::string::npos) std::printf("#   %s\n", line.c_str());
      }
      if (run == 0) shown = result;
    }
    ++stages;
    const bool won = shown.ending == "success";
    if (wins < runs) ++lost_stages;
    if (won && shown.stars >= 5) ++easy;
    std::string verdict = won ? (shown.stars >= 5 ? "easy" : "won") : "LOST";
    if (runs > 1) verdict = std::to_string(wins) + "/" + std::to_string(runs);
    std::printf("%-6d %-9s %7d %6d %6d %5d  %-9s %5d %5d  %s\n", stage, MissionName(shown.mission), shown.score,
                shown.star1, shown.star5, shown.stars, shown.ending.c_str(), shown.missed, shown.items, verdict.c_str());
  }
  std::printf("%d of %d stages won in %s, %d reach the fifth star\n", stages - lost_stages, stages,
              runs > 1 ? "every run" : "the run", easy);
  return lost_stages > 0 ? 1 : 0;
}
