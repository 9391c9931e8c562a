// The device-transfer code entry: a code of more than 10 UTF-16 units is sent to the game server, whose
// answer moves the transferred record to this device (the title then logs in again) or says why not.
#pragma once
#include "frontend/text_entry_popup.hpp"
#include "profile/server_manager.hpp"

class DeviceChangePopup : public TextEntryPopup {
 public:
  static constexpr std::size_t kMaxRefusedLength = 10;

  void Init() override;
  void ButtonOK();
  void OnRequestTRCodeComplete(const ServerManager::Answer& answer);
};

// The popup object at its menu index: its panel content and this class.
void BuildDeviceChangePopup(engine::SceneObject& popup);
