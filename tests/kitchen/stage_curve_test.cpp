// The stage curve on a sample: the play bot plays stages of the committed curve on the first five of the
// curve's seeds (tools/stage_curve.cpp runs the whole curve on twenty). A normal stage is won on every
// seed; a mission stage, harder by design, on at least four of the five.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/stage_runner.hpp"

namespace dorvana::testing {
namespace {

constexpr int kSeeds = 5;

class StageCurveSample : public ::testing::TestWithParam<int> {};

TEST_P(StageCurveSample, IsWonOnTheCurveSeeds) {
  const int stage = GetParam();
  const bool mission = stage >= 100000;
  int wins = 0;
  std::string lost;
  for (int run = 0; run < kSeeds; ++run) {
    const StageRun result = RunStage(CurveRunOptions(stage, run));
    ASSERT_NE(result.ending, "none") << "run " << run << " reached no end screen in " << result.frames << " frames";
    if (result.ending == "success") {
      ++wins;
      continue;
    }
    lost += "run " + std::to_string(run) + ": " + result.ending + "\n";
    for (const std::string& line : result.log)
      if (line.find("missed") != std::string::npos) lost += "  " + line + "\n";
  }
  EXPECT_GE(wins, mission ? kSeeds - 1 : kSeeds) << "stage " << stage << " won " << wins << " of " << kSeeds
                                                 << "\n" << lost;
}

// The first timed stage, the first endless stage, the last normal stage; a timed mission, the timed one
// on four tables of its own with the telephone table, the one on six coloured tables.
INSTANTIATE_TEST_SUITE_P(Sample, StageCurveSample, ::testing::Values(9, 36, 59, 100000, 100002, 100004),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace dorvana::testing
