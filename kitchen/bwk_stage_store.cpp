// The parts of the stage record that read the game state: which folder the store's stages live in,
// whether stages are downloaded, and the stage index of the store.
#include <string>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "core/bwk_stage.hpp"

namespace Brasswick {

namespace {

const GameManager* State() { return Singleton<GameManager>::Instance(); }

bool SteakHouse() {
  const GameManager* gm = State();
  return gm && gm->storeType == StoreType::kSteakHouse;
}

}  // namespace

void BWKStage::LoadStageIndex() {
  const GameManager* gm = State();
  const char* path = SteakHouse() ? "Stages_1/index" : (gm && gm->hardStage) ? "Stages/index2" : "Stages/index";
  const auto text = engine::resources().LoadText(path);
  if (!text) {
    engine::Log::Error("LoadStageIndex Failed");
    return;
  }
  LoadStageIndexText(*text);
}

bool BWKStage::LoadStageDataV1(int stage) {
  ++download_serial_;  // whatever was still being downloaded is no longer wanted
  const std::string path = std::string(SteakHouse() ? "Stages_1/stage_" : "Stages/stage_") + std::to_string(stage);
  engine::Log::Info("Game Stage = " + path);
  const GameManager* gm = State();
  const auto text = engine::resources().LoadText(path);
  if (!text || (gm && gm->StageDownloadSystem)) {
    StartDownload(stage);
    return false;
  }
  if (auto error = ParseStageText(*text, stage)) {
    engine::Log::Error("Stage refused: " + path + " line " + std::to_string(error->line) + " " + error->reason);
    load_state = StageLoadState::kFailed;
    return false;
  }
  load_state = StageLoadState::kReady;
  return true;
}

}  // namespace Brasswick
