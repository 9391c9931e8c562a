// The hub's creation, opening, per-frame step and guarded close.
#include "frontend/gamble_popup.hpp"

#include <algorithm>

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/input.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "profile/admob_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using scene_build::ComponentAtPath;
using scene_build::ObjectAtPath;
using scene_build::SetObjectShown;
using scene_build::SetSpriteSkin;

// Finds the hub's scene objects once, resets and fills them for the chosen stage at each Init,
// then polls in Update for everything that arrives later. Callbacks and other code leave flags
// such as closePopup, rewardSpin and waiting_start_, and Update acts on them in its next pass. A
// purchase, marked by buyPrevItem at 0 or above, puts a confirm box in front of closing. Without a
// panel, Awake stops early: the references stay empty and OnSpinComplete is not registered, so
// later code tests each reference before using it.
void GamblePopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  pin_ = ObjectAtPath(panel, "Pin");
  board_ = ObjectAtPath(panel, "GambleBoard");
  GameBoard = ObjectAtPath(panel, "GameBoard");
  GambleButton = ObjectAtPath(panel, "GambleButton");
  GetButton = ObjectAtPath(panel, "GetButton");
  StartButton = ObjectAtPath(panel, "StartButton");
  useGold = ObjectAtPath(panel, "GetButtonUseGold");
  EventUI = ObjectAtPath(panel, "EventUI");
  StatusStage = ComponentAtPath<engine::ui::Label>(panel, "EventUI/StatusStage");
  Progress = ComponentAtPath<engine::ui::Sprite>(panel, "EventUI/Progress");
  GoldAmount = ComponentAtPath<engine::ui::Label>(panel, "GetButtonUseGold/GoldAmount");
  Charge_Button = ObjectAtPath(panel, "Charge_Button");
  Charge_Bar = ComponentAtPath<engine::ui::Sprite>(panel, "Charge_Bar");
  ChargeTime_ = ComponentAtPath<engine::ui::Label>(panel, "ChargeTime");
  ChargePercent_ = ComponentAtPath<engine::ui::Label>(panel, "ChargePercent");
  for (int s = 0; s < kSlotCount; ++s) Spin_Check[s] = ObjectAtPath(panel, "GameBoard/Slot" + std::to_string(s) + "/Check");
  for (int i = 0; i < kPresetCount; ++i) Item_Button[i] = ObjectAtPath(panel, "Items/Item" + std::to_string(i));
  // One ads component serves both fields' uses; the field AdmobOn names at creation holds it.
  if (SceneObject* ads = world().FindObject(AdmobManager::kObjectName, true))
    if (auto* component = ads->GetComponent<AdmobManager>()) {
      auto* game = GameManager::Instance();
      if (game == nullptr || game->AdmobOn) admob_ = component->ref_as<AdmobManager>();
      else zeltoAd_ = component->ref_as<AdmobManager>();
    }
  RegisterMessage("OnSpinComplete", [this] { OnSpinComplete(); });
  SetHealthButton();
}

// Awake fills just one of the two fields. If AdmobOn flips afterwards, the field it now selects is
// empty and the last line falls back to the filled one. The result is null when Awake found no ads
// component, so callers must test it.
AdmobManager* GamblePopup::Ads() const {
  auto* game = GameManager::Instance();
  AdmobManager* ads = (game == nullptr || game->AdmobOn) ? admob_.get() : zeltoAd_.get();
  // AdmobOn may have changed since creation: the one component is still the scene's ads component.
  return ads != nullptr ? ads : (admob_.get() ? admob_.get() : zeltoAd_.get());
}

void GamblePopup::ShowChild(std::string_view name, bool shown) {
  if (SceneObject* panel = panel_.get())
    if (SceneObject* o = panel->FindChild(name)) o->SetActive(shown);
}

// The result popup blocks touches only while it is active. Its reference is set in Init, and an
// empty one blocks nothing.
bool GamblePopup::IsTouchable() {
  if (!BasePopup::IsTouchable() || !touch_enabled_) return false;
  SceneObject* result = result_popup_.get();
  return result == nullptr || !result->activeSelf();
}

