/*
 * Corrects the device clock by the server offset, supplies the server's base address and turns pet
 * upgrade levels into gameplay values. The pet getters read a level from the current player record
 * and pass it to a formula that also accepts a level directly. Each formula clamps its level
 * first, so a stored value outside 0 to 48 cannot index past a skill table.
 */
#include "core/game_manager.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_config_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

#include "core/player_record.hpp"

std::string GameManager::kServerUrl() {
  std::string url = engine::settings().Get("server_url");
  // Endpoints are appended directly, so the address must end with its path's slash.
  if (!url.empty() && url.back() != '/') url.push_back('/');
  return url;
}

namespace {
engine::TimeSpan ServerOffset() {
  GameConfigManager* config = Singleton<GameConfigManager>::Instance();
  // Without a configuration instance the offset is zero and device time passes through unchanged.
  return config ? config->serverTimeDiff : engine::TimeSpan{};
}
}  // namespace

engine::DateTime GameManager::Now() const { return engine::clock().Now().AddSeconds(ServerOffset().TotalSeconds()); }

engine::DateTime GameManager::UtcNow() const {
  return engine::clock().UtcNow().AddSeconds(ServerOffset().TotalSeconds());
}

// ---------------------------------------------------------------- pets

int GameManager::ClampPetLevel(int level) { return std::clamp(level, 0, kPetSkillLevels - 1); }

int GameManager::PetUpgradeLevel(int pet) {
  if (pet < 0 || pet >= kPetCount) {
    engine::Log::Warning("pet " + std::to_string(pet) + " does not exist; its level reads as 0");
    return 0;
  }
  // With no current record the level is 0, so the formulas still give their base values.
  const PlayerRecord* user = PlayerRecord::Current();
  return user ? user->GetUpgradePet(pet) : 0;
}

float GameManager::PetIceTimeAt(int level) const { return ice_skill[ClampPetLevel(level)] * 0.5f + 5.0f; }

float GameManager::PetEatingSpeedUpTimeAt(int level) const {
  // Level 48 has table entry 16, giving 0.5 - 0.32 = 0.18, so the result stays positive.
  return 0.5f - eating_skill[ClampPetLevel(level)] / 50.0f;
}

float GameManager::PetAlarmTimeAt(int level) const { return alarm_skill[ClampPetLevel(level)] * 0.5f + 2.0f; }

float GameManager::ChargingTimeAt(int level) {
  int l = ClampPetLevel(level);
  // Subtracts a third of the level, rounded up: level 3 gives 59, level 4 gives 58 and level 48
  // gives 44.
  return MAX_CHARGING_TIME - static_cast<float>(l / 3) - (l % 3 != 0 ? 1.0f : 0.0f);
}

int GameManager::PetGoldAt(int level) { return ClampPetLevel(level) / 3 + 1; }

// The three skills belong to pets 0, 1 and 2 whichever pet asks.
float GameManager::GetPetIceTime() const { return PetIceTimeAt(PetUpgradeLevel(0)); }
float GameManager::GetPetEatingSpeedUpTime() const { return PetEatingSpeedUpTimeAt(PetUpgradeLevel(1)); }
float GameManager::GetPetAlarmTime() const { return PetAlarmTimeAt(PetUpgradeLevel(2)); }
float GameManager::GetChargingTime(int k) const { return ChargingTimeAt(PetUpgradeLevel(k)); }
int GameManager::GetPetGold(int k) const { return PetGoldAt(PetUpgradeLevel(k)); }
