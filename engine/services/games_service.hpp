// Stand-in for the phone's games platform service: sign-in of the local user and saved games opened
// by name, written as bytes and read back. The saved games are kept as files under the data folder
// ("saved_games/NAME.bin"). Every answer arrives through its callback on the game's thread a frame or
// more later. The outcome is chosen by SetOutcome (tests) or the setting "games_outcome":
// "succeeded" (default), "cancelled" (the user closes the sign-in), "failed" (opening fails),
// "commit_failed", "read_failed", or "no_data" (a read succeeds without data).
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/callback_queue.hpp"
#include "engine/world.hpp"

namespace engine::services {

enum class GamesOutcome { Succeeded, Cancelled, Failed, CommitFailed, ReadFailed, NoData };
std::optional<GamesOutcome> ParseGamesOutcome(std::string_view text);

enum class SavedGameStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
// Names for log lines ("InternalError").
const char* ToString(SavedGameStatus status);

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
// With one copy kept there is never a conflict to resolve; the choice is accepted as a phone takes it.
enum class ConflictResolution { UseLongestPlaytime, UseOriginal, UseUnmerged, UseMostRecentlySaved };

struct SavedGameMetadata {
  std::string filename;
  std::string description;
  double total_time_played = 0;  // seconds
  bool is_open = false;
};

// Changes to the metadata at a commit; an empty update leaves it as it is.
struct SavedGameUpdate {
  std::optional<std::string> description;
  std::optional<double> total_time_played;
};

class GamesService : public System {
 public:
  using OpenCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
  using CommitCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
  // Bytes, or none when the saved game holds no data (with Success).
  using ReadCallback = std::function<void(SavedGameStatus, const std::optional<std::vector<std::uint8_t>>&)>;

  static constexpr double kAnswerSeconds = 0.1;

  // The client configuration: saved games on or off (off: every saved-game call answers BadInputError).
  void Initialize(bool saved_games_enabled);
  bool initialized() const { return initialized_; }
  // The platform's own debug logging; the stand-in writes no log of its own either way.
  void SetDebugLogEnabled(bool enabled) { debug_log_enabled_ = enabled; }
  bool debug_log_enabled() const { return debug_log_enabled_; }
  // Makes this service the active social platform of the game.
  void Activate() { active_ = true; }
  bool active() const { return active_; }

  bool IsAuthenticated() const { return authenticated_; }
  void Authenticate(std::function<void(bool success)> callback);
  void SignOut() { authenticated_ = false; }

  void OpenWithAutomaticConflictResolution(std::string filename, DataSource source, ConflictResolution resolution,
                                           OpenCallback callback);
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update, std::vector<std::uint8_t> data,
                    CommitCallback callback);
  void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback);

  void SetOutcome(std::optional<GamesOutcome> outcome) { outcome_ = outcome; }
  GamesOutcome outcome() const;
  // Where a saved game is kept; none for a name that is not a plain file name.
  std::optional<std::filesystem::path> SavedGamePath(std::string_view filename) const;

  void Pump() override { queue_.Deliver(); }

 private:
  // Why a commit or read of an opened game is refused (signed out, then a game that is not open or has
  // no place, then the outcome chosen to fail it); none when it goes on.
  std::optional<SavedGameStatus> RefusalOfOpenGame(const SavedGameMetadata& game,
                                                   const std::optional<std::filesystem::path>& path,
                                                   bool chosen_to_fail) const;

  CallbackQueue queue_;
  std::optional<GamesOutcome> outcome_;
  bool initialized_ = false;
  bool saved_games_enabled_ = false;
  bool debug_log_enabled_ = true;
  bool active_ = false;
  bool authenticated_ = false;
  std::vector<SavedGameMetadata> metadata_;  // description and play time by file name, for this run
};

inline GamesService& games() { return World::Get().GetSystem<GamesService>(); }

}  // namespace engine::services
