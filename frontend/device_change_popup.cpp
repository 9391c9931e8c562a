#include "frontend/device_change_popup.hpp"

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/json_util.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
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
}  // namespace

void DeviceChangePopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  if (SceneObject* o = panel->FindChild("Title")) Title = o->ref();
  if (SceneObject* o = panel->FindChild("OKButton")) OKButton = o->ref();
  TitleText = ComponentAt<engine::ui::Label>(panel, "TitleText");
  input_ = ComponentAt<engine::ui::TextInput>(panel, "Input");
  message_ = ComponentAt<engine::ui::Label>(panel, "Label");
}

void DeviceChangePopup::Init() {
  BasePopup::Init();
  if (engine::ui::TextInput* input = input_.get()) input->Clear();
  if (engine::ui::Label* title = TitleText.get()) title->set_text(GameManager::GetString(StringData::kStringInputTRCode));
  auto* game = GameManager::Instance();
  const bool korean = game == nullptr || game->multiLang == GameManager::KOREAN_LANG;
  if (SceneObject* ok = OKButton.get())
    if (auto* sprite = ok->GetComponent<engine::ui::Sprite>())
      sprite->set_spriteName(korean ? "messagebox_ok_brown" : "en_messagebox_ok_brown");
}

void DeviceChangePopup::ButtonOK() {
  if (!IsTouchable()) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  engine::ui::TextInput* input = input_.get();
  if (input == nullptr) return;
  if (input->utf16Length() <= kMaxRefusedLength) {
    if (engine::ui::Label* message = message_.get()) message->set_text(GameManager::GetString(StringData::kStringNotRegisteredTRCode));
    return;
  }
  MenuScene* menu = menuScene_.get();
  if (!engine::device().InternetReachable()) {
    if (menu) menu->MessageBox(StringData::kStringNetworkError);
    return;
  }
  if (auto* server = ServerManager::Instance())
    server->RequestTRCode(
        input->value(),
        [self = ref_as<DeviceChangePopup>()](const ServerManager::Answer& answer) {
          if (DeviceChangePopup* popup = self.get()) popup->OnRequestTRCodeComplete(answer);
        },
        {});
}

void DeviceChangePopup::OnRequestTRCodeComplete(const ServerManager::Answer& answer) {
  MenuScene* menu = menuScene_.get();
  const auto root = ServerManager::AnswerObject(answer);
  if (!root || !ServerManager::Accepted(answer)) {
    if (menu) menu->MessageBox(StringData::kStringErrorUnknown);
    OnClose();
    return;
  }
  if (auto* user = UserManager::Instance()) user->ParsingUserData(*root);
  engine::ui::Label* message = message_.get();
  if (json_util::Has(*root, "invalid")) {
    if (message) message->set_text(GameManager::GetString(StringData::kStringNotRegisteredTRCode));
  } else if (json_util::Has(*root, "notregister")) {
    if (message) message->set_text(GameManager::GetString(StringData::kStringDeviceTransferNotActivated));
  } else if (json_util::Has(*root, "transfer")) {
    // The transferred record is the one to keep: this device's unsent changes must not be uploaded over
    // it before the title's login brings it.
    GameConfigManager::SetDBDataChanged(false);
    OnClose();
    BWK::LoadScene("StartScene");
  }
}

// ---------------------------------------------------------------- scene data

#include "frontend/scene_build.hpp"

void BuildDeviceChangePopup(SceneObject& popup) {
  using namespace scene_build;
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "messagebox_bg_blue", {640, 400});
  LabelChild(SpriteChild(panel, "Title", "title_device_change", {506, 76}, {0, 170, 0}), "TitleLabel");
  LabelChild(panel, "TitleText", {}, {0, 80, 0});
  Child(panel, "Input", {0, 10, 0}).AddComponent<engine::ui::TextInput>();
  LabelChild(panel, "Label", {}, {0, -50, 0});
  DeviceChangePopup& transfer = popup.AddComponent<DeviceChangePopup>();
  SceneObject& ok = ButtonChild(panel, "OKButton", "messagebox_ok_brown", {264, 90}, {0, -130, 0});
  LabelChild(ok, "ButtonLabel");
  OnClick(ok, [self = transfer.ref_as<DeviceChangePopup>()] {
    if (DeviceChangePopup* p = self.get()) p->ButtonOK();
  });
  OnClick(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {290, 170, 0}),
          [self = transfer.ref_as<DeviceChangePopup>()] {
            if (DeviceChangePopup* p = self.get()) p->ButtonClose();
          });
}
