/*
 * Runs the options panel: toggles for the stored settings, the game reset, and saving or loading
 * the record through the cloud. A toggle changes the setting in UserManager, and the on and off
 * sprites are then redrawn from there. Cloud work spans frames: StartCloud shows the spinner and
 * either starts the transfer or asks for a login, and Update waits for the sign-in and for the
 * result flags on GameManager. Those flags are the meeting point, as the login watchdog also
 * reports its timeout through them, so the spinner and message are handled in one place.
 */
#include "frontend/option_popup.hpp"

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/json_util.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/device.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "core/bwk_version.hpp"
#include "profile/data_controller.hpp"
#include "profile/db_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using scene_build::ComponentAtPath;

namespace {

void Click() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
}

void SetOnOff(const engine::Ref<engine::ui::Sprite>& sprite, bool on) {
  if (engine::ui::Sprite* s = sprite.get()) s->set_spriteName(on ? "on" : "off");
}

}  // namespace

void OptionPopup::Awake() {
  BasePopup::Awake();
  SceneObject* panel = panel_.get();
  SceneObject* toggles = panel ? panel->FindChild("_Toggles") : nullptr;
  spriteMusic_ = ComponentAtPath<engine::ui::Sprite>(toggles, "MusicButton");
  spriteSound_ = ComponentAtPath<engine::ui::Sprite>(toggles, "SoundButton");
  spriteVibration_ = ComponentAtPath<engine::ui::Sprite>(toggles, "VibrationButton");
  // Finds a language group and hides it, so that just the one chosen below becomes visible. A
  // missing group gives an empty Ref.
  auto group = [&](std::string_view name) {
    SceneObject* o = toggles ? toggles->FindChild(name) : nullptr;
    if (o) o->SetActive(false);
    return o ? o->ref() : engine::Ref<SceneObject>{};
  };
  languageKor_ = group("Kor");
  languageJpn_ = group("Jpn");
  languageEng_ = group("Eng");
  auto* game = GameManager::Instance();
  // Korean gets its own group; any other language, or no game manager, gets the English one.
  SceneObject* shown = (game && game->multiLang == GameManager::KOREAN_LANG) ? languageKor_.get() : languageEng_.get();
  if (shown) {
    shown->SetActive(true);
    // Each group has its own Reset button, so the reference has to come from the group that is
    // shown.
    if (SceneObject* reset = shown->FindChild("Reset")) ResetButton = reset->ref();
  }
  if (panel) {
    if (SceneObject* login = panel->FindChild("GameCenterLogin")) GameCenterLogin = login->ref();
    Language = ComponentAtPath<engine::ui::Label>(panel, "Language");
  }
  auto* user = UserManager::Instance();
  if (auto nick = ComponentAtPath<engine::ui::Label>(panel, "Nick"); nick && user) nick->set_text(user->nick());
  if (auto version = ComponentAtPath<engine::ui::Label>(panel, "BundleVersion"))
    if (auto* v = Brasswick::BWKVersion::Instance())
      version->set_text(v->version_name + " (" + std::to_string(v->version_code) + ")");
  if (user) {
    const int id = user->language();
    // The stored language id indexes languageList, so it is checked at both ends first; an id
    // outside the list leaves the label as it was.
    if (id >= 0 && id < static_cast<int>(languageList.size()))
      if (engine::ui::Label* label = Language.get()) label->set_text(std::string(languageList[static_cast<std::size_t>(id)]));
  }
}

void OptionPopup::Init() {
  BasePopup::Init();
  ReloadToggleButtons();
}

bool OptionPopup::IsTouchable() { return BasePopup::IsTouchable(); }

// Redraws from the stored options rather than from what was pressed, so the sprites cannot drift
// from the settings. Without a user the sprites keep their last state.
void OptionPopup::ReloadToggleButtons() {
  auto* user = UserManager::Instance();
  if (user == nullptr) return;
  SetOnOff(spriteMusic_, user->optionMusic());
  SetOnOff(spriteSound_, user->optionSound());
  SetOnOff(spriteVibration_, user->optionVibration());
}

void OptionPopup::OnToggleComplete() { ReloadToggleButtons(); }

// The click plays before the flip here, unlike in FlipSwitch, since this option governs the music
// and not the click. The music is then started or stopped according to the new value.
void OptionPopup::ButtonMusic() {
  auto* user = UserManager::Instance();
  if (!IsTouchable() || user == nullptr) return;
  Click();
  user->set_optionMusic(!user->optionMusic());
  if (auto* sound = SoundManager::Instance()) {
    if (user->optionMusic()) sound->PlayMusic();
    else sound->StopMusic();
  }
  ReloadToggleButtons();
}

