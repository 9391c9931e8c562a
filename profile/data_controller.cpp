/*
 * Saves and loads one text through the games service in two asynchronous steps: open the saved
 * game, then commit or read its bytes. isProcessing spans both steps, so only one operation uses
 * loadedData at a time, and each answer that still finds the controller clears it. Failures and a
 * finished save are reported as GameManager flags. A successful load raises none here: its text
 * goes to the caller's action, which has to report the outcome itself.
 */
#include "profile/data_controller.hpp"

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/services/games_service.hpp"
#include "engine/world.hpp"

namespace {

using engine::services::SavedGameMetadata;
using engine::services::SavedGameStatus;

// The pointer to member lets one helper raise whichever flag fits the outcome. With no GameManager
// alive the result is simply not reported.
void RaiseCloudFlag(bool GameManager::*flag) {
  if (GameManager* game = Singleton<GameManager>::Instance()) game->*flag = true;
}

// The games service answers a frame or more later; by then the scene, and this controller with it,
// may be gone, and so is the options popup that waited for the answer.
bool StillThere(const engine::Ref<DataController>& self, std::string_view what) {
  if (self) return true;
  engine::Log::Info(std::string("DataController: the ") + std::string(what) +
                    " answer came after the controller was gone; dropped");
  return false;
}

// The read bytes as the log shows them: their values in order.
std::string ByteListText(const std::vector<std::uint8_t>& bytes) {
  std::string text = "[";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) text += ", ";
    // The byte is promoted to int, so it prints as a number: the text "Hi" becomes [72, 105], and
    // no bytes give [].
    text += std::to_string(bytes[i]);
  }
  return text + "]";
}

void OpenSaveGame(engine::services::GamesService::OpenCallback callback) {
  engine::services::games().OpenWithAutomaticConflictResolution(
      std::string(DataController::m_saveFileName), engine::services::DataSource::ReadCacheOrNetwork,
      engine::services::ConflictResolution::UseLongestPlaytime, std::move(callback));
}

}  // namespace

DataController* DataController::Instance() {
  if (DataController* live = instance.get()) return live;
  engine::World* world = engine::World::Current();
  // No controller is looked up or created without a world or while it is quitting, so callers have
  // to handle null.
  if (world == nullptr || world->quitting()) return nullptr;
  DataController* found = world->FindObjectOfType<DataController>();
  if (found == nullptr) {
    found = &world->CreateObject(std::string(kObjectName)).AddComponent<DataController>();
  }
  instance = found->ref_as<DataController>();
  return found;
}

bool DataController::isAuthenticated() { return engine::services::games().IsAuthenticated(); }

void DataController::Awake() {
  auto& games = engine::services::games();
  games.Initialize(true);  // the client configuration, with saved games on
  games.SetDebugLogEnabled(false);
  games.Activate();
  engine::Log::Info("---- AWAKE InitPlayGame ---");
}

void DataController::Login() {
  engine::services::games().Authenticate([](bool success) {
    // Success raises no flag and resumes nothing: a save or load that led here was dropped and has
    // to be asked for again.
    if (success) return;
    engine::Log::Info("Fail Login");
    RaiseCloudFlag(&GameManager::CloudError);
  });
}

void DataController::Logout() {
  engine::services::games().SignOut();
  engine::Log::Info("Logout");
}

