/*
 * Dresses the retry dialog for the player's language and, on retry, calls the kitchen's GameFinish
 * again. Awake sets the message and then the title and button, either as pictures for Korean and
 * American or as blank stretched sprites with captions for other languages. The skin is chosen in
 * Awake alone, so a later language change does not reach it.
 */
#include "kitchen/network_retry_popup.hpp"

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/ui/sprite.hpp"
#include "kitchen/sprite_manager.hpp"

namespace {

void SetSprite(engine::SceneObject* o, const char* name, bool sliced, engine::ui::Border border = {}) {
  if (!o) return;
  auto* sprite = o->GetComponent<engine::ui::Sprite>();
  if (!sprite) return;
  sprite->set_spriteName(name);
  if (sliced) {
    sprite->set_type(engine::ui::Sprite::Type::Sliced);
    sprite->set_border(border);
  }
}

engine::SceneObject* Caption(engine::SceneObject* o, const char* label) { return o ? o->FindChild(label) : nullptr; }

}  // namespace

void NetworkRetryPopup::Awake() {
  GameManager::SetLabel(gameObject().FindChild("Message"), GameManager::GetString(StringData::kStringErrorNetwork));
  engine::SceneObject* title = Title.get();
  engine::SceneObject* button = RetryButton.get();
  // Both captions are emptied first because only the last branch writes them; with the Korean and
  // American pictures they must stay blank.
  GameManager::SetLabel(Caption(title, "TitleLabel"), "");
  GameManager::SetLabel(Caption(button, "ButtonLabel"), "");
  const GameManager* gm = GameManager::Instance();
  // Without a game manager the American skin is used.
  const int lang = gm ? gm->multiLang : GameManager::AMERICAN_LANG;
  if (lang == GameManager::KOREAN_LANG) {
    SetSprite(title, "messagebox_title_brown", false);
    SetSprite(button, "reconnect", false);
  } else if (lang == GameManager::AMERICAN_LANG) {
    SetSprite(title, "en_messagebox_title_blue", false);
    SetSprite(button, "en_reconnect", false);
  } else {
    SetSprite(title, "none_title_506x76", true, engine::ui::Border{100, 0, 100, 0});
    GameManager::SetLabel(Caption(title, "TitleLabel"), GameManager::GetUiString(UiStringData::kStringMessageBoxTitle));
    SetSprite(button, "none_button_264x90", true, engine::ui::Border{30, 30, 30, 30});
    GameManager::SetLabel(Caption(button, "ButtonLabel"), GameManager::GetUiString(UiStringData::kStringRetry));
  }
}

void NetworkRetryPopup::ButtonRetry() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  // The SpriteManager is looked for on the topmost ancestor only, so the dialog has to stay
  // somewhere below the kitchen's root object.
  engine::SceneObject* top = &gameObject();
  while (top->parent()) top = top->parent();
  if (auto* kitchen = top->GetComponent<SpriteManager>()) kitchen->GameFinish();
  gameObject().SetActive(false);
}
