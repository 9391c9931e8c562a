// The nickname entry: a name of 4 to 16 UTF-16 units, kept on the device in the local authority mode and
// otherwise sent to the game server, which may report it taken.
#pragma once
#include "engine/ui/label.hpp"
#include "engine/ui/text_input.hpp"
#include "frontend/base_popup.hpp"
#include "profile/server_manager.hpp"

class NickNamePopup : public BasePopup {
 public:
  static constexpr std::size_t kMinLength = 4;
  static constexpr std::size_t kMaxLength = 16;

  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> OKButton;
  engine::Ref<engine::ui::Label> TitleText;
  engine::Ref<engine::ui::TextInput> input_;
  engine::Ref<engine::ui::Label> message_;  // "Panel/Label"

  void Init() override;
  void ButtonOK();
  void OnRequestNickNameComplete(const ServerManager::Answer& answer);

  void Awake() override;
};

// The popup object at its menu index: its panel content and this class.
void BuildNickNamePopup(engine::SceneObject& popup);
