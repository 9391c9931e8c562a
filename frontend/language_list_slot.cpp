/*
 * Shows one language in the list and stores it as the user's choice when pressed. Init gives the
 * row its language, and SelectedLang later changes only its mark. A press does not switch the
 * game's language by itself; LanguagePopup does that when it is closed.
 */
#include "frontend/language_list_slot.hpp"

#include "core/sound_manager.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/language_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

void LanguageListSlot::Awake() {
  if (SceneObject* controller = world().FindWithTag("GameController"))
    if (auto* menu = controller->GetComponent<MenuScene>()) menu_scene_ = menu->ref_as<MenuScene>();
  if (SceneObject* popup = world().FindObject("LanguagePopup", true))
    if (auto* list = popup->GetComponent<LanguagePopup>()) language_popup_ = list->ref_as<LanguagePopup>();
  if (SceneObject* label = gameObject().Find("Background/Language"))
    if (auto* l = label->GetComponent<engine::ui::Label>()) label_message_ = l->ref_as<engine::ui::Label>();
}

// The label is looked up in Awake, so Awake has to run first, or the row gets its number and mark
// but no name.
void LanguageListSlot::Init(std::string title, int lang, bool selected) {
  if (engine::ui::Label* label = label_message_.get()) label->set_text(std::move(title));
  languageNum = lang;
  Mark(selected);
}

void LanguageListSlot::SelectedLang(int selected) { Mark(selected == languageNum); }

void LanguageListSlot::Mark(bool selected) {
  SceneObject* background = gameObject().FindChild("Background");
  if (background == nullptr) return;
  if (auto* sprite = background->GetComponent<engine::ui::Sprite>()) sprite->set_spriteName(selected ? "lang_on" : "lang_off");
  if (SceneObject* mark = background->FindChild("Selected")) mark->SetActive(selected);
}

void LanguageListSlot::OnClick() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  // The old value must be read before the new one is stored. Pressing the row already chosen
  // leaves the marks alone.
  const int before = user->language();
  user->set_language(languageNum);
  if (languageNum != before)
    if (LanguagePopup* popup = language_popup_.get()) popup->ResetLang();
}
