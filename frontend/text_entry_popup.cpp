/*
 * Builds the panel's children by name, and Awake looks the same names up to fill the refs, so a
 * child renamed in one place must be renamed in the other.
 */
#include "frontend/text_entry_popup.hpp"

using engine::SceneObject;

void TextEntryPopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  if (SceneObject* o = panel->FindChild("Title")) Title = o->ref();
  if (SceneObject* o = panel->FindChild("OKButton")) OKButton = o->ref();
  TitleText = scene_build::ComponentAtPath<engine::ui::Label>(panel, "TitleText");
  input_ = scene_build::ComponentAtPath<engine::ui::TextInput>(panel, "Input");
  // The message line is the child plainly named "Label"; the prompt above the entry is
  // "TitleText".
  message_ = scene_build::ComponentAtPath<engine::ui::Label>(panel, "Label");
}

void BuildTextEntryPanel(SceneObject& panel, std::string title_sprite) {
  using namespace scene_build;
  SpriteChild(panel, "Background", "messagebox_bg_blue", {640, 400});
  LabelChild(SpriteChild(panel, "Title", std::move(title_sprite), {506, 76}, {0, 170, 0}), "TitleLabel");
  LabelChild(panel, "TitleText", {}, {0, 80, 0});
  Child(panel, "Input", {0, 10, 0}).AddComponent<engine::ui::TextInput>();
  LabelChild(panel, "Label", {}, {0, -50, 0});
}
