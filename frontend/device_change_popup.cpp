/*
 * Takes a transfer code, sends it to the server and acts on the answer. Init clears the input and
 * sets the texts, ButtonOK stops short codes and offline attempts before a request is made, and
 * OnRequestTRCodeComplete either leaves the popup open with a reason or closes it, loading
 * StartScene when the transfer succeeded.
 */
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

void DeviceChangePopup::Init() {
  BasePopup::Init();
  if (engine::ui::TextInput* input = input_.get()) input->Clear();
  if (engine::ui::Label* title = TitleText.get()) title->set_text(GameManager::GetString(StringData::kStringInputTRCode));
  auto* game = GameManager::Instance();
  // Without a GameManager the Korean picture is used.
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
  // A code of 10 units is refused here without a request, with the same message as the server's
  // "invalid" answer; 11 units go on.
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
          // The callback holds a ref instead of a plain pointer because the answer may come after
          // the popup is gone; get() then gives null and the answer is dropped.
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
  // The outcome is told by which key is present, tested in this order; the values are not read. An
  // answer with none of the three leaves the popup open and its message unchanged.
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

void BuildDeviceChangePopup(SceneObject& popup) { BuildTextEntryPopup<DeviceChangePopup>(popup, "title_device_change"); }
