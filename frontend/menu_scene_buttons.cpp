// The menu's side buttons and badges, the floating "+n" labels and the reward popups of the roulettes.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "engine/ui/tween_position.hpp"
#include "engine/ui/tween_scale.hpp"
#include "engine/ui/utf.hpp"
#include "engine/world.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "frontend/mailbox_popup.hpp"
#include "frontend/menu_scene.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

void ButtonSound() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
}

// "{0}:{1:00}" of the minutes part and the seconds part of a remaining time.
std::string CoolDownText(const engine::TimeSpan& left) {
  // Hours are not printed. The cooldowns started in this file last 30 minutes and 1 minute, so two
  // parts are enough: 65 seconds left reads "1:05".
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", left.Minutes(), left.Seconds());
  return text;
}

// StartPopup decides by the index whether the shop catalogue is read before the popup opens, so
// the shop buttons can share this path with the plain ones.
void ClickAndOpen(MenuScene& menu, MenuScene::PopupIndex index) {
  ButtonSound();
  menu.StartPopup(index);
}

// A free offer's side button: hidden unless `on`; otherwise drawn as `sprite`, and until the day's offers
// are `used_up`, with the cooldown on its timer while it charges or its badge once it is ready. The
// timer's label is kept in `timer_label` for the frame updates.
void ShowFreeOffer(SceneObject& button, bool on, engine::Ref<engine::ui::Label>& timer_label, const char* sprite,
                   bool used_up, engine::DateTime ready_at) {
  // Switching the offer off hides the whole button and leaves `timer_label` as it was.
  if (!on) {
    button.SetActive(false);
    return;
  }
  button.SetActive(true);
  SceneObject* timer = button.FindChild("LabelTimer");
  SceneObject* badge = button.FindChild("New");
  if (timer) {
    // Timer and badge both start hidden, so the used-up return below shows neither, and at most
    // one of them is turned on afterwards.
    timer->SetActive(false);
    if (auto* l = timer->GetComponent<engine::ui::Label>()) timer_label = l->ref_as<engine::ui::Label>();
  }
  if (badge) badge->SetActive(false);
  if (auto* s = button.GetComponent<engine::ui::Sprite>()) s->set_spriteName(sprite);
  if (used_up) return;
  const engine::DateTime now = engine::clock().Now();
  // A ready time equal to now counts as ready. With now at 12:28:55 and `ready_at` at 12:30:00 the
  // timer appears with "1:05"; a call at 12:30:00 shows the badge instead.
  if (ready_at > now) {
    if (timer) timer->SetActive(true);
    // The first text is written at once, so the timer does not appear with the text of an earlier
    // cooldown.
    if (auto* l = timer_label.get()) l->set_text(CoolDownText(ready_at - now));
  } else if (badge) {
    badge->SetActive(true);
  }
}

}  // namespace

void MenuScene::ButtonOption() { ClickAndOpen(*this, MenuScene::kPopupOption); }
void MenuScene::ButtonHistoryGiftbox() { ClickAndOpen(*this, MenuScene::kPopupHistoryGiftbox); }
void MenuScene::ButtonDeviceChange() { ClickAndOpen(*this, MenuScene::kPopupDeviceChange); }
void MenuScene::ButtonMissionListBoard() { ClickAndOpen(*this, MenuScene::kPopupMissionList); }
void MenuScene::ButtonLanguageList() { ClickAndOpen(*this, MenuScene::kPopupLanguageList); }
void MenuScene::ButtonCash() { ClickAndOpen(*this, MenuScene::kPopupDiamond); }
void MenuScene::ButtonGold() { ClickAndOpen(*this, MenuScene::kPopupGold); }
void MenuScene::ButtonItemShop() { ClickAndOpen(*this, MenuScene::kPopupItemShop); }
void MenuScene::ButtonTicket() { ClickAndOpen(*this, MenuScene::kPopupTicket); }

// Without a mailbox component or a player record the filling is skipped, but the popup is still
// asked to open.
void MenuScene::ButtonMailbox() {
  ButtonSound();
  // The mailbox is filled from the player record's event and mail values, then opened.
  if (auto* mailbox = GetPopup<MailboxPopup>(kPopupMailbox))
    if (auto* user = UserManager::Instance())
      mailbox->InitMailBox(user->event_join, user->gm_dia, user->gm_gold, user->gm_card, user->gm_item,
                           user->gm_item_index);
  StartPopup(kPopupMailbox);
}

