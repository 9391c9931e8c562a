/*
 * Closes the notice and hands control back to the kitchen that Start found two levels up, enabling
 * it and switching on its extra guest boost.
 */
#include "kitchen/ranking_change_script.hpp"

#include "kitchen/kitchen_calls.hpp"
#include "screens/popup_support.hpp"
#include "kitchen/sprite_manager.hpp"

void RankingChangeScript::Awake() {
  RegisterMessage("PressOK", [this] { PressOK(); });
}

void RankingChangeScript::Start() {
  engine::SceneObject* parent = gameObject().parent();
  engine::SceneObject* root = parent != nullptr ? parent->parent() : nullptr;
  if (root != nullptr) m_oControl = root->ref();
}

void RankingChangeScript::PressOK() {
  if (!gameObject().activeSelf()) return;
  popup_support::PlayClip(SoundId::TOUCH);
  // Without a kitchen the notice still closes, but nothing is enabled.
  if (SpriteManager* kitchen = m_oControl ? m_oControl->GetComponent<SpriteManager>() : nullptr) {
    kitchen->set_enabled(true);
    kitchen_calls::SetExtraGuestBoost(*kitchen, true);
  }
  gameObject().SetActive(false);
}
