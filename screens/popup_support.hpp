// Small helpers shared by the kitchen's popups and result screens: sprite and label access by child
// name, the three-way language skins, the kitchen's busy spinner, answers that count as accepted and
// the typed-text routine.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/json_util.hpp"
#include "core/sound_data.hpp"
#include "core/sound_id.hpp"
#include "core/ui_string_data.hpp"
#include "engine/net/request.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

class GameManager;
class UserManager;

namespace popup_support {

// The services the screens read and write (made on first use).
GameManager& Game();
UserManager& User();
void PlaySound(SoundData::ID id, bool loop = false);
void StopSound(SoundData::ID id);
void PlayClip(SoundId id);
void AllAudioStop();

// Sliced borders of the neutral title and button sprites.
inline constexpr engine::ui::Border kTitleBorder{100, 0, 100, 0};
inline constexpr engine::ui::Border kButtonBorder{30, 30, 30, 30};

engine::ui::Sprite* SpriteOf(engine::SceneObject* object);
engine::ui::Label* LabelOf(engine::SceneObject* object);
engine::Ref<engine::ui::Label> LabelRef(engine::SceneObject* object);
void SetSprite(engine::SceneObject* object, std::string_view name);
void SetSliced(engine::SceneObject* object, std::string_view name, engine::ui::Border border);
void SetText(engine::SceneObject* object, std::string_view text);
void SetActive(engine::SceneObject* object, bool active);
bool IsActive(const engine::SceneObject* object);
// A child by name or slash path; none when the root is none.
engine::SceneObject* Child(engine::SceneObject* root, std::string_view path);
engine::SceneObject* Child(const engine::Ref<engine::SceneObject>& root, std::string_view path);

// One element's sprite by language: Korean the plain name, English the "en_" name, any other language
// the neutral name (sliced with `border` when `sliced`), whose caption label gets the UI text.
struct Skin {
  std::string_view korean;
  std::string_view english;
  std::string_view neutral;
  bool sliced = true;
  engine::ui::Border border{};
  std::optional<UiStringData::ID> caption;
  std::string_view caption_label;  // "TitleLabel" or "ButtonLabel"
};
void ApplySkin(engine::SceneObject* element, const Skin& skin, int multiLang);
// Empties the caption label under an element.
void EmptyCaption(engine::SceneObject* element, std::string_view caption_label);

// The kitchen scene's busy spinner.
void ShowLoading(bool show);

// The answer of a finished request as JSON, when it counts as accepted: no transport error, a JSON
// object, and "status" absent or 0.
std::optional<json_util::json> AcceptedAnswer(const engine::net::Request& request);
// The answer's "status", or none when the body is no JSON object or carries none.
std::optional<int> AnswerStatus(const engine::net::Request& request);

// Appends one UTF-16 unit of `text` to the label every `step` seconds until all of it is shown.
engine::Routine TypeText(engine::Ref<engine::ui::Label> label, std::string text, double step);

}  // namespace popup_support
