// The fake server's default answers, one row per endpoint. Each handler runs with the server's state
// lock held and may read and change the records through EndpointContext::server.
#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <optional>

#include "engine/resources.hpp"
#include "tests/support/fake_game_server.hpp"
#include "tests/support/fake_game_server_stages.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

// Refusals the client knows (SERVER.md): -1 is the plain "not allowed".
constexpr int kRefused = -1;
// A grant above this is not something the game ever asks for.
constexpr int kMaxGrant = 100000;
constexpr int kFreeDiamondSpinsPerDay = 5;

constexpr int kProductCount = 35;
constexpr int kItemCount = 10;
constexpr int kPetCount = 3;
// Upgrade levels of a new player: 1 for the starting dishes and stations, 2 chairs, 0 elsewhere.
constexpr std::array<int, kProductCount> kNewProductLevels = {1, 1, 2, 1, 1, 1, 1, 0, 0, 1, 0, 0,
                                                              1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kNewItemCount = 3;

std::optional<long long> ParseInteger(std::string_view text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int> IntField(const RecordedRequest& request, std::string_view name) {
  const auto text = request.Field(name);
  if (!text) return std::nullopt;
  const auto value = ParseInteger(*text);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

int RecordInt(const json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The record of the requesting user, or none when the request names nobody.
json* UserRecord(EndpointContext& context) {
  const auto id = context.request.UserId();
  if (!id || id->empty()) return nullptr;
  return &context.server.RecordFor(*id);
}

Answer WithRecord(const json& record, json extra = json::object()) {
  json answer = record;
  answer["status"] = 0;
  for (auto& [key, value] : extra.items()) answer[key] = value;
  return Answer::Json(answer);
}

// Answers the record unchanged: the requests whose effect the game applies from the record keys.
Answer RecordAnswer(EndpointContext& context) {
  json* record = UserRecord(context);
  if (record == nullptr) return Answer::Status(kRefused);
  return WithRecord(*record);
}

// Spends `field` of the request from `balance` of the record: refused unless 0 < amount <= balance.
Answer Spend(EndpointContext& context, const char* field, const char* balance) {
  json* record = UserRecord(context);
  const auto amount = IntField(context.request, field);
  if (record == nullptr || !amount || *amount <= 0 || *amount > RecordInt(*record, balance)) {
    return Answer::Status(kRefused);
  }
  (*record)[balance] = RecordInt(*record, balance) - *amount;
  return WithRecord(*record);
}

Answer Grant(EndpointContext& context, const char* field, const char* balance) {
  json* record = UserRecord(context);
  const auto amount = IntField(context.request, field);
  if (record == nullptr || !amount || *amount <= 0 || *amount > kMaxGrant) return Answer::Status(kRefused);
  (*record)[balance] = RecordInt(*record, balance) + *amount;
  return WithRecord(*record);
}

// The first login of a game day starts a new attendance day and hands the day's free diamond count
// ("pcash", which the client also takes as its free item count), so that a new day starts both from 0;
// later logins of the day leave the device's counts alone.
json LoginExtras(EndpointContext& context, const std::string& id) {
  json extra = json::object();
  if (const auto index = context.server.TakeAttendance(id)) {
    extra["attend_index"] = *index;
    extra["pcash"] = context.server.FreeDiamondSpinsToday(id);
  }
  return extra;
}

Answer Login(EndpointContext& context) {
  const auto id = context.request.UserId();
  if (!id || id->empty()) return Answer::Status(kRefused);
  json& record = context.server.RecordFor(*id);
  json extra = LoginExtras(context, *id);
  if (auto item = context.server.TakeLoginEventItem()) extra["login_event_item"] = std::move(*item);
  return WithRecord(record, extra);
}

Answer LoginDaily(EndpointContext& context) {
  const auto id = context.request.UserId();
  if (!id || id->empty()) return Answer::Status(kRefused);
  const bool known = context.server.FindRecord(*id) != nullptr;
  json& record = context.server.RecordFor(*id);
  json extra = LoginExtras(context, *id);
  if (!known) extra["new_user"] = 1;
  return WithRecord(record, extra);
}

// The whole-record upload: every field but the user id is stored under its own name, so that the
// next login answers it back ("stage_id" stays progress minus 1, "char_4" the review flag, ...).
Answer Upload(EndpointContext& context) {
  json* record = UserRecord(context);
  if (record == nullptr) return Answer::Status(kRefused);
  for (const auto& [name, value] : context.request.form) {
    if (name == "user_id" || name == "_id" || name == "status") continue;
    if (const auto number = ParseInteger(value); number && name != "nick") {
      (*record)[name] = *number;
    } else {
      (*record)[name] = value;
    }
  }
  return Answer::Status(0);
}

Answer Config(EndpointContext& context) {
  const engine::Resources resources(context.server.resources_root());
  const auto text = resources.LoadText("config");
  if (!text) return Answer::HttpError(404, "no configuration");
  return Answer::Text(*text, "application/json");
}

// The game's own stage in the compact form; the answer names no stage id (the client binds the one it
// asked for).
Answer DownloadStage(EndpointContext& context) {
  const auto stage_id = IntField(context.request, "stage_id");
  if (!stage_id || *stage_id < 0) return Answer::Status(kRefused);
  const auto data = CompactStageData(*stage_id, context.server.resources_root());
  if (!data) return Answer::Status(kRefused);
  return Answer::Json({{"status", 0}, {"stageData", *data}});
}

Answer Nick(EndpointContext& context) {
  const auto id = context.request.UserId();
  const auto nick = context.request.Field("nick");
  if (!id || id->empty() || !nick || nick->empty()) return Answer::Status(kRefused);
  json& record = context.server.RecordFor(*id);
  // Taken by someone else: "already" travels in a success answer, as the popup expects.
  for (const auto& [other_id, other] : context.server.records().items()) {
    if (other_id != *id && other.value("nick", std::string()) == *nick) {
      return WithRecord(record, {{"already", *nick}});
    }
  }
  record["nick"] = *nick;
  return WithRecord(record, {{"nick", *nick}});
}

Answer Reset(EndpointContext& context) {
  json* record = UserRecord(context);
  if (record == nullptr) return Answer::Status(kRefused);
  const json id = (*record)["_id"];
  json fresh = FakeGameServer::NewRecord(0);
  fresh["_id"] = id;
  *record = std::move(fresh);
  return Answer::Status(0);
}

// A transfer code: unknown, not armed by its owner, or armed, which binds the owner's record to the
// sender's user id (the owner's id no longer has one) and uses the code up.
Answer TransferCodeAnswer(EndpointContext& context) {
  const auto id = context.request.UserId();
  const auto code = context.request.Field("tr_code");
  if (!id || id->empty() || !code) return Answer::Status(kRefused);
  json& record = context.server.RecordFor(*id);
  FakeGameServer::TransferCode* row = context.server.FindTransferCode(*code);
  if (row == nullptr) return WithRecord(record, {{"invalid", 1}});
  if (!row->armed) return WithRecord(record, {{"notregister", 1}});
  const std::string owner = row->owner;
  row->armed = false;
  json* owned = context.server.FindRecord(owner);
  if (owned == nullptr) return WithRecord(record, {{"invalid", 1}});
  if (owner != *id) {
    json moved = std::move(*owned);
    context.server.EraseRecord(owner);
    record = std::move(moved);
  }
  return WithRecord(record, {{"transfer", 1}});
}

// A spin costs the gold of the stage's row of the client's price ladder (first row whose start the
// stage id reaches); refused when the record has less.
int SpinPrice(int stage) {
  constexpr std::array<std::pair<int, int>, 10> kLadder = {{{30000, 15000}, {20000, 12000}, {10000, 8000},
                                                            {630, 7000}, {540, 6000}, {450, 5000}, {360, 4000},
                                                            {195, 2000}, {105, 1500}, {45, 1000}}};
  for (const auto& [from, gold] : kLadder)
    if (stage >= from) return gold;
  return 500;
}

Answer Spin(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto stage = IntField(context.request, "stage");
  if (record == nullptr || !stage || *stage < 0) return Answer::Status(kRefused);
  const int price = SpinPrice(*stage);
  if (price > RecordInt(*record, "gold")) return Answer::Status(kRefused);
  (*record)["gold"] = RecordInt(*record, "gold") - price;
  return WithRecord(*record);
}

// An item used in a stage: one is taken from the record; refused when the player has none of it.
Answer UseItem(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto item = IntField(context.request, "item_id");
  if (record == nullptr || !item || *item < 0 || *item >= kItemCount) return Answer::Status(kRefused);
  const std::string key = "item_" + std::to_string(*item);
  const int count = RecordInt(*record, key.c_str());
  if (count <= 0) return Answer::Status(kRefused);
  (*record)[key] = count - 1;
  return WithRecord(*record);
}

Answer ChargeHealth(EndpointContext& context) { return Spend(context, "gold_cost", "gold"); }
Answer SpendDiamonds(EndpointContext& context) { return Spend(context, "dia", "cash"); }
Answer SpendTreasures(EndpointContext& context) { return Spend(context, "heart", "heart"); }
// Free diamonds: five spins a game day; the answer carries the day's count as "pcash".
Answer FreeDiamonds(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto amount = IntField(context.request, "reward_digit");
  if (record == nullptr || !amount || *amount <= 0 || *amount > kMaxGrant) return Answer::Status(kRefused);
  int& spins = context.server.FreeDiamondSpinsToday(*context.request.UserId());
  if (spins >= kFreeDiamondSpinsPerDay) return Answer::Status(kRefused);
  ++spins;
  (*record)["cash"] = RecordInt(*record, "cash") + *amount;
  return WithRecord(*record, {{"pcash", spins}});
}
Answer FreeGold(EndpointContext& context) { return Grant(context, "reward_digit", "gold"); }

// The operator mail of the record ("gm_cash", "gm_gold", "gm_card", "gm_item" of item "gm_item_index",
// or the event-join reward when "gm_join" is set, which stands in for the rest): credited to the balances
// and cleared, so that the answer carries no mail; refused when none waits.
constexpr int kEventJoinCash = 20;
constexpr int kEventJoinGold = 10000;
constexpr std::array<const char*, 6> kMailKeys = {"gm_join", "gm_cash", "gm_gold", "gm_card", "gm_item", "gm_item_index"};

Answer ClaimMail(EndpointContext& context) {
  json* record = UserRecord(context);
  if (record == nullptr) return Answer::Status(kRefused);
  const bool join = RecordInt(*record, "gm_join") >= 1;
  const int cash = join ? kEventJoinCash : std::max(0, RecordInt(*record, "gm_cash"));
  const int gold = join ? kEventJoinGold : std::max(0, RecordInt(*record, "gm_gold"));
  const int cards = join ? 0 : std::max(0, RecordInt(*record, "gm_card"));
  const int items = join ? 0 : std::max(0, RecordInt(*record, "gm_item"));
  if (cash == 0 && gold == 0 && cards == 0 && items == 0) return Answer::Status(kRefused);
  const int item = std::clamp(RecordInt(*record, "gm_item_index"), 0, kItemCount - 1);
  const std::string item_key = "item_" + std::to_string(item);
  auto add = [&](const std::string& key, int amount) {
    (*record)[key] = static_cast<long long>(RecordInt(*record, key.c_str())) + amount;
  };
  add("cash", cash);
  add("gold", gold);
  add("upgrade_ticket", cards);
  if (items > 0) add(item_key, items);
  for (const char* key : kMailKeys) record->erase(key);
  return WithRecord(*record);
}

void AdvanceMission(json& record, int mission_stage);

// A stage result: the score goes to gold, a cleared normal stage past the record's progress moves it on,
// a cleared mission stage the group's progress, a ranking stage's score the weekly score; the answer
// carries the score, whether it beat the player's best of that stage, the stage gold and a roulette slot
// for a cleared stage.
Answer StageFinish(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto score = IntField(context.request, "score");
  const auto clear = IntField(context.request, "clear");
  if (record == nullptr || !score || *score < 0 || !clear) return Answer::Status(kRefused);
  (*record)["gold"] = RecordInt(*record, "gold") + *score;
  json extra = {{"score", *score}, {"stage_gold", *score}, {"treasures", json::array()}};
  const auto stage = IntField(context.request, "stage_id");
  const auto mission_stage = IntField(context.request, "mission_stage_id");
  if (stage) {
    const std::string best_key = "best_score_" + std::to_string(*stage);
    const bool best = *score > RecordInt(*record, best_key.c_str());
    if (best) (*record)[best_key] = *score;
    extra["is_best_score"] = best ? 1 : 0;
    // A mission stage moves the mission progress, never the normal stages' progress.
    if (*clear == 1 && !mission_stage && *stage > RecordInt(*record, "stage_id")) (*record)["stage_id"] = *stage;
  }
  if (mission_stage && *clear == 1) AdvanceMission(*record, *mission_stage);
  // The weekly score is the week's best ranking-stage score.
  if (const auto ranked = IntField(context.request, "ranking_score");
      ranked && *ranked > RecordInt(*record, "ranking_score")) {
    (*record)["ranking_score"] = *ranked;
  }
  if (*clear == 1) extra["reward"] = {{"slot", *score % 8}};
  return WithRecord(*record, extra);
}

// ---------------------------------------------------------------- rankings

std::string NickOf(const json& record) {
  const auto it = record.find("nick");
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The week's places: every player with a nickname and a weekly score, best first (ties by nickname).
Answer LoadRanking(EndpointContext& context) {
  const auto id = context.request.UserId();
  json* record = UserRecord(context);
  if (record == nullptr) return Answer::Status(kRefused);
  struct Place {
    int score;
    std::string nick;
    std::string user_id;
  };
  std::vector<Place> places;
  for (const auto& [user_id, other] : context.server.records().items()) {
    const int score = RecordInt(other, "ranking_score");
    if (score > 0 && !NickOf(other).empty()) places.push_back({score, NickOf(other), user_id});
  }
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    return a.score != b.score ? a.score > b.score : a.nick < b.nick;
  });
  json answer = {{"status", 0}};
  for (std::size_t n = 0; n < places.size() && n < 3; ++n) {
    answer["nick_" + std::to_string(n + 1)] = places[n].nick;
    answer["score_" + std::to_string(n + 1)] = places[n].score;
  }
  for (std::size_t n = 0; n < places.size(); ++n) {
    if (places[n].user_id != *id) continue;
    answer["my_rank"] = static_cast<int>(n + 1);
    answer["my_score"] = places[n].score;
  }
  if (const auto reward = context.server.TakeWeeklyReward()) {
    (*record)["gold"] = RecordInt(*record, "gold") + reward->gold;
    answer["week_rank"] = reward->week_rank;
    answer["award_week_rank_gold"] = reward->gold;
    answer["gold"] = (*record)["gold"];
  }
  return Answer::Json(answer);
}

// A stage score: the best one of each nickname stays. A player without a nickname yet is answered as
// accepted but not listed (a row without a name would read as an empty place).
Answer RankingUpdate(EndpointContext& context) {
  const auto stage = IntField(context.request, "stage_id");
  const auto score = IntField(context.request, "score");
  const auto nick = context.request.Field("nick");
  const auto store = context.request.Field("store");
  if (!stage || *stage < 0 || !score || *score < 0 || !nick || !store || store->empty()) {
    return Answer::Status(kRefused);
  }
  if (nick->empty()) return Answer::Status(0);
  int& best = context.server.StageScores(*store, *stage)[*nick];
  best = std::max(best, *score);
  return Answer::Status(0);
}

// The ten best scores of a stage, best first (ties by nickname).
Answer StageRanking(EndpointContext& context) {
  const auto stage = IntField(context.request, "stage_id");
  const auto store = context.request.Field("store");
  if (!stage || !store) return Answer::Status(kRefused);
  std::vector<std::pair<std::string, int>> scores;
  for (const auto& [nick, score] : context.server.StageScores(*store, *stage)) scores.emplace_back(nick, score);
  std::sort(scores.begin(), scores.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  json answer = {{"status", 0}};
  for (std::size_t n = 0; n < scores.size() && n < 10; ++n) {
    answer["nick_" + std::to_string(n + 1)] = scores[n].first;
    answer["score_" + std::to_string(n + 1)] = scores[n].second;
  }
  return Answer::Json(answer);
}

// ---------------------------------------------------------------- mission groups and stage unlock

// Groups 0 to 50: the normal-stage progress that opens each, and its reward.
constexpr int kMissionGroups = 51;
constexpr int kMissionSteps = 6;
constexpr std::array<int, kMissionGroups> kMissionLimit = {
    55,   100,  130,  200,  300,  360,  440,  492,  520,  580,  630,  690,  760,  820,  870,  900,  930,
    960,  990,  1020, 1060, 1090, 1120, 1150, 1180, 1210, 1240, 1270, 1300, 1330, 1360, 1390, 1420, 1450,
    1480, 1510, 1540, 1570, 1600, 1630, 1660, 1690, 1720, 1780, 1840, 1900, 1960, 2020, 2080, 2140, 5000};
int MissionDia(int group) { return group <= 2 ? 5 : group <= 8 ? 7 : group <= 49 ? 10 : 0; }
int MissionGold(int group) {
  constexpr std::array<int, 11> kFirst = {10000, 15000, 20000, 10000, 15000, 20000, 20000, 25000, 30000, 20000, 25000};
  return group < 11 ? kFirst[static_cast<std::size_t>(group)] : group <= 49 ? 30000 : 0;
}
// The normal-stage progress of a record: its "stage_id" is the last stage cleared.
int Progress(const json& record) { return RecordInt(record, "stage_id") + 1; }

// A cleared mission stage that is the next one of the current group moves the group's progress on.
void AdvanceMission(json& record, int mission_stage) {
  const int group = RecordInt(record, "mission_lock");
  const int step = RecordInt(record, "ranking_score2");
  if (step < kMissionSteps - 1 && mission_stage == kMissionSteps * group + step + 1) record["ranking_score2"] = step + 1;
}

// The reward of the current group: refused unless the group is open and all six stages are cleared.
Answer MissionAward(EndpointContext& context) {
  json* record = UserRecord(context);
  if (record == nullptr) return Answer::Status(kRefused);
  const int group = RecordInt(*record, "mission_lock");
  if (group < 0 || group >= kMissionGroups || RecordInt(*record, "ranking_score2") != kMissionSteps - 1 ||
      Progress(*record) < kMissionLimit[static_cast<std::size_t>(group)]) {
    return Answer::Status(kRefused);
  }
  (*record)["cash"] = RecordInt(*record, "cash") + MissionDia(group);
  (*record)["gold"] = RecordInt(*record, "gold") + MissionGold(group);
  (*record)["mission_lock"] = group + 1;
  (*record)["ranking_score2"] = -1;
  return WithRecord(*record);
}

// The client's gold ladder of a stage unlock by stage progress.
int UnlockGold(int progress) {
  constexpr std::array<std::pair<int, int>, 7> kLadder = {
      {{1000, 10000}, {1049, 20000}, {1149, 25000}, {1249, 30000}, {1349, 35000}, {1449, 40000}, {1549, 45000}}};
  for (const auto& [up_to, gold] : kLadder)
    if (progress <= up_to) return gold;
  return 50000;
}

// The next block of 15 stages for 5 diamonds ("usingDia" 1), the gold ladder (0) or 25 cards (-1);
// refused when the lock sent is not the record's, or the balance is short. From progress 1000 on the
// client names the gold price it saw ("usingGold"), which must be the ladder's.
Answer UnlockStage(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto lock = IntField(context.request, "unlockStage");
  const auto using_dia = IntField(context.request, "usingDia");
  if (record == nullptr || !lock || *lock != RecordInt(*record, "stage_lock") || !using_dia) {
    return Answer::Status(kRefused);
  }
  const int gold = UnlockGold(Progress(*record));
  if (context.request.endpoint == "unlockStageRequest_over1000.php" && IntField(context.request, "usingGold") != gold) {
    return Answer::Status(kRefused);
  }
  const char* balance = nullptr;
  int price = 0;
  switch (*using_dia) {
    case 1: balance = "cash", price = 5; break;
    case 0: balance = "gold", price = gold; break;
    case -1: balance = "upgrade_ticket", price = 25; break;
    default: return Answer::Status(kRefused);
  }
  if (RecordInt(*record, balance) < price) return Answer::Status(kRefused);
  (*record)[balance] = RecordInt(*record, balance) - price;
  (*record)["stage_lock"] = *lock + 15;
  return WithRecord(*record);
}

// The serving character: 15 steps a character for cards and gold, the last step bringing the next one;
// the line ends at character 5, step 14.
constexpr int kCharacterSteps = 15;
constexpr int kLastCharacter = 5;
constexpr std::array<std::array<int, kCharacterSteps>, kLastCharacter + 1> kCharacterCards = {{
    {2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 15},
    {5, 5, 5, 5, 5, 7, 7, 7, 7, 9, 9, 9, 10, 10, 30},
    {10, 10, 12, 12, 12, 15, 15, 15, 17, 17, 20, 20, 20, 20, 50},
    {20, 20, 20, 20, 20, 22, 22, 22, 22, 25, 25, 25, 25, 25, 70},
    {25, 25, 25, 27, 27, 27, 30, 30, 30, 32, 32, 35, 35, 35, 100},
    {35, 35, 35, 37, 37, 37, 40, 40, 40, 42, 42, 45, 45, 45, 150},
}};
constexpr std::array<std::array<int, kCharacterSteps>, kLastCharacter + 1> kCharacterGold = {{
    {100, 500, 700, 700, 1000, 1000, 1500, 1500, 1500, 1500, 2000, 2000, 3000, 3000, 20000},
    {3000, 3000, 3000, 3500, 3500, 4000, 4000, 4500, 4500, 5000, 5000, 5500, 5500, 6000, 30000},
    {6000, 6000, 7000, 7000, 8000, 8000, 9000, 9000, 10000, 10000, 12000, 13000, 15000, 15000, 50000},
    {15000, 15000, 17000, 17000, 20000, 20000, 22000, 22000, 25000, 25000, 27000, 27000, 30000, 30000, 70000},
    {30000, 30000, 32000, 32000, 32000, 35000, 35000, 35000, 37000, 37000, 40000, 40000, 42000, 42000, 100000},
    {45000, 45000, 47000, 47000, 47000, 50000, 50000, 50000, 52000, 52000, 55000, 55000, 55000, 55000, 200000},
}};

Answer UpgradeCharacter(EndpointContext& context) {
  json* record = UserRecord(context);
  if (record == nullptr) return Answer::Status(kRefused);
  const int character = RecordInt(*record, "product_11");
  const int step = RecordInt(*record, "upgrade_char");
  if (character < 0 || character > kLastCharacter || step < 0 || step >= kCharacterSteps ||
      (character == kLastCharacter && step == kCharacterSteps - 1)) {
    return Answer::Status(kRefused);
  }
  const int cards = kCharacterCards[static_cast<std::size_t>(character)][static_cast<std::size_t>(step)];
  const int gold = kCharacterGold[static_cast<std::size_t>(character)][static_cast<std::size_t>(step)];
  if (RecordInt(*record, "upgrade_ticket") < cards || RecordInt(*record, "gold") < gold) {
    return Answer::Status(kRefused);
  }
  (*record)["upgrade_ticket"] = RecordInt(*record, "upgrade_ticket") - cards;
  (*record)["gold"] = RecordInt(*record, "gold") - gold;
  if (step < kCharacterSteps - 1) {
    (*record)["upgrade_char"] = step + 1;
  } else {
    (*record)["product_11"] = character + 1;
    (*record)["upgrade_char"] = 0;
  }
  return WithRecord(*record);
}

// Pets: bought once for 50 cash and 10000 gold, then levelled one step at a time up to 45 for cards
// ("upgrade_ticket") and gold by the level they stand at.
constexpr int kPetMaxLevel = 45;
constexpr int kPetBuyCash = 50;
constexpr int kPetBuyGold = 10000;
constexpr std::array<int, kPetMaxLevel> kPetLevelCards = {1,  2,  3,  5,  5,  7,  7,  10, 10, 12, 15, 15, 17, 17, 20,
                                                          25, 27, 30, 32, 35, 37, 40, 42, 45, 47, 50, 52, 55, 57, 60,
                                                          62, 65, 67, 70, 72, 75, 77, 80, 82, 85, 87, 90, 92, 95, 100};
int PetLevelGold(int level) {
  if (level == 0) return 1000;
  if (level == 1) return 5000;
  if (level == 2) return 10000;
  if (level <= 39) return 20000 + 5000 * (level - 3);
  return 300000 + 100000 * (level - 40);
}

// The pet of the request ("product_id" 0 to 2), or none.
std::optional<int> PetOf(const RecordedRequest& request) {
  const auto pet = IntField(request, "product_id");
  if (!pet || *pet < 0 || *pet >= kPetCount) return std::nullopt;
  return pet;
}

Answer BuyPet(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto pet = PetOf(context.request);
  if (record == nullptr || !pet) return Answer::Status(kRefused);
  const std::string owned = "pet_" + std::to_string(*pet);
  if (RecordInt(*record, owned.c_str()) >= 1 || RecordInt(*record, "cash") < kPetBuyCash ||
      RecordInt(*record, "gold") < kPetBuyGold) {
    return Answer::Status(kRefused);
  }
  (*record)["cash"] = RecordInt(*record, "cash") - kPetBuyCash;
  (*record)["gold"] = RecordInt(*record, "gold") - kPetBuyGold;
  (*record)[owned] = 1;
  return WithRecord(*record);
}

Answer UpgradePet(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto pet = PetOf(context.request);
  if (record == nullptr || !pet) return Answer::Status(kRefused);
  const std::string owned = "pet_" + std::to_string(*pet);
  const std::string level_key = "upgrade_pet_" + std::to_string(*pet);
  const int level = RecordInt(*record, level_key.c_str());
  if (RecordInt(*record, owned.c_str()) < 1 || level < 0 || level >= kPetMaxLevel) return Answer::Status(kRefused);
  const int cards = kPetLevelCards[static_cast<std::size_t>(level)];
  const int gold = PetLevelGold(level);
  if (RecordInt(*record, "upgrade_ticket") < cards || RecordInt(*record, "gold") < gold) {
    return Answer::Status(kRefused);
  }
  (*record)["upgrade_ticket"] = RecordInt(*record, "upgrade_ticket") - cards;
  (*record)["gold"] = RecordInt(*record, "gold") - gold;
  (*record)[level_key] = level + 1;
  return WithRecord(*record);
}

// Dish and station upgrades, priced as the client's catalogue prices them: the diamonds ("cash") and gold
// of raising a product from the level it stands at. A product at a level with no price is at its last
// row, or not for sale at that level.
struct UpgradePrice {
  int dia = 0, gold = 0;
};
using Prices = std::initializer_list<UpgradePrice>;
constexpr int kChairProduct = 2;

// The price of step `index` of a line, none past its end.
std::optional<UpgradePrice> Step(Prices line, int index) {
  if (index < 0 || index >= static_cast<int>(line.size())) return std::nullopt;
  return *(line.begin() + index);
}

std::optional<UpgradePrice> UpgradeProductPrice(int product, int level) {
  const Prices fry_line = {{5, 5000}, {10, 10000}, {20, 20000}, {30, 30000}, {50, 50000}};
  const Prices mixer_line = {{5, 3000}, {10, 5000}, {15, 10000}, {20, 20000}, {30, 30000}};
  const Prices speed_line = {{5, 5000}, {10, 10000}, {15, 20000}, {20, 30000}, {30, 50000}};
  const UpgradePrice add_on = {10, 20000};
  // A fryer or boiler: its add-on at level 1, its speed line from level 2.
  auto station = [&](int L) { return L == 1 ? std::optional<UpgradePrice>(add_on) : Step(fry_line, L - 2); };
  switch (product) {
    case 15: case 16: return Step({{15, 30000}, {30, 50000}, {45, 70000}}, level);
    case 17: case 18: case 19: return Step({{10, 30000}, {20, 50000}, {30, 70000}}, level);
    case 20: case 21: case 22: return Step({{30, 50000}, {50, 100000}, {70, 150000}}, level);
    case 23: case 24: return Step({{10, 20000}, {20, 30000}, {30, 40000}}, level);
    case 25: case 26: case 27: case 28: return Step({{20, 30000}, {30, 50000}, {40, 70000}}, level);
    case 3: return Step({{0, 100}, {5, 7000}, {10, 15000}}, level - 1);
    case 4: return Step({{0, 100}, {5, 5000}, {10, 10000}}, level - 1);
    case 0: case 1: return station(level);
    case 30: case 32: return level <= 0 ? std::optional<UpgradePrice>({0, 100}) : station(level);
    case 31: case 33: return level <= 0 ? std::optional<UpgradePrice>({5, 10000}) : station(level);
    case 5: return level == 1 ? std::optional<UpgradePrice>({10, 10000}) : Step(fry_line, level - 2);
    case 6: return Step(mixer_line, level < 1 ? 0 : level - 1);
    case 29: return level <= 0 ? std::optional<UpgradePrice>({10, 10000}) : Step(mixer_line, level - 1);
    case 12: case 13: return Step(speed_line, level - 1);
    case 9: return Step({{5, 10000}, {10, 20000}, {20, 30000}, {30, 40000}, {50, 50000}}, level - 1);
    case kChairProduct:
      if (level < 2) return std::nullopt;
      if (level <= 4) return Step({{0, 100}, {5, 10000}, {10, 15000}}, level - 2);
      return Step({{30, 50000}, {50, 100000}, {100, 200000}}, (level - 5) / 5);
    default: return std::nullopt;
  }
}

// Charges the price of the product's stored level and raises the server's own copy of the level (by 5
// for a chair upgrade from 5 chairs on), but answers the level as it was: the device raises it itself.
Answer UpgradeProduct(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto product = IntField(context.request, "product_id");
  if (record == nullptr || !product || *product < 0 || *product >= kProductCount) return Answer::Status(kRefused);
  const std::string key = "product_" + std::to_string(*product);
  const int level = RecordInt(*record, key.c_str());
  const auto price = UpgradeProductPrice(*product, level);
  if (!price || (price->dia == 0 && price->gold == 0) || RecordInt(*record, "cash") < price->dia ||
      RecordInt(*record, "gold") < price->gold) {
    return Answer::Status(kRefused);
  }
  (*record)["cash"] = RecordInt(*record, "cash") - price->dia;
  (*record)["gold"] = RecordInt(*record, "gold") - price->gold;
  const int next = level + 1;
  (*record)[key] = *product == kChairProduct && next > 5 ? next + 4 : next;
  return WithRecord(*record, {{key, level}});
}

// The price of the n-th continue of a stage: the configuration's cost per continue times n, spent in
// diamonds ("cash"); refused when the record holds fewer.
Answer Revive(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto count = IntField(context.request, "continue_count");
  if (record == nullptr || !count || *count <= 0 || *count > kMaxGrant) return Answer::Status(kRefused);
  int cost_per_continue = 5;
  const engine::Resources resources(context.server.resources_root());
  if (const auto text = resources.LoadText("config")) {
    const json config = json::parse(*text, nullptr, false);
    if (config.is_object() && config.contains("game_continue_costs") && config["game_continue_costs"].is_number_integer()) {
      cost_per_continue = config["game_continue_costs"].get<int>();
    }
  }
  const long long price = static_cast<long long>(cost_per_continue) * *count;
  if (price <= 0 || price > RecordInt(*record, "cash")) return Answer::Status(kRefused);
  (*record)["cash"] = RecordInt(*record, "cash") - static_cast<int>(price);
  return WithRecord(*record);
}

// The review reward, granted once per player; the flag travels as "char_4".
constexpr int kReviewRewardDiamonds = 5;
Answer Review(EndpointContext& context) {
  json* record = UserRecord(context);
  if (record == nullptr) return Answer::Status(kRefused);
  if (RecordInt(*record, "char_4") != 1) {
    (*record)["cash"] = RecordInt(*record, "cash") + kReviewRewardDiamonds;
    (*record)["char_4"] = 1;
  }
  return WithRecord(*record);
}

struct EndpointRow {
  std::string_view name;
  DefaultHandler handler;
};

// Endpoints without a row answer {"status": 0}.
constexpr std::array kEndpoints = {
    EndpointRow{"login.php", &Login},
    EndpointRow{"logindaily.php", &LoginDaily},
    EndpointRow{"DBDataUpdateNeo.php", &Upload},
    EndpointRow{"/v2/config.json", &Config},
    EndpointRow{"downloadStage.php", &DownloadStage},
    EndpointRow{"nickRequest.php", &Nick},
    EndpointRow{"resetRequest.php", &Reset},
    EndpointRow{"chargeRequest.php", &ChargeHealth},
    EndpointRow{"itemRequest.php", &SpendDiamonds},
    EndpointRow{"itemUseHeartRequest.php", &SpendTreasures},
    EndpointRow{"freeDiaAwardRequest.php", &FreeDiamonds},
    EndpointRow{"freeGoldAwardRequest.php", &FreeGold},
    EndpointRow{"spinRequest.php", &Spin},
    EndpointRow{"gmRequest.php", &ClaimMail},
    EndpointRow{"gameMissionAwardRequest.php", &MissionAward},
    EndpointRow{"eventsFinishRequest.php", &RecordAnswer},
    EndpointRow{"gameFinishRequest.php", &StageFinish},
    EndpointRow{"gameMissionListFinishRequest.php", &StageFinish},
    EndpointRow{"rankingUpdate.php", &RankingUpdate},
    EndpointRow{"equipItemUpdate.php", &UseItem},
    EndpointRow{"revive.php", &Revive},
    EndpointRow{"review.php", &Review},
    EndpointRow{"TRCodeRequest.php", &TransferCodeAnswer},
    EndpointRow{"unlockStageRequest.php", &UnlockStage},
    EndpointRow{"unlockStageRequest_over1000.php", &UnlockStage},
    EndpointRow{"sushiUpgradeProductRequest_new.php", &UpgradeProduct},
    EndpointRow{"sushiUpgradeCharacterRequest_new.php", &UpgradeCharacter},
    EndpointRow{"sushiBuyPetRequest.php", &BuyPet},
    EndpointRow{"sushiUpgradePetRequest.php", &UpgradePet},
    EndpointRow{"loadRanking.php", &LoadRanking},
    EndpointRow{"rankingRequest.php", &StageRanking},
};

}  // namespace

json FakeGameServer::NewRecord(int number) {
  json record = json::object();
  record["_id"] = "srv-" + std::to_string(number);
  record["nick"] = "";
  record["level"] = 1;
  record["exp"] = 0;
  record["cash"] = 0;
  record["gold"] = 1000;
  record["heart"] = 5;
  record["upgrade_char"] = 0;
  record["upgrade_ticket"] = 0;
  record["stage_id"] = -1;
  record["stage_lock"] = 60;
  record["mission_lock"] = 0;
  record["ranking_score2"] = 0;
  record["char_0"] = 1;
  record["char_4"] = 0;
  record["char_2"] = 0;
  record["char_equip"] = 0;
  record["sun_stage_id"] = 0;
  for (int k = 0; k < kProductCount; ++k) record["product_" + std::to_string(k)] = kNewProductLevels[k];
  for (int j = 0; j < kItemCount; ++j) record["item_" + std::to_string(j)] = kNewItemCount;
  record["award_income"] = 0;
  for (int p = 0; p < kPetCount; ++p) {
    record["pet_" + std::to_string(p)] = 0;
    record["upgrade_pet_" + std::to_string(p)] = 0;
  }
  return record;
}

DefaultHandler DefaultEndpoint(std::string_view endpoint) {
  for (const EndpointRow& row : kEndpoints) {
    if (EndpointMatches(row.name, endpoint)) return row.handler;
  }
  return nullptr;
}

}  // namespace dorvana::testing
