/*
 * Lists the languages with the current one on top and applies a new choice when the popup closes.
 * SetLanguageList notes the language in use as old_language. A pressed row stores its language
 * with the user and calls ResetLang, which moves the mark but not the rows. Closing compares the
 * stored language with old_language and, if they differ, applies it and loads the start scene.
 */
#include "frontend/language_popup.hpp"

#include <vector>

#include "core/bwk.hpp"
#include "core/game_manager.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/world.hpp"
#include "frontend/language_list_slot.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

// An id that is negative or past the end gives an empty name, which SetLanguageList uses to
// recognise an unknown stored language.
std::string_view LanguagePopup::LanguageName(int id) {
  if (id < 0 || id >= static_cast<int>(languageList.size())) return {};
  return languageList[static_cast<std::size_t>(id)];
}

void LanguagePopup::Awake() {
  BasePopup::Awake();
  if (SceneObject* panel = panel_.get()) {
    if (SceneObject* grid = panel->Find("ScrollView/Grid")) language_container_ = grid->ref();
    if (SceneObject* title = panel->FindChild("TitleLanguage"))
      if (auto* label = title->GetComponent<engine::ui::Label>()) TitleLanguage = label->ref_as<engine::ui::Label>();
  }
}

void LanguagePopup::Init() {
  BasePopup::Init();
  ClearList();
  SetLanguageList();
}

bool LanguagePopup::IsTouchable() { return BasePopup::IsTouchable(); }

void LanguagePopup::ClearList() {
  SceneObject* container = language_container_.get();
  if (container == nullptr) return;
  // Copied before destroying, so the loop does not walk a child list that may be changing.
  std::vector<SceneObject*> rows;
  for (SceneObject* row : container->children()) rows.push_back(row);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) world().Destroy(**it);
}

void LanguagePopup::SetLanguageList() {
  auto* user = UserManager::Instance();
  SceneObject* container = language_container_.get();
  if (user == nullptr || container == nullptr) return;
  // This is the value the close button compares against, so the list must not be refilled between
  // a choice and the closing, or the change would go unnoticed.
  old_language = user->language();
  // The place k sets only the height, while lang is what the row selects. With language 2 stored,
  // it takes place 0, languages 0 and 1 take places 1 and 2, and the rest follow in id order.
  auto add_row = [&](int lang, int k, bool selected) {
    SceneObject* row = world().Instantiate(LanguageListSlotPrefab, container);
    LanguageListSlot* slot = row ? row->GetComponent<LanguageListSlot>() : nullptr;
    if (slot == nullptr) return;
    row->transform().set_localPosition({0, -kRowHeight * static_cast<float>(k), 0});
    slot->Init(std::string(LanguageName(lang)), lang, selected);
  };
  // A stored id outside the list names no row: every row is then unselected, from the second place.
  const bool known = !LanguageName(old_language).empty();
  int k = 0;
  if (known) {
    add_row(old_language, k++, true);
    if (engine::ui::Label* title = TitleLanguage.get()) title->set_text(std::string(LanguageName(old_language)));
  } else {
    k = 1;
  }
  for (int lang = 0; lang < static_cast<int>(languageList.size()); ++lang)
    if (lang != old_language) add_row(lang, k++, false);
  ResetScrollView();
  // Makes the next LateUpdate reset the scroll position once more. The flag is cleared there, so
  // later frames leave the player's scrolling alone.
  move_to_first_slot = true;
}

void LanguagePopup::ResetScrollView() {
  if (SceneObject* panel = panel_.get())
    if (SceneObject* view = panel->FindChild("ScrollView"))
      if (auto* scroll = view->GetComponent<engine::ui::ScrollView>()) scroll->ResetPosition();
}

void LanguagePopup::LateUpdate() {
  if (!move_to_first_slot) return;
  move_to_first_slot = false;
  ResetScrollView();
}

