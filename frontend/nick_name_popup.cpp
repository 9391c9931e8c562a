#include "frontend/nick_name_popup.hpp"

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/json_util.hpp"
#include "core/sound_manager.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

template <class T>
engine::Ref<T> ComponentAt(SceneObject* root, std::string_view path) {
  SceneObject* o = root ? root->Find(path) : nullptr;
  T* c = o ? o->GetComponent<T>() : nullptr;
  return c ? c->template ref_as<T>() : engine::Ref<T>{};
}

// A skin: the plain sprite, or the neutral sliced sprite with its caption in the child label.
void Skin(SceneObject* object, std::string_view caption_child, std::string sprite_name, bool sliced,
          engine::ui::Border border, std::string caption) {
  if (object == nullptr) return;
  if (auto* sprite = object->GetComponent<engine::ui::Sprite>()) {
    sprite->set_spriteName(std::move(sprite_name));
    sprite->set_type(sliced ? engine::ui::Sprite::Type::Sliced : engine::ui::Sprite::Type::Simple);
    if (sliced) sprite->set_border(border);
  }
  if (auto caption_label = ComponentAt<engine::ui::Label>(object, caption_child)) caption_label->set_text(std::move(caption));
}

}  // namespace

void NickNamePopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  if (SceneObject* o = panel->FindChild("Title")) Title = o->ref();
  if (SceneObject* o = panel->FindChild("OKButton")) OKButton = o->ref();
  TitleText = ComponentAt<engine::ui::Label>(panel, "TitleText");
  input_ = ComponentAt<engine::ui::TextInput>(panel, "Input");
  message_ = ComponentAt<engine::ui::Label>(panel, "Label");
}

void NickNamePopup::Init() {
  BasePopup::Init();
  if (engine::ui::TextInput* input = input_.get()) input->Clear();
  auto* game = GameManager::Instance();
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
    user->set_nick(input->value());
    GameConfigManager::SetDBDataChanged(true);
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

#include "frontend/scene_build.hpp"

void BuildNickNamePopup(SceneObject& popup) {
  using namespace scene_build;
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "messagebox_bg_blue", {640, 400});
  LabelChild(SpriteChild(panel, "Title", "title_nick", {506, 76}, {0, 170, 0}), "TitleLabel");
  LabelChild(panel, "TitleText", {}, {0, 80, 0});
  Child(panel, "Input", {0, 10, 0}).AddComponent<engine::ui::TextInput>();
  LabelChild(panel, "Label", {}, {0, -50, 0});
  NickNamePopup& nick = popup.AddComponent<NickNamePopup>();
  SceneObject& ok = ButtonChild(panel, "OKButton", "messagebox_ok_brown", {264, 90}, {0, -130, 0});
  LabelChild(ok, "ButtonLabel");
  OnClick(ok, [self = nick.ref_as<NickNamePopup>()] {
    if (NickNamePopup* p = self.get()) p->ButtonOK();
  });
  OnClick(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {290, 170, 0}), [self = nick.ref_as<NickNamePopup>()] {
    if (NickNamePopup* p = self.get()) p->ButtonClose();
  });
}
