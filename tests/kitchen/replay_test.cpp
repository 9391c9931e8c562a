// A committed stage played from a committed touch script in fresh worlds, through to its result screen:
// the event log (served, paid, missed, by frame), the score, play time and stars, and the settlement on
// the record come out exactly as committed every time, and do not depend on the cosmetic random stream;
// a change in the kitchen's rules shows as a changed replay. With DORVANA_RECORD_REPLAY=1 the play bot
// plays the stage first and the touch script and the golden log are written anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/stage_runner.hpp"

namespace dorvana::testing {
namespace {

const std::filesystem::path kData = std::filesystem::path(DORVANA_RESOURCES_DIR) / ".." / "tests" / "data" / "replay";

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

StageRun Replay(const std::vector<engine::ScriptEvent>& script, std::optional<std::uint64_t> cosmetic = std::nullopt) {
  StageRunOptions options;
  options.stage_text = ReadFile(kData / "stage.txt");
  options.products = {kFiveChairs};
  options.script = &script;
  options.cosmetic_seed = cosmetic;
  return RunStage(options);
}

std::vector<engine::ScriptEvent> Script() {
  std::string error;
  auto parsed = engine::ParseInputScript(ReadFile(kData / "touches.txt"), error);
  EXPECT_TRUE(parsed.has_value()) << error;
  return parsed.value_or(std::vector<engine::ScriptEvent>{});
}

TEST(Replay, TheSameTouchesGiveTheSameStage) {
  if (const char* record = std::getenv("DORVANA_RECORD_REPLAY"); record && std::string(record) == "1") {
    StageRunOptions options;
    options.stage_text = ReadFile(kData / "stage.txt");
    options.products = {kFiveChairs};
    const StageRun played = RunStage(options);
    std::ofstream touches(kData / "touches.txt", std::ios::binary);
    for (const auto& line : played.touches) touches << line << "\n";
    touches.close();
    std::ofstream(kData / "golden.txt", std::ios::binary) << Replay(Script()).Text();
  }
  const auto script = Script();
  const StageRun first = Replay(script);
  const StageRun second = Replay(script);
  EXPECT_EQ(first.Text(), ReadFile(kData / "golden.txt"));
  EXPECT_EQ(second.Text(), first.Text());
  EXPECT_GT(first.log.size(), 3u);
  EXPECT_EQ(Replay(script, 987654321).Text(), first.Text());
  // The stage is played to its result, and the device settles it: the score in gold, the grade stored.
  EXPECT_EQ(first.ending, "success");
  EXPECT_EQ(first.missed, 0);
  EXPECT_GE(first.stars, 1);
  EXPECT_EQ(first.after.gold - first.before.gold, first.score);
  EXPECT_EQ(first.after.income - first.before.income, first.score);
  EXPECT_EQ(first.after.grade, first.stars);
}

}  // namespace
}  // namespace dorvana::testing
