// Runs every normal stage through the play bot and prints its score against the stage's star thresholds,
// so that the difficulty curve of the stages can be checked by machine. A stage whose bot score stays
// below star1 is marked "hard", one that reaches star5 "easy".
//   dorvana-stage-curve [first [last]]      (default 0 to 59)
#include <cstdio>
#include <cstdlib>

#include "engine/log.hpp"
#include "tests/support/stage_runner.hpp"

int main(int argc, char** argv) {
  const int first = argc > 1 ? std::atoi(argv[1]) : 0;
  const int last = argc > 2 ? std::atoi(argv[2]) : 59;
  engine::Log::SetEcho(false);
  std::printf("%-6s %8s %8s %8s %6s  %-9s %s\n", "stage", "score", "star1", "star5", "stars", "ending", "verdict");
  int hard = 0, easy = 0;
  for (int stage = first; stage <= last; ++stage) {
    dorvana::testing::StageRunOptions options;
    options.stage = stage;
    const dorvana::testing::StageRun run = dorvana::testing::RunStage(options);
    const char* verdict = run.score < run.star1 ? "hard" : (run.score >= run.star5 ? "easy" : "ok");
    if (run.score < run.star1) ++hard;
    if (run.score >= run.star5) ++easy;
    std::printf("%-6d %8d %8d %8d %6d  %-9s %s\n", stage, run.score, run.star1, run.star5, run.stars,
                run.ending.c_str(), verdict);
  }
  std::printf("hard %d, easy %d of %d\n", hard, easy, last - first + 1);
  return 0;
}
