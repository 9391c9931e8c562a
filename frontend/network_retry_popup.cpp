/*
 * Dresses the retry panel for the player's language and passes a press of its button on to the
 * scene's root object. Awake does the dressing once: Korean and English have sprites of their own,
 * while other languages share neutral sliced sprites with captions in child labels. ButtonRetry
 * sends nothing to a server itself; it delivers a message by name and then hides the panel.
 */
#include "frontend/network_retry_popup.hpp"

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "core/ui_string_data.hpp"
#include "engine/log.hpp"
#include "engine/ui/sprite.hpp"

void NetworkRetryPopup::Awake() {
  GameManager::SetLabel(gameObject().FindChild("Message"), GameManager::GetString(StringData::kStringErrorNetwork));
  engine::SceneObject* title = Title.get();
  engine::SceneObject* button = RetryButton.get();
  // Both captions are blanked first because the Korean and English branch returns early and shows
  // no caption text; the neutral skin fills them again below.
  GameManager::SetLabel(title ? title->FindChild("TitleLabel") : nullptr, "");
  GameManager::SetLabel(button ? button->FindChild("ButtonLabel") : nullptr, "");
  auto* title_sprite = title ? title->GetComponent<engine::ui::Sprite>() : nullptr;
  auto* button_sprite = button ? button->GetComponent<engine::ui::Sprite>() : nullptr;
  auto* game = GameManager::Instance();
  const int lang = game ? game->multiLang : GameManager::AMERICAN_LANG;
  if (lang == GameManager::KOREAN_LANG || lang == GameManager::AMERICAN_LANG) {
    const bool korean = lang == GameManager::KOREAN_LANG;
    if (title_sprite) title_sprite->set_spriteName(korean ? "messagebox_title_brown" : "en_messagebox_title_blue");
    if (button_sprite) button_sprite->set_spriteName(korean ? "reconnect" : "en_reconnect");
    return;
  }
  // A non-null title_sprite implies a non-null title, so title is used here without its own check.
  if (title_sprite) {
    title_sprite->set_spriteName("none_title_506x76");
    title_sprite->set_type(engine::ui::Sprite::Type::Sliced);
    title_sprite->set_border({100, 0, 100, 0});
    GameManager::SetLabel(title->FindChild("TitleLabel"), GameManager::GetUiString(UiStringData::kStringMessageBoxTitle));
  }
  if (button_sprite) {
    button_sprite->set_spriteName("none_button_264x90");
    button_sprite->set_type(engine::ui::Sprite::Type::Sliced);
    button_sprite->set_border({30, 30, 30, 30});
    GameManager::SetLabel(button->FindChild("ButtonLabel"), GameManager::GetUiString(UiStringData::kStringRetry));
  }
}

void NetworkRetryPopup::ButtonRetry() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  // The kitchen controller sits on the scene's top-level object and takes the retry by name.
  engine::SceneObject* top = &gameObject();
  while (top->parent() != nullptr) top = top->parent();
  // The handler is matched by its text name, so renaming it would still compile and show up only
  // as this warning.
  if (!top->SendMessage("GameFinish")) engine::Log::Warning("NetworkRetryPopup: no kitchen controller takes GameFinish");
  gameObject().SetActive(false);
}