void DataController::SaveToCloud(std::string dataToSave) {
  if (!isAuthenticated()) {
    Login();
    return;
  }
  if (isProcessing) {
    engine::Log::Warning("SaveToCloud: a save or load of the saved game is under way; this save is refused");
    return;
  }
  // The text is parked in the member because it is needed only once the open has answered. Until
  // then isProcessing keeps another save or load from overwriting it.
  loadedData = std::move(dataToSave);
  isProcessing = true;
  OpenSaveGame([self = ref_as<DataController>()](SavedGameStatus status, const SavedGameMetadata& game) {
    if (!StillThere(self, "open to save")) return;
    DataController& c = *self;
    if (status != SavedGameStatus::Success) {
      engine::Log::Warning(std::string("Error [Save] opening Saved Game ") + ToString(status));
      RaiseCloudFlag(&GameManager::CloudError);
      c.isProcessing = false;
      return;
    }
    engine::Log::Info("--- on File Open To Save string = " + c.loadedData);
    // The characters go out as plain bytes with no terminator; the load rebuilds the string from
    // the same range, so multi-byte characters survive the round trip.
    std::vector<std::uint8_t> bytes(c.loadedData.begin(), c.loadedData.end());
    engine::services::games().CommitUpdate(
        game, engine::services::SavedGameUpdate{}, std::move(bytes),
        [self](SavedGameStatus commit, const SavedGameMetadata&) {
          if (!StillThere(self, "commit")) return;
          if (commit == SavedGameStatus::Success) {
            RaiseCloudFlag(&GameManager::CloudSaveCompleted);
          } else {
            engine::Log::Warning(std::string("Error Saving ") + ToString(commit));
            RaiseCloudFlag(&GameManager::CloudError);
          }
          // Both commit outcomes reach this line. A path that left the flag set would have every
          // later save refused and every later load turned away.
          self->isProcessing = false;
        });
  });
}

void DataController::LoadFromCloud(AfterLoadAction afterLoadAction) {
  // A load asked for while another operation is out also ends here, and its action is dropped
  // without being called.
  if (!isAuthenticated() || isProcessing) {
    Login();
    return;
  }
  StartRoutine(LoadFromCloudRoutine(std::move(afterLoadAction)), "LoadFromCloud");
}

engine::Routine DataController::LoadFromCloudRoutine(AfterLoadAction afterLoadAction) {
  isProcessing = true;
  engine::Log::Info("Loading game progress from the cloud.");
  // What this load read, if anything; shared with the answers, which may outlive the routine.
  auto read = std::make_shared<std::optional<std::string>>();
  OpenSaveGame([self = ref_as<DataController>(), read](SavedGameStatus status, const SavedGameMetadata& game) {
    if (!StillThere(self, "open to load")) return;
    if (status != SavedGameStatus::Success) {
      engine::Log::Warning(std::string("Error [Load] opening Saved Game ") + ToString(status));
      RaiseCloudFlag(&GameManager::CloudError);
      // Clearing the flag on failure is also what releases the routine below, which otherwise
      // would go on waiting.
      self->isProcessing = false;
      return;
    }
    engine::Log::Info("*** on File Open To Load string = " + self->loadedData);
    engine::services::games().ReadBinaryData(
        game, [self, read](SavedGameStatus result, const std::optional<std::vector<std::uint8_t>>& bytes) {
          if (!StillThere(self, "read")) return;
          DataController& c = *self;
          if (result != SavedGameStatus::Success) {
            engine::Log::Warning(std::string("Error [Load] reading Saved Game ") + ToString(result));
            RaiseCloudFlag(&GameManager::CloudError);
          } else if (!bytes) {
            // The options popup waits behind its spinner for one of the three flags; an empty saved
            // game has to end that wait too.
            engine::Log::Info("No Data saved to the cloud");
            RaiseCloudFlag(&GameManager::CloudError);
          } else {
            c.loadedData.assign(bytes->begin(), bytes->end());
            engine::Log::Info("Load --- byte = " + ByteListText(*bytes));
            engine::Log::Info("Load --- string = " + c.loadedData);
            *read = c.loadedData;
          }
          c.isProcessing = false;
        });
  });
  // Success and failure both end this wait, so the shared read value decides whether the action
  // runs. loadedData cannot serve for that: after a failed load it may still hold the text of an
  // earlier save, which would then be restored as if it had come from the cloud.
  co_await engine::WaitUntil([this] { return !isProcessing; });
  if (*read && afterLoadAction) afterLoadAction(**read);
}
