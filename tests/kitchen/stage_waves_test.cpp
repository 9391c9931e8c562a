// A ranking stage played by the bot in the game's own scene: when its last wave has left, the waves start
// again one level up, but only once no table is dirty and no hand holds trash.
#include <gtest/gtest.h>

#include <string>

#include "kitchen/sprite_manager.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/stage_runner.hpp"

namespace dorvana::testing {
namespace {

// Three quick waves of a ranking stage.
constexpr const char* kShortRankingStage =
    "COMMENT,Short ranking stage\n"
    "AUTHOR,test\n"
    "VERSION,1\n"
    "MISSION,0,0\n"
    "GUEST,-1\n"
    "STAR,100,200,300,400,500\n"
    "FIXED_COLOR,0\n"
    "CHAIR,5,Y,Y,Y,Y,Y,,\n"
    "NONE,6,FC_2,,,,,,,,,,,,\n"
    "NONE,2,FC_1,,,,,,,,,,,,\n"
    "NONE,6,SD_1,,,,,,,,,,,,\n";

TEST(StageWaves, ARankingStageRestartsItsWavesOnlyWithCleanTablesAndHands) {
  StageRunOptions options;
  options.stage = 10000;
  options.stage_text = kShortRankingStage;
  options.products = {kFiveChairs};
  KitchenSession session(options);
  ASSERT_TRUE(session.ready());
  int level = -1;
  bool restarted = false;
  for (int frame = 0; frame < 60 * 300 && !restarted; ++frame) {
    ASSERT_TRUE(session.Step(true)) << "the stage ended before its waves restarted";
    const SpriteManager* kitchen = session.kitchen();
    if (!kitchen || !kitchen->readyToStartMission) continue;
    if (level < 0) level = kitchen->gameLevel;
    if (kitchen->gameLevel == level) continue;
    restarted = true;
    EXPECT_EQ(kitchen->gameLevel, level + 1);
    for (int t = 0; t < SpriteManager::MAX_TABLE; ++t)
      EXPECT_TRUE(!kitchen->Table[t].exist || kitchen->Table[t].trashEmpty) << "table " << t << " still dirty";
    for (int h = 0; h < SpriteManager::STATIC_MAX_HANDS; ++h)
      EXPECT_NE(kitchen->Serve_Sprite.food[h], _Food_Type::TRASH) << "hand " << h;
  }
  EXPECT_TRUE(restarted) << "the waves never restarted";
}

}  // namespace
}  // namespace dorvana::testing
