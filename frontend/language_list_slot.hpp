// One row of the language list: the language's native name, marked when it is the chosen one.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/ui/label.hpp"

class LanguagePopup;
class MenuScene;

class LanguageListSlot : public engine::Component {
 public:
  engine::Ref<MenuScene> menu_scene_;
  engine::Ref<LanguagePopup> language_popup_;
  engine::Ref<engine::ui::Label> label_message_;
  int languageNum = 0;

  void Init(std::string title, int lang, bool selected);
  void SelectedLang(int selected);
  void OnClick();

  void Awake() override;

 private:
  void Mark(bool selected);
};