void MenuScene::ButtonRankingBoard() {
  ButtonSound();
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  if (user == nullptr || game == nullptr) return;
  const std::string nick = user->nick();
  // The nick "plonk", or one of three UTF-16 units or fewer, leads to the nickname popup instead
  // of the ranking: "abc" is sent there, "abcd" goes on to the network test.
  if (nick == "plonk" || engine::ui::Utf16Length(nick) <= 3) {
    StartPopup(kPopupNickName);
    return;
  }
  // The ranking needs both a reachable network and a passed server login; if either is missing the
  // player gets the network message.
  if (engine::device().InternetReachable() && game->passLoginServer) StartPopup(kPopupRankingBoard);
  else MessageBox(StringData::kStringNetworkError);
}

void MenuScene::ButtonRankingLocked() {
  ButtonSound();
  MessageBox(StringData::kStringRankingStageLocked);
}

void MenuScene::ButtonUnlockStage() {
  ButtonSound();
  auto* user = UserManager::Instance();
  auto* config = GameConfigManager::Instance();
  if (user == nullptr || config == nullptr) return;
  // Below the lock the press gives only its sound. Otherwise the limit decides: with progress 40
  // and lock 40, a limit of 60 opens the unlock popup, while a limit of 40 shows the restriction
  // message.
  if (user->stage_progress() < user->stage_lock()) return;
  if (user->stage_lock() < config->GetStageLimit()) StartPopup(kPopupUnlockStageOpen);
  else MessageBox(StringData::kStringStageRestricted);
}

// The first reason that applies is the one shown: network, then the daily limit of five, then the
// cooldown. A player with five used and a cooldown still running is therefore told about the
// limit, not the charging.
void MenuScene::ButtonFreeGamble() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  if (!engine::device().InternetReachable()) {
    MessageBox(StringData::kStringNetworkError);
  } else if (user->daily_free_cash() >= 5) {
    MessageBox(StringData::kStringFreeDiaLimit);
  } else if (user->free_dia_time_end() > engine::clock().Now()) {
    MessageBox(StringData::kStringFreeDiaCharging);
  } else {
    // The flag is cleared before StartPopup, so whatever runs during the opening already sees it
    // as false.
    user->showSpinMenu = false;
    StartPopup(kPopupGambleFree);
  }
}

void MenuScene::ButtonFreeItem() {
  if (auto* user = UserManager::Instance()) user->showSpinMenu = false;
  StartPopup(kPopupGambleFreeItem);
}

void MenuScene::ButtonUpgradeWindow() { StartPopup(kPopupUpgradeFoodCooking); }

void MenuScene::ButtonUpgradeWindowWithCharacter() { OpenUpgradePopup(kPopupUpgradeCharacter); }
void MenuScene::ButtonUpgradePet() { OpenUpgradePopup(kPopupUpgradePet); }

// The "Init" message goes out after StartPopup, when the popup object has already been activated.
// A missing popup object gets no message.
void MenuScene::OpenUpgradePopup(PopupIndex index) {
  ButtonSound();
  StartPopup(index);
  // Both popups are initialised with the serving character's product name.
  if (SceneObject* popup = GetPopupGameObject(index)) popup->SendMessage("Init", std::string("character"));
}

// A negative amount serves the left buttons and a positive one the right. If the map or its scroll
// view is missing, the call does nothing.
void MenuScene::ScrollMap(float amount) {
  SceneObject* map = map_.get();
  auto* view = map ? map->GetComponent<engine::ui::ScrollView>() : nullptr;
  if (view) view->Scroll(amount);
}

void MenuScene::ButtonScrollLeft() {
  ButtonSound();
  ScrollMap(-20);
}
void MenuScene::ButtonScrollRight() {
  ButtonSound();
  ScrollMap(20);
}
void MenuScene::ButtonScrollLeftEnd() {
  ButtonSound();
  // The end buttons use the same relative scroll as the single steps, with five times the amount.
  ScrollMap(-100);
}
void MenuScene::ButtonScrollRightEnd() {
  ButtonSound();
  ScrollMap(100);
}
void MenuScene::ButtonGiftbox() { ButtonSound(); }
void MenuScene::ButtonFriends() { ButtonSound(); }
void MenuScene::ButtonGamble() { ButtonSound(); }
void MenuScene::ButtonHeart() { ButtonSound(); }
void MenuScene::ButtonCharacters() { ButtonSound(); }

void MenuScene::NickPopup() { StartPopup(kPopupNickName); }

void MenuScene::AppOpenBonus() {
  ButtonSound();
  auto* game = GameManager::Instance();
  auto* user = UserManager::Instance();
  // Both managers are needed before anything happens, so the page is not opened in a state where
  // the bonus could not be recorded.
  if (game == nullptr || user == nullptr) return;
  engine::device().OpenURL(game->AppOpenPage);  // refused with a log line unless http or https
  {
    // The bonus and its mark: never paid twice, never marked unpaid.
    engine::PrefsBatch batch(engine::prefs());
    user->set_get_app_open_bonus(game->AppOpenBonusId);
    user->add_cash(10);
  }
  ShowUi("BottomRight/GrandOpen", false);
  ShowReward("cash", 10, game->multiLang == GameManager::KOREAN_LANG ? "[오픈이벤트 보너스]" : "[Grand Open Bonus]");
}

