// The menu scene's engine steps: creation, first frame, every frame and after every frame.
#include "frontend/menu_scene.hpp"

#include <algorithm>
#include <climits>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/prefs.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween_position.hpp"
#include "engine/ui/tween_scale.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "screens/scene_build.hpp"
#include "core/bwk_stage.hpp"
#include "profile/analytics_manager.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "frontend/base_popup.hpp"
#include "profile/admob_manager.hpp"
#include "profile/iap_manager.hpp"
#include "profile/user_manager.hpp"
#include "frontend/upgrades/upgrade_store_manager.hpp"

using engine::SceneObject;
using scene_build::SetSpriteName;

namespace {
// The position in this list is the PopupIndex, so a name must stand at its enum value;
// "MailBoxPopup", for example, is at 26. Names missing from the end would compile as empty
// strings, so the list and the enum have to grow together.
constexpr std::array<std::string_view, menu::kMaxPopupIndex> kPopupObjectNames = {
    "OptionPopup",        "CouponPopup",           "NickNamePopup",          "InviteCodePopup",
    "DeviceChangePopup",  "HistoryGiftboxPopup",   "TteokbokkiCouponPopup",  "DiamondPopup",
    "GoldPopup",          "ItemShopPopup",         "TicketPopup",            "GambleCashPopup",
    "GambleFreePopup",    "GambleFreeItemPopup",   "GambleResultPopup",      "RankingBoardPopup",
    "StageRankingBoardPopup", "UnlockStageOpenPopup", "AttendancePopup",     "MissionListPopup",
    "GuestListPopup",     "LanguagePopup",         "UpgradeFoodCookingPopup", "UpgradeCharacterPopup",
    "UpgradePetPopup",    "SpecialShopPopup",      "MailBoxPopup",
};
}  // namespace

// Gives an empty name for an index outside the list instead of reading past the array.
std::string_view MenuScene::PopupObjectName(PopupIndex index) {
  if (index < 0 || index >= kMaxPopupIndex) return {};
  return kPopupObjectNames[static_cast<std::size_t>(index)];
}

// Fills list_ by PopupIndex and leaves each popup it finds centred and inactive. A popup object
// that is absent only logs a warning and leaves its entry empty, so code that looks up a popup
// must be ready for none.
void MenuScene::SetUpPopupList() {
  SceneObject* popup = gameObject().FindChild("Popup");
  if (popup == nullptr) {
    engine::Log::Error("MenuScene: the scene has no \"Popup\" object");
    return;
  }
  panel_popup_ = popup->ref();
  for (int i = 0; i < kMaxPopupIndex; ++i) {
    SceneObject* o = popup->FindChild(kPopupObjectNames[static_cast<std::size_t>(i)]);
    if (o == nullptr) {
      engine::Log::Warning("MenuScene: no popup object \"" + std::string(kPopupObjectNames[static_cast<std::size_t>(i)]) + "\"");
      continue;
    }
    list_[static_cast<std::size_t>(i)] = o->ref();
    o->transform().set_localPosition({0, 0, 0});
    o->SetActive(false);
  }
  if (SceneObject* screen = gameObject().Find("UserInterface/Screen"))
    if (auto* fade = screen->GetComponent<engine::ui::TweenAlpha>()) ui_fade_ = fade->ref_as<engine::ui::TweenAlpha>();
}