// Shared by the switches that are plain booleans on UserManager, passed as a getter and setter
// pair. It returns false when nothing was changed, and callers must then skip their follow-up
// work.
bool OptionPopup::FlipSwitch(bool (UserManager::*get)() const, void (UserManager::*set)(bool)) {
  auto* user = UserManager::Instance();
  if (!IsTouchable() || user == nullptr) return false;
  // Flipped first, so that the click is heard only when the sound is now on.
  (user->*set)(!(user->*get)());
  Click();
  return true;
}

void OptionPopup::ButtonSound() {
  if (!FlipSwitch(&UserManager::optionSound, &UserManager::set_optionSound)) return;
  if (auto* sound = SoundManager::Instance()) sound->ApplySoundOption();
  ReloadToggleButtons();
}

void OptionPopup::ButtonVibration() {
  if (!FlipSwitch(&UserManager::optionVibration, &UserManager::set_optionVibration)) return;
  if (auto* sound = SoundManager::Instance()) sound->Vibrate();
  ReloadToggleButtons();
}

void OptionPopup::ButtonGraphic() {
  if (FlipSwitch(&UserManager::optionGraphicQuality, &UserManager::set_optionGraphicQuality)) ReloadToggleButtons();
}

void OptionPopup::ButtonMessageBlock() {
  if (!IsTouchable()) return;
  Click();
}

void OptionPopup::ButtonCoupon() {
  if (!IsTouchable()) return;
  if (MenuScene* menu = menuScene_.get()) menu->Popup(MenuScene::kPopupCoupon, true);
}

void OptionPopup::ButtonHelp() {
  if (!IsTouchable()) return;
  if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringTransfer);
}

void OptionPopup::ButtonForum() {
  if (!IsTouchable()) return;
  // The address comes from the settings, so a build without one logs a warning and opens nothing.
  const std::string url = engine::settings().Get("forum_url");
  if (url.empty()) {
    engine::Log::Warning("OptionPopup: no forum address is set (forum_url)");
    return;
  }
  engine::device().OpenURL(url);
}

void OptionPopup::ButtonLanguage() {
  if (!IsTouchable()) return;
  // This popup closes before the language list is opened, so the two are not stacked.
  OnClose();
  if (MenuScene* menu = menuScene_.get()) menu->ButtonLanguageList();
}

void OptionPopup::ButtonReset() {
  if (!IsTouchable()) return;
  // The reset runs only from the confirm callback. The callback holds a Ref because the box may
  // outlive this popup, in which case confirming does nothing.
  if (MenuScene* menu = menuScene_.get())
    menu->ConfirmBox(
        StringData::kStringResetMessage,
        [self = ref_as<OptionPopup>()](SceneObject& go) {
          if (OptionPopup* popup = self.get()) popup->ResetGameData(go);
        },
        false);
}

void OptionPopup::ShowSpinner(bool shown) {
  if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(shown);
}

// With DBMoved at 1 the reset is done on the device and the start scene loads at once. Otherwise
// the server is asked, and the scene loads only after it has accepted, so a failed request leaves
// the player in the menu.
void OptionPopup::ResetGameData(SceneObject& /*go*/) {
  MenuScene* menu = menuScene_.get();
  ShowSpinner(true);
  if (GameConfigManager::DBMoved() == 1) {
    {
      // The wiped values and the changed mark go into one batch, which ends before the start scene
      // is loaded.
      engine::PrefsBatch batch(engine::prefs());
      if (auto* user = UserManager::Instance()) user->ResetPrefs();
      // The device holds the record: the reset must reach the server before the next daily login, which
      // would otherwise bring the old record back.
      GameConfigManager::SetDBDataChanged(true);
    }
    if (menu) menu->ButtonCloseConfirmBox();
    ShowSpinner(false);
    BWK::LoadScene("StartScene");
    return;
  }
  if (auto* server = ServerManager::Instance()) {
    auto self = ref_as<OptionPopup>();
    server->ResetRequest(
        [self](const ServerManager::Answer& answer) {
          if (OptionPopup* popup = self.get()) popup->OnResetGameDataComplete(answer);
        },
        [self] {
          if (OptionPopup* popup = self.get()) popup->OnResetGameDataError();
        });
  }
  // The confirm box closes while the request is still out; the spinner stays until one of the two
  // callbacks hides it.
  if (menu) menu->ButtonCloseConfirmBox();
}

