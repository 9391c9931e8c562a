#include "kitchen/ranking_change_script.hpp"

#include "kitchen/popup_support.hpp"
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
  if (m_oControl) {
    if (auto* kitchen = m_oControl->GetComponent<SpriteManager>()) kitchen->set_enabled(true);
    m_oControl->SendMessage("SetExtraGuestBoost", true);
  }
  gameObject().SetActive(false);
}