// Finds the two shared boxes and their blockers, hides the boxes and gives their buttons default
// actions. The click handlers hold a reference to the menu and test it on each click, because a
// click may come when the menu is already gone.
void MenuScene::SetUpBoxes() {
  if (SceneObject* blocker = gameObject().Find("Popup/NotificationPanel/Blocker")) box_blocker_ = blocker->ref();
  if (SceneObject* blocker = gameObject().Find("Popup/Blocker")) popup_blocker_ = blocker->ref();
  if (SceneObject* box = gameObject().Find("Popup/NotificationPanel/MessageBoxBlue")) {
    message_box = box->ref();
    box->SetActive(false);
  }
  if (SceneObject* box = gameObject().Find("Popup/NotificationPanel/MessageBoxBrown")) {
    confirm_box = box->ref();
    box->SetActive(false);
  }
  // Until a box is opened with its own callbacks, its buttons only close it.
  if (SceneObject* box = message_box.get())
    BindBoxButton(*box, "OK", [self = ref_as<MenuScene>()](SceneObject&) {
      if (MenuScene* menu = self.get()) menu->ButtonCloseMessageBox();
    });
  if (SceneObject* box = confirm_box.get()) {
    auto close = [self = ref_as<MenuScene>()](SceneObject&) {
      if (MenuScene* menu = self.get()) menu->ButtonCloseConfirmBox();
    };
    BindBoxButton(*box, "OK", close);
    BindBoxButton(*box, "Title", close);
    BindBoxButton(*box, "Cancel", close);
    // LearnMore is the exception among the defaults: it takes up the full-health offer rather than
    // closing the box.
    BindBoxButton(*box, "LearnMore", [self = ref_as<MenuScene>()](SceneObject&) {
      if (MenuScene* menu = self.get()) menu->FreeFullHealth();
    });
  }
  RegisterMessage("OnCloseMessageBox", [this] { OnCloseMessageBox(); });
  RegisterMessage("OnCloseConfirmBox", [this] { OnCloseConfirmBox(); });
  SetBoxSkins();
}

void MenuScene::SetUpSpinner() {
  SceneObject* spinner = world().FindObject("_Loading", true);
  if (spinner == nullptr) {
    loading.reset();
    return;
  }
  loading = spinner->ref();
  engine::tween::Args spin;
  spin.z = -1.0f;
  spin.with_time(1.0f).with_ease(engine::tween::Ease::linear).with_loop(engine::tween::LoopType::loop).local();
  // The endless turn is set up once, before the spinner is hidden; from then on it needs only to
  // be shown and hidden.
  engine::tween::RotateBy(*spinner, spin);
  spinner->SetActive(false);
}

// Uses the same test as Awake, which stores the single ads component in either admob_ or zeltoAd_.
// If AdmobOn has changed since, the chosen reference is empty and the result is null, so callers
// test it.
AdmobManager* MenuScene::SelectedAds() const {
  auto* game = GameManager::Instance();
  return (game == nullptr || game->AdmobOn) ? admob_.get() : zeltoAd_.get();
}

// Gathers the references the rest of the menu works with and sets the first state of its buttons.
// The order matters: broken stages are passed over first, because the button setup reads the stage
// progress, and the interface object is found before the corner setups, which look up their parts
// through it.
void MenuScene::Awake() {
  auto* game = GameManager::Instance();
  auto* user = UserManager::Instance();
  auto* config = GameConfigManager::Instance();
  if (game) game->BuildUpgradFood();
  if (SceneObject* ads = world().FindObject(AdmobManager::kObjectName, true))
    if (auto* component = ads->GetComponent<AdmobManager>()) {
      if (game == nullptr || game->AdmobOn) admob_ = component->ref_as<AdmobManager>();
      else zeltoAd_ = component->ref_as<AdmobManager>();
    }
  SetUpSpinner();
  if (SceneObject* camera = gameObject().FindChild("Camera"))
    if (auto* c = camera->GetComponent<engine::Camera>()) camera_ = c->ref_as<engine::Camera>();
  // Broken stages are passed over with five stars, each when the player stands at it.
  if (config && user) {
    // One pass in list order, with progress moving as it goes. From stage 12, the list {12, 13}
    // leads to 14, but {13, 12} stops at 13, since 13 was compared while the player still stood at
    // 12.
    for (int stage : config->bug_stages) {
      if (stage != user->stage_progress()) continue;
      if (stage < 0 || stage >= GameManager::MAX_STAGES) {
        engine::Log::Warning("MenuScene: broken stage " + std::to_string(stage) + " is outside the stages; not passed over");
        continue;
      }
      user->SetStageScore(0, stage, 5);
      user->set_stage_progress(stage + 1);
    }
  }
  // Cleared here so that the first LateUpdate scrolls the map to the player's stage once.
  move_scroll = false;
  if (SceneObject* map = gameObject().FindChild("MapScrollView")) map_ = map->ref();
  if (SceneObject* ui = gameObject().FindChild("UserInterface")) interface_ = ui->ref();
  if (SceneObject* window = gameObject().FindChild("UpgradeStoreWindow")) upgradeWindow = window->ref();
  SetUpTopLeft();
  SetUpTopRight();
  SetUpBottomLeft();
  SetUpBottomRight();
  SetUpPopupList();
  SetUpBoxes();
  if (SceneObject* screen = gameObject().Find("Popup/NotificationPanel/Screen"))
    if (auto* fade = screen->GetComponent<engine::ui::TweenAlpha>()) scene_fade_ = fade->ref_as<engine::ui::TweenAlpha>();
  SetFreeDiaButton();
  SetCharactersPopupNew();
  SetUpgradeFoodPopupNew();
  SetMailBox();
  SetPetIcon();
}