void OptionPopup::OnResetGameDataComplete(const ServerManager::Answer& answer) {
  ShowSpinner(false);
  const auto root = ServerManager::AnswerObject(answer);
  // The status is read for the log only, with -1 standing for an unreadable answer; whether the
  // reset counts is decided by Accepted.
  const int status = root ? json_util::GetInt(*root, "status") : -1;
  engine::Log::Info("OptionPopup: reset answer, status " + std::to_string(status) + ", " +
                    std::to_string(answer.text.size()) + " bytes");
  if (!ServerManager::Accepted(answer)) {
    if (MenuScene* menu = menuScene_.get()) menu->MessageBox(StringData::kStringErrorUnknown);
    return;
  }
  BWK::LoadScene("StartScene");
}

// Reached through the request's second callback. It offers a retry box, whereas an answer that
// came but was refused gets a plain error message.
void OptionPopup::OnResetGameDataError() {
  ShowSpinner(false);
  if (MenuScene* menu = menuScene_.get()) menu->RetryConfirmBox();
}

// Save and load share these checks and differ only in the question and in the call made on
// confirmation. Being offline is reported before the question, so the player is not asked to
// confirm something that cannot start.
void OptionPopup::AskCloud(bool save) {
  if (!IsTouchable()) return;
  MenuScene* menu = menuScene_.get();
  if (menu == nullptr) return;
  if (!engine::device().InternetReachable()) {
    menu->MessageBox(StringData::kStringNetworkError);
    return;
  }
  menu->ConfirmBox(
      save ? StringData::kStringAskSave : StringData::kStringAskLoad,
      [self = ref_as<OptionPopup>(), save](SceneObject& go) {
        if (OptionPopup* popup = self.get()) save ? popup->CloudSave(go) : popup->CloudLoad(go);
      },
      false);
}

void OptionPopup::ButtonCloudSave() { AskCloud(true); }
void OptionPopup::ButtonCloudLoad() { AskCloud(false); }

void OptionPopup::CloudSave(SceneObject& /*go*/) { StartCloud(true); }
void OptionPopup::CloudLoad(SceneObject& /*go*/) { StartCloud(false); }

// A signed-in player's transfer starts at once. Otherwise login is requested, a pending flag
// records which transfer was wanted, and Update starts it once the sign-in is seen. cloud_out_
// stays true until EndCloud.
void OptionPopup::StartCloud(bool save) {
  if (MenuScene* menu = menuScene_.get()) menu->ButtonCloseConfirmBox();
  ShowSpinner(true);
  cloud_out_ = true;
  if (DataController::isAuthenticated()) {
    if (auto* db = DBManager::Instance()) {
      if (save) db->DBCloudSave();
      else db->DBCloudLoad();
    }
    return;
  }
  if (DataController* controller = DataController::Instance()) controller->Login();
  (save ? googleLoggedInSave : googleLoggedInLoad) = true;
  // An earlier watchdog is stopped first; its remaining time could otherwise run out during this
  // new attempt and report it as failed.
  StopRoutine(watchdog_);
  watchdog_ = StartRoutine(JustWaitForAMoment_(), "JustWaitForAMoment_");
}

// Limits the wait after a login request. If the operation is still out when the time is up, it
// raises CloudError and leaves the message and cleanup to Update, the same path as any other cloud
// error.
engine::Routine OptionPopup::JustWaitForAMoment_() {
  co_await engine::WaitSeconds(kCloudWait);
  if (!cloud_out_) co_return;
  engine::Log::Info("passed over 25 seconds");
  ShowSpinner(false);
  if (auto* game = GameManager::Instance()) game->CloudError = true;
}

// Common end for success and failure. Clearing cloud_out_ and stopping the watchdog keeps a
// finished operation from being reported later as timed out.
void OptionPopup::EndCloud() {
  cloud_out_ = false;
  StopRoutine(watchdog_);
  ShowSpinner(false);
}

void OptionPopup::Restart(SceneObject& /*go*/) { BWK::LoadScene("StartScene"); }