void GamblePopup::Init() {
  BasePopup::Init();
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  if (user == nullptr || game == nullptr) return;
  // Drops a confirmed close left over from an earlier opening; otherwise the next Update would
  // close the popup at once.
  closePopup = false;
  EventStrip();

  // Hearts are offered only when they cover the dearest slot, so one choice holds for the whole
  // board. With 7 hearts the slots sell for hearts; with 6 they sell for diamonds, although a tier
  // 1 slot would cost only 3 hearts.
  heartOn = user->heart() >= MAX_HEART_USE;
  for (int s = 0; s < kSlotCount; ++s) {
    SceneObject* slot = GameBoard.get() ? GameBoard.get()->FindChild("Slot" + std::to_string(s)) : nullptr;
    if (slot == nullptr) continue;
    SceneObject* dia = slot->FindChild("Dia");
    SceneObject* heart = slot->FindChild("Heart");
    if (heartOn && dia) dia->SetActive(false);
    if (!heartOn && heart) heart->SetActive(false);
    // Spin_Dia_Button keeps the button of the chosen currency, hearts included, despite its name.
    // A slot without that child gets an empty reference.
    SceneObject* button = heartOn ? heart : dia;
    Spin_Dia_Button[s] = button ? button->ref() : engine::Ref<SceneObject>{};
  }

  // Must come before the reads of stageData: the mission and ggang taken from it select the pin
  // here and the slot rewards further down.
  game->Init(user->saveStageId);
  mission = static_cast<Brasswick::MissionType>(game->stageData.mission);
  ggang = game->stageData.ggang;

  if (SceneObject* panel = panel_.get()) {
    SceneObject* pin = panel->FindChild("Pin");
    SceneObject* pin_mission = panel->FindChild("PinMission");
    const bool plain = mission == Brasswick::MISSION_NO_GAMEOVER;
    if (pin_mission) pin_mission->SetActive(!plain);
    if (pin) pin->SetActive(plain);
    SceneObject* chosen = plain ? pin : pin_mission;
    // Replaces the pin found in Awake, so pin_ refers to the one that is visible for this mission,
    // or to nothing if the panel lacks it.
    pin_ = chosen ? chosen->ref() : engine::Ref<SceneObject>{};
    text_ = ComponentAtPath<engine::ui::Label>(panel, "ItemBG/text");
  }
  StopRoutine("typeHelp");
  if (engine::ui::Label* text = text_.get()) text->set_text(GameManager::GetGameString(GameStringData::kString_Gamble_Ad));

  touch_enabled_ = true;
  if (MenuScene* menu = menuScene_.get())
    if (SceneObject* result = menu->GetPopupGameObject(MenuScene::kPopupGambleResult)) result_popup_ = result->ref();

  for (int s = 0; s < kSlotCount; ++s) {
    const SlotReward reward = Slot(s, user->saveStageId, mission, ggang);
    list[s].Init(std::string(reward.type), reward.value, 1);
    // The tier doubles as the diamond price of a direct purchase. Reward and price are stored
    // before the scene slot is looked up, so they are valid even where the board has no object to
    // draw them on.
    spinDiaCost[s] = reward.tier;
    SceneObject* slot = board_.get() ? board_.get()->FindChild("Slot" + std::to_string(s)) : nullptr;
    if (slot == nullptr) continue;
    if (SceneObject* icon = slot->FindChild("Icon"))
      if (auto* sprite = icon->GetComponent<engine::ui::Sprite>()) sprite->set_spriteName(list[s].GetSpriteIconName());
    GameManager::SetLabel(slot->FindChild("Value"), "");
    GameManager::SetLabel(slot->FindChild("Quantity"), "");
  }

  // Cleared together with hiding GetButton below: Update shows that button once per opening, when
  // a video is ready and this flag is still false.
  adSpinButtonOn = false;
  alreadyShowAd = false;
  reward_asked_ = false;
  // Cleared along with reward_asked_, so a reward left from before this opening cannot arm its
  // spin.
  user->rewardSpin = false;
  getItem = false;
  SetObjectShown(GetButton, false);
  SetObjectShown(GambleButton, false);
  SetObjectShown(StartButton, true);
  SetObjectShown(useGold, false);
  getItemIndex = -1;
  spinGiftIndex = -1;
  beforeGetItemIndex = -1;
  user->randomGift = -1;
  // -1 means nothing has been bought in this opening. Update and ButtonCloseConfirm ask before
  // closing only from 0 upwards.
  user->buyPrevItem = -1;
  game->free_stage = -1;
  waiting_start_ = false;

  Spin_Dia_Disappear();
  // Blanked before Skins runs, because Skins writes this label only for languages whose button art
  // carries no text of its own.
  GameManager::SetLabel(GambleButton.get() ? GambleButton.get()->FindChild("ButtonLabel") : nullptr, "");
  Skins();
  PresetsAtOpening();
}

