// Stage preparation: the pre-stage hub calls Init when it opens and when the player starts.
#include "core/game_manager.hpp"

Brasswick::StageLoadState GameManager::Init(int stage) {
  game_stage = stage;
  stageType = Brasswick::BWKStage::GetStageType(stage);
  stageData.LoadStageDataV1(stage);
  free_stage = -1;
  return stageData.load_state;
}