SceneObject* MenuScene::UiObject(std::string_view path) const {
  SceneObject* ui = interface_.get();
  return ui ? ui->Find(path) : nullptr;
}

// A path that is not in the scene is passed over silently, so the corner setups need no checks of
// their own.
void MenuScene::ShowUi(std::string_view path, bool shown) const {
  if (SceneObject* o = UiObject(path)) o->SetActive(shown);
}

namespace {
engine::Ref<engine::ui::Label> LabelAt(SceneObject* o) {
  if (o == nullptr) return {};
  auto* label = o->GetComponent<engine::ui::Label>();
  return label ? label->ref_as<engine::ui::Label>() : engine::Ref<engine::ui::Label>{};
}
bool TreasureShown(const GameManager* game) { return game && game->treasure >= 1 && game->treasureType == 1; }
}  // namespace

void MenuScene::SetUpTopLeft() {
  auto* user = UserManager::Instance();
  label_treasure = LabelAt(UiObject("TopLeft/Treasure/Label"));
  // The counter is shown from 6 hearts on, or at any number while a treasure of type 1 is running.
  ShowUi("TopLeft/Treasure", (user && user->heart() > 5) || TreasureShown(GameManager::Instance()));
}

void MenuScene::SetUpTopRight() {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  auto* config = GameConfigManager::Instance();
  label_gold = LabelAt(UiObject("TopRight/Gold/Label"));
  label_diamond = LabelAt(UiObject("TopRight/Cash/Label"));
  label_ticket = LabelAt(UiObject("TopRight/Ticket/Label"));
  label_heart = LabelAt(UiObject("TopRight/Heart/Label"));
  label_plus_gold = LabelAt(UiObject("TopRight/Gold/PlusLabel"));
  label_plus_diamond = LabelAt(UiObject("TopRight/Cash/PlusLabel"));
  label_plus_ticket = LabelAt(UiObject("TopRight/Ticket/PlusLabel"));
  labelGameMessage = LabelAt(UiObject("TopRight/GameMessage/Label"));
  const bool has_message = config && !config->billboardGameMessage.empty();
  ShowUi("TopRight/GameMessage", has_message);
  if (has_message)
    if (auto* label = labelGameMessage.get()) label->set_text(config->billboardGameMessage);
  if (SceneObject* events = UiObject("TopRight/Events")) {
    events_button = events->ref();
    const bool shown = config && config->eventsMessage.has_value();
    events->SetActive(shown);
    // The "New" badge stays until the saved events id equals the current one.
    if (shown) ShowUi("TopRight/Events/New", config->eventsId != GameConfigManager::saveEventsId());
  }
  // Must follow the blocks above: it hides again what they may have shown, because the message and
  // the events are for Korean only.
  if (game && game->multiLang != GameManager::KOREAN_LANG) {
    ShowUi("TopRight/GameMessage", false);
    ShowUi("TopRight/Events", false);
  }
  ShowUi("TopRight/Invite", user && user->get_invite_bonus < user->invite);
}

void MenuScene::SetUpBottomLeft() {
  if (SceneObject* gift = UiObject("BottomLeft/Giftbox")) gift_box_button_ = gift->ref();
  label_giftbox_count_ = LabelAt(UiObject("BottomLeft/Giftbox/LabelCount"));
  if (SceneObject* gamble = UiObject("BottomLeft/Gamble")) gamble_button_ = gamble->ref();
  label_ticket_count_ = LabelAt(UiObject("BottomLeft/Gamble/LabelCount"));
}

