// A stage settled on the device, killed (SIGKILL) at each of its preference writes in turn: the store
// then holds the record of before the stage or the whole settlement, never a part of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/kitchen_content.hpp"
#include "kitchen/sprite_manager.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/killing_prefs.hpp"

namespace dorvana::testing {
namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, std::string>;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "dorvana-settle-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// In the child: a kitchen at the end of stage 5 played for the first time (index 4) with a score that
// clears it, levels up and crosses the first income milestone; the settlement runs through the end of
// the stage as the kitchen reaches it. Returns the number of writes the settlement made.
int SettleStageFive(const fs::path& file, int kill_at) {
  KillingPrefs* store = nullptr;
  HarnessOptions options;
  options.make_prefs = [&] {
    auto prefs = std::make_unique<KillingPrefs>(file);
    store = prefs.get();
    return prefs;
  };
  Harness harness(options);
  engine::World& world = harness.world();
  if (!RegisterKitchenContent(world) || store == nullptr) return 200;
  GameManager* game = GameManager::Instance();
  UserManager* user = UserManager::Instance();
  if (game == nullptr || user == nullptr) return 201;
  game->passStartScene = true;
  engine::SceneObject& root = world.CreateObject("GameScene");
  auto& kitchen = root.AddComponent<SpriteManager>();
  kitchen.sceneDriven = false;
  kitchen.stageData = &game->stageData;
  engine::SceneObject& ui = world.CreateObject("Ui", &root);
  engine::SceneObject& result = world.CreateObject("MissionSuccess", &ui);
  result.SetActive(false);
  kitchen.m_oPopUpMissionSuccess = result.ref();

  auto& stage = game->stageData;
  stage.star1 = 100, stage.star2 = 200, stage.star3 = 300, stage.star4 = 400, stage.star5 = 500;
  game->stageType = Brasswick::kNormal;
  game->storeType = StoreType::kPPoki;
  game->game_stage = 4;
  user->saveStageId = 4;
  game->score = 150;
  kitchen.getTreasure = 2;
  GameConfigManager::SetDBMoved(1);
  GameConfigManager::SetDBDataChanged(false);
  user->set_level(1);
  user->set_exp(150);
  user->set_gold(1000);
  user->set_cash(0);
  user->set_income(900);
  user->set_upgrade_ticket(0);
  user->set_stage_progress(4);
  user->IncreaseTryCount(4);

  store->Arm(kill_at);
  kitchen.GameFinish();
  return std::min(store->writes_since_armed(), 199);
}

std::string Describe(const Rows& rows, const Rows& before, const Rows& after) {
  auto of = [](const Rows& r, const std::string& key) {
    auto it = r.find(key);
    return it == r.end() ? std::string("-") : it->second;
  };
  Rows keys = before;
  keys.insert(after.begin(), after.end());
  std::ostringstream out;
  for (const auto& [key, unused] : keys)
    if (of(before, key) != of(after, key) || of(rows, key) != of(after, key))
      out << key << ": before " << of(before, key) << ", after " << of(after, key) << ", left " << of(rows, key) << "\n";
  return out.str();
}

int IntOf(const Rows& rows, const std::string& key) {
  auto it = rows.find(key);
  if (it == rows.end()) return -1;
  return std::stoi(it->second.substr(it->second.find(':') + 1));
}

TEST(SettlementKill, AKillAtAnyWriteOfTheSettlementLeavesAllOrNone) {
  TempDir dir;
  const fs::path before_file = dir.path() / "before.db";
  const fs::path after_file = dir.path() / "after.db";
  const ChildEnd at_arming = RunInChild([&] { return SettleStageFive(before_file, 0); });
  ASSERT_TRUE(at_arming.killed);
  const ChildEnd whole = RunInChild([&] { return SettleStageFive(after_file, -1); });
  ASSERT_FALSE(whole.killed);
  const int writes = whole.exit_code;
  ASSERT_GT(writes, 1);
  ASSERT_LT(writes, 200) << "the child could not set up its kitchen";
  const Rows before = CommittedPrefs(before_file);
  const Rows after = CommittedPrefs(after_file);

  // The whole settlement: 150 + the 2000 of reaching stage 5 + the 2500 of the first income milestone.
  EXPECT_EQ(IntOf(after, UserManager::Key("gold")), 5650);
  EXPECT_EQ(IntOf(after, UserManager::Key("stage_progress")), 5);
  EXPECT_EQ(IntOf(after, UserManager::Key("level")), 2);
  EXPECT_EQ(IntOf(after, UserManager::Key("cash")), 5);
  EXPECT_EQ(IntOf(after, UserManager::Key("upgrade_ticket")), 2);
  EXPECT_EQ(IntOf(after, UserManager::StageScoreKey(0, 4)), 1);
  EXPECT_EQ(IntOf(after, std::string("MURVDBDataChanged")), 1);
  EXPECT_EQ(IntOf(before, UserManager::Key("gold")), 1000);

  for (int k = 1; k <= writes; ++k) {
    SCOPED_TRACE("killed after write " + std::to_string(k) + " of " + std::to_string(writes));
    const fs::path file = dir.path() / ("killed-" + std::to_string(k) + ".db");
    const ChildEnd end = RunInChild([&] { return SettleStageFive(file, k); });
    ASSERT_TRUE(end.killed);
    const Rows left = CommittedPrefs(file);
    EXPECT_TRUE(left == before || left == after) << Describe(left, before, after);
  }
}

}  // namespace
}  // namespace dorvana::testing
