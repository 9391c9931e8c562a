/*
 * Keeps the game's remotely set configuration and spreads it over this service, GameManager, the
 * player record and the preferences. ClientFetchConfig parses the copy among the resources, while
 * Update periodically asks the server for a newer one; both end in Parse. Parse applies the keys
 * one after another, and a later key may override what an earlier one set. What an absent key
 * means differs by setting: some keep their value, others return to a default. Only a server
 * answer that Parse accepts moves lastFetchDate, which decides when the next request is due.
 */
#include "core/game_config_manager.hpp"

#include <utility>

#include "core/game_manager.hpp"
#include "core/json_util.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "core/bwk_network.hpp"
#include "core/server_date.hpp"
#include "core/player_record.hpp"

namespace {

constexpr int kRankingRewardCount = 3;
constexpr int kAttendanceDays = 30;
// Players holding more hearts than this see no ads.
constexpr int kAdFreeHearts = 999999;
// How often the age of the configuration is looked at.
constexpr float kRefreshCheckSeconds = 30.0f;

// Stands for "not set yet": it lies before any real clock time.
engine::DateTime SmallestDate() { return engine::DateTime::FromCivil(1, 1, 1); }

const json_util::json* Member(const json_util::json& j, std::string_view key) { return json_util::Find(j, key); }

}  // namespace

// The costs have their defaults from the moment the service exists, so that a configuration parsed
// before the service's first frame (the title scene parses the resource copy at once) keeps its values.
GameConfigManager::GameConfigManager()
    : rankingRewards(kRankingRewardCount),
      timeRankingRewards(kRankingRewardCount),
      url(GameManager::kServerUrl() + "/v2/config.json") {
  // Only reserves room; Parse accepts a longer or shorter list.
  attendanceRewards.reserve(kAttendanceDays);
  bug_stages.fill(kNoBugStage);
  happy_time_start.fill(SmallestDate());
  happy_time_end.fill(SmallestDate());
  // Makes the configuration count as stale at the first check, so a server fetch is tried soon
  // after start.
  lastFetchDate = SmallestDate();
}

// ---------------------------------------------------------------- preference-backed values

std::string GameConfigManager::Key(std::string_view name) {
  return GameKey(name);
}

int GameConfigManager::DBMoved() { return engine::prefs().GetInt(Key("DBMoved"), 0); }
void GameConfigManager::SetDBMoved(int value) { engine::prefs().SetInt(Key("DBMoved"), value); }
bool GameConfigManager::DBDataChanged() { return engine::prefs().GetInt(Key("DBDataChanged"), 0) > 0; }
// The counter rises on each call with true, even if the flag was already set, and clearing the
// flag does not lower it. That lets a change made while an earlier one is being handled be
// noticed.
void GameConfigManager::SetDBDataChanged(bool value) {
  if (value) ++db_data_change_count_;
  engine::prefs().SetInt(Key("DBDataChanged"), value ? 1 : 0);
}
// Kept in the preferences, so the last received limit also holds at the next start before any
// configuration is parsed; 60 applies until one is stored.
int GameConfigManager::stageLimit() { return engine::prefs().GetInt(Key("stageLimit"), 60); }
void GameConfigManager::set_stageLimit(int value) { engine::prefs().SetInt(Key("stageLimit"), value); }
int GameConfigManager::lastStage() { return engine::prefs().GetInt(Key("lastStage"), 60); }
void GameConfigManager::set_lastStage(int value) { engine::prefs().SetInt(Key("lastStage"), value); }
int GameConfigManager::adShowRate() { return engine::prefs().GetInt(Key("adShowRate"), 0); }
void GameConfigManager::set_adShowRate(int value) { engine::prefs().SetInt(Key("adShowRate"), value); }
int GameConfigManager::saveEventsId() { return engine::prefs().GetInt(Key("saveEventsId"), -1); }
void GameConfigManager::set_saveEventsId(int value) { engine::prefs().SetInt(Key("saveEventsId"), value); }

// Static, so it can be asked while the service does not exist; the default cost is the answer
// then.
int GameConfigManager::UnlockStageGoldCost() {
  const GameConfigManager* config = Singleton<GameConfigManager>::Instance();
  return config ? config->unlockStageGoldCost : kDefaultUnlockStageGoldCost;
}

// ---------------------------------------------------------------- fetching

void GameConfigManager::Update() {
  timer += static_cast<float>(engine::Time::deltaTime());
  if (timer <= kRefreshCheckSeconds) return;
  // Restarted whether or not a fetch follows, so being offline or getting a bad answer means
  // another look after about 30 seconds, not one every frame.
  timer = 0;
  const bool stale = (engine::clock().Now() - lastFetchDate).TotalSeconds() > configRefreshInterval.TotalSeconds();
  if (stale && engine::device().InternetReachable()) {
    FetchConfig([this](bool success, const std::string& text) { OnFetchConfigComplete(success, text); });
  }
}

