// Per-stage star scores and try counts, and the pending upgrade deliveries of each product id.
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "profile/user_manager.hpp"

// The store number goes in front of the slot key, so the same stage in two stores keeps two
// scores.
std::string UserManager::StageScoreKey(int store, int stage) {
  return std::to_string(store) + SlotKey("su_stage_scores_", stage);
}

// Writes whatever it is given, so it can lower a score; SetStageScore is the call that only raises
// it.
void UserManager::InitStageScore(int store, int stage, int value) {
  engine::prefs().SetInt(StageScoreKey(store, stage), value);
}

// Keeps the best score: with 2 stored, 3 is written and 1 is ignored. A missing score reads as 0,
// so a first result of 0 is not written.
void UserManager::SetStageScore(int store, int stage, int value) {
  if (value > GetStageScore(store, stage)) InitStageScore(store, stage, value);
}

int UserManager::GetStageScore(int store, int stage) const {
  return engine::prefs().GetInt(StageScoreKey(store, stage), 0);
}

// Tries are counted by stage number alone, without the store that the scores carry.
int UserManager::GetTryCount(int stage) const { return ReadInt("try_stage_" + std::to_string(stage), 0); }

void UserManager::IncreaseTryCount(int stage) {
  WriteInt("try_stage_" + std::to_string(stage), GetTryCount(stage) + 1);
}

void UserManager::ClearTryCount(int stage) { DeleteName("try_stage_" + std::to_string(stage)); }

// Clearing stores 0 and keeps the key; IsDeliveryProductId reads 0 and a missing key alike as not
// pending.
void UserManager::SetDeliveryProductId(int product_id, bool flag) {
  engine::prefs().SetInt(SlotKey("su_delivery_product_id_", product_id), flag ? 1 : 0);
}

bool UserManager::IsDeliveryProductId(int product_id) const {
  return engine::prefs().GetInt(SlotKey("su_delivery_product_id_", product_id), 0) > 0;
}

void UserManager::SetDeliveryTime(int product_id, int delivery_minute) {
  engine::PrefsBatch batch(engine::prefs());
  WriteDate(Key("deliver_id_" + std::to_string(product_id)), engine::clock().Now().AddMinutes(delivery_minute));
  SetDeliveryProductId(product_id, true);
}

// A time that no longer reads counts as 2009, so the delivery is due rather than stuck.
engine::DateTime UserManager::GetDeliveryTime(int product_id) const {
  return ReadDate(Key("deliver_id_" + std::to_string(product_id)));
}

// The level stored is the bought one even while pending; UpgradeEquipMappingFromProductId then
// shows one less, so level 3 appears as 2.
void UserManager::SetProductIdWithDelivery(int product_id, int level, bool pending) {
  engine::PrefsBatch batch(engine::prefs());
  SetProductId(product_id, level);
  SetDeliveryProductId(product_id, pending);
}

void UserManager::SetProductIdWithDeliveryTime(int product_id, int level, int delivery_minute) {
  // SetDeliveryTime opens a second batch while this one is alive, so batches have to nest.
  engine::PrefsBatch batch(engine::prefs());
  SetProductId(product_id, level);
  SetDeliveryTime(product_id, delivery_minute);
}
