/*
 * Gives popups null-tolerant access to scene objects, so a missing child or component skips that
 * one change and the rest of the screen is still set up. Lookups return a pointer that may be
 * null, and the setters accept it, which lets calls be chained without checks. ApplySkin builds on
 * these setters. The answer helpers turn a finished request into optional values, and TypeText
 * runs on as a routine after its caller has returned.
 */
#include "screens/popup_support.hpp"

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "profile/user_manager.hpp"
#include "engine/ui/utf.hpp"
#include "engine/world.hpp"

namespace popup_support {

// The reference needs a live instance; the sound helpers below test theirs and do nothing without
// one.
GameManager& Game() { return *Singleton<GameManager>::Instance(); }
UserManager& User() { return *Singleton<UserManager>::Instance(); }

void PlaySound(SoundData::ID id, bool loop) {
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->PlaySound(id, loop);
}

void StopSound(SoundData::ID id) {
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->StopSound(id);
}

void PlayClip(SoundId id) {
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->Play(id);
}

void AllAudioStop() {
  if (SoundManager* sound = Singleton<SoundManager>::Instance()) sound->AllAudioStop();
}

engine::ui::Sprite* SpriteOf(engine::SceneObject* object) {
  return object != nullptr ? object->GetComponent<engine::ui::Sprite>() : nullptr;
}

engine::ui::Label* LabelOf(engine::SceneObject* object) {
  return object != nullptr ? object->GetComponent<engine::ui::Label>() : nullptr;
}

// For code that keeps a label across frames: the ref can be tested later, as TypeText does, where
// a plain pointer could not.
engine::Ref<engine::ui::Label> LabelRef(engine::SceneObject* object) {
  engine::ui::Label* label = LabelOf(object);
  return label != nullptr ? label->ref_as<engine::ui::Label>() : engine::Ref<engine::ui::Label>();
}

void SetSprite(engine::SceneObject* object, std::string_view name) {
  if (auto* sprite = SpriteOf(object)) sprite->set_spriteName(std::string(name));
}

void SetSliced(engine::SceneObject* object, std::string_view name, engine::ui::Border border) {
  auto* sprite = SpriteOf(object);
  if (sprite == nullptr) return;
  sprite->set_spriteName(std::string(name));
  sprite->set_type(engine::ui::Sprite::Type::Sliced);
  sprite->set_border(border);
}

void SetText(engine::SceneObject* object, std::string_view text) {
  if (auto* label = LabelOf(object)) label->set_text(std::string(text));
}

void SetActive(engine::SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

bool IsActive(const engine::SceneObject* object) { return object != nullptr && object->activeSelf(); }

engine::SceneObject* Child(engine::SceneObject* root, std::string_view path) {
  return root != nullptr ? root->Find(path) : nullptr;
}

engine::SceneObject* Child(const engine::Ref<engine::SceneObject>& root, std::string_view path) {
  return Child(root.get(), path);
}

void EmptyCaption(engine::SceneObject* element, std::string_view caption_label) {
  SetText(Child(element, caption_label), "");
}

// Only the neutral branch writes a caption. The Korean and English branches leave the label as it
// is, so a caller empties it first with EmptyCaption, as ReviewPopup::Awake does.
void ApplySkin(engine::SceneObject* element, const Skin& skin, int multiLang) {
  if (multiLang == GameManager::KOREAN_LANG) {
    SetSprite(element, skin.korean);
  } else if (multiLang == GameManager::AMERICAN_LANG) {
    SetSprite(element, skin.english);
  } else {
    if (skin.sliced) {
      SetSliced(element, skin.neutral, skin.border);
    } else {
      SetSprite(element, skin.neutral);
    }
    if (skin.caption) SetText(Child(element, skin.caption_label), GameManager::GetUiString(*skin.caption));
  }
}

void ShowLoading(bool show) {
  // The scene's busy spinner (the kitchen's, once it has taken it, is the same object).
  if (engine::SceneObject* spinner = engine::world().FindObject("_Loading", true)) spinner->SetActive(show);
}

// The body is parsed only once the transport has succeeded. An object without "status" or with 0
// is returned whole; {"status": 3} gives none.
std::optional<json_util::json> AcceptedAnswer(const engine::net::Request& request) {
  if (!request.ok()) return std::nullopt;
  auto parsed = json_util::Parse(request.text());
  if (!parsed || !parsed->is_object()) return std::nullopt;
  if (const json_util::json* status = json_util::Find(*parsed, "status")) {
    if (json_util::AsInt(*status) != 0) return std::nullopt;
  }
  return parsed;
}

// Does not look at request.ok(), so it can also read the status of an answer that AcceptedAnswer
// turned down.
std::optional<int> AnswerStatus(const engine::net::Request& request) {
  auto parsed = json_util::Parse(request.text());
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const json_util::json* status = json_util::Find(*parsed, "status");
  if (status == nullptr) return std::nullopt;
  return json_util::AsInt(*status);
}

// Label and text are taken by value because the routine outlives the call; references could dangle
// after the first wait.
engine::Routine TypeText(engine::Ref<engine::ui::Label> label, std::string text, double step) {
  // Counting in UTF-16 units makes a Korean syllable one step; cutting the UTF-8 bytes would split
  // it.
  const std::u16string units = engine::ui::Utf8ToUtf16(text);
  // "abc" shows "a", "ab", "abc". An empty text never enters the loop and leaves the label's old
  // text.
  for (std::size_t shown = 1; shown <= units.size(); ++shown) {
    // The label may have gone during the wait, so it is tested before each write.
    if (!label) co_return;
    label->set_text(engine::ui::Utf16ToUtf8(std::u16string_view(units).substr(0, shown)));
    co_await engine::WaitSeconds(step);
  }
}

}  // namespace popup_support