void GamblePopup::EventStrip() {
  auto* config = GameConfigManager::Instance();
  auto* user = UserManager::Instance();
  SceneObject* strip = EventUI.get();
  // The strip is shown only while eventsDay is exactly 1; any other value, or a missing manager,
  // hides it.
  if (config == nullptr || user == nullptr || config->eventsDay != 1) {
    if (strip) strip->SetActive(false);
    return;
  }
  const int last = config->eventsLastStage;
  // The progress comes from the server and the thresholds from the configuration: keep the bar within
  // 0..1 and never divide by a last stage of 0.
  const int p = std::clamp(user->events_stage_progress(), 0, std::max(last, 0));
  if (engine::ui::Label* status = StatusStage.get())
    status->set_text(std::to_string(p) + " / " + std::to_string(last));
  const std::array<std::pair<std::string_view, int>, 3> marks = {
      {{"1st", config->eventsFirstStage}, {"2nd", config->eventsSecondStage}, {"3rd", last}}};
  // Star and Label exclude each other, and a threshold counts as reached when progress equals it.
  // Since p is capped at last, a first or second threshold above last never earns its star.
  for (const auto& [name, threshold] : marks) {
    SceneObject* mark = strip ? strip->FindChild(name) : nullptr;
    if (mark == nullptr) continue;
    if (SceneObject* star = mark->FindChild("Star")) star->SetActive(p >= threshold);
    if (SceneObject* label = mark->FindChild("Label")) label->SetActive(p < threshold);
  }
  if (engine::ui::Sprite* bar = Progress.get())
    bar->set_fillAmount(p > 0 && last > 0 ? static_cast<float>(p) / static_cast<float>(last) : 0.0f);
  if (strip) strip->SetActive(true);
}

void GamblePopup::Skins() {
  auto* game = GameManager::Instance();
  // Without a game manager the Korean art is used, which is the set without a prefix.
  const int lang = game ? game->multiLang : GameManager::KOREAN_LANG;
  SceneObject* gamble = GambleButton.get();
  if (lang == GameManager::KOREAN_LANG || lang == GameManager::AMERICAN_LANG) {
    const std::string prefix = lang == GameManager::KOREAN_LANG ? "" : "en_";
    SetSpriteSkin(gamble, prefix + "gamble_stage");
    SetSpriteSkin(GetButton.get(), prefix + "ad_view");
    SetSpriteSkin(StartButton.get(), prefix + "start_game");
    return;
  }
  if (gamble)
    if (auto* sprite = gamble->GetComponent<engine::ui::Sprite>()) {
      sprite->set_spriteName("none_blue_button_216x80");
      // Slicing with a 30-unit border on each side lets the plain button stretch without
      // distorting its corners.
      sprite->set_type(engine::ui::Sprite::Type::Sliced);
      sprite->set_border({30, 30, 30, 30});
    }
  GameManager::SetLabel(gamble ? gamble->FindChild("ButtonLabel") : nullptr,
                        GameManager::GetUiString(UiStringData::kStringSpinButton));
  // Languages without their own art share the English pictures for these two buttons; only the
  // spin button gets translated text.
  SetSpriteSkin(GetButton.get(), "en_ad_view");
  SetSpriteSkin(StartButton.get(), "en_start_game");
}

void GamblePopup::OnOpen() {
  BasePopup::OnOpen();
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  // The price depends on the chosen stage, so it is read again at each opening and shown as a
  // deduction, for example "-500".
  spinCost = SpinCost(user->saveStageId);
  if (engine::ui::Label* amount = GoldAmount.get()) amount->set_text("-" + std::to_string(spinCost));
  SetObjectShown(useGold, true);
  Spin_Dia_Appear();
  if (user->GetHealth() < kWarningHealth) {
    if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringWarningHealthMessage);
    if (SceneObject* charge = Charge_Button.get())
      if (SceneObject* help = charge->FindChild("Help")) help->SetActive(true);
  }
}

