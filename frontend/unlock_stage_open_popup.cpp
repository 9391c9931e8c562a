/*
 * Sells the next block of stages for one of three currencies. Init writes the prices into
 * GameConfigManager and draws them. A button goes through Offer, which tests the balance and
 * stores the chosen way in unlockStageUsingDia; the confirm box then calls UnlockStage, which
 * reads it back. The payment is made here when DBMoved() is 1 and is otherwise asked of the
 * server, whose answer updates the user data. Both ways end by loading MenuScene, and unlocking_
 * blocks a second payment in between.
 */
#include "frontend/unlock_stage_open_popup.hpp"

#include <array>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "frontend/popup_skin.hpp"
#include "screens/scene_build.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

struct GoldStep {
  int up_to;  // the last stage progress of the step
  int gold;
};

// The steps must stay in rising order of up_to, since GoldCost takes the first one that fits.
constexpr std::array<GoldStep, 7> kGoldLadder = {{
    {1000, 10000},
    {1049, 20000},
    {1149, 25000},
    {1249, 30000},
    {1349, 35000},
    {1449, 40000},
    {1549, 45000},
}};
constexpr int kGoldFrom1550 = 50000;

// One way of paying: its balance test, the message and shop when short, and the confirmation text.
struct Way {
  int using_dia;
  StringData::ID short_message;
  MenuScene::PopupIndex shop;
  StringData::ID confirm;
};

// WayOf falls back to index 1, so the gold entry must stay second.
constexpr std::array<Way, 3> kWays = {{
    {UnlockStageOpenPopup::kPayDiamonds, StringData::kStringNotEnoughDiamond, MenuScene::kPopupDiamond,
     StringData::kStringUnlockStageConfirm},
    {UnlockStageOpenPopup::kPayGold, StringData::kStringNotEnoughGold, MenuScene::kPopupGold,
     StringData::kStringUnlockStageGoldConfirm},
    {UnlockStageOpenPopup::kPayCards, StringData::kStringNotEnoughCardGoldMessage, MenuScene::kPopupTicket,
     StringData::kStringUnlockStageCardConfirm},
}};

const Way& WayOf(int using_dia) {
  for (const Way& way : kWays)
    if (way.using_dia == using_dia) return way;
  return kWays[1];  // any other value pays gold
}

// Writes a price on its button, red when the player is short of it. A missing button, "Costs"
// child or label is passed over without a message.
void SetCost(const engine::Ref<SceneObject>& offer, const std::string& text, bool short_of) {
  SceneObject* o = offer.get();
  SceneObject* costs = o ? o->FindChild("Costs") : nullptr;
  auto* label = costs ? costs->GetComponent<engine::ui::Label>() : nullptr;
  if (label == nullptr) return;
  label->set_text(text);
  label->set_color(short_of ? engine::Color{1, 0, 0, 1} : engine::Color::White());
}

}  // namespace

int UnlockStageOpenPopup::GoldCost(int stage_progress) {
  // The bounds are inclusive: a progress of 1049 stops at the second step and costs 20000, 1050
  // goes on to 25000, and 1550 passes the whole ladder and costs 50000.
  for (const GoldStep& step : kGoldLadder)
    if (stage_progress <= step.up_to) return step.gold;
  return kGoldFrom1550;
}

void UnlockStageOpenPopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  auto find = [&](std::string_view name, engine::Ref<SceneObject>& into) {
    if (SceneObject* o = panel->FindChild(name)) into = o->ref();
  };
  find("Title", Title);
  find("Unlock", UnlockCash);
  find("UnlockGold", UnlockGold);
  find("UnlockCard", UnlockCard);
  if (SceneObject* o = panel->FindChild("MessageText"))
    if (auto* label = o->GetComponent<engine::ui::Label>()) MessageText = label->ref_as<engine::ui::Label>();
}

int UnlockStageOpenPopup::Price(int using_dia) {
  const GameConfigManager* config = GameConfigManager::Instance();
  // Without a config manager the class constants are used, the same values that Init writes into
  // it.
  if (using_dia == kPayDiamonds) return config ? config->unlockStageCost : kDiamondCost;
  if (using_dia == kPayCards) return config ? config->unlockStageCardCost : kCardCost;
  return GameConfigManager::UnlockStageGoldCost();
}

// Diamonds that pay are `cash`: the free diamonds of `pcash` cannot be charged with add_cash.
int UnlockStageOpenPopup::Balance(int using_dia) {
  const UserManager* user = UserManager::Instance();
  if (user == nullptr) return 0;
  if (using_dia == kPayDiamonds) return user->cash();
  if (using_dia == kPayCards) return user->upgrade_ticket();
  return user->gold();
}

