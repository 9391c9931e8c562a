// The menu scene's engine steps: creation, first frame, every frame and after every frame.
#include "frontend/menu_scene.hpp"

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "frontend/base_popup.hpp"
#include "profile/admob_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {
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

std::string_view MenuScene::PopupObjectName(PopupIndex index) {
  if (index < 0 || index >= kMaxPopupIndex) return {};
  return kPopupObjectNames[static_cast<std::size_t>(index)];
}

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
  if (SceneObject* camera = gameObject().FindChild("Camera"))
    if (auto* c = camera->GetComponent<engine::Camera>()) camera_ = c->ref_as<engine::Camera>();
  if (SceneObject* screen = gameObject().Find("UserInterface/Screen"))
    if (auto* fade = screen->GetComponent<engine::ui::TweenAlpha>()) ui_fade_ = fade->ref_as<engine::ui::TweenAlpha>();
}

void MenuScene::SetUpBoxes() {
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
  engine::tween::RotateBy(*spinner, spin);
  spinner->SetActive(false);
}

AdmobManager* MenuScene::SelectedAds() const {
  auto* game = GameManager::Instance();
  return (game == nullptr || game->AdmobOn) ? admob_.get() : zeltoAd_.get();
}

void MenuScene::Awake() {
  if (SceneObject* ads = world().FindObject(AdmobManager::kObjectName, true))
    if (auto* component = ads->GetComponent<AdmobManager>()) {
      auto* game = GameManager::Instance();
      if (game == nullptr || game->AdmobOn) admob_ = component->ref_as<AdmobManager>();
      else zeltoAd_ = component->ref_as<AdmobManager>();
    }
  SetUpSpinner();
  SetUpPopupList();
  SetUpBoxes();
}

void MenuScene::BackKey() {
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
  BackKey();
  // The full-health offer's button appears once a rewarded video is ready, while the box is still shown.
  if (showFullHealthAdButton && ConfirmBoxShown()) {
    AdmobManager* ads = SelectedAds();
    if (ads != nullptr && ads->RewardVideoAdReady()) {
      if (SceneObject* box = confirm_box.get())
        if (SceneObject* learn_more = box->FindChild("LearnMore")) learn_more->SetActive(true);
      showFullHealthAdButton = false;
    }
  }
}

void MenuScene::ButtonOfferWall() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  if (auto* user = UserManager::Instance()) {
    user->rewardSpin = false;
    user->rewardPpokiAd = false;
  }
  if (AdmobManager* ads = SelectedAds()) ads->ShowRewardVideo();
}

void MenuScene::ButtonPpokiAd() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  if (auto* user = UserManager::Instance()) user->rewardPpokiAd = true;
  if (AdmobManager* ads = SelectedAds()) ads->ShowRewardVideo();
}
