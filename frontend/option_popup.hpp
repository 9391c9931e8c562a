// The options popup: sound, music, vibration and graphics switches, the language list, nickname and build
// version, coupons, help, the forum page, a full reset of the player's data, and the backup of part of the
// record to the platform's remote saved game with its restore.
#pragma once
#include <array>
#include <string_view>

#include "engine/routine.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/base_popup.hpp"
#include "profile/server_manager.hpp"

class UserManager;

class OptionPopup : public BasePopup {
 public:
  static constexpr double kCloudWait = 25.0;

  engine::Ref<engine::ui::Sprite> spriteMusic_;
  engine::Ref<engine::ui::Sprite> spriteSound_;
  engine::Ref<engine::ui::Sprite> spriteVibration_;
  engine::Ref<engine::SceneObject> ResetButton;
  engine::Ref<engine::ui::Label> Language;
  engine::Ref<engine::SceneObject> GameCenterLogin;
  engine::Ref<engine::SceneObject> languageKor_;
  engine::Ref<engine::SceneObject> languageJpn_;
  engine::Ref<engine::SceneObject> languageEng_;
  static constexpr std::array<std::string_view, 16> languageList = {
      "한국어",   "English",   "日本語", "简体中文", "傳統中文", "Deutsch", "Italiano", "Español",
      "Français", "Bahasa indonesia", "Português", "Việt", "Türkçe", "ไทย", "Русский", "हिन्द"};
  bool googleLoggedInSave = false;
  bool googleLoggedInLoad = false;
  bool gameCenterLoggedInSave = false;
  bool gameCenterLoggedInLoad = false;

  void Init() override;
  bool IsTouchable() override;

  void ReloadToggleButtons();
  void ButtonMusic();
  void ButtonSound();
  void ButtonVibration();
  void ButtonGraphic();
  void ButtonMessageBlock();
  void OnToggleComplete();
  void ButtonCoupon();
  void ButtonHelp();
  void ButtonForum();
  void ButtonLanguage();
  void ButtonReset();
  void ButtonCloudSave();
  void ButtonCloudLoad();

  void ResetGameData(engine::SceneObject& go);
  void CloudSave(engine::SceneObject& go);
  void CloudLoad(engine::SceneObject& go);
  void Restart(engine::SceneObject& go);
  void OnResetGameDataComplete(const ServerManager::Answer& answer);
  void OnResetGameDataError();
  engine::Routine JustWaitForAMoment_();

  // A save or load of this popup has not reported yet (the watchdog watches this, not the spinner).
  bool cloud_out() const { return cloud_out_; }

  void Awake() override;
  void Update() override;

 private:
  void ShowSpinner(bool shown);
  // Flips one switch of the player's options and clicks; false where the popup takes no touch now.
  bool FlipSwitch(bool (UserManager::*get)() const, void (UserManager::*set)(bool));
  // Asks before a save or a load (online only); a yes starts it.
  void AskCloud(bool save);
  // Starts a save or a load: at once when signed in, else after the sign-in that this starts.
  void StartCloud(bool save);
  void EndCloud();
  bool cloud_out_ = false;
  engine::RoutineHandle watchdog_;
};

// The popup object at its menu index: its panel content and this class.
void BuildOptionPopup(engine::SceneObject& popup);