void MenuScene::SetUpBottomRight() {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  if (user == nullptr || game == nullptr) return;
  const int progress = user->stage_progress();
  ShowUi("BottomRight/GrandOpen",
         user->get_app_open_bonus() < game->AppOpenBonusId && game->AppOpenBonusOn && progress >= 30);
  const bool korean = game->multiLang == GameManager::KOREAN_LANG;
  SetSpriteName(UiObject("BottomRight/Ranking"), korean ? "ranking" : "en_ranking");
  SetSpriteName(UiObject("BottomRight/RankingLocked"), korean ? "ranking_lock" : "en_ranking_lock");
  SetSpriteName(UiObject("BottomRight/MissionList"), korean ? "mission_list_button" : "mission_list_button_en");
  ShowUi("BottomRight/Ranking/Treasure", TreasureShown(game));
  ShowUi("BottomRight/RankingLocked/Treasure", TreasureShown(game));
  // The two ranking buttons take turns at stage 20: at progress 19 the locked one shows, at 20 the
  // open one. Sprites and treasure marks were set on both, so either is ready.
  ShowUi("BottomRight/Ranking", progress >= 20);
  ShowUi("BottomRight/RankingLocked", progress < 20);
  if (progress < user->limit_stage_for_mission) {
    ShowUi("BottomRight/MissionList", false);
  } else {
    ShowUi("BottomRight/MissionList", true);
    // The clamped group keeps the index inside mission_limit. The "New" mark shows once progress
    // has reached that group's limit.
    const int group = user->ClampedMissionLock();
    ShowUi("BottomRight/MissionList/New", progress >= user->mission_limit[static_cast<std::size_t>(group)]);
  }
}

// First-frame work that needs all three managers; if one is absent the menu stays without its
// refresh routines and awards. Daily attendance comes first, then a reserved stage, then at most
// one award popup, since the award step has to know whether the attendance board is already up.
void MenuScene::Start() {
  auto* game = GameManager::Instance();
  auto* user = UserManager::Instance();
  auto* config = GameConfigManager::Instance();
  if (game == nullptr || user == nullptr || config == nullptr) return;
  engine::Time::set_timeScale(1.0);
  user->DeliveredProductExitButton = false;
  user->upgrade_effect.fill(0);
  user->set_firstAppInstalled(false);
  user->ui_gold = user->ui_cash = user->ui_ticket = 0;
  // Entering the menu without having passed the title goes back there, before any music, routine
  // or reward has started.
  if (!game->passStartScene) {
    BWK::LoadScene("StartScene");
    return;
  }
  if (auto* sound = SoundManager::Instance()) sound->PlayMusic(SoundManager::kMenu);
  // The shown and announced amounts start equal to the real ones, so opening the menu does not
  // count up from zero or play a plus animation for goods already owned.
  ani_gold = old_gold = user->gold();
  ani_cash = old_cash = user->diamond();
  ani_ticket = old_ticket = user->upgrade_ticket();
  StartRoutine(RefreshStatusBar_(), "RefreshStatusBar_");
  StartRoutine(RefreshTimer_(), "RefreshTimer_");
  // Sent at most once for each time DBUpdateOnce is set, as the flag is dropped even when there is
  // no server object.
  if (GameConfigManager::DBMoved() == 1 && config->DBUpdateOnce) {
    if (auto* server = ServerManager::Instance()) server->DBDataUpdate();
    config->DBUpdateOnce = false;
  }
  // A paid purchase whose report has not arrived goes again now (the record first, then the report).
  if (IAPManager* iap = IAPManager::Instance()) iap->FinishPendingPurchases();
  if (engine::ui::TweenAlpha* fade = scene_fade_.get()) fade->PlayForward();
  bool attendance_opened = false;
  const std::string attendance_key = UserManager::Key("attendance_index");
  // A value of 0 or more is an attendance day waiting to be shown; -1 means none, and is also the
  // default when the key was never written.
  const int attendance = engine::prefs().GetInt(attendance_key, -1);
  if (attendance >= 0) {
    user->attend_index = attendance;
    {
      // The day's attendance is taken and credited (as the board opens) together: never twice, never lost.
      engine::PrefsBatch batch(engine::prefs());
      engine::prefs().SetInt(attendance_key, -1);
      StartPopup(kPopupAttendance);
    }
    attendance_opened = true;
    user->last_ad_time = engine::clock().Now();
    user->daily_free_spin = true;
  }
  if (user->stage_progress() >= 1) {
    // -1 stands for no reserved stage, so that stage 0 can be reserved too.
    if (game->nextStage >= 0 && user->heart() >= 1) {
      // A ranking stage opens its board, while an ordinary one becomes the current stage only if
      // it is below stage_lock. A stage at or beyond the lock is ignored.
      if (Brasswick::BWKStage::GetStageType(game->nextStage) == Brasswick::kRanking) {
        StartPopup(kPopupRankingBoard);
      } else if (game->nextStage < user->stage_lock()) {
        game->game_stage = game->nextStage;
      }
    }
    FirstFrameAwards(attendance_opened);
  }
  // The reservation is used up even if it could not be honoured, for instance with no hearts, so
  // it does not return on the next visit to the menu.
  game->nextStage = -1;
  // Updated only after FirstFrameAwards, which compares the two counts to see whether new gifts
  // have come in.
  game->last_gift_count = user->gift_count;
  game->event_double_on = false;
}