void UnlockStageOpenPopup::Init() {
  // Cleared on each opening, since a successful unlock leaves it set.
  unlocking_ = false;
  const UserManager* user = UserManager::Instance();
  // Written before SetCosts runs below, because Price reads from the config manager. With no user
  // the gold price is that of progress 0, which is 10000.
  if (GameConfigManager* config = GameConfigManager::Instance()) {
    config->unlockStageCost = kDiamondCost;
    config->unlockStageCardCost = kCardCost;
    config->unlockStageGoldCost = GoldCost(user ? user->stage_progress() : 0);
  }
  const GameManager* game = GameManager::Instance();
  const int lang = game ? game->multiLang : GameManager::KOREAN_LANG;
  // Korean and American have title sprites of their own; any other language gets a shared sprite
  // with the title text laid on it.
  if (lang == GameManager::KOREAN_LANG) {
    popup_skin::Apply(Title.get(), "TitleLabel", "unlock_title", false, {}, {});
  } else if (lang == GameManager::AMERICAN_LANG) {
    popup_skin::Apply(Title.get(), "TitleLabel", "en_unlock_title", false, {}, {});
  } else {
    popup_skin::Apply(Title.get(), "TitleLabel", "none_title_506x76", true, popup_skin::kTitleBorder,
                      GameManager::GetUiString(UiStringData::kStringUnlockStageTitle));
  }
  if (engine::ui::Label* message = MessageText.get())
    message->set_text(GameManager::GetString(StringData::kStringUnlockStagePopupMessage));
  BasePopup::Init();
  if (SceneObject* panel = panel_.get())
    if (user != nullptr) GameManager::SetStageString(panel->FindChild("Stage"), user->stage_lock(), false, true);
  SetCosts();
}

void UnlockStageOpenPopup::SetCosts() {
  const int dia = Price(kPayDiamonds);
  const int gold = Price(kPayGold);
  const int cards = Price(kPayCards);
  // A balance equal to the price is enough: 5 diamonds against a price of 5 stay white.
  SetCost(UnlockCash, "-" + std::to_string(dia), Balance(kPayDiamonds) < dia);
  SetCost(UnlockGold, "-" + BWK::ToCommaString(gold), Balance(kPayGold) < gold);
  SetCost(UnlockCard, "-" + BWK::ToCommaString(cards), Balance(kPayCards) < cards);
}

void UnlockStageOpenPopup::ButtonOpen() { Offer(kPayDiamonds); }
void UnlockStageOpenPopup::ButtonOpenGold() { Offer(kPayGold); }
void UnlockStageOpenPopup::ButtonOpenCard() { Offer(kPayCards); }

void UnlockStageOpenPopup::Offer(int using_dia) {
  if (!IsTouchable() || unlocking_) return;
  UserManager* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (user == nullptr || menu == nullptr) return;
  const Way& way = WayOf(using_dia);
  if (Balance(using_dia) < Price(using_dia)) {
    // The player is sent to the shop of the currency that is short, and this popup hides to make
    // way for it.
    menu->MessageBox(way.short_message);
    menu->StartPopup(way.shop);
    gameObject().SetActive(false);
    return;
  }
  // Kept on the user because the confirm callback carries only a scene object; UnlockStage takes
  // the way of paying from here.
  user->unlockStageUsingDia = using_dia;
  // The callback holds a ref, so a confirmation that comes after the popup is gone does nothing.
  menu->ConfirmBox(
      way.confirm,
      [self = ref_as<UnlockStageOpenPopup>()](SceneObject& go) {
        if (UnlockStageOpenPopup* popup = self.get()) popup->UnlockStage(go);
      },
      false);
}

