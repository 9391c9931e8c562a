// The device-transfer code entry: a code of more than 10 UTF-16 units is sent to the game server, whose
// answer moves the transferred record to this device (the title then logs in again) or says why not.
#pragma once
#include "engine/ui/label.hpp"
#include "engine/ui/text_input.hpp"
#include "frontend/base_popup.hpp"
#include "profile/server_manager.hpp"

class DeviceChangePopup : public BasePopup {
 public:
  static constexpr std::size_t kMaxRefusedLength = 10;

  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> OKButton;
  engine::Ref<engine::ui::Label> TitleText;
  engine::Ref<engine::ui::TextInput> input_;
  engine::Ref<engine::ui::Label> message_;  // "Panel/Label"

  void Init() override;
  void ButtonOK();
  void OnRequestTRCodeComplete(const ServerManager::Answer& answer);

  void Awake() override;
};

// The popup object at its menu index: its panel content and this class.
void BuildDeviceChangePopup(engine::SceneObject& popup);