// Shows at most one reward popup: the login event item first, otherwise the first stage award with
// an amount.
void MenuScene::FirstFrameAwards(bool attendance_opened) {
  auto* game = GameManager::Instance();
  auto* user = UserManager::Instance();
  // The attendance board hands a waiting login event reward over itself when it closes.
  if (game->login_event_item && !attendance_opened) {
    // Copied before the reset, because the popup and the analytics below still need the item after
    // the game has let go of it.
    const GiftItem item = *game->login_event_item;
    game->login_event_item.reset();
    Popup(kPopupGambleResult, true);
    if (auto* result = GetPopup<GambleResultPopup>(kPopupGambleResult))
      result->Init2(item, GambleResultPopup::LoginEventItem, "");
    struct Tracked {
      std::string_view kind, name;
    };
    static constexpr std::array<Tracked, 5> kTracked = {{{"cash", "Cash"},
                                                         {"chocolate", "Cash"},
                                                         {"gold", "Gold"},
                                                         {"magic_capsule", "Magic Capsule"},
                                                         {"heart", "Heart"}}};
    for (const Tracked& t : kTracked)
      if (item.Is(t.kind))
        if (auto* analytics = AnalyticsManager::Instance())
          analytics->TrackEvent("Economy", t.name, "Earn", "Login Event", item.value);
    return;
  }
  if (game->login_event_item) return;
  // Stage awards wait if ranking_reward is unset or the gift count has grown since the menu was
  // last opened.
  if (!user->ranking_reward || user->gift_count > game->last_gift_count) return;
  struct Award {
    int UserManager::*field;
    std::string_view kind;
    GameStringData::ID message;
  };
  static constexpr std::array<Award, 5> kAwards = {{
      {&UserManager::award_stage_cash, "cash", GameStringData::kString_Store_Open_Bonus},
      {&UserManager::award_mission_stage_cash, "cash", GameStringData::kString_Mission_Clear_Bonus},
      {&UserManager::award_stage_gold, "gold", GameStringData::kString_Stage_Bonus},
      {&UserManager::award_level_gold, "gold", GameStringData::kString_Level_Bonus},
      {&UserManager::award_income_gold, "gold", GameStringData::kString_Revenue_Bonus},
  }};
  // The order is the priority, and only the first positive amount is shown and zeroed. With 5 in
  // award_stage_cash and 300 in award_level_gold, this visit shows the 5 cash; the 300 gold stays
  // in its field for a later one.
  for (const Award& award : kAwards) {
    int& amount = user->*award.field;
    if (amount <= 0) continue;
    ShowReward(std::string(award.kind), amount, GameManager::GetGameString(award.message));
    amount = 0;
    return;
  }
}

void MenuScene::ShowReward(const std::string& kind, int value, const std::string& msg) {
  GiftItem item;
  item.Init(kind, value, 1);
  Popup(kPopupGambleResult, true);
  if (auto* result = GetPopup<GambleResultPopup>(kPopupGambleResult))
    result->Init2(item, GambleResultPopup::LoginEventItem, msg);
}

