// The shop catalogue, the server's events answer and the roulette lists.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace {

// A summary instead of the whole document: the log keeps what arrived, not every row of it.
std::string Describe(const json_util::json& node) {
  std::string status = "none";
  if (const auto* s = json_util::Find(node, "status")) status = json_util::AsString(*s);
  return "status " + status + ", " + std::to_string(node.dump().size()) + " bytes";
}

void AppendRows(const json_util::json& list, std::vector<CashShopItem>& into) {
  for (const auto& row : list) into.emplace_back(row);
}

}  // namespace

void GameManager::Parse3(const json_util::json& catalogue) {
  engine::Log::Info("shop catalogue: " + Describe(catalogue));
  shop_cash.clear();
  shop_gold.clear();
  shop_ticket.clear();
  shop_item.clear();
  shopItems.clear();

  const json_util::json& store = json_util::GetObject(catalogue, "store");
  AppendRows(json_util::GetArray(store, "google"), shop_cash);
  AppendRows(json_util::GetArray(store, "gold"), shop_gold);
  AppendRows(json_util::GetArray(store, "ticket"), shop_ticket);
  // The item tab lists the item sets first and the special offers after them.
  AppendRows(json_util::GetArray(store, "item"), shop_item);
  AppendRows(json_util::GetArray(store, "special"), shop_item);
}

void GameManager::Parse2(const json_util::json& answer) {
  engine::Log::Info("events answer: " + Describe(answer));

  if (const auto* shop = json_util::Find(answer, "shop")) {
    shop_cash.clear();
    shop_gold.clear();
    shopItems.clear();
    AppendRows(json_util::GetArray(json_util::GetObject(*shop, "store"), "google"), shop_cash);
    AppendRows(json_util::GetArray(*shop, "gold"), shop_gold);
    for (const auto& row : json_util::GetArray(*shop, "items")) shopItems.emplace_back(row);
  }

  if (json_util::Has(answer, "events")) {
    event_bonus_cash_end = kSmallestDate();
    event_bonus_gold_end = kSmallestDate();
    const engine::DateTime now = engine::clock().Now();
    for (const auto& event : json_util::GetArray(answer, "events")) {
      const std::string group = json_util::GetString(event, "group");
      // The end is set five seconds early so that the offer is gone before the server's clock ends it.
      const engine::DateTime end = now.AddSeconds(json_util::GetInt(event, "time_left") - 5);
      if (group == "shop_cash") {
        event_bonus_cash_end = end;
      } else if (group == "shop_gold") {
        event_bonus_gold_end = end;
      }
    }
  }
}

void GameManager::ParseGambleList(const json_util::json& list, GambleType type) {
  auto& slots = type == kGamblePoint  ? point_gamble_items
                : type == kGambleCash ? cash_gamble_items
                                      : stage_gamble_items;
  if (!list.is_array()) {
    engine::Log::Warning("roulette list refused: it is not a list");
    return;
  }
  for (const auto& element : list) {
    // An element without "slot" reads it as 0, as any absent number does.
    const int slot = json_util::GetInt(element, "slot", 0);
    if (slot < 0 || slot >= kGambleSlots) {
      engine::Log::Warning("roulette entry skipped: slot " + std::to_string(slot) + " is outside 0 to 7");
      continue;
    }
    const json_util::json& item = json_util::GetObject(element, "item");
    if (slots[slot]) {
      slots[slot]->Parse(item);
    } else {
      slots[slot] = GiftItem(item);
    }
  }
}

namespace {

struct StageGambleSlot {
  std::string_view type;
  int value;           // hearts: the amount; gold: per stage number
  int cap;             // gold: the most a slot pays; 0 for hearts
};

// The bonus roulette after a stage: hearts in the even slots, gold growing with the stage in the odd ones.
constexpr std::array<StageGambleSlot, GameManager::kGambleSlots> kStageGamble = {{
    {"heart", 1, 0},
    {"gold", 15, 3000},
    {"heart", 2, 0},
    {"gold", 10, 2000},
    {"heart", 1, 0},
    {"gold", 10, 2000},
    {"heart", 1, 0},
    {"gold", 10, 1000},
}};

}  // namespace

void GameManager::BuildStageGamble() {
  const long long s = static_cast<long long>(game_stage) + 1;
  for (int slot = 0; slot < kGambleSlots; ++slot) {
    auto& reward = stage_gamble_items[slot];
    if (!reward) {
      reward = GiftItem();
      reward->Clear();
    }
    const StageGambleSlot& row = kStageGamble[slot];
    const int value = row.cap == 0 ? row.value : static_cast<int>(std::min<long long>(row.value * s, row.cap));
    reward->Init(std::string(row.type), value, 1);
  }
}
