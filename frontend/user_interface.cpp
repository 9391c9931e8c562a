/*
 * Fills the player panel from the UserManager and GameManager singletons and keeps it current.
 * Start writes the values once, while Update rewrites the nickname and the serving character's
 * countdown at intervals, so level and experience stay as Start left them. The free-gift handlers
 * take a request's answer, merge it into the user data and open the result popup through
 * menuScene, which Awake looks up. A widget reference that is unset is skipped.
 */
#include "frontend/user_interface.hpp"

#include <cstdio>

#include "core/game_manager.hpp"
#include "core/json_util.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/user_manager.hpp"

void UserInterface::Awake() {
  if (engine::SceneObject* controller = world().FindWithTag("GameController"))
    if (auto* menu = controller->GetComponent<MenuScene>()) menuScene = menu->ref_as<MenuScene>();
}

void UserInterface::Start() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  if (auto* l = userName.get()) l->set_text(user->nick());
  if (auto* l = level.get()) l->set_text("LV. " + std::to_string(user->level()));
  const int percentage = user->GetExpPercentage();
  if (auto* l = exp.get()) l->set_text(std::to_string(percentage) + "%");
  // The fill runs from 0 to 1, so 35 percent becomes 0.35.
  if (auto* bar = expBar.get()) bar->set_fillAmount(static_cast<float>(percentage) / 100.0f);
  if (engine::SceneObject* mark = gift.get()) mark->SetActive(user->freeGift);
  timer_ = 0;
  RefreshTimer();
}

void UserInterface::Update() {
  timer_ += static_cast<float>(engine::Time::deltaTime());
  // The reset to zero below drops the overshoot, so refreshes come slightly more than
  // kRefreshSeconds apart.
  if (timer_ <= kRefreshSeconds) return;
  RefreshTimer();
  timer_ = 0;
  if (auto* user = UserManager::Instance())
    if (auto* l = userName.get()) l->set_text(user->nick());
}

void UserInterface::RefreshTimer() {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  if (user == nullptr || game == nullptr) return;
  const engine::DateTime now = game->Now();
  const CharInfo* equipped = user->GetEquipCharacter(1);
  if (auto* icon = charIcon.get()) icon->set_spriteName("my_char0" + std::to_string(game->main_serve));
  const bool borrowed = equipped != nullptr && equipped->status() == CharInfo::kBorrow;
  if (auto* l = charTimer.get()) l->gameObject().SetActive(borrowed);
  if (auto* p = timeProgress.get()) p->gameObject().SetActive(borrowed);
  // Both countdown widgets are hidden by now, so their old text and fill don't matter.
  if (!borrowed) return;
  const engine::TimeSpan left = equipped->expire - now;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", left.Minutes(), left.Seconds());
  if (auto* l = charTimer.get()) l->set_text(text);
  // The bar fills as the loan runs out, in whole-minute steps: with 12:05 left it shows (60 - 12)
  // / 60 = 0.8.
  if (auto* p = timeProgress.get()) p->set_fillAmount(static_cast<float>(60 - left.Minutes()) / 60.0f);
}

void UserInterface::ButtonUpdate() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  const std::string url = engine::settings().Get("store_url");
  if (url.empty()) engine::Log::Warning("UserInterface: no store page address is set");
  else engine::device().OpenURL(url);
}

void UserInterface::OnRequestFreeGiftComplete(const std::string& www) {
  const auto root = json_util::Parse(www);
  // A missing status counts as 0, which means success, so only an unparsable answer, a non-object
  // or another status is refused.
  if (!root || !root->is_object() || json_util::GetInt(*root, "status", 0) != 0) {
    engine::Log::Warning("UserInterface: the free-gift answer was refused; nothing applied");
    if (MenuScene* menu = menuScene.get()) menu->MessageBox(StringData::kStringErrorUnknown);
    return;
  }
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  // The user data must be merged first, since the gift mark below reads freeGift from it.
  user->ParsingUserData(*root);
  if (engine::SceneObject* mark = gift.get()) mark->SetActive(user->freeGift);
  const auto* item = json_util::Find(*root, "freeGiftItem");
  MenuScene* menu = menuScene.get();
  if (item == nullptr || menu == nullptr) return;
  menu->Popup(MenuScene::kPopupGambleResult, true);
  if (auto* popup = menu->GetPopup<GambleResultPopup>(MenuScene::kPopupGambleResult))
    popup->Init2(GiftItem(*item), GambleResultPopup::FreeGift, "");
}

void UserInterface::OnRequestFreeGiftError() {
  if (MenuScene* menu = menuScene.get()) menu->RetryConfirmBox();
}