// Handles one pending event a call, in this order, so that two of them do not open popups in the
// same frame. Each flag is cleared before its action, and those behind it wait for a later frame.
// Returns whether something was handled.
bool MenuScene::ConsumeOneFlag() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return false;
  if (user->rewardNewHeart) {
    user->rewardNewHeart = false;
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kRouletteGift);
    user->FullHealth();
    MessageBox(StringData::kStringFullHealthMessage);
    return true;
  }
  if (user->showSpinMenu) {
    user->showSpinMenu = false;
    StartPopup(kPopupGambleCash);
    return true;
  }
  if (user->showStageRankingMenu) {
    user->showStageRankingMenu = false;
    // From stage id 100000 on, the spin popup opens in place of the stage ranking.
    StartPopup(user->saveStageId >= 100000 ? kPopupGambleCash : kPopupStageRankingBoard);
    return true;
  }
  // While the cooking upgrade popup is open the flag stays set, and the exit button is restored in
  // a frame after it closes.
  if (user->DeliveredProductExitButton && !IsOnUpgradeFoodCookingPopup()) {
    user->DeliveredProductExitButton = false;
    if (SceneObject* window = upgradeWindow.get())
      if (auto* store = window->GetComponent<UpgradeStoreManager>()) store->SetExitButton(true);
    return true;
  }
  return false;
}

// Completes at most one due delivery a frame, the lowest product id first. It holds back while the
// attendance board or a gamble result is up, and nothing is lost by that, since the due times are
// compared again every frame.
void MenuScene::DueDeliveries() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  SceneObject* attendance = GetPopupGameObject(kPopupAttendance);
  if ((attendance && attendance->activeSelf()) || IsOnGambleResultPopup()) return;
  const engine::DateTime now = engine::clock().Now();
  for (int id = 0; id < UserManager::MAX_PRODUCT_ID; ++id) {
    if (!user->IsDeliveryProductId(id) || user->GetDeliveryTime(id) > now) continue;
    // A due time that cannot be read reads as the oldest date, so the delivery counts as due.
    DeliveryCompleted(id);
    return;
  }
}

// Runs every frame until an ad has been shown for the last stage; stageClear then ends the
// attempts. The rewarded video is tried first. With a rate of 5, showRewardAd at 6 and showInterAd
// at 4, only the interstitial qualifies. If no ad is ready the rate is kept, so a later frame can
// still show one.
void MenuScene::AfterStageAd() {
  auto* user = UserManager::Instance();
  if (user == nullptr || user->stageClear) return;
  AdmobManager* ads = SelectedAds();
  if (ads == nullptr) return;
  const int rate = GameConfigManager::adShowRate();
  bool shown = false;
  if (rate >= user->showRewardAd && ads->RewardVideoAdReady()) {
    ads->ShowRewardVideo();
    shown = true;
  } else if (rate >= user->showInterAd && ads->InterVideoAdReady()) {
    ads->ShowInterVideoAd();
    shown = true;
  }
  if (shown) {
    user->stageClear = true;
    GameConfigManager::set_adShowRate(0);
  }
}

void MenuScene::BackKey() {
  // An open box has first claim on the back key. The quit question comes only when no box took the
  // key and neither a popup nor the upgrade window is open.
  if (BoxBackKey() || !engine::input().BackReleased()) return;
  if (AnyPopupOpen() || upgradeWindowFlag) return;
  ConfirmBox(
      StringData::kStringApplicationQuit,
      [self = ref_as<MenuScene>()](SceneObject& go) {
        if (MenuScene* menu = self.get()) menu->ApplicationQuit(go);
      },
      false);
}

void MenuScene::Update() {
  auto* config = GameConfigManager::Instance();
  // Written every frame so that a message changed after Awake still reaches the label; whether its
  // panel is visible was settled in SetUpTopRight.
  if (config && !config->billboardGameMessage.empty())
    if (auto* label = labelGameMessage.get()) label->set_text(config->billboardGameMessage);
  SyncBlockers();
  ConsumeOneFlag();
  BackKey();
  DueDeliveries();
  // The full-health offer's button appears once a rewarded video is ready, while the box is still shown.
  if (showFullHealthAdButton && ConfirmBoxShown()) {
    AdmobManager* ads = SelectedAds();
    if (ads != nullptr && ads->RewardVideoAdReady()) {
      if (SceneObject* box = confirm_box.get())
        if (SceneObject* learn_more = box->FindChild("LearnMore")) learn_more->SetActive(true);
      showFullHealthAdButton = false;
    }
  }
  AfterStageAd();
}