// Each slot compares the stored language with its own number, so the row order does not matter.
// The former language stays on top, now unmarked, until Init rebuilds the list.
void LanguagePopup::ResetLang() {
  auto* user = UserManager::Instance();
  SceneObject* container = language_container_.get();
  if (user == nullptr || container == nullptr) return;
  const int language = user->language();
  std::vector<SceneObject*> rows;
  for (SceneObject* row : container->children()) rows.push_back(row);
  for (std::size_t i = 0; i < rows.size() && i < languageList.size(); ++i)
    if (auto* slot = rows[i]->GetComponent<LanguageListSlot>()) slot->SelectedLang(language);
  if (engine::ui::Label* title = TitleLanguage.get()) title->set_text(std::string(LanguageName(language)));
}

void LanguagePopup::ResetLanguageCloseButton() {
  auto* user = UserManager::Instance();
  // Choosing another language and then going back to the first one counts as no change, and the
  // popup just closes.
  if (user == nullptr || user->language() == old_language) {
    ButtonClose();
    return;
  }
  if (!IsTouchable()) return;
  // The language is set before the scene load is requested, so that the start scene comes up in
  // the new one.
  if (auto* game = GameManager::Instance()) game->setGameLanguage();
  BWK::LoadScene("StartScene");
}

void LanguagePopup::Update() {
  // The back key is the close button: a chosen language is applied, never left stored but not shown.
  if (BackKeyForThis()) ResetLanguageCloseButton();
}

// ---------------------------------------------------------------- scene data

#include "engine/ui/button.hpp"
#include "screens/scene_build.hpp"

namespace {
constexpr std::string_view kRowTemplate = "Menu/LanguageListSlot";

// The collider and the button sit on the row itself, with the background's size, so the whole row
// can be pressed. LanguageListSlot finds "Background", "Language" and "Selected" by name, so these
// must stay as they are.
void BuildLanguageRow(SceneObject& row) {
  using namespace scene_build;
  row.AddComponent<engine::BoxCollider>().size = {500, 68};
  auto& button = row.AddComponent<engine::ui::Button>();
  row.AddComponent<engine::ui::DragScrollView>();
  LanguageListSlot& slot = row.AddComponent<LanguageListSlot>();
  button.AddListener([self = slot.ref_as<LanguageListSlot>()] {
    if (LanguageListSlot* s = self.get()) s->OnClick();
  });
  SceneObject& background = SpriteChild(row, "Background", "lang_off", {500, 68});
  LabelChild(background, "Language");
  // Hidden until Init marks the row.
  SpriteChild(background, "Selected", "lang_selected", {40, 40}, {210, 0, 0}).SetActive(false);
}
}  // namespace

// Needs an existing "Panel" child on the popup. The template is registered under the same name
// that the list is given as its prefab, and a mismatch would leave the list without rows.
void BuildLanguagePopup(SceneObject& popup) {
  using namespace scene_build;
  popup.world().RegisterTemplate(std::string(kRowTemplate), BuildLanguageRow);
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "language_bg", {600, 640});
  LabelChild(panel, "TitleLanguage", {}, {0, 260, 0});
  SceneObject& view = Child(panel, "ScrollView", {0, 180, 0});
  auto& clip = view.AddComponent<engine::ui::Panel>();
  clip.set_clipping(engine::ui::Panel::Clipping::SoftClip);
  clip.SetClipRegion({0, -200}, {520, 440});
  view.AddComponent<engine::ui::ScrollView>().movement = engine::ui::ScrollView::Movement::Vertical;
  Child(view, "Grid");
  LanguagePopup& list = popup.AddComponent<LanguagePopup>();
  list.LanguageListSlotPrefab = kRowTemplate;
  // Goes through ResetLanguageCloseButton rather than ButtonClose, which would close without
  // applying a changed language.
  OnClick(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {270, 290, 0}),
          [self = list.ref_as<LanguagePopup>()] {
            if (LanguagePopup* p = self.get()) p->ResetLanguageCloseButton();
          });
}