// Polls once a frame for the back key, a completed sign-in and the cloud result flags. Each flag
// is cleared before it is acted on, so one event gives one transfer or one message.
void OptionPopup::Update() {
  MenuScene* menu = menuScene_.get();
  // Back closes the options only when they are the topmost popup, so a press meant for a box above
  // does not close this one as well. Without a menu there is nothing to compare with and back
  // closes it.
  if (engine::input().BackPressed() && (menu == nullptr || menu->IsTopmostPopup(gameObject()))) ButtonClose();

  if (DataController::isAuthenticated()) {
    if (googleLoggedInSave) {
      googleLoggedInSave = false;
      if (auto* db = DBManager::Instance()) db->DBCloudSave();
    } else if (googleLoggedInLoad) {
      googleLoggedInLoad = false;
      if (auto* db = DBManager::Instance()) db->DBCloudLoad();
    }
  }

  auto* game = GameManager::Instance();
  // The result flags are left untouched when there is no menu to show a message, so a later frame
  // can still pick them up.
  if (game == nullptr || menu == nullptr) return;
  if (game->CloudError) {
    game->CloudError = false;
    // The pending requests are dropped with the error; otherwise a late sign-in would start a
    // transfer after the player was told that it failed.
    googleLoggedInSave = googleLoggedInLoad = false;
    gameCenterLoggedInSave = gameCenterLoggedInLoad = false;
    EndCloud();
    menu->MessageBox(StringData::kStringCloudError);
  }
  if (game->CloudSaveCompleted) {
    game->CloudSaveCompleted = false;
    EndCloud();
    menu->MessageBox(StringData::kStringSaveComplete);
  }
  if (game->CloudLoadCompleted) {
    game->CloudLoadCompleted = false;
    EndCloud();
    // A load, unlike a save, ends by restarting from the start scene, once the player has
    // confirmed the notice.
    menu->ConfirmOnlyBox(GameManager::GetString(StringData::kStringLoadComplete),
                         [self = ref_as<OptionPopup>()](SceneObject& go) {
                           if (OptionPopup* popup = self.get()) popup->Restart(go);
                         });
  }
}

// ---------------------------------------------------------------- scene data

void BuildOptionPopup(SceneObject& popup) {
  using namespace scene_build;
  // The popup must already have its Panel child, as the result is dereferenced at once.
  SceneObject& panel = *popup.FindChild("Panel");
  OptionPopup& option = popup.AddComponent<OptionPopup>();
  // Ties a button to a member function. The Ref is checked on each press, so a button that
  // outlives the component does nothing.
  auto bind = [self = option.ref_as<OptionPopup>()](SceneObject& button, void (OptionPopup::*handler)()) {
    OnClick(button, [self, handler] {
      if (OptionPopup* p = self.get()) (p->*handler)();
    });
  };
  SpriteChild(panel, "Background", "option_bg", {900, 620});
  SceneObject& toggles = Child(panel, "_Toggles");
  bind(ButtonChild(toggles, "MusicButton", "on", {120, 60}, {-200, 160, 0}), &OptionPopup::ButtonMusic);
  bind(ButtonChild(toggles, "SoundButton", "on", {120, 60}, {0, 160, 0}), &OptionPopup::ButtonSound);
  bind(ButtonChild(toggles, "VibrationButton", "on", {120, 60}, {200, 160, 0}), &OptionPopup::ButtonVibration);
  bind(ButtonChild(toggles, "GraphicButton", "option_graphic", {120, 60}, {-200, 80, 0}), &OptionPopup::ButtonGraphic);
  bind(ButtonChild(toggles, "MessageBlockButton", "option_message_block", {120, 60}, {0, 80, 0}),
       &OptionPopup::ButtonMessageBlock);
  // Builds the same six buttons for each language with the same names and handlers; only the
  // sprite prefix differs, so "en_" gives "en_option_reset" and Korean has none. The groups
  // overlap on screen, which is why Awake hides them all and shows one.
  for (auto [name, prefix] : {std::pair{"Kor", ""}, std::pair{"Jpn", "jp_"}, std::pair{"Eng", "en_"}}) {
    SceneObject& group = Child(toggles, name);
    const std::string p = prefix;
    bind(ButtonChild(group, "Reset", p + "option_reset", {200, 70}, {-250, -60, 0}), &OptionPopup::ButtonReset);
    bind(ButtonChild(group, "Coupon", p + "option_coupon", {200, 70}, {0, -60, 0}), &OptionPopup::ButtonCoupon);
    bind(ButtonChild(group, "Help", p + "option_help", {200, 70}, {250, -60, 0}), &OptionPopup::ButtonHelp);
    bind(ButtonChild(group, "Forum", p + "option_forum", {200, 70}, {-250, -140, 0}), &OptionPopup::ButtonForum);
    bind(ButtonChild(group, "CloudSave", p + "option_cloud_save", {200, 70}, {0, -140, 0}), &OptionPopup::ButtonCloudSave);
    bind(ButtonChild(group, "CloudLoad", p + "option_cloud_load", {200, 70}, {250, -140, 0}), &OptionPopup::ButtonCloudLoad);
  }
  bind(ButtonChild(panel, "LanguageButton", "option_language", {200, 70}, {200, 0, 0}), &OptionPopup::ButtonLanguage);
  LabelChild(panel, "Language", {}, {200, 0, 0});
  LabelChild(panel, "Nick", {}, {-200, 0, 0});
  LabelChild(panel, "BundleVersion", {}, {0, -260, 0});
  Child(panel, "GameCenterLogin").SetActive(false);
  bind(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {420, 280, 0}), &OptionPopup::ButtonClose);
}