void MenuScene::ButtonEventsMessage() {
  ButtonSound();
  auto* config = GameConfigManager::Instance();
  if (config == nullptr) return;
  // An absent events message is shown as an empty text, so the box opens either way.
  MessageBox(config->eventsMessage.value_or(std::string()));
  // The id of the events just shown is stored in the same press that hides the "New" mark, so the
  // stored state and the screen agree.
  GameConfigManager::set_saveEventsId(config->eventsId);
  ShowUi("TopRight/Events/New", false);
}

// ---------------------------------------------------------------- side widgets

void MenuScene::SetFreeDiaButton() {
  auto* user = UserManager::Instance();
  SceneObject* button = UiObject("TopLeft/FreeDia");
  if (user == nullptr || button == nullptr) return;
  // This is the same limit of five that ButtonFreeGamble tests; the two must change together, or
  // the picture and the message would disagree.
  const bool used_up = user->daily_free_cash() >= 5;
  // The offer needs its switch on and at least one step of stage progress. The label reference is
  // handed over to be filled in, and the picture changes to "offer_00" once the day's offers are
  // gone.
  ShowFreeOffer(*button, user->daily_free_cash_button_on && user->stage_progress() > 0, label_free_dia_timer,
                used_up ? "offer_00" : "offer_01", used_up, user->free_dia_time_end());
}

void MenuScene::SetFreeItemButton() {
  auto* user = UserManager::Instance();
  SceneObject* button = UiObject("BottomLeft/FreeItem");
  if (user == nullptr || button == nullptr) return;
  // Progress must be above 20, so 20 still hides the button and 21 shows it. The picture is the
  // same whether or not the day's five are used up.
  ShowFreeOffer(*button, user->daily_free_item_button_on && user->stage_progress() > 20, label_free_item_timer,
                "gift_box_icon98x98", user->daily_free_item() >= 5, user->free_item_time_end());
}

// The mailbox button shows while at least one value is waiting: `event_join` must be exactly 1,
// the others above zero. `gm_item_index` is not tested, since it accompanies `gm_item` and is no
// amount.
void MenuScene::SetMailBox() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  ShowUi("BottomLeft/Mailbox",
         user->event_join == 1 || user->gm_dia > 0 || user->gm_gold > 0 || user->gm_card > 0 || user->gm_item > 0);
}

void MenuScene::SetCharactersPopupNew() {
  // The character popup shows the badge when the player can pay the next level; until a popup answers,
  // the badge stays hidden.
  SceneObject* badge = UiObject("BottomLeft/Characters/New");
  if (badge == nullptr) return;
  badge->SetActive(false);
  if (SceneObject* popup = GetPopupGameObject(kPopupUpgradeCharacter))
    popup->SendMessage("SetCharactersPopupNew", badge->ref());
}

// Works as SetCharactersPopupNew does: the badge is hidden first, then handed by reference to the
// cooking popup, which can turn it on again.
void MenuScene::SetUpgradeFoodPopupNew() {
  SceneObject* badge = UiObject("BottomLeft/ItemShop/New");
  if (badge == nullptr) return;
  badge->SetActive(false);
  if (SceneObject* popup = GetPopupGameObject(kPopupUpgradeFoodCooking))
    popup->SendMessage("SetUpgradeFoodPopupNew", badge->ref());
}

void MenuScene::SetPetIcon() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  // Below progress 30 the pet button is hidden and its badge is not worked out.
  if (user->stage_progress() < 30) {
    ShowUi("BottomLeft/Pet", false);
    return;
  }
  ShowUi("BottomLeft/Pet", true);
  bool any_open = false;
  // One pet that is not owned or still below 45 is enough for the badge. With all pets owned and
  // one at 44 it shows; once that one reaches 45 it goes.
  for (int i = 0; i < UserManager::MAX_PET; ++i)
    if (user->GetPet(i) <= 0 || user->GetUpgradePet(i) < 45) any_open = true;
  ShowUi("BottomLeft/Pet/New", any_open);
}

