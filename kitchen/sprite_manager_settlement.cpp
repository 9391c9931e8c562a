// The settlement of a finished stage on the device, while the device holds the authoritative record:
// gold, cards or hearts, experience with one level-up at most, the level-up diamonds, stage progress and
// the gold of the stage, level and income milestones.
#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "core/game_config_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"
#include "profile/user_manager.hpp"

using namespace kitchen_guests;

namespace {

struct Award {
  int milestone;
  int gold;
};

// By the stage number reached (game_stage + 1) when a stage is cleared for the first time.
constexpr std::array<Award, 36> kStageAwards = {{
    {5, 2000},    {9, 2000},    {10, 3000},   {14, 2000},  {15, 3000},   {16, 2000},   {20, 3000},  {21, 2000},
    {24, 2000},   {27, 2000},   {30, 3000},   {32, 2000},  {36, 2000},   {40, 3000},   {41, 5000},  {44, 2000},
    {49, 2000},   {50, 5000},   {57, 2000},   {60, 5000},  {65, 2000},   {70, 5000},   {73, 2000},  {80, 3000},
    {86, 2000},   {90, 3000},   {100, 10000}, {101, 2000}, {112, 2000},  {150, 10000}, {200, 10000}, {250, 10000},
    {300, 10000}, {350, 10000}, {400, 10000}, {450, 10000},
}};

// By the new level after a level-up.
constexpr std::array<Award, 6> kLevelAwards = {{{5, 2500}, {10, 5000}, {15, 7500}, {20, 10000}, {25, 12500}, {30, 15000}}};

// By the milestone of accumulated income crossed, in ascending order.
constexpr std::array<Award, 6> kIncomeAwards = {
    {{1000, 2500}, {5000, 5000}, {10000, 7500}, {20000, 10000}, {50000, 12500}, {100000, 15000}}};

// Experience needed to leave a level, by the current level.
constexpr std::array<int, 80> kLevelExp = {
    100,    200,    400,    800,    1000,   1500,   2000,    2500,    3000,    3500,     //
    4000,   5000,   6000,   7000,   8000,   9000,   10000,   12000,   14000,   16000,    //
    18000,  20000,  23000,  26000,  29000,  32000,  35000,   38000,   41000,   43000,    //
    45000,  50000,  55000,  60000,  65000,  70000,  75000,   80000,   85000,   90000,    //
    95000,  100000, 110000, 120000, 130000, 140000, 150000,  160000,  170000,  180000,   //
    190000, 200000, 210000, 220000, 230000, 240000, 250000,  260000,  270000,  280000,   //
    290000, 300000, 350000, 400000, 450000, 500000, 550000,  600000,  650000,  700000,   //
    750000, 800000, 850000, 900000, 950000, 1000000, 1000000, 1000000, 1000000, 1000000,  //
};
constexpr int kExpBeyondTable = 1000000;
constexpr int kMissionExpCap = 2000;
constexpr int kMaxMissionProgress = 5;

// Levels come from answers: below 1 they count as 1, past the table they need the table's last word.
int ExpNeeded(int level) {
  if (level < 1) level = 1;
  if (level >= static_cast<int>(kLevelExp.size())) return kExpBeyondTable;
  return kLevelExp[static_cast<std::size_t>(level)];
}

template <std::size_t N>
const Award* FindAward(const std::array<Award, N>& table, int milestone) {
  for (const Award& a : table)
    if (a.milestone == milestone) return &a;
  return nullptr;
}

// Records can be extreme; a sum stays within an int.
int Add(int a, long long b) { return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX)); }

}  // namespace

void SpriteManager::DBMovedNormalMissionStageFinishRequest() {
  GameManager* gm = Game();
  UserManager* user = Singleton<UserManager>::Instance();
  if (!gm || !user || !stageData) return;
  const int grade = StarGrade(gm->score, *stageData);
  {
    // The rewards, the stars, the try count and the unsent-changes mark: a kill leaves all or none.
    engine::PrefsBatch batch(engine::prefs());
    DBMovedStageFinishRequest(grade);
    GameConfigManager::SetDBDataChanged(true);
    user->SetStageScore(gm->storeType == StoreType::kSteakHouse ? 1 : 0, gm->game_stage, grade);
    if (gm->stageType == Brasswick::kNormal) user->ClearTryCount(gm->game_stage);
  }
  if (gm->game_stage >= 0 && gm->game_stage < GameManager::MAX_STAGES) {
    int& best = user->stage_scores[static_cast<std::size_t>(gm->game_stage)];
    best = std::max(best, grade);
  }
  OnLoadGameFriendsComplete();
}

void SpriteManager::DBMovedStageFinishRequest(int grade) {
  GameManager* gm = Game();
  UserManager* user = Singleton<UserManager>::Instance();
  if (!gm || !user) return;
  const int S = std::max(0, gm->score);
  const int T = std::max(0, getTreasure);
  const int stage = gm->game_stage;
  const bool mission = stage >= user->stage_mission_start;
  // Every write below is one settlement: none of it stands without the rest.
  engine::PrefsBatch batch(engine::prefs());

  user->set_gold(Add(user->gold(), S));
  if (gm->stageType == Brasswick::kRanking) {
    user->set_heart(Add(user->heart(), T));
  } else {
    user->set_upgrade_ticket(Add(user->upgrade_ticket(), T));
    gm->get_cards = T;
  }

  if (gm->stageType == Brasswick::kNormal) {
    user->set_exp(Add(user->exp(), mission ? std::min(S, kMissionExpCap) : S));
    if (stage >= 10000) {
      if (mission) user->set_stage_mission_progress(std::min(user->stage_mission_progress() + 1, kMaxMissionProgress));
    } else if (grade > 0) {
      const GameConfigManager* config = Singleton<GameConfigManager>::Instance();
      if (config && config->eventsDay == 1) user->set_events_stage_progress(user->events_stage_progress() + 1);
      if (stage >= user->stage_progress()) {
        user->set_stage_progress(stage + 1);
        if (const Award* award = FindAward(kStageAwards, stage + 1)) {
          user->award_stage_gold = award->gold;
          user->set_gold(Add(user->gold(), award->gold));
        }
      }
    }
  } else if (gm->stageType == Brasswick::kRanking) {
    user->set_exp(Add(user->exp(), std::min(S, kMissionExpCap)));
    gm->ranking_get_gold = S;
  }

  // One level at most per stage.
  const int need = ExpNeeded(user->level());
  user->bonus_cash = 0;
  if (user->exp() > need) {
    user->set_exp(user->exp() - need);
    const int level = std::max(1, user->level()) + 1;
    user->set_level(level);
    user->bonus_cash = (level >= 10 && level % 5 == 0) ? 10 : 5;
    if (const Award* award = FindAward(kLevelAwards, level)) {
      user->award_level_gold = award->gold;
      user->set_gold(Add(user->gold(), award->gold));
    }
  }
  user->add_cash(user->bonus_cash);

  const int income = user->income();
  for (const Award& m : kIncomeAwards) {
    if (income < m.milestone && static_cast<long long>(income) + S >= m.milestone) {
      user->award_income_gold = m.gold;
      user->set_gold(Add(user->gold(), m.gold));
      break;
    }
  }
  user->set_income(Add(income, S));
}
