// The copy of the player's stored stage scores into the record's working table, made when the player
// leaves the title scene for the menu.
#include <algorithm>
#include <string>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "core/bwk_stage.hpp"
#include "profile/user_manager.hpp"

namespace Brasswick {

void BWKStage::LoadStoreStageIds() {
  engine::Log::Info("!!!Load Store Stage Lock");
  if (GameConfigManager* config = Singleton<GameConfigManager>::Instance()) config->SetStageLimit();
  UserManager* user = Singleton<UserManager>::Instance();
  const GameManager* gm = Singleton<GameManager>::Instance();
  if (!user) return;
  const int store = gm ? static_cast<int>(gm->storeType) : 0;
  const int progress = user->stage_progress();
  // The stored progress comes from outside; the copy stays within the score table whatever it holds.
  const int table = std::min<int>(GameManager::MAX_STAGES, static_cast<int>(user->stage_scores.size()));
  const int copied = std::clamp(progress, 0, table);
  for (int s = 0; s < copied; ++s) user->stage_scores[s] = user->GetStageScore(store, s);
  for (int s = copied; s < table; ++s) user->stage_scores[s] = 0;
  engine::Log::Info("STAGE_PRO = " + std::to_string(progress));
  engine::Log::Info("STAGE_LOCK = " + std::to_string(user->stage_lock()));
  // The limit is a preference of the configuration: it reads the same while the service is gone.
  engine::Log::Info("STAGE_LIMIT = " + std::to_string(GameConfigManager::stageLimit()));
  user->ProductIdSetting();
}

}  // namespace Brasswick
