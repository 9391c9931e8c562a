// A popup that takes one line of text: a title, the prompt above the entry, the entry, a message line
// below it and the OK button. What OK does with the text is the popup's own.
#pragma once
#include <string>

#include "engine/ui/label.hpp"
#include "engine/ui/text_input.hpp"
#include "frontend/base_popup.hpp"
#include "screens/scene_build.hpp"

class TextEntryPopup : public BasePopup {
 public:
  engine::Ref<engine::SceneObject> Title;
  engine::Ref<engine::SceneObject> OKButton;
  engine::Ref<engine::ui::Label> TitleText;
  engine::Ref<engine::ui::TextInput> input_;
  engine::Ref<engine::ui::Label> message_;  // "Panel/Label"

  void Awake() override;
};

// The panel content above the OK button: background, title (drawn as `title_sprite`), prompt, entry
// and message line.
void BuildTextEntryPanel(engine::SceneObject& panel, std::string title_sprite);

// The popup object at its menu index: the panel content, the popup class `P` and its OK and close buttons.
template <class P>
void BuildTextEntryPopup(engine::SceneObject& popup, std::string title_sprite) {
  using namespace scene_build;
  engine::SceneObject& panel = *popup.FindChild("Panel");
  BuildTextEntryPanel(panel, std::move(title_sprite));
  P& entry = popup.AddComponent<P>();
  engine::SceneObject& ok = ButtonChild(panel, "OKButton", "messagebox_ok_brown", {264, 90}, {0, -130, 0});
  LabelChild(ok, "ButtonLabel");
  OnClick(ok, [self = entry.template ref_as<P>()] {
    if (P* p = self.get()) p->ButtonOK();
  });
  OnClick(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {290, 170, 0}), [self = entry.template ref_as<P>()] {
    if (P* p = self.get()) p->ButtonClose();
  });
}
