// The language list: one row per language, the current one first; choosing a row marks it, and closing
// with another language than the one the list was built with restarts at the title in that language.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/ui/label.hpp"
#include "frontend/base_popup.hpp"

class LanguagePopup : public BasePopup {
 public:
  static constexpr float kRowHeight = 72.0f;
  static constexpr std::array<std::string_view, 16> languageList = {
      "한국어",   "English",   "日本語", "简体中文", "傳統中文", "Deutsch", "Italiano", "Español",
      "Français", "Bahasa indonesia", "Português", "Việt", "Türkçe", "ไทย", "Русский", "हिन्द"};

  std::string LanguageListSlotPrefab;
  engine::Ref<engine::SceneObject> language_container_;
  engine::Ref<engine::ui::Label> TitleLanguage;
  bool move_to_first_slot = true;
  int old_language = 0;

  void Init() override;
  bool IsTouchable() override;
  void ClearList();
  void SetLanguageList();
  void ResetLang();
  void ResetLanguageCloseButton();

  // The name of a language id; empty outside the list.
  static std::string_view LanguageName(int id);

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ResetScrollView();
};

// The popup object at its menu index: its panel content and this class.
void BuildLanguagePopup(engine::SceneObject& popup);
