// The remote configuration: operator settings (costs, stage limits, ad switches, events, notices,
// rewards, the server clock offset) that come as one JSON object from the game server or, for start-up
// and offline play, from the copy "config" among the resources; plus six values kept in the device
// preferences, among them the two authority-mode flags on which every spend and grant branches.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.hpp"
#include "engine/clock.hpp"
#include "core/bwk_network.hpp"
#include "core/gift_item.hpp"

// Declared for the score boards and item slots; nothing reads them yet.
enum class ScoreIds { kTimeRanking = 0, kRanking = 1, kStage = 2 };
enum class ItemSlotId {
  kSpeed = 0,
  kFlyingDish = 1,
  kLifeUp = 2,
  kTree = 3,
  kThreeHand = 4,
  kAlarm = 5,
  kGiftBox = 6,
  kEnergyDrink = 7,
};

class GameConfigManager : public Singleton<GameConfigManager> {
 public:
  using FetchCallback = Brasswick::BWKNetwork::Callback;

  GameConfigManager();

  // ---------------------------------------------------------------- values of the configuration
  // Server clock minus device clock, from the configuration's "datestr".
  engine::TimeSpan serverTimeDiff{};
  int cashGambleCost = 5;
  int pointGambleCost = 0;
  int gameContinueCost = 5;  // diamonds per continue, times the continues so far
  int unlockStageCost = 5;   // diamonds
  static constexpr int kDefaultUnlockStageGoldCost = 10000;
  int unlockStageGoldCost = kDefaultUnlockStageGoldCost;
  int unlockStageCardCost = 0;
  int heartRegenInterval = 0;
  // The title scene's notice in the player's language; none until a configuration carries one (an
  // empty text is still a notice).
  std::optional<std::string> gameMessage;
  std::optional<std::string> eventsMessage;  // none: the menu shows no events button
  int eventsId = 0;                  // the events button is marked "New" while this differs from saveEventsId
  std::string billboardGameMessage;  // shown on the menu when not empty
  int emergencyMessage = 0;          // 1: the notice is shown at every start
  int latestVersion = 0;             // builds with a lower version code are refused
  std::vector<GiftItem> rankingRewards;
  std::vector<GiftItem> timeRankingRewards;
  std::vector<GiftItem> attendanceRewards;
  int eventsDay = 0;  // 1: an events day
  bool NewPHP = false;

  // The menu uploads the whole record once per launch in the local authority mode.
  bool DBUpdateOnce = true;
  static constexpr int kBugStageCount = 10;
  static constexpr int kNoBugStage = -999;
  // Stages that the menu skips with five stars when the player reaches them.
  std::array<int, kBugStageCount> bug_stages{};
  std::array<engine::DateTime, 2> happy_time_start{};
  std::array<engine::DateTime, 2> happy_time_end{};
  std::string url;  // the server's configuration address
  float timer = 0;
  engine::DateTime lastFetchDate;
  static inline const engine::TimeSpan configRefreshInterval = engine::TimeSpan::FromMinutes(30);
  int eventsFirstStage = 10;
  int eventsSecondStage = 25;
  int eventsLastStage = 50;

  // ---------------------------------------------------------------- values kept in the preferences
  // 1: the device holds the authoritative player record (set by the first full login, never undone).
  static int DBMoved();
  static void SetDBMoved(int value);
  // A local change of the player record that the server has not yet received.
  static bool DBDataChanged();
  static void SetDBDataChanged(bool value);
  // How often a change has been marked in this run: an upload clears the flag only when no change
  // was marked while it was out.
  static std::uint64_t DBDataChangeCount() { return db_data_change_count_; }
  // Stages at or above it are restricted.
  static int stageLimit();
  static void set_stageLimit(int value);
  // Stages at or above it (and below stageLimit) need a newer version.
  static int lastStage();
  static void set_lastStage(int value);
  // Stages started since the last after-stage ad.
  static int adShowRate();
  static void set_adShowRate(int value);
  // The events message the player has opened.
  static int saveEventsId();
  static void set_saveEventsId(int value);

  // The gold price of a stage unlock, for code without the service at hand.
  static int UnlockStageGoldCost();

  int GetStageLimit() const { return stageLimit(); }
  // The stage loader reports its limit here; the configuration alone decides it.
  void SetStageLimit() {}

  // ---------------------------------------------------------------- operations
  // Parses the copy among the resources.
  void ClientFetchConfig();
  // GET of the server's copy through the framework HTTP client; the callback gets the outcome.
  void FetchConfig(FetchCallback callback);
  // A successful fetch is parsed; lastFetchDate moves only when it was a configuration.
  void OnFetchConfigComplete(bool success, const std::string& text);
  // Applies one configuration; false (nothing changed) when the text is not a JSON object.
  bool Parse(std::string_view text, std::string_view source = "text");

  void Update() override;

 private:
  // The player record's key scheme: its prefix followed by the name.
  static std::string Key(std::string_view name);
  static inline std::uint64_t db_data_change_count_ = 0;
};
