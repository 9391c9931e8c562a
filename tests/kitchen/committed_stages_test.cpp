// The stage data the game ships with: every file loads, names real dishes and guests, and its compact
// downloaded form (as the fake game server serves it) reads back to the same stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "engine/log.hpp"
#include "core/bwk_stage.hpp"
#include "kitchen/food_detail_type.hpp"
#include "kitchen/load_stage.hpp"
#include "tests/support/fake_game_server_stages.hpp"

namespace {

using Brasswick::BWKStage;

// The build supplies this path; the stage files lie in its Stages folder.
const std::filesystem::path kResources = DORVANA_RESOURCES_DIR;

// Reads in binary mode so that line ends reach the parsers unchanged. A file that can't be opened
// gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Collects the ids from the file names, in ascending order. The whole name must match, so
// index.txt and System_Food.txt in the same folder are passed over.
std::set<int> CommittedStageIds() {
  std::set<int> ids;
  const std::regex name("stage_([0-9]+)\\.txt");
  for (const auto& entry : std::filesystem::directory_iterator(kResources / "Stages")) {
    std::smatch m;
    // The match results point into this string, so it has to be a named variable that outlives
    // them; a temporary would not do.
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, name)) ids.insert(std::stoi(m[1]));
  }
  return ids;
}

TEST(CommittedStages, EveryStageTheGameReachesIsThere) {
  const std::set<int> ids = CommittedStageIds();
  BWKStage::kStageIndex.clear();
  ASSERT_TRUE(BWKStage::LoadStageIndexText(ReadFile(kResources / "Stages/index.txt")));
  // The number of index rows sets how many normal stages must exist: with 60 rows, files 0 to 59
  // are needed. Adding a row without its file fails below.
  const int normal = static_cast<int>(BWKStage::kStageIndex.size());
  EXPECT_GE(normal, 60);
  for (int n = 0; n < normal; ++n) EXPECT_TRUE(ids.count(n)) << "normal stage " << n;
  for (int r = 10000; r <= 10009; ++r) EXPECT_TRUE(ids.count(r)) << "ranking stage " << r;
  EXPECT_TRUE(ids.count(20000));
  // Mission group 0 opens at a progress of 55, within the normal stages.
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(ids.count(100000 + k)) << "mission stage " << k;
  BWKStage::kStageIndex.clear();
}

// Each file is parsed, checked for sensible content, turned into its compact form and parsed again
// into a second record. The two records are then compared field by field.
TEST(CommittedStages, EveryFileLoadsAndItsCompactFormReadsBackTheSame) {
  for (int id : CommittedStageIds()) {
    SCOPED_TRACE("stage " + std::to_string(id));
    BWKStage file;
    const auto error = file.ParseStageText(ReadFile(kResources / "Stages" / ("stage_" + std::to_string(id) + ".txt")), id);
    // The streamed message is evaluated only when the assertion fails, so the error is not read
    // when there is none.
    ASSERT_FALSE(error) << "line " << error->line << ": " << error->reason;
    ASSERT_FALSE(file.guests.empty());
    EXPECT_LE(file.chairs.size(), 6u);
    // Ranking and time-limit stages don't take thresholds from their STAR line, so only the normal
    // type is checked. Mission stages have that type as well.
    if (BWKStage::GetStageType(id) == Brasswick::kNormal) {
      EXPECT_GT(file.star1, 0);
      EXPECT_LT(file.star1, file.star2);
      EXPECT_LT(file.star4, file.star5);
    }
    for (const auto& wave : file.guests) {
      EXPECT_NE(wave.guest1.guest_id, -1);
      for (const auto* g : {&wave.guest1, &wave.guest2}) {
        // A wave may lack its second guest, but the check above demands a first one.
        if (g->guest_id == -1) continue;
        // Tighter than the parser, which takes kinds up to 23: shipped stages may use 1 to 22
        // only.
        EXPECT_TRUE(g->guest_id >= 1 && g->guest_id <= 22) << g->guest_id;
        EXPECT_FALSE(g->foods[0].empty());
        for (const std::string& food : g->foods) {
          // A guest must order at least the first food; later slots may be empty. Each name that
          // is given has to be a known dish.
          if (!food.empty()) {
            EXPECT_TRUE(ParseFoodDetailName(food)) << food;
          }
        }
      }
    }

    const auto compact = dorvana::testing::CompactStageData(id, kResources);
    ASSERT_TRUE(compact);
    BWKStage downloaded;
    const auto compact_error = downloaded.ParseCompactText(*compact, id);
    ASSERT_FALSE(compact_error) << "line " << compact_error->line << ": " << compact_error->reason;
    EXPECT_EQ(downloaded.mission, file.mission);
    EXPECT_EQ(downloaded.mission_time, file.mission_time);
    EXPECT_EQ(downloaded.fixed_color, file.fixed_color);
    EXPECT_EQ(downloaded.ggang, file.ggang);
    EXPECT_EQ(downloaded.tutor_text, file.tutor_text);
    EXPECT_EQ(downloaded.chairs, file.chairs);
    EXPECT_EQ((std::array<int, 5>{downloaded.star1, downloaded.star2, downloaded.star3, downloaded.star4, downloaded.star5}),
              (std::array<int, 5>{file.star1, file.star2, file.star3, file.star4, file.star5}));
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(downloaded.guests.size(), file.guests.size());
    for (std::size_t w = 0; w < file.guests.size(); ++w) {
      // The compact form has no boss grades: every downloaded guest is grade 0.
      EXPECT_EQ(downloaded.guests[w].guest1.guest_id, file.guests[w].guest1.guest_id) << "wave " << w;
      EXPECT_EQ(downloaded.guests[w].guest1.foods, file.guests[w].guest1.foods) << "wave " << w;
      EXPECT_EQ(downloaded.guests[w].guest2.guest_id, file.guests[w].guest2.guest_id) << "wave " << w;
      EXPECT_EQ(downloaded.guests[w].guest2.foods, file.guests[w].guest2.foods) << "wave " << w;
      EXPECT_EQ(downloaded.guests[w].guest1.boss, 0);
    }
  }
  // An id without stage data gives an empty result, which is what the check inside the loop relies
  // on.
  EXPECT_FALSE(dorvana::testing::CompactStageData(4999, kResources));
}

