// A stage settled on the device, killed (SIGKILL) at each of its preference writes in turn: the store
// then holds the record of before the stage or the whole settlement, never a part of it. The ranking
// stage's report goes to the fake server, which runs in a process of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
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
#include "tests/support/fake_game_server.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/killing_prefs.hpp"
#include "tests/support/temp_dir.hpp"

namespace dorvana::testing {
namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, std::string>;


// The fake server in a process of its own: its threads must not be in the process that forks the
// settling children.
class ServerProcess {
 public:
  ServerProcess() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      FakeGameServer server;
      if (!server.Start()) ::_exit(1);
      const std::string url = server.base_url();
      if (::write(fds[1], url.data(), url.size()) != static_cast<ssize_t>(url.size())) ::_exit(1);
      ::close(fds[1]);
      for (;;) ::pause();
    }
    ::close(fds[1]);
    char buffer[256];
    ssize_t n = 0;
    while (pid_ > 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0) url_.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
  }
  ~ServerProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  const std::string& base_url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

// How the kitchen reaches its settlement: a normal stage is settled at once; a ranking stage is reported
// to the server first and settled when the answer comes.
struct Road {
  const char* name;
  Brasswick::StageType type;
  int stage;
  int score;
  int gold_after, level_after, cash_after, hearts_after, tickets_after, progress_after;
};

// In the child: a kitchen at the end of a stage whose score levels up and crosses the first income
// milestone (stage 5 played for the first time, index 4, also reaches the stage award); the settlement
// runs through the end of the stage as the kitchen reaches it. Returns the number of writes it made.
int Settle(const Road& road, const fs::path& file, int kill_at, const std::string& server_url) {
  KillingPrefs* store = nullptr;
  HarnessOptions options;
  options.make_prefs = [&] {
    auto prefs = std::make_unique<KillingPrefs>(file);
    store = prefs.get();
    return prefs;
  };
  Harness harness(options);
  harness.settings().Set("server_url", server_url);
  harness.settings().Set("http_timeout", "5");
  engine::World& world = harness.world();
  if (!RegisterKitchenContent(world) || store == nullptr) return 200;
  GameManager* game = GameManager::Instance();
  UserManager* user = UserManager::Instance();
  if (game == nullptr || user == nullptr) return 201;
  game->passStartScene = true;
  game->passLoginServer = true;
  user->userId = "dev-42";
  engine::SceneObject& root = world.CreateObject("GameScene");
  auto& kitchen = root.AddComponent<SpriteManager>();
  kitchen.sceneDriven = false;
  kitchen.stageData = &game->stageData;
  engine::SceneObject& ui = world.CreateObject("Ui", &root);
  auto popup = [&](const char* name) {
    engine::SceneObject& o = world.CreateObject(name, &ui);
    o.SetActive(false);
    return o.ref();
  };
  kitchen.m_oPopUpMissionSuccess = popup("MissionSuccess");
  kitchen.m_oPopUpRankingResult = popup("RankingResult");

  auto& stage = game->stageData;
  stage.star1 = 100, stage.star2 = 200, stage.star3 = 300, stage.star4 = 400, stage.star5 = 500;
  game->stageType = road.type;
  game->storeType = StoreType::kPPoki;
  game->game_stage = road.stage;
  user->saveStageId = road.stage;
  game->score = road.score;
  kitchen.getTreasure = 2;
  GameConfigManager::SetDBMoved(1);
  GameConfigManager::SetDBDataChanged(false);
  user->set_level(1);
  user->set_exp(150);
  user->set_gold(1000);
  user->set_cash(0);
  user->set_heart(0);
  user->set_income(900);
  user->set_upgrade_ticket(0);
  user->set_stage_progress(4);
  user->IncreaseTryCount(road.stage);

  store->Arm(kill_at);
  kitchen.GameFinish();
  auto shown = [&] { return kitchen.m_oPopUpMissionSuccess->activeSelf() || kitchen.m_oPopUpRankingResult->activeSelf(); };
  if (!StepUntilReal([&] { harness.Step(); }, shown, 5)) return 202;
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
  const ServerProcess server;
  ASSERT_FALSE(server.base_url().empty());
  // Normal: 150 + the 2000 of reaching stage 5 + the 2500 of the first income milestone, cards for the
  // treasures. Ranking: 700 + 2500, hearts for the treasures, the progress untouched.
  const Road roads[] = {
      {"normal stage 5, first clear", Brasswick::kNormal, 4, 150, 5650, 2, 5, 0, 2, 5},
      {"ranking stage, after its answer", Brasswick::kRanking, 10003, 700, 4200, 2, 5, 2, 0, 4},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    TempDir dir{"dorvana-settle"};
    const fs::path before_file = dir.path() / "before.db";
    const fs::path after_file = dir.path() / "after.db";
    const ChildEnd at_arming = RunInChild([&] { return Settle(road, before_file, 0, server.base_url()); });
    ASSERT_TRUE(at_arming.killed) << (at_arming.hung ? "hung" : "not killed");
    const ChildEnd whole = RunInChild([&] { return Settle(road, after_file, -1, server.base_url()); });
    ASSERT_FALSE(whole.killed || whole.hung);
    const int writes = whole.exit_code;
    ASSERT_GT(writes, 1);
    ASSERT_LT(writes, 200) << "the child could not settle its stage (" << writes << ")";
    const Rows before = CommittedPrefs(before_file);
    const Rows after = CommittedPrefs(after_file);

    EXPECT_EQ(IntOf(before, UserManager::Key("gold")), 1000);
    EXPECT_EQ(IntOf(after, UserManager::Key("gold")), road.gold_after);
    EXPECT_EQ(IntOf(after, UserManager::Key("level")), road.level_after);
    EXPECT_EQ(IntOf(after, UserManager::Key("cash")), road.cash_after);
    EXPECT_EQ(IntOf(after, UserManager::Key("heart")), road.hearts_after);
    EXPECT_EQ(IntOf(after, UserManager::Key("upgrade_ticket")), road.tickets_after);
    EXPECT_EQ(IntOf(after, UserManager::Key("stage_progress")), road.progress_after);
    EXPECT_EQ(IntOf(after, std::string("MURVDBDataChanged")), 1);

    for (int k = 1; k <= writes; ++k) {
      SCOPED_TRACE("killed after write " + std::to_string(k) + " of " + std::to_string(writes));
      const fs::path file = dir.path() / ("killed-" + std::to_string(k) + ".db");
      const ChildEnd end = RunInChild([&] { return Settle(road, file, k, server.base_url()); });
      ASSERT_TRUE(end.killed) << (end.hung ? "hung" : "not killed");
      const Rows left = CommittedPrefs(file);
      EXPECT_TRUE(left == before || left == after) << Describe(left, before, after);
    }
  }
}

}  // namespace
}  // namespace dorvana::testing
