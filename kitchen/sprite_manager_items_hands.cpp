// Helps that go through the server's hands or the whole floor: the gift-box and energy-drink items put their
// dish into a free hand, and the continue after a lost stage (or the ranking-change notice) restarts play
// with every guest's energy full.
#include <algorithm>
#include <string>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"

using namespace kitchen_guests;

// Puts an item's dish into the server's hand, or clears the end of a stage so that play goes on.
// Both item buttons run through UseHandItem, which spends the item only after SetServeEquipFood
// has found an empty hand. SetExtraGuestBoost resets the end flags and the guests, calls Play and
// then adds the time and effects of one of two cases; its message handler takes a missing or
// non-bool argument as false.
void SpriteManager::RegisterItemMessages() {
  RegisterMessage("SetExtraGuestBoost", [this](const engine::MessageArg& arg) {
    const bool* bContinue = std::get_if<bool>(&arg);
    SetExtraGuestBoost(bContinue ? *bContinue : false);
  });
}

bool SpriteManager::SetServeEquipFood(int index) {
  const _Food_Type food = index == 0 ? _Food_Type::GIFT_BOX : _Food_Type::ENERGY_DRINK;
  // The lowest empty hand wins; with none empty the miss sound plays and false tells UseHandItem
  // to keep the item.
  for (int h = FIRST_HAND; h < FIRST_HAND + MAX_HANDS && h < STATIC_MAX_HANDS; ++h) {
    if (Serve_Sprite.food[h] != _Food_Type::NONE_FOOD) continue;
    SetServeFood(h, food);
    if (startMoveIndex == endMoveIndex) SetServeHandAnimation();
    return true;
  }
  PlayClip(SoundId::MISS);
  return false;
}

void SpriteManager::UseHandItem(int index) {
  const bool giftbox = index == 0;
  bool& usable = giftbox ? ableto_use_giftbox_button : ableto_use_energy_drink_button;
  if (!usable || isGameOver()) return;
  if (!SetServeEquipFood(index)) return;
  if (engine::SceneObject* button = Live(giftbox ? giftboxButton : energyDrinkButton)) button->SetActive(false);
  // SetItemButtonsShown brings the button back on Resume only while this flag is true, so a spent
  // item stays hidden after a pause.
  usable = false;
  MakeBoosterEffectOnServe();
  PlayEffect(SoundData::kSoundEnergyAutoUp);
  ReportItemUse(giftbox ? 6 : 7);
}

void SpriteManager::GameGiftboxButton(engine::SceneObject& source) {
  if (source.name() == "giftbox") UseHandItem(0);
}

void SpriteManager::GameEnergyDrinkButton(engine::SceneObject& source) {
  if (source.name() == "energy_drink") UseHandItem(1);
}

void SpriteManager::SetExtraGuestBoost(bool bContinue) {
  // While this flag is set FrameStep returns early, so guests and stations are not stepped until
  // it is cleared.
  gameOverFlag = false;
  missGuest = 0;
  if (timeOverFlag) {
    timeOverFlag = false;
    if (engine::SceneObject* timer = Live(missionTimer)) {
      engine::tween::Stop(*timer);
      timer->transform().set_localScale(engine::Vec3::One());
    }
  }
  for (int i = 0; i < MAX_GUEST; ++i) {
    GuestInfo& g = Guest_Sprite[i];
    if (!g.exist) continue;
    g.recoveryHealth();
    g.AddHealth(0, false);
    RestartNoiseAndWave(g);
    if (i == missGuestIndex)
      if (engine::SceneObject* o = Live(g.gameObject)) {
        engine::tween::Stop(*o);
        o->transform().set_localScale(engine::Vec3::One());
      }
  }
  Play();

  if (bContinue) {
    missionSecond += 12;
    const int sub = Game() ? Game()->sub_serve : 0;
    // A sub_serve of -1 becomes 0 and one equal to kCharacterCount becomes the last index, which
    // keeps serveIndex in range.
    serveIndex = std::clamp(sub, 0, kCharacterCount - 1);
    if (serveIndex != sub)
      engine::Log::Warning("second serving character " + std::to_string(sub) + " does not exist; using " +
                           std::to_string(serveIndex));
    SetServeSprite(serveIndex, Serve_Sprite.pos.x, Serve_Sprite.pos.y, Serve_Sprite.pos.z);
    GuestEnergyFullUp();
    StartRoutine(PlayDjEffect(3.0f), "PlayDjEffect");
  } else {
    missionSecond += 62;
    const int mission = StageMission();
    if (mission == Brasswick::MISSION_TIME || mission == Brasswick::MISSION_FIXED_CHAIR_TIME) PlayEffectAdditionalTime();
    GuestEnergyFullUp();
    StartRoutine(PlayDjEffect(0.5f), "PlayDjEffect");
  }
  // EndDecision hides this button on ranking and time-limit stages, and OnApplicationPause does
  // not pause while it is hidden.
  if (engine::SceneObject* pause = Live(pauseButton)) pause->SetActive(true);
}