TEST(CommittedStages, FoodStatisticsFollowTheMakingTimeRules) {
  engine::LogCapture log;
  load_stage foods;
  ASSERT_TRUE(foods.loadSystemFoodText(ReadFile(kResources / "Stages/System_Food.txt")));
  // A successful load isn't enough: nothing may have been logged as an error on the way.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  using F = _Food_Type;
  // Supply foods are handed out by their stations: no making time.
  for (F f : {F::FRY_1, F::FRY_2, F::NOODLE_1, F::NOODLE_2, F::FRUIT_1, F::FRUIT_2, F::HOTDOG, F::SKEWER, F::ICECREAM})
    EXPECT_EQ(foods.GetFoodMakingTime(f), 0) << FoodTypeName(f);
  // Machines, pots and the grandma's counters take time beyond their largest upgrade help.
  for (F f : {F::PPOKI, F::FISH_CAKE, F::BINGSU, F::FRUIT_COM_1, F::FRUIT_COM_2, F::MAGIC_SAUCE, F::KIMBOB, F::SOONDAE})
    EXPECT_GT(foods.GetFoodMakingTime(f), 5) << FoodTypeName(f);
  // Fried and noodle dishes outlast the 10.5 s a level-7 cooker takes off; the service food its 9 s.
  for (F f : {F::FRY_COM_1, F::FRY_COM_2, F::FRY_COM_3, F::NOODLE_COM_1, F::NOODLE_COM_2, F::NOODLE_COM_3})
    EXPECT_GT(foods.GetFoodMakingTime(f), 10.5) << FoodTypeName(f);
  // The 9 s must be exceeded, not just reached, or the upgrade would leave no making time.
  EXPECT_GT(foods.GetFoodMakingTime(F::SERVICE_FOOD), 9);
  // Every dish a stage orders pays, and upgrades pay more.
  for (const auto& family : kFoodDetailFamilies) {
    // Walks the family table and maps each base detail back to its dish, so a family added to the
    // table is checked without a change here.
    const F dish = FoodOfDetail(static_cast<_Food_Detail_Type>(family.base));
    EXPECT_GT(foods.GetFoodPrice(dish), 0) << FoodTypeName(dish);
    EXPECT_GT(foods.GetFoodEatingTime(dish), 0) << FoodTypeName(dish);
    EXPECT_GT(foods.GetFoodPriceUp3(dish), foods.GetFoodPrice(dish)) << FoodTypeName(dish);
  }
}

}  // namespace
