/*
 * Start hides the box and Update asks ShowDue each frame for a due notice. OK hides the box and
 * asks again at once, so two notices show one after the other.
 */
#include "frontend/store_notice.hpp"

#include <string>

#include "core/game_manager.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"

void StoreNotice::Start() {
  if (engine::SceneObject* b = box.get()) b->SetActive(false);
  ShowDue();
}

// A write that fails later on the title is told as soon as it is known.
void StoreNotice::Update() { ShowDue(); }

void StoreNotice::ShowDue() {
  engine::SceneObject* b = box.get();
  if (b == nullptr || b->activeSelf()) return;
  engine::Prefs& prefs = engine::prefs();
  std::string_view text;
  // Asked first, so when both are due the reset shows now and the other is not taken until OK.
  if (prefs.TakeNotice(engine::Prefs::Notice::StartedAfresh)) {
    text = kStartedAfreshText;
  } else if (prefs.TakeNotice(engine::Prefs::Notice::CannotSave)) {
    text = kCannotSaveText;
  } else {
    return;
  }
  GameManager::SetLabel(b->FindChild("Message"), std::string(text));
  b->SetActive(true);
}

void StoreNotice::ButtonOK() {
  if (engine::SceneObject* b = box.get()) b->SetActive(false);
  ShowDue();
}
