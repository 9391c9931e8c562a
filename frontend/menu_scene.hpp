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
#include "engine/object.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "frontend/popup_index.hpp"
#include "profile/server_manager.hpp"

class AdmobManager;
class BasePopup;

class MenuScene : public engine::Component, public ServerManager::LoadingSpinner {
 public:
  using PopupIndex = menu::PopupIndex;
  using enum menu::PopupIndex;
  // A box button's callback; it receives the pressed button.
  using ClickCallback = std::function<void(engine::SceneObject& go)>;

  static constexpr float kBoxSlide = 0.5f;
  static constexpr float kBoxParkHeight = 720.0f;
  static constexpr float kBoxLeaveDistance = 1280.0f;

  // ---------------------------------------------------------------- popup list, boxes, spinner
  std::array<engine::Ref<engine::SceneObject>, kMaxPopupIndex> list_{};
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::ui::TweenAlpha> ui_fade_;
  // The busy spinner "_Loading" of the loaded menu scene (none while no menu is loaded).
  static inline engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> message_box;
  engine::Ref<engine::SceneObject> confirm_box;
  bool showFullHealthAdButton = false;
  engine::Ref<AdmobManager> admob_;
  engine::Ref<AdmobManager> zeltoAd_;
  engine::Ref<engine::SceneObject> panel_popup_;
  // The upgrade store window is shown: the map's back-key handling is off.
  bool upgradeWindowFlag = false;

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

  // ---------------------------------------------------------------- ads buttons
  // Starts a rewarded video; its earned reward raises rewardSpin (the ads component raises it).
  void ButtonOfferWall();
  // Starts a rewarded video whose earned reward becomes a full refill of health.
  void ButtonPpokiAd();
  // The ads component that GameManager::AdmobOn selects.
  AdmobManager* SelectedAds() const;

  // ServerManager::LoadingSpinner: the spinner object shown or hidden.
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
  void Update() override;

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
  // Binds a box button: a press switches the box's buttons off, then runs `action`.
  void BindBoxButton(engine::SceneObject& box, std::string_view button, ClickCallback action);
  void ConfirmBoxOpen(const std::string& msg, bool FullHealth, bool set_flag);
  void StopBoxButtons(engine::SceneObject& box);

  std::vector<engine::Ref<engine::SceneObject>> open_order_;
  std::uint64_t back_taken_frame_ = UINT64_MAX;
};
