// Controller of "MenuScene", the scene between stages: it owns the popup list and opens popups by index,
// the two shared dialog boxes and the busy spinner that every menu popup uses, the status bar, the
// side widgets and the per-frame flags of the player record, and leaves for the kitchen or the title.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/string_data.hpp"
#include "engine/camera.hpp"
#include "engine/clock.hpp"
#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "profile/popup_index.hpp"
#include "profile/server_manager.hpp"
#include "screens/dialog_box.hpp"

class AdmobManager;
class BasePopup;
class Weather;

class MenuScene : public engine::Component, public ServerManager::LoadingSpinner {
 public:
  using PopupIndex = menu::PopupIndex;
  using enum menu::PopupIndex;
  // A box button's callback; it receives the pressed button.
  using ClickCallback = std::function<void(engine::SceneObject& go)>;

  static constexpr float kBoxSlide = dialog_box::kSlideSeconds;

  // ---------------------------------------------------------------- popup list, boxes, spinner
  std::array<engine::Ref<engine::SceneObject>, kMaxPopupIndex> list_{};
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::ui::TweenAlpha> ui_fade_;
  // The busy spinner "_Loading" of the loaded menu scene (none while no menu is loaded).
  static inline engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> message_box;
  engine::Ref<engine::SceneObject> confirm_box;
  // Full-screen touch areas: behind the boxes while one is up, under the popups while one is open.
  engine::Ref<engine::SceneObject> box_blocker_, popup_blocker_;
  bool showFullHealthAdButton = false;
  engine::Ref<AdmobManager> admob_;
  engine::Ref<AdmobManager> zeltoAd_;
  engine::Ref<engine::SceneObject> panel_popup_;
  // The upgrade store window is shown: the map's back-key handling is off.
  bool upgradeWindowFlag = false;

  // ---------------------------------------------------------------- scene objects and status bar
  engine::Ref<engine::SceneObject> map_;        // "MapScrollView", whose stage map takes "Move" by name
  engine::Ref<Weather> weatherController;       // the map's weather decoration, set by the scene data
  engine::Ref<engine::SceneObject> interface_;  // "UserInterface"
  engine::Ref<engine::SceneObject> upgradeWindow;  // the upgrade store window, when the scene has one
  bool move_scroll = false;
  int once_ad = 1;
  engine::Ref<engine::ui::Label> label_gold, label_diamond, label_ticket;
  engine::Ref<engine::ui::Label> label_plus_gold, label_plus_diamond, label_plus_ticket;
  engine::Ref<engine::ui::Label> label_heart, label_treasure, labelGameMessage;
  int ani_gold = 0, ani_cash = 0, ani_ticket = 0;
  int old_gold = 0, old_cash = 0, old_ticket = 0;
  engine::Ref<engine::SceneObject> events_button, gift_box_button_, gamble_button_;
  engine::Ref<engine::ui::Label> label_giftbox_count_, label_ticket_count_;
  engine::Ref<engine::ui::TweenAlpha> scene_fade_;
  engine::Ref<engine::ui::Label> label_free_dia_timer, label_free_item_timer;
  const std::array<std::string, 8> item_name = {"speed",  "flyingDish", "lifeUp",       "tree",
                                                "threeHands", "item07", "item_giftbox", "item_drink"};