void MenuScene::LateUpdate() {
  if (!move_scroll) {
    move_scroll = true;
    if (auto* user = UserManager::Instance()) {
      int stage = user->lastPlayStage();
      // Without a last played stage (-1) the map goes to the current progress. A new player at
      // progress 0 still sends -1.
      if (stage == -1 && user->stage_progress() > 0) stage = user->stage_progress();
      if (SceneObject* map = map_.get()) map->SendMessage("Move", stage);
    }
  }
  if (once_ad == 1) {
    once_ad = 0;
    // The menu begins on the map rather than on the upgrade store window, unless a delivery completed on
    // this first frame has just switched to the window.
    if (!upgradeWindowFlag) ButtonMenuWindow();
  }
}

// Fades the menu out and changes scene when the fade ends. The camera stops taking touches first,
// so nothing on the menu can be tapped during the fade.
void MenuScene::StartGame() {
  if (engine::Camera* camera = camera_.get()) camera->touch_enabled = false;
  engine::ui::TweenAlpha* fade = scene_fade_.get();
  if (fade == nullptr) {
    NextScene();
    return;
  }
  // Set before the fade is played, so that its end cannot be missed.
  fade->SetOnFinished([self = ref_as<MenuScene>()] {
    if (MenuScene* menu = self.get()) menu->NextScene();
  });
  fade->PlayReverse();
}

void MenuScene::NextScene() { BWK::LoadScene("LoadingScene"); }

// The game day turns at 4 in the morning, as both times are moved back four hours before their
// dates are compared. From Monday 23:00, Tuesday 03:30 counts as Monday 23:30 and is still the
// same day; Tuesday 04:10 counts as 00:10 and is a new one.
bool MenuScene::IsNewGameDay(const engine::DateTime& title_start, const engine::DateTime& now) {
  return title_start.AddHours(-4).Date() != now.AddHours(-4).Date();
}

// Moves a shown number one step towards the real amount and returns true while it still has some
// way to go. Each step covers half the gap, until the gap is below snap. From 0 to 1000 with snap
// 100 it shows 500, 750, 875, 937 and then 1000. snap must be at least 2: with 1, a gap of 1 would
// halve to 0 and the counter would never arrive.
bool MenuScene::CountUp(int amount, int& shown, int& announced, int snap, engine::ui::Label* counter,
                        engine::ui::Label* plus) {
  // Amounts come from server answers and may be anywhere in the int range: differences are 64-bit.
  const std::int64_t gap = static_cast<std::int64_t>(amount) - shown;
  if (gap == 0) return false;
  // The plus animation plays once for each change of the amount, not on every step, because
  // announced catches up at once while shown is still moving.
  if (amount != announced) {
    const std::int64_t change = static_cast<std::int64_t>(amount) - announced;
    const std::int64_t clamped = std::clamp<std::int64_t>(change, INT_MIN, INT_MAX);
    PlayPlusAnim(plus, static_cast<int>(clamped));
    announced = amount;
  }
  engine::ui::TweenScale* pulse = counter ? counter->gameObject().GetComponent<engine::ui::TweenScale>() : nullptr;
  if ((gap < 0 ? -gap : gap) < snap) {
    shown = amount;
    if (pulse) {
      // Stopping the pulse may leave the label at an in-between size, so its scale is put back to
      // 1.
      pulse->set_enabled(false);
      counter->transform().set_localScale({1, 1, 1});
    }
    return false;
  }
  // Half the gap lies between the shown and the real amount, so the 64-bit result fits an int
  // again.
  shown = static_cast<int>(shown + gap / 2);
  if (pulse && !pulse->enabled()) pulse->set_enabled(true);
  return true;
}