void UnlockStageOpenPopup::UnlockStage(SceneObject& /*go*/) {
  MenuScene* menu = menuScene_.get();
  // Closed before the tests, so the confirm box goes away even when nothing is paid.
  if (menu) menu->ButtonCloseConfirmBox();
  UserManager* user = UserManager::Instance();
  // Stops a second confirmation from paying again while the first is under way.
  if (user == nullptr || unlocking_) return;
  const int using_dia = user->unlockStageUsingDia;
  if (GameConfigManager::DBMoved() == 1) {
    const int price = Price(using_dia);
    // The balance is tested again where it is charged, so that it never goes below zero.
    if (Balance(using_dia) < price) {
      engine::Log::Warning("UnlockStageOpenPopup: the balance fell below the price " + std::to_string(price) +
                           " before the unlock; nothing paid");
      if (menu) menu->MessageBox(WayOf(using_dia).short_message);
      return;
    }
    // Set only once the balance has passed the test, so the return above leaves the popup usable.
    // It stays set while the scene loads.
    unlocking_ = true;
    // One batch spans the charge and the raised lock, so the two are written together.
    engine::PrefsBatch batch(engine::prefs());
    if (using_dia == kPayDiamonds) user->add_cash(-price);
    else if (using_dia == kPayCards) user->set_upgrade_ticket(user->upgrade_ticket() - price);
    else user->set_gold(user->gold() - price);
    // The lock moves by a whole block: 30 becomes 45.
    user->set_stage_lock(user->stage_lock() + kStagesPerBlock);
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
    if (menu) menu->ShowLoading(true);
    GameConfigManager::SetDBDataChanged(true);
    BWK::LoadScene("MenuScene");
    return;
  }
  ServerManager* server = ServerManager::Instance();
  // Checked before unlocking_ is set, so a request that cannot start leaves the offers open for
  // another try.
  if (!engine::device().InternetReachable() || server == nullptr) {
    if (menu) menu->MessageBox(StringData::kStringNetworkError);
    return;
  }
  // Set before the call, so that a callback run during it can clear the flag and have that last.
  unlocking_ = true;
  const auto self = ref_as<UnlockStageOpenPopup>();
  server->UnlockStageRequest(
      [self](const ServerManager::Answer& answer) {
        if (UnlockStageOpenPopup* popup = self.get()) popup->OnUnlockStageRequestComplete(answer);
      },
      [self] {
        if (UnlockStageOpenPopup* popup = self.get()) popup->OnUnlockStageRequestError();
      });
}

void UnlockStageOpenPopup::OnUnlockStageRequestComplete(const ServerManager::Answer& answer) {
  MenuScene* menu = menuScene_.get();
  const auto root = ServerManager::AnswerObject(answer);
  // An answer that is no JSON object and one that is not accepted are treated alike: logged, the
  // flag cleared, nothing applied.
  if (!root || !ServerManager::Accepted(answer)) {
    engine::Log::Warning("UnlockStageOpenPopup: unlock refused (status " +
                         (root ? std::to_string(json_util::GetInt(*root, "status", 0)) : std::string("none, not JSON")) +
                         ", " + std::to_string(answer.text.size()) + " bytes); nothing applied");
    unlocking_ = false;
    if (menu) menu->MessageBox(StringData::kStringErrorUnknown);
    return;
  }
  // No price is subtracted on this path: the user data is taken from the answer.
  if (UserManager* user = UserManager::Instance()) user->ParsingUserData(*root);
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
  if (menu) menu->ShowLoading(true);
  BWK::LoadScene("MenuScene");
}

// The retry box repeats the request; until it is answered the spinner refuses every other offer.
void UnlockStageOpenPopup::OnUnlockStageRequestError() {
  unlocking_ = false;
  if (MenuScene* menu = menuScene_.get()) menu->RetryConfirmBox();
}

void BuildUnlockStageOpenPopup(SceneObject& popup) {
  using namespace scene_build;
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "unlock_bg", {760, 560});
  SceneObject& title = SpriteChild(panel, "Title", "unlock_title", {506, 76}, {0, 240, 0});
  LabelChild(title, "TitleLabel");
  LabelChild(panel, "Stage", {}, {0, 160, 0});
  LabelChild(panel, "MessageText", {}, {0, 90, 0});
  UnlockStageOpenPopup& unlock = popup.AddComponent<UnlockStageOpenPopup>();
  const auto self = unlock.ref_as<UnlockStageOpenPopup>();
  struct Offer {
    std::string_view name, sprite;
    float x;
    void (UnlockStageOpenPopup::*handler)();
  };
  // One row per way of paying. The buttons stand 230 apart around the middle, and their names are
  // those Awake looks up.
  constexpr std::array<Offer, 3> kOffers = {{
      {"Unlock", "unlock_dia", -230, &UnlockStageOpenPopup::ButtonOpen},
      {"UnlockGold", "unlock_gold", 0, &UnlockStageOpenPopup::ButtonOpenGold},
      {"UnlockCard", "unlock_card", 230, &UnlockStageOpenPopup::ButtonOpenCard},
  }};
  for (const Offer& o : kOffers) {
    SceneObject& button = ButtonChild(panel, std::string(o.name), std::string(o.sprite), {200, 200}, {o.x, -90, 0});
    LabelChild(button, "Costs", {}, {0, -70, 0});
    // The handler is copied into the callback, since the local table is gone by the time of a
    // click.
    OnClick(button, [self, handler = o.handler] {
      if (UnlockStageOpenPopup* p = self.get()) (p->*handler)();
    });
  }
  OnClick(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {350, 250, 0}), [self] {
    if (UnlockStageOpenPopup* p = self.get()) p->ButtonClose();
  });
}