  // ---------------------------------------------------------------- popup services
  void StartPopup(PopupIndex index);
  void OnFetchShopsJson(PopupIndex index);
  void Popup(PopupIndex index, bool ani);
  void ClosePopup(PopupIndex index, bool ani);
  void PopupFade(bool on);
  engine::SceneObject* GetPopupGameObject(PopupIndex index) const;
  engine::SceneObject* GetPopupObject(PopupIndex index) const { return GetPopupGameObject(index); }
  // The popup component on the object at that index (none when absent or of another class).
  template <class T>
  T* GetPopup(PopupIndex index) const {
    engine::SceneObject* o = GetPopupGameObject(index);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool IsOnGambleResultPopup() const;
  bool IsOnUpgradeFoodCookingPopup() const;
  void StartUpgradePopup();

  // ---------------------------------------------------------------- upgrade deliveries and the store window
  // Completes the delivery of a product (0 to MAX_PRODUCT_ID - 1): reward popup with its picture, the
  // level and the cleared delivery flag written together, then the store window.
  void DeliveryCompleted(int product_id);
  void ShowUpgradeStoreWindow();
  // Hides (true) or shows (false) the map and its interface.
  void SwitchUpgradeStoreWindow(bool upgrade);
  // Back from the store window to the map.
  void ButtonMenuWindow();
  // The picture of a delivered product at its new level ("" for products without one).
  static std::string DeliveryPicture(int product_id, int level);

  // ---------------------------------------------------------------- dialog services
  void MessageBox(const std::string& msg);
  void MessageBox(StringData::ID id);
  void MessageBox(const std::string& msg, ClickCallback cb);
  void ConfirmOnlyBox(const std::string& msg, ClickCallback cb);
  void ConfirmBox(const std::string& msg, ClickCallback ok, bool FullHealth);
  void ConfirmBox(StringData::ID id, ClickCallback ok, bool flag);
  void ConfirmBox(const std::string& msg, ClickCallback cancel, ClickCallback ok);
  void ConfirmBox(StringData::ID id, ClickCallback cancel, ClickCallback ok);
  void ConfirmBoxChargeFull(StringData::ID id, ClickCallback ok, int goldCost, bool FullHealth);
  void RetryConfirmBox();
  void OnOkRetry(engine::SceneObject& go);
  void OnCancelRetry(engine::SceneObject& go);
  void ButtonCloseMessageBox();
  void OnCloseMessageBox();
  void ButtonCloseConfirmBox();
  void OnCloseConfirmBox();
  void ApplicationQuit(engine::SceneObject& go);
  void FreeFullHealth();
  void MessageBoxNetworkError(int status);

  // ---------------------------------------------------------------- the kitchen
  // Leaves for the kitchen: the scene fades out, then NextScene loads "LoadingScene".
  void StartGame();
  void NextScene();

  // ---------------------------------------------------------------- menu buttons
  void ButtonOption();
  void ButtonHistoryGiftbox();
  void ButtonDeviceChange();
  void ButtonMissionListBoard();
  void ButtonLanguageList();
  void ButtonCash();
  void ButtonGold();
  void ButtonItemShop();
  void ButtonTicket();
  void ButtonMailbox();
  void ButtonRankingBoard();
  void ButtonRankingLocked();
  void ButtonUnlockStage();
  void ButtonFreeGamble();
  void ButtonFreeItem();
  void ButtonUpgradeWindow();
  void ButtonUpgradeWindowWithCharacter();
  void ButtonUpgradePet();
  void ButtonScrollLeft();
  void ButtonScrollRight();
  void ButtonScrollLeftEnd();
  void ButtonScrollRightEnd();
  void ButtonGiftbox();
  void ButtonFriends();
  void ButtonGamble();
  void ButtonHeart();
  void ButtonCharacters();
  void ButtonSpecialShopDia() {}
  void ButtonSpecialShopGold() {}
  void ButtonGuestList() {}
  void NickPopup();
  void AppOpenBonus();
  void ButtonEventsMessage();

  // ---------------------------------------------------------------- side widgets
  void SetFreeDiaButton();
  void SetFreeItemButton();
  void SetMailBox();
  void SetCharactersPopupNew();
  void SetUpgradeFoodPopupNew();
  void SetPetIcon();
  void PlayPlusAnim(engine::ui::Label* label, int goods);
  void AwardPopupReq(const std::string& name, int quantity);
  void AwardItemPopupReq(int item_index, int quantity);
  void AwardPopup(const std::string& name, int quantity);

  // ---------------------------------------------------------------- refresh routines
  engine::Routine RefreshStatusBar_();
  engine::Routine RefreshTimer_();
  // One step of the count-up for one counter: the shown value moves towards the amount (half the gap, or
  // all of it within the snap distance), announcing a change once with the floating label.
  // Returns whether the counter is still moving.
  bool CountUp(int amount, int& shown, int& announced, int snap, engine::ui::Label* counter,
               engine::ui::Label* plus);
  // Whether the menu must go back to the title: the game day (local time minus 4 hours) of the title's
  // last start differs from the game day now.
  static bool IsNewGameDay(const engine::DateTime& title_start, const engine::DateTime& now);

  // ---------------------------------------------------------------- ads buttons
  // Starts a rewarded video; its earned reward raises rewardSpin (the ads component raises it).
  void ButtonOfferWall();
  // Starts a rewarded video whose earned reward becomes a full refill of health.
  void ButtonPpokiAd();
  // The ads component that GameManager::AdmobOn selects.
  AdmobManager* SelectedAds() const;

  // ServerManager::LoadingSpinner: the spinner is counted, so with several requests out it hides when the
  // last one that showed it has ended; a hide with none counted leaves it hidden.
  void ShowLoading(bool shown) override;

  // ---------------------------------------------------------------- popup stack and back key
  // Popups in the order they were opened; the last active one is the topmost.
  bool IsTopmostPopup(const engine::SceneObject& popup) const;
  bool AnyPopupOpen() const;
  void ForgetOpenPopup(const engine::SceneObject& popup);
  // Whether a dialog box took this frame's back key (the popups under it then leave it alone).
  bool BackKeyTaken() const;
  bool AnyBoxOrSpinnerShown() const;
  bool MessageBoxShown() const;
  bool ConfirmBoxShown() const;

  // The name of the object under "Popup" that holds the popup at that index.
  static std::string_view PopupObjectName(PopupIndex index);

  // ---------------------------------------------------------------- engine steps
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  friend class BasePopup;
  void SetUpPopupList();
  void SetUpBoxes();
  void SetUpSpinner();
  void SetBoxSkins();
  // Back key on the boxes: returns whether a box took it.
  bool BoxBackKey();
  // The back key of the menu's per-frame step: boxes first, then the quit question on the bare map.
  void BackKey();
  void OpenBox(engine::SceneObject& box);
  // Switches the blockers on while a box is up or a popup is open, and off after.
  void SyncBlockers();
  // Binds a box button: a press switches the box's buttons off, then runs `action`.
  void BindBoxButton(engine::SceneObject& box, std::string_view button, ClickCallback action);
  void ConfirmBoxOpen(const std::string& msg, bool FullHealth, bool set_flag);
  // Creation steps of the status bar and the side buttons.
  void SetUpTopLeft();
  void SetUpTopRight();
  void SetUpBottomLeft();
  void SetUpBottomRight();
  void FirstFrameAwards(bool attendance_opened);
  bool ConsumeOneFlag();
  void DueDeliveries();
  void AfterStageAd();
  // The reward popup opened without dimming and filled with a gift.
  void ShowReward(const std::string& kind, int value, const std::string& msg);
  engine::SceneObject* UiObject(std::string_view path) const;
  void ShowUi(std::string_view path, bool shown) const;
  // Scroll impulse on the map's scroll view.
  void ScrollMap(float amount);
  // Opens an upgrade popup with a click and initialises it.
  void OpenUpgradePopup(PopupIndex index);

  std::vector<engine::Ref<engine::SceneObject>> open_order_;
  std::uint64_t back_taken_frame_ = UINT64_MAX;
  int loading_shown_ = 0;
};