// Leaves lastFetchDate alone, so parsing the resource copy does not delay the first server fetch.
void GameConfigManager::ClientFetchConfig() {
  engine::Log::Info("********************");
  engine::Log::Info("Client FETCH CONFIG");
  std::optional<std::string> text = engine::resources().LoadText("config");
  if (!text) {
    engine::Log::Warning("config.json file doesn't exists");
    return;
  }
  Parse(*text, "resource \"config\"");
}

void GameConfigManager::FetchConfig(FetchCallback callback) {
  // While the game quits the HTTP client may be gone already: then nothing is fetched.
  if (Brasswick::BWKNetwork* network = Singleton<Brasswick::BWKNetwork>::Instance())
    network->HttpGetRequest(url, std::move(callback));
}

// Handles the fetches started by Update. A caller giving FetchConfig its own callback gets the raw
// answer, and neither Parse nor lastFetchDate is touched for it here.
void GameConfigManager::OnFetchConfigComplete(bool success, const std::string& text) {
  if (!success) return;
  // An answer that is not a configuration counts as a failed fetch, so the next check tries again.
  if (Parse(text, "server")) lastFetchDate = engine::clock().Now();
}

// ---------------------------------------------------------------- parsing

bool GameConfigManager::Parse(std::string_view text, std::string_view source) {
  engine::Log::Info("---------------");
  engine::Log::Info("configuration from " + std::string(source) + ": " + std::to_string(text.size()) + " bytes");
  engine::Log::Info("---------------");
  std::optional<json_util::json> parsed = json_util::Parse(text);
  if (!parsed) {
    engine::Log::Warning("configuration from " + std::string(source) + " refused: not JSON");
    return false;
  }
  if (!parsed->is_object()) {
    engine::Log::Warning("configuration from " + std::string(source) + " refused: not a JSON object");
    return false;
  }
  // Both targets are fetched before the first assignment, so a quitting game never gets half a
  // configuration.
  GameManager* game_state = Singleton<GameManager>::Instance();
  PlayerRecord* player = PlayerRecord::Current();
  if (!game_state || !player) return false;  // the game is quitting
  const json_util::json& j = *parsed;
  GameManager& game = *game_state;
  PlayerRecord& user = *player;
  using json_util::AsInt;
  using json_util::AsString;

  // 1-2: the app-open bonus
  if (const auto* page = Member(j, "AppOpenPage")) {
    game.AppOpenPage = AsString(*page);
    engine::Log::Info("AppOpenPage = " + game.AppOpenPage);
    game.AppOpenBonusOn = !game.AppOpenPage.empty();
  } else {
    game.AppOpenBonusOn = false;
  }
  if (const auto* id = Member(j, "OpenBonusId")) {
    // A page from an earlier configuration is still held when this one names none, so an id alone
    // can switch the bonus back on.
    game.AppOpenBonusId = AsInt(*id);
    game.AppOpenBonusOn = !game.AppOpenPage.empty();
  }
  engine::Log::Info("*** DBMoved = " + std::to_string(DBMoved()));

  // 3: stage limits
  if (const auto* last = Member(j, "androidLastStage")) {
    // Sets both values, but androidStageLimit is read further down and wins for the limit: last
    // stage 80 with limit 70 ends as 80 and 70.
    set_lastStage(AsInt(*last));
    set_stageLimit(AsInt(*last));
    engine::Log::Info("<<<<<<< " + std::to_string(stageLimit()) + ">>>>>>>");
  }
  engine::Log::Info("LAST STAGE = " + std::to_string(lastStage()));

  // 4-13: broken stages
  for (int k = 0; k < kBugStageCount; ++k) {
    // An absent key leaves its slot as it was, which is kNoBugStage until a configuration names a
    // stage.
    if (const auto* bug = Member(j, "BugStage_" + std::to_string(k))) bug_stages[k] = AsInt(*bug);
  }

  // 14-16: switches whose absence means a value
  const auto* download = Member(j, "StageDownload");
  // These three are assigned at every parse, so dropping a key from the configuration resets it:
  // downloads off, free spin on, ads on.
  game.StageDownloadSystem = download ? AsInt(*download) != 0 : false;
  const auto* free_spin = Member(j, "FreeSpin");
  user.set_daily_free_cash_button_on(free_spin ? AsInt(*free_spin) != 0 : true);
  const auto* admob = Member(j, "AdmobOn");
  game.AdmobOn = admob ? AsInt(*admob) != 0 : true;
  // Must follow the AdmobOn assignment, which would otherwise turn the ads on again. Exactly
  // 999999 hearts still shows ads.
  if (user.heart() > kAdFreeHearts) game.AdmobOn = false;

  // 17-18: after-stage ad thresholds
  if (const auto* inter = Member(j, "AdInter")) {
    user.set_showInterAd(AsInt(*inter));
    engine::Log::Info("INTER AD = " + std::to_string(AsInt(*inter)));
  }
  if (const auto* reward = Member(j, "AdReward")) {
    user.set_showRewardAd(AsInt(*reward));
    engine::Log::Info("REWARD AD = " + std::to_string(AsInt(*reward)));
  }

  // 19-20: treasure drop
  if (const auto* treasure = Member(j, "treasure")) {
    game.treasure = AsInt(*treasure);
    engine::Log::Info("treasure drop = " + std::to_string(game.treasure));
  } else {
    // Without the key the drop is switched off, while treasureType keeps its last value.
    game.treasure = 0;
  }
  if (const auto* type = Member(j, "treasureType")) {
    game.treasureType = AsInt(*type);
    engine::Log::Info("treasure type = " + std::to_string(game.treasureType));
  }

  // 21-24: happy hours, as hours after today's local midnight
  struct HappyKey {
    std::string_view key;
    engine::DateTime* target;
  };
  // Read once so that all four times count from the same midnight, even if the day changes during
  // parsing.
  const engine::DateTime today = engine::clock().Now().Date();
  const std::array<HappyKey, 4> happy_keys = {{
      {"h_start_0", &happy_time_start[0]},
      {"h_end_0", &happy_time_end[0]},
      {"h_start_1", &happy_time_start[1]},
      {"h_end_1", &happy_time_end[1]},
  }};
  for (const HappyKey& h : happy_keys) {
    // Hours may run past the day's end: 26 means 02:00 tomorrow. An absent key keeps the date from
    // an earlier parse.
    if (const auto* hours = Member(j, h.key)) *h.target = today.AddHours(AsInt(*hours));
  }

  // 25: the server's clock
  if (const auto* date = Member(j, "datestr")) {
    if (std::optional<engine::DateTime> server = server_date::Parse(AsString(*date))) {
      // Stored as server minus device, so adding it to the device clock gives server time: 12:05
      // against 12:00 stores five minutes. An unreadable date keeps the previous difference.
      serverTimeDiff = *server - engine::clock().Now();
    } else {
      engine::Log::Error("Server datetime parsing error");
    }
  }

  // 26-31: costs and the stage limit
  json_util::ReadInt(j, "cash_gamble_costs", cashGambleCost);
  json_util::ReadInt(j, "point_gamble_costs", pointGambleCost);
  json_util::ReadInt(j, "game_continue_costs", gameContinueCost);
  // Has to come after androidLastStage, which writes the same preference.
  if (const auto* limit = Member(j, "androidStageLimit")) {
    set_stageLimit(AsInt(*limit));
    engine::Log::Info("))))) " + std::to_string(AsInt(*limit)) + "(((((((");
  }
  json_util::ReadInt(j, "unlock_stage_costs", unlockStageCost);
  json_util::ReadInt(j, "heart_regen_interval", heartRegenInterval);

  // 32-34: events and the billboard
  engine::Log::Info("EVENTS MESSAGE PREV");
  // Reset first, so a configuration without an events message leaves no id from an earlier one.
  // The old message text itself stays.
  eventsId = 0;
  if (const auto* message = Member(j, "eventsMessage")) {
    eventsMessage = AsString(*message);
    engine::Log::Info(*eventsMessage);
    // An id without its message would mark an events button that has nothing to show.
    json_util::ReadInt(j, "eventsId", eventsId);
  }
  engine::Log::Info("EVENTS MESSAGE NEXT");
  // Cleared first, so the billboard text disappears once the server stops sending it.
  billboardGameMessage.clear();
  if (const auto* billboard = Member(j, "billboardMessage")) {
    billboardGameMessage = AsString(*billboard);
    engine::Log::Info(billboardGameMessage);
  }

  // 35-37: the notice in the player's language
  const std::string_view message_key = game.multiLang == GameManager::KOREAN_LANG     ? "androidGameMessage"
                                       : game.multiLang == GameManager::JAPANESE_LANG ? "jpGameMessage"
                                                                                      : "enGameMessage";
  // Only the key of the player's language is looked at, with no fall back to English when it is
  // absent; the earlier notice then remains. Any language other than Korean and Japanese uses the
  // English key.
  if (const auto* message = Member(j, message_key)) {
    gameMessage = AsString(*message);
    if (message_key == "enGameMessage") engine::Log::Info("EEEE " + *gameMessage);
  }

  // 38-40
  emergencyMessage = json_util::GetInt(j, "emergency", 0);
  eventsDay = json_util::GetInt(j, "eventsDay", 0);
  json_util::ReadInt(j, "androidLatestVersion", latestVersion);

  // 41-47: rewards
  for (int i = 0; i < kRankingRewardCount; ++i) {
    // Keys count from 1 and slots from 0: rankingReward1 fills rankingRewards[0]. A reward that is
    // not sent keeps its slot unchanged.
    if (const auto* reward = Member(j, "rankingReward" + std::to_string(i + 1))) rankingRewards[i].Parse(*reward);
  }
  for (int i = 0; i < kRankingRewardCount; ++i) {
    if (const auto* reward = Member(j, "timeRankingReward" + std::to_string(i + 1)))
      timeRankingRewards[i].Parse(*reward);
  }
  if (json_util::Has(j, "attendanceRewards")) {
    // The sent list replaces the old one; without clearing, a second parse of 30 days would leave
    // 60. When the key is absent the old list stays.
    attendanceRewards.clear();
    for (const auto& reward : json_util::GetArray(j, "attendanceRewards")) attendanceRewards.emplace_back(reward);
  }
  return true;
}
