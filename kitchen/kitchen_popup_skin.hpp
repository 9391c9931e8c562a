// The language skins of the kitchen's start popups: Korean the plain sprite, English the "en_" sprite,
// every other language a neutral sliced sprite whose caption label carries the UI text.
#pragma once
#include <string_view>

#include "core/game_manager.hpp"
#include "core/ui_string_data.hpp"
#include "engine/object.hpp"
#include "engine/ui/sprite.hpp"

namespace kitchen_popup_skin {

inline constexpr engine::ui::Border kTitleBorder{100, 0, 100, 0};
inline constexpr engine::ui::Border kButtonBorder{30, 30, 30, 30};

struct Skin {
  std::string_view korean;
  std::string_view english;
  std::string_view neutral;
  engine::ui::Border border;
  UiStringData::ID caption;
  std::string_view caption_label;
};

inline void EmptyCaption(engine::SceneObject* element, std::string_view caption_label) {
  if (element) GameManager::SetLabel(element->FindChild(caption_label), "");
}

inline void Apply(engine::SceneObject* element, int multiLang, const Skin& skin) {
  if (!element) return;
  auto* sprite = element->GetComponent<engine::ui::Sprite>();
  if (!sprite) return;
  if (multiLang == GameManager::KOREAN_LANG) {
    sprite->set_spriteName(std::string(skin.korean));
  } else if (multiLang == GameManager::AMERICAN_LANG) {
    sprite->set_spriteName(std::string(skin.english));
  } else {
    sprite->set_spriteName(std::string(skin.neutral));
    sprite->set_type(engine::ui::Sprite::Type::Sliced);
    sprite->set_border(skin.border);
    GameManager::SetLabel(element->FindChild(skin.caption_label), GameManager::GetUiString(skin.caption));
  }
}

}  // namespace kitchen_popup_skin