void GamblePopup::Update() {
  auto* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (user == nullptr) return;
  const engine::Input& input = engine::input();
  const bool topmost = menu == nullptr || menu->IsTopmostPopup(gameObject());
  // The back key closes directly only while nothing is bought and this popup is on top. After a
  // purchase the next branch asks first, unless a box is already up or the hub is busy.
  if (input.BackPressed() && user->buyPrevItem < 0 && topmost) {
    ButtonClose();
  } else if (user->buyPrevItem >= 0 && BackKeyForThis() && menu != nullptr && !menu->ConfirmBoxShown() && !Busy()) {
    menu->ConfirmBox(
        StringData::kStringWarningBoughtItemMessage,
        [self = ref_as<GamblePopup>()](SceneObject& go) {
          if (GamblePopup* hub = self.get()) hub->ButtonCloseYes(go);
        },
        false);
  }
  if (closePopup) {
    // Lowered before the close so that one confirmation leads to one close.
    closePopup = false;
    ButtonClose();
  }
  if (AdmobManager* ads = Ads(); ads != nullptr && ads->RewardVideoAdReady() && !adSpinButtonOn) {
    adSpinButtonOn = true;
    SetObjectShown(GetButton, true);
  }
  // Both flags are needed and both are consumed, so one reward arms one spin. From here the
  // purchase buttons, Start and the gold spin are hidden, which leaves the free spin as the next
  // step.
  if (user->rewardSpin && reward_asked_) {
    user->rewardSpin = false;
    reward_asked_ = false;
    Spin_Dia_Disappear();
    alreadyShowAd = true;
    SetObjectShown(GambleButton, true);
    SetObjectShown(StartButton, false);
    SetObjectShown(useGold, false);
    typer = GameManager::GetGameString(GameStringData::kString_Gamble_Congra_Spin);
    StopRoutine("typeHelp");
    if (engine::ui::Label* text = text_.get()) text->set_text(typer);
  }
  if (waiting_start_) PollStageLoad();
  SetHealthButton();
}

void GamblePopup::ButtonCloseConfirm() {
  auto* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (user == nullptr || menu == nullptr || user->buyPrevItem < 0 || menu->ConfirmBoxShown()) {
    ButtonClose();
    return;
  }
  // The question is not raised while a request is out or Start waits for its stage, so the hub
  // stays open until that has ended.
  if (!IsTouchable() || Busy()) return;
  menu->ConfirmBox(
      StringData::kStringWarningBoughtItemMessage,
      [self = ref_as<GamblePopup>()](SceneObject& go) {
        if (GamblePopup* hub = self.get()) hub->ButtonCloseYes(go);
      },
      false);
}

void GamblePopup::ButtonCloseYes(SceneObject& /*button*/) {
  if (MenuScene* menu = menuScene_.get()) menu->ButtonCloseConfirmBox();
  // The close itself is left to the next Update; this callback only dismisses the box and raises
  // the flag.
  closePopup = true;
}

void GamblePopup::CheckTicket() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  SceneObject* panel = panel_.get();
  SceneObject* gamble = panel ? panel->FindChild("GambleButton") : nullptr;
  SceneObject* currency = panel ? panel->FindChild("Currency") : nullptr;
  const bool cash = gamble_type == kGambleCash;
  const int tickets = cash ? user->cash_gamble_ticket : user->point_gamble_ticket;
  // One ticket of the current gamble type is enough to switch both the button and the currency
  // icon to ticket art. With none left they show the cash or point price art.
  ticket_ = tickets > 0;
  if (ticket_) {
    SetSpriteSkin(gamble, "gamble_ticket");
    SetSpriteSkin(currency, cash ? "cash_gamble_ticket" : "point_gamble_ticket");
  } else {
    SetSpriteSkin(gamble, cash ? "gamble_cash" : "gamble_point");
    SetSpriteSkin(currency, cash ? "cash" : "point");
  }
}

ServerManager::CommonComplete GamblePopup::Answered(void (GamblePopup::*handler)(const ServerManager::Answer&)) {
  // The flag goes up when the callback is built, not when an answer arrives, so Busy() refuses
  // further spending at once. Call this only while sending a request, since the flag drops only
  // when a wrapped callback runs.
  request_out_ = true;
  return [self = ref_as<GamblePopup>(), handler](const ServerManager::Answer& answer) {
    GamblePopup* hub = self.get();
    if (hub == nullptr) return;
    // Lowered before the handler runs, so a handler that sends a follow-up request can raise it
    // again without having it cleared afterwards.
    hub->request_out_ = false;
    (hub->*handler)(answer);
  };
}

// Does not raise request_out_ itself; it relies on Answered being built for the same request, and
// either outcome lowers the flag.
ServerManager::CommonError GamblePopup::Failed(void (GamblePopup::*handler)()) {
  return [self = ref_as<GamblePopup>(), handler] {
    GamblePopup* hub = self.get();
    if (hub == nullptr) return;
    hub->request_out_ = false;
    (hub->*handler)();
  };
}
