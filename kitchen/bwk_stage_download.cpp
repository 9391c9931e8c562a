// The stage download: the request goes out through the game-server client, and the answer is bound to
// the request that asked for it.
#include "core/json_util.hpp"
#include "engine/log.hpp"
#include "core/bwk_stage.hpp"
#include "profile/server_manager.hpp"

namespace Brasswick {

namespace {

constexpr std::string_view kEndpoint = "downloadStage.php";

}  // namespace

void BWKStage::StartDownload(int stage) {
  download_stage_id = stage;
  load_state = StageLoadState::kDownloading;
  ServerManager* server = Singleton<ServerManager>::Instance();
  if (server == nullptr) {
    // The client is gone only once the game has begun to quit; the stage can no longer be played.
    engine::Log::Error("stage error : " + std::to_string(stage) + " (the game is quitting)");
    load_state = StageLoadState::kFailed;
    return;
  }
  // The callbacks are bound to this request and to this record: the client may answer after a later
  // load has superseded it, or after the record is gone.
  const unsigned serial = download_serial_;
  std::weak_ptr<int> alive = life_.alive;
  server->DownloadStageRequest(
      stage,
      [this, alive, serial, stage](const ServerManager::Answer& answer) {
        if (!alive.expired()) CompleteDownload(serial, stage, answer.text);
      },
      [this, alive, serial]() {
        if (!alive.expired()) FailDownload(serial);
      });
}

void BWKStage::OnDownloadStageDataComplete(const std::string& answer) {
  CompleteDownload(download_serial_, download_stage_id, answer);
}

void BWKStage::OnDownloadStageDataError() { FailDownload(download_serial_); }

void BWKStage::CompleteDownload(unsigned serial, int stage, const std::string& answer) {
  if (serial != download_serial_ || load_state != StageLoadState::kDownloading) {
    engine::Log::Warning(std::string(kEndpoint) + " answer for stage " + std::to_string(stage) +
                         " dropped: no longer waited for");
    return;
  }
  const std::string id = std::to_string(download_stage_id);
  auto refuse = [&](const std::string& why) {
    engine::Log::Error("Stage download refused: stage " + id + ": " + why);
    load_state = StageLoadState::kFailed;
  };
  const auto parsed = json_util::Parse(answer);
  const json_util::json json = parsed ? *parsed : json_util::json();
  const int status = json_util::GetInt(json, "status", 0);
  engine::Log::Info(std::string(kEndpoint) + " stage " + id + ": status " + std::to_string(status) + ", length " +
                    std::to_string(answer.size()));
  if (!json.is_object()) return refuse("the answer is not a JSON object");
  if (status != 0) return refuse("status " + std::to_string(status));
  const json_util::json* data = json_util::Find(json, "stageData");
  if (!data) return refuse("no \"stageData\"");
  if (!data->is_string()) return refuse("\"stageData\" is not a text");
  if (auto error = ParseCompactText(data->get<std::string>(), download_stage_id))
    return refuse("line " + std::to_string(error->line) + " " + error->reason);
  load_state = StageLoadState::kReady;
}

void BWKStage::FailDownload(unsigned serial) {
  if (serial != download_serial_ || load_state != StageLoadState::kDownloading) return;
  engine::Log::Error("stage error : " + std::to_string(download_stage_id));
  load_state = StageLoadState::kFailed;
}

}  // namespace Brasswick