// Plays in two stages: the label grows for 0.1 s, and its finish callback starts the drift and the
// fade, which both wait 0.3 s. The drift then takes 0.2 s and the fade 0.5 s, so the whole run
// ends about 0.9 s after the call.
void MenuScene::PlayPlusAnim(engine::ui::Label* label, int goods) {
  if (label == nullptr) return;
  SceneObject& o = label->gameObject();
  label->set_alpha(1.0f);
  // Only a value above zero gets the plus: 50 reads "+50", while zero and negative values go out
  // as ToCommaString writes them.
  label->set_text(goods > 0 ? "+" + BWK::ToCommaString(goods) : BWK::ToCommaString(goods));
  auto* pop = o.GetComponent<engine::ui::TweenScale>();
  auto* drift = o.GetComponent<engine::ui::TweenPosition>();
  auto* fade = o.GetComponent<engine::ui::TweenAlpha>();
  // The text and full alpha are already set here, so a label lacking one of the tweens still shows
  // the amount, without movement.
  if (pop == nullptr || drift == nullptr || fade == nullptr) return;
  pop->from = {0.7f, 0.7f, 1.0f};
  pop->to = {1, 1, 1};
  pop->duration = 0.1f;
  pop->delay = 0;
  drift->from = {75, -15, 0};
  drift->to = {75, -35, 0};
  drift->duration = 0.2f;
  drift->delay = 0.3f;
  fade->from = 1.0f;
  fade->to = 0.0f;
  fade->duration = 0.5f;
  fade->delay = 0.3f;
  // A drift or fade left running by an earlier call would move or hide the new text while it
  // grows, so both are stopped until the callback restarts them.
  drift->set_enabled(false);
  fade->set_enabled(false);
  // The callbacks run later, when the label may be gone, so they hold a reference and look the
  // object up again instead of keeping a pointer.
  engine::Ref<SceneObject> self = o.ref();
  pop->SetOnFinished([self] {
    SceneObject* obj = self.get();
    if (obj == nullptr) return;
    auto* d = obj->GetComponent<engine::ui::TweenPosition>();
    auto* f = obj->GetComponent<engine::ui::TweenAlpha>();
    d->ResetToBeginning();
    d->PlayForward();
    f->ResetToBeginning();
    f->PlayForward();
  });
  fade->SetOnFinished([self] {
    SceneObject* obj = self.get();
    if (obj == nullptr) return;
    // Puts back the start values of the drift and the growth. The next call's first stage does not
    // set a position, so it relies on the label being here.
    obj->transform().set_localPosition({75, -15, 0});
    obj->transform().set_localScale({0.7f, 0.7f, 1.0f});
  });
  pop->ResetToBeginning();
  pop->PlayForward();
}

// Shows the prize and starts the cooldown but adds nothing to the player's cash or gold;
// AwardPopup is the variant that does. A name other than "cash" is shown as gold.
void MenuScene::AwardPopupReq(const std::string& name, int quantity) {
  ShowReward(name == "cash" ? "cash" : "gold", quantity, GameManager::GetGameString(GameStringData::kString_Congratulation));
  // The ready time must be set before SetFreeDiaButton, which reads it. A prize at 12:00 makes the
  // offer ready at 12:30.
  if (auto* user = UserManager::Instance()) user->set_free_dia_time_end(engine::clock().Now().AddMinutes(30));
  SetFreeDiaButton();
}

void MenuScene::AwardItemPopupReq(int item_index, int quantity) {
  // The index is tested against the name table before it is used. A bad one returns here, so it
  // neither shows a reward nor starts the one-minute cooldown.
  if (item_index < 0 || item_index >= static_cast<int>(item_name.size())) {
    engine::Log::Warning("MenuScene: free item prize " + std::to_string(item_index) + " names no item; no reward popup");
    return;
  }
  ShowReward(item_name[static_cast<std::size_t>(item_index)], quantity,
             GameManager::GetGameString(GameStringData::kString_Congratulation));
  if (auto* user = UserManager::Instance()) user->set_free_item_time_end(engine::clock().Now().AddMinutes(1));
  SetFreeItemButton();
}

// Shows the reward and pays it in the same call, without touching a cooldown. A name other than
// "cash" is both shown and paid as gold.
void MenuScene::AwardPopup(const std::string& name, int quantity) {
  ShowReward(name == "cash" ? "cash" : "gold", quantity, GameManager::GetGameString(GameStringData::kString_Congratulation));
  if (auto* user = UserManager::Instance()) {
    if (name == "cash") {
      user->add_cash(quantity);
    } else {
      // The sum is taken in 64 bits and clamped before it is narrowed: 2,147,483,600 plus 100
      // would overflow an int, and is stored as 2,147,483,647.
      const std::int64_t gold = static_cast<std::int64_t>(user->gold()) + quantity;
      user->set_gold(static_cast<int>(std::clamp<std::int64_t>(gold, INT_MIN, INT_MAX)));
    }
  }
}
