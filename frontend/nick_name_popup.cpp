/*
 * Takes a nickname from the text field, checks its length, and either stores it on the device or
 * asks the game server for it. Init dresses the popup for the current language and empties the
 * field. ButtonOK picks the route by DBMoved: the local one stores and closes at once, while the
 * server one leaves the popup open until OnRequestNickNameComplete has read the answer.
 */
#include "frontend/nick_name_popup.hpp"

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/json_util.hpp"
#include "core/sound_manager.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

// A skin: the plain sprite, or the neutral sliced sprite with its caption in the child label.
void Skin(SceneObject* object, std::string_view caption_child, std::string sprite_name, bool sliced,
          engine::ui::Border border, std::string caption) {
  if (object == nullptr) return;
  // The border is passed on only for a sliced skin. The caption is written in both cases, so the
  // language skins, which pass an empty one, clear text left by an earlier skin.
  scene_build::SetSpriteSkin(object, std::move(sprite_name), sliced ? std::optional(border) : std::nullopt);
  if (auto caption_label = scene_build::ComponentAtPath<engine::ui::Label>(object, caption_child)) caption_label->set_text(std::move(caption));
}

}  // namespace

void NickNamePopup::Init() {
  BasePopup::Init();
  if (engine::ui::TextInput* input = input_.get()) input->Clear();
  auto* game = GameManager::Instance();
  // Without a game manager the popup falls back to the Korean skin.
  const int lang = game ? game->multiLang : GameManager::KOREAN_LANG;
  if (lang == GameManager::KOREAN_LANG) {
    Skin(Title.get(), "TitleLabel", "title_nick", false, {}, {});
    Skin(OKButton.get(), "ButtonLabel", "messagebox_ok_brown", false, {}, {});
  } else if (lang == GameManager::AMERICAN_LANG) {
    Skin(Title.get(), "TitleLabel", "en_title_nick", false, {}, {});
    Skin(OKButton.get(), "ButtonLabel", "en_messagebox_ok_brown", false, {}, {});
  } else {
    Skin(Title.get(), "TitleLabel", "none_title_506x76", true, {100, 0, 100, 0},
         GameManager::GetUiString(UiStringData::kStringNickTitle));
    Skin(OKButton.get(), "ButtonLabel", "none_button_264x90", true, {30, 30, 30, 30},
         GameManager::GetUiString(UiStringData::kStringOkButton));
  }
  if (engine::ui::Label* title = TitleText.get()) title->set_text(GameManager::GetGameString(GameStringData::kString_Nick_Create));
}

void NickNamePopup::ButtonOK() {
  if (!IsTouchable()) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  engine::ui::TextInput* input = input_.get();
  auto* user = UserManager::Instance();
  if (input == nullptr || user == nullptr) return;
  // The length is counted in UTF-16 units, not bytes or visible characters, so a character outside
  // the basic plane counts as two. Lengths 4 and 16 pass; 3 and 17 each leave the popup open with
  // a message.
  const std::size_t n = input->utf16Length();
  engine::ui::Label* message = message_.get();
  if (n > kMaxLength) {
    if (message) message->set_text(GameManager::GetGameString(GameStringData::kString_Nick_Maximum16));
    return;
  }
  if (n < kMinLength) {
    if (message) message->set_text(GameManager::GetGameString(GameStringData::kString_Nick_Minimum4));
    return;
  }
  if (GameConfigManager::DBMoved() == 1) {
    {
      // The name and the changed mark belong together and share one batch, whose scope ends before
      // the popup closes.
      engine::PrefsBatch batch(engine::prefs());
      user->set_nick(input->value());
      GameConfigManager::SetDBDataChanged(true);
    }
    OnClose();
    return;
  }
  if (auto* server = ServerManager::Instance())
    server->RequestNickName(
        input->value(),
        [self = ref_as<NickNamePopup>()](const ServerManager::Answer& answer) {
          if (NickNamePopup* popup = self.get()) popup->OnRequestNickNameComplete(answer);
        },
        {});
}

// An unreadable answer keeps the popup open, a refused one closes it after a message. In an
// accepted one, "already" writes the taken notice and only "nick" stores the name and closes, so a
// taken name leaves the player at the field to try another.
void NickNamePopup::OnRequestNickNameComplete(const ServerManager::Answer& answer) {
  MenuScene* menu = menuScene_.get();
  const auto root = ServerManager::AnswerObject(answer);
  // Not an answer the game can read: the player keeps the text and may try again.
  if (!root) {
    if (menu) menu->MessageBox(StringData::kStringErrorUnknown);
    return;
  }
  if (!ServerManager::Accepted(answer)) {
    if (menu) menu->MessageBox(StringData::kStringErrorUnknown);
    OnClose();
    return;
  }
  auto* user = UserManager::Instance();
  if (user) user->ParsingUserData(*root);
  if (const auto* already = json_util::Find(*root, "already"))
    if (engine::ui::Label* message = message_.get())
      message->set_text(json_util::AsString(*already) + GameManager::GetGameString(GameStringData::kString_Nick_Occupied));
  if (const auto* nick = json_util::Find(*root, "nick")) {
    if (user) user->set_nick(json_util::AsString(*nick));
    OnClose();
  }
}

// ---------------------------------------------------------------- scene data

void BuildNickNamePopup(SceneObject& popup) { BuildTextEntryPopup<NickNamePopup>(popup, "title_nick"); }
