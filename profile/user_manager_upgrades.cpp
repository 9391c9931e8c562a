// Upgrade levels by product id, and the equipment mirrors that the kitchen and the upgrade store read.
#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "core/constants.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "profile/user_manager.hpp"

namespace {

struct UpgradeName {
  std::string_view name;
  int id;
};

constexpr std::array<UpgradeName, 15> kUpgradeNames = {{
    {"fry", 0},      {"boil", 1},  {"chair", 2},     {"bottom_space", 3}, {"kimsoon_space", 4},
    {"blender", 5},  {"mixer", 6}, {"signboard", 7}, {"tree", 8},         {"chef", 9},
    {"alarm", 10},   {"character", 11}, {"ppoki", 12}, {"fish_cake", 13}, {"magic_sauce", 14},
}};

enum class MirrorKind { kField, kChairs, kMainServe };

constexpr int kNoCap = std::numeric_limits<int>::max();
// The highest level the chair distribution deals out (five chairs, then 10, 15 and 20, with room to spare).
constexpr int kMaxChairLevel = 30;

// Where each product's level shows in the kitchen. A capped mirror holds 0 .. cap: levels come from
// answers and the kitchen builds stations and reads catalogue rows from them. The cap is the level of
// the product's last catalogue row, or the station limit that the kitchen itself sets (7 and 6).
struct MirrorRow {
  MirrorKind kind;
  int& (*field)(UserManager&);
  int cap;
};

using U = UserManager;
constexpr std::array<MirrorRow, 34> kMirrors = {{
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFry[0]; }, 7},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeBoil[0]; }, 7},
    {MirrorKind::kChairs, nullptr, kMaxChairLevel},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeBottomFoodSpace; }, 4},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeKimSoonSpace; }, 4},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeBlender; }, 7},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeMixer[0]; }, 6},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeSignboard; }, kNoCap},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeTree; }, kNoCap},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeChef; }, 6},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeAlarm; }, kNoCap},
    {MirrorKind::kMainServe, nullptr, CharacterData::Count - 1},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradePpoki; }, 6},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFishCake; }, 6},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeMagicSauce; }, kNoCap},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodPpoki; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodFishcake; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodHotdog; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodSkewer; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodIcecream; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodRedbean; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodKimbap; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodSoondae; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodFruit_0; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodFruit_1; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodFry_Food_0; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodFry_Food_1; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodBoil_Food_0; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFoodBoil_Food_1; }, 3},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeMixer[1]; }, 6},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFry[1]; }, 7},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeFry[2]; }, 7},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeBoil[1]; }, 7},
    {MirrorKind::kField, [](U& u) -> int& { return u.upgradeBoil[2]; }, 7},
}};

static_assert(Constants::UPGRADE_BOIL_2 + 1 == static_cast<int>(kMirrors.size()));

int Capped(int n, int cap) { return cap == kNoCap ? n : std::clamp(n, 0, cap); }

}  // namespace

int UserManager::GetProductIdFromName(std::string_view upgrade_name) {
  auto row = std::find_if(kUpgradeNames.begin(), kUpgradeNames.end(),
                          [&](const UpgradeName& r) { return r.name == upgrade_name; });
  return row == kUpgradeNames.end() ? 0 : row->id;
}

void UserManager::UpgradeEquipMappingFromProductId(int i) {
  if (i < 0 || i >= static_cast<int>(kMirrors.size())) {
    // Id 34 is a level slot without a mirror: every full pass ends here once.
    engine::Log::Debug("UpgradeEquipMappingFromProductId Error " + std::to_string(i));
    return;
  }
  const int level = GetProductId(i);
  const bool pending = IsDeliveryProductId(i);
  // Until it is delivered, a bought upgrade still shows the level before the purchase.
  const int n = (pending && level > 0) ? level - 1 : level;

  const MirrorRow& row = kMirrors[i];
  switch (row.kind) {
    case MirrorKind::kField:
      row.field(*this) = Capped(n, row.cap);
      break;
    case MirrorKind::kChairs:
      ChairDistribution(Capped(n, row.cap));
      break;
    case MirrorKind::kMainServe:
      if (GameManager* game = Singleton<GameManager>::Instance()) game->main_serve = Capped(n, row.cap);
      break;
  }
}

void UserManager::ChairDistribution(int n) {
  upgradeChair.fill(0);
  const int tables = static_cast<int>(upgradeChair.size());
  for (int j = 0; j < n; ++j) upgradeChair[j % tables] += 1;
  upgradeChairCount = std::min(tables, n);
}

void UserManager::ProductIdSetting() {
  for (int id = 0; id < MAX_PRODUCT_ID; ++id) UpgradeEquipMappingFromProductId(id);
}
