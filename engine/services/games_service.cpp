/*
 * Answers sign-in and saved-game calls through a delayed queue, with saved games stored as files.
 * Each call fixes its outcome when made, while the sign-in state, the path and the file are looked
 * at when the queued answer runs. An open queued right after a successful Authenticate therefore
 * finds the user signed in, as due answers run in posting order. A game must be opened first: the
 * metadata given to the open callback carries the is_open flag that commits and reads demand.
 */
#include "engine/services/games_service.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log.hpp"

namespace engine::services {
namespace {

struct OutcomeName {
  GamesOutcome outcome;
  std::string_view name;
};
constexpr std::array<OutcomeName, 6> kOutcomeNames = {{
    {GamesOutcome::Succeeded, "succeeded"},
    {GamesOutcome::Cancelled, "cancelled"},
    {GamesOutcome::Failed, "failed"},
    {GamesOutcome::CommitFailed, "commit_failed"},
    {GamesOutcome::ReadFailed, "read_failed"},
    {GamesOutcome::NoData, "no_data"},
}};

// Indexed by the enum's value, so the order here has to follow SavedGameStatus.
constexpr std::array<std::string_view, 5> kStatusNames = {"Success", "TimeoutError", "InternalError",
                                                          "AuthenticationError", "BadInputError"};

constexpr std::size_t kMaxNameLength = 100;

// Separators and a leading dot are refused, so "slot.1" passes while "../slot" and "a/b" do not,
// and the path stays inside saved_games.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

}  // namespace

std::optional<GamesOutcome> ParseGamesOutcome(std::string_view text) {
  for (const auto& row : kOutcomeNames) {
    if (row.name == text) return row.outcome;
  }
  return std::nullopt;
}

const char* ToString(SavedGameStatus status) { return kStatusNames[static_cast<std::size_t>(status)].data(); }

GamesOutcome GamesService::outcome() const {
  if (outcome_) return *outcome_;
  World* world = World::Current();
  if (world == nullptr) return GamesOutcome::Succeeded;
  const std::string text = world->settings().Get("games_outcome");
  if (text.empty()) return GamesOutcome::Succeeded;
  if (const auto parsed = ParseGamesOutcome(text)) return *parsed;
  Log::Warning("games_outcome \"" + text +
               "\" is not one of succeeded, cancelled, failed, commit_failed, read_failed, no_data; using succeeded");
  return GamesOutcome::Succeeded;
}

// With data_dir "save", the name "slot1" gives save/saved_games/slot1.bin. Without a world or a
// data_dir there is no path, which a signed-in caller sees as BadInputError.
std::optional<std::filesystem::path> GamesService::SavedGamePath(std::string_view filename) const {
  if (!IsPlainFileName(filename)) return std::nullopt;
  World* world = World::Current();
  const std::string dir = world != nullptr ? world->settings().Get("data_dir") : std::string();
  if (dir.empty()) return std::nullopt;
  return std::filesystem::path(dir) / "saved_games" / (std::string(filename) + ".bin");
}

std::optional<SavedGameStatus> GamesService::RefusalOfOpenGame(const SavedGameMetadata& game,
                                                              const std::optional<std::filesystem::path>& path,
                                                              bool chosen_to_fail) const {
  if (!authenticated_) return SavedGameStatus::AuthenticationError;
  // Commit and read dereference the path once nothing is refused, so they rely on the !path test
  // here.
  if (!game.is_open || !path) return SavedGameStatus::BadInputError;
  if (chosen_to_fail) return SavedGameStatus::InternalError;
  return std::nullopt;
}

void GamesService::Initialize(bool saved_games_enabled) {
  initialized_ = true;
  saved_games_enabled_ = saved_games_enabled;
}

// A cancelled sign-in reports false but leaves an earlier sign-in in force; SignOut is what clears
// it.
void GamesService::Authenticate(std::function<void(bool success)> callback) {
  const bool success = outcome() != GamesOutcome::Cancelled;
  queue_.Post(
      [this, success, callback = std::move(callback)] {
        if (success) authenticated_ = true;
        if (callback) callback(success);
      },
      kAnswerSeconds);
}

void GamesService::OpenWithAutomaticConflictResolution(std::string filename, DataSource /*source*/,
                                                       ConflictResolution /*resolution*/, OpenCallback callback) {
  const GamesOutcome chosen = outcome();
  queue_.Post(
      [this, filename = std::move(filename), chosen, callback = std::move(callback)] {
        SavedGameMetadata game;
        game.filename = filename;
        SavedGameStatus status = SavedGameStatus::Success;
        // The first failing test decides: a signed-out user gets AuthenticationError even for a
        // bad name. On a failure the game handed back is not open.
        if (!authenticated_) {
          status = SavedGameStatus::AuthenticationError;
        } else if (!initialized_ || !saved_games_enabled_ || !SavedGamePath(filename)) {
          status = SavedGameStatus::BadInputError;
        } else if (chosen == GamesOutcome::Failed) {
          status = SavedGameStatus::InternalError;
        } else {
          // The file is not examined, so opening a name with no saved file succeeds too.
          // Description and play time come from commits made in this run; a file left by an
          // earlier run opens with them blank.
          for (const auto& known : metadata_) {
            if (known.filename == filename) game = known;
          }
          game.is_open = true;
        }
        if (callback) callback(status, game);
      },
      kAnswerSeconds);
}

void GamesService::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                std::vector<std::uint8_t> data, CommitCallback callback) {
  const GamesOutcome chosen = outcome();
  // The lambda copies game and update, since the caller's references may be gone when it runs.
  queue_.Post(
      [this, game, update, data = std::move(data), chosen, callback = std::move(callback)] {
        SavedGameMetadata result = game;
        SavedGameStatus status = SavedGameStatus::Success;
        const auto path = SavedGamePath(game.filename);
        if (const auto refused = RefusalOfOpenGame(game, path, chosen == GamesOutcome::CommitFailed)) {
          status = *refused;
        } else {
          std::error_code ec;
          // The error is not tested here: if the folder is missing, opening the temp file fails
          // and the stream check below reports it.
          std::filesystem::create_directories(path->parent_path(), ec);
          // The bytes go to a temp file that then replaces the saved game by a rename, so a write
          // found to have failed leaves the earlier save as it was. The inner block closes the
          // stream before the rename.
          const auto temp = path->string() + ".tmp";
          {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
            if (!out) status = SavedGameStatus::InternalError;
          }
          if (status == SavedGameStatus::Success) {
            std::filesystem::rename(temp, *path, ec);
            if (ec) status = SavedGameStatus::InternalError;
          }
          if (status != SavedGameStatus::Success) {
            Log::Warning("games stand-in: cannot write the saved game " + path->string());
          } else {
            // Fields absent from the update keep the values of the metadata passed in. The old row
            // is dropped before the new one is added, so metadata_ keeps one row per file name.
            if (update.description) result.description = *update.description;
            if (update.total_time_played) result.total_time_played = *update.total_time_played;
            std::erase_if(metadata_, [&](const auto& m) { return m.filename == result.filename; });
            metadata_.push_back(result);
          }
        }
        if (callback) callback(status, result);
      },
      kAnswerSeconds);
}

void GamesService::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
  const GamesOutcome chosen = outcome();
  queue_.Post(
      [this, game, chosen, callback = std::move(callback)] {
        std::optional<std::vector<std::uint8_t>> data;
        SavedGameStatus status = SavedGameStatus::Success;
        const auto path = SavedGamePath(game.filename);
        if (const auto refused = RefusalOfOpenGame(game, path, chosen == GamesOutcome::ReadFailed)) {
          status = *refused;
        } else if (chosen != GamesOutcome::NoData) {
          // A missing file and an empty one both give Success without data, so a game never
          // committed reads as empty and not as an error.
          std::ifstream in(*path, std::ios::binary);
          if (in) {
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!bytes.empty()) data = std::move(bytes);
          }
        }
        if (callback) callback(status, data);
      },
      kAnswerSeconds);
}

}  // namespace engine::services
