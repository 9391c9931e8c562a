// The fake server's default answers, one row per endpoint. Each handler runs with the server's state
// lock held and may read and change the records through EndpointContext::server.
#include <array>
#include <charconv>
#include <limits>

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

// The first login of a game day starts a new attendance day.
json LoginExtras(EndpointContext& context, const std::string& id) {
  json extra = json::object();
  if (const auto index = context.server.TakeAttendance(id)) extra["attend_index"] = *index;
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

Answer ChargeHealth(EndpointContext& context) { return Spend(context, "gold_cost", "gold"); }
Answer SpendDiamonds(EndpointContext& context) { return Spend(context, "dia", "cash"); }
Answer SpendTreasures(EndpointContext& context) { return Spend(context, "heart", "heart"); }
Answer FreeDiamonds(EndpointContext& context) { return Grant(context, "reward_digit", "cash"); }
Answer FreeGold(EndpointContext& context) { return Grant(context, "reward_digit", "gold"); }

// A stage result: the score goes to gold, a cleared normal stage past the record's progress moves it on,
// and the answer carries the score, whether it beat the player's best of that stage, the stage gold and
// a roulette slot for a cleared stage.
Answer StageFinish(EndpointContext& context) {
  json* record = UserRecord(context);
  const auto score = IntField(context.request, "score");
  const auto clear = IntField(context.request, "clear");
  if (record == nullptr || !score || *score < 0 || !clear) return Answer::Status(kRefused);
  (*record)["gold"] = RecordInt(*record, "gold") + *score;
  json extra = {{"score", *score}, {"stage_gold", *score}, {"treasures", json::array()}};
  const auto stage = IntField(context.request, "stage_id");
  if (stage) {
    const std::string best_key = "best_score_" + std::to_string(*stage);
    const bool best = *score > RecordInt(*record, best_key.c_str());
    if (best) (*record)[best_key] = *score;
    extra["is_best_score"] = best ? 1 : 0;
    if (*clear == 1 && *stage > RecordInt(*record, "stage_id")) (*record)["stage_id"] = *stage;
  }
  if (*clear == 1) extra["reward"] = {{"slot", *score % 8}};
  return WithRecord(*record, extra);
}

Answer RankingUpdate(EndpointContext&) { return Answer::Status(0); }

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
    EndpointRow{"spinRequest.php", &RecordAnswer},
    EndpointRow{"gmRequest.php", &RecordAnswer},
    EndpointRow{"gameMissionAwardRequest.php", &RecordAnswer},
    EndpointRow{"eventsFinishRequest.php", &RecordAnswer},
    EndpointRow{"gameFinishRequest.php", &StageFinish},
    EndpointRow{"gameMissionListFinishRequest.php", &StageFinish},
    EndpointRow{"rankingUpdate.php", &RankingUpdate},
    EndpointRow{"equipItemUpdate.php", &RecordAnswer},
    EndpointRow{"revive.php", &Revive},
    EndpointRow{"review.php", &Review},
    EndpointRow{"TRCodeRequest.php", &TransferCodeAnswer},
    EndpointRow{"unlockStageRequest.php", &RecordAnswer},
    EndpointRow{"unlockStageRequest_over1000.php", &RecordAnswer},
    EndpointRow{"sushiUpgradeProductRequest_new.php", &RecordAnswer},
    EndpointRow{"sushiUpgradeCharacterRequest_new.php", &RecordAnswer},
    EndpointRow{"sushiBuyPetRequest.php", &RecordAnswer},
    EndpointRow{"sushiUpgradePetRequest.php", &RecordAnswer},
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
