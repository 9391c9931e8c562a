// The nickname entry: a name of 4 to 16 UTF-16 units, kept on the device in the local authority mode and
// otherwise sent to the game server, which may report it taken.
#pragma once
#include "frontend/text_entry_popup.hpp"
#include "profile/server_manager.hpp"

class NickNamePopup : public TextEntryPopup {
 public:
  static constexpr std::size_t kMinLength = 4;
  static constexpr std::size_t kMaxLength = 16;

  void Init() override;
  void ButtonOK();
  void OnRequestNickNameComplete(const ServerManager::Answer& answer);
};

// The popup object at its menu index: its panel content and this class.
void BuildNickNamePopup(engine::SceneObject& popup);