// Every 0.1 seconds, steps the three counters and refreshes the gift box and gamble buttons. The
// texts are written on each pass, so the labels are also right on the first one, when nothing has
// to move.
engine::Routine MenuScene::RefreshStatusBar_() {
  for (;;) {
    if (auto* user = UserManager::Instance()) {
      CountUp(user->gold(), ani_gold, old_gold, 100, label_gold.get(), label_plus_gold.get());
      CountUp(user->diamond(), ani_cash, old_cash, 3, label_diamond.get(), label_plus_diamond.get());
      CountUp(user->upgrade_ticket(), ani_ticket, old_ticket, 3, label_ticket.get(), label_plus_ticket.get());
      if (auto* l = label_gold.get()) l->set_text(BWK::ToCommaString(ani_gold));
      if (auto* l = label_diamond.get()) l->set_text(BWK::ToCommaString(ani_cash));
      if (auto* l = label_ticket.get()) l->set_text(BWK::ToCommaString(ani_ticket));
      auto bob = [](SceneObject* button, engine::ui::Label* count, int n) {
        auto* tween = button ? button->GetComponent<engine::ui::TweenPosition>() : nullptr;
        if (n <= 0) {
          if (count) count->gameObject().SetActive(false);
          if (tween) {
            // Switching from PingPong to Once makes the button run back to its start and stop
            // there, instead of bobbing on.
            tween->style = engine::ui::Tweener::Style::Once;
            tween->PlayReverse();
          }
          return;
        }
        if (count) {
          count->gameObject().SetActive(true);
          count->set_text(std::to_string(n));
        }
        if (tween) {
          tween->style = engine::ui::Tweener::Style::PingPong;
          // Started only when idle, as this runs ten times a second and would otherwise keep
          // interfering with a movement under way.
          if (!tween->isRunning()) tween->PlayForward();
        }
      };
      bob(gift_box_button_.get(), label_giftbox_count_.get(), user->gift_count);
      const std::int64_t tickets = static_cast<std::int64_t>(user->cash_gamble_ticket) + user->point_gamble_ticket;
      // Either kind of ticket is enough, whatever the sum says: 3 of one and -5 of the other add
      // up to -2, yet the button still bobs and shows 1.
      const bool any_ticket = user->cash_gamble_ticket > 0 || user->point_gamble_ticket > 0;
      bob(gamble_button_.get(), label_ticket_count_.get(),
          any_ticket ? static_cast<int>(std::clamp<std::int64_t>(tickets, 1, INT_MAX)) : 0);
    }
    co_await engine::WaitSeconds(0.1);
  }
}

// Every half second, refreshes the values that change with time and checks for a new game day,
// which sends the player back to the title.
engine::Routine MenuScene::RefreshTimer_() {
  for (;;) {
    auto* user = UserManager::Instance();
    auto* game = GameManager::Instance();
    if (user != nullptr && game != nullptr) {
      const engine::DateTime now = engine::clock().Now();
      if (IsNewGameDay(user->last_login_datetime, now)) {
        BWK::LoadScene("StartScene");
        // Until the title replaces the scene, the refresh goes on a frame at a time.
        co_await engine::NextFrame();
      }
      // The treasure label shows heart(), while the heart label below shows newHeart(); these are
      // two separate amounts.
      if (auto* l = label_treasure.get())
        l->set_text(user->heart() >= 1000000 && !game->AdmobOn ? std::string("TESTER") : std::to_string(user->heart()));
      if (auto* l = label_heart.get()) l->set_text(std::to_string(user->newHeart()));
      // Repeated here after Awake so that the free offers and the mailbox follow changes while the
      // menu stays open.
      SetFreeDiaButton();
      SetFreeItemButton();
      SetMailBox();
    }
    co_await engine::WaitSeconds(0.5);
  }
}

void MenuScene::ButtonOfferWall() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  if (auto* user = UserManager::Instance()) {
    // Both marks are cleared before the video, so one left from another offer does not decide what
    // this video pays.
    user->rewardSpin = false;
    user->rewardPpokiAd = false;
  }
  if (AdmobManager* ads = SelectedAds()) ads->ShowRewardVideo();
}

void MenuScene::ButtonPpokiAd() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  AdmobManager* ads = SelectedAds();
  if (ads == nullptr) return;
  // Asked only for a video that shows now: an ask left over would turn another offer's video into health.
  if (auto* user = UserManager::Instance()) user->rewardPpokiAd = ads->RewardVideoAdReady();
  ads->ShowRewardVideo();
}
