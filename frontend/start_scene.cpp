/*
 * Runs the title screen as a state machine that Update steps once a frame. Start leaves it in
 * GAME_LOGIN; a login answer moves it to FETCH_GAME_CONFIG, the configuration answer to
 * TOUCH_TO_START, and MainGameStart to STATE_COMPLETE, where the next touch loads the menu. While
 * a request is out the state is STANDBY, and the answer handlers, the box buttons or the watchdog
 * move it on. DBMoved decides how failures end: at 1 the title goes on without the server,
 * otherwise it stops at an error box. The message box takes no closing action from its caller,
 * because OnCloseMessageBox chooses one from the state at that moment.
 */
#include "frontend/start_scene.hpp"

#include <algorithm>
#include <climits>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "core/ui_string_data.hpp"
#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/touch.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "engine/world.hpp"
#include "core/bwk_stage.hpp"
#include "core/bwk_version.hpp"
#include "profile/iap_manager.hpp"
#include "profile/user_manager.hpp"
#include "screens/dialog_box.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {

void PlaySound(SoundData::ID id) {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(id);
}

bool Online() { return engine::device().InternetReachable(); }

// The key is composed once, on the first call, and the same string is returned from then on.
const std::string& AttendanceKey() {
  static const std::string key = UserManager::Key("attendance_index");
  return key;
}

}  // namespace

// ---------------------------------------------------------------- creation and first frame

void StartScene::Awake() {
  SceneObject& self = gameObject();
  // A path that is not in the scene gives an empty reference instead of a failure, which is why
  // the other methods test get() before they use one of these objects.
  auto ref_of = [&](std::string_view path) {
    SceneObject* o = self.Find(path);
    return o ? o->ref() : engine::Ref<SceneObject>{};
  };
  auto sprite_of = [&](std::string_view path) {
    SceneObject* o = self.Find(path);
    auto* s = o ? o->GetComponent<engine::ui::Sprite>() : nullptr;
    return s ? s->ref_as<engine::ui::Sprite>() : engine::Ref<engine::ui::Sprite>{};
  };
  TitleLogo = ref_of("TitleLogo");
  twoObject = ref_of("TwoObject");
  title_ = ref_of("Title");
  label_loading_ = ref_of("Title/BottomCenter/LabelLoading");
  start_button_ = ref_of("Title/BottomCenter/TouchToStartLabel");
  message_box_ = ref_of("Popup/MessageBoxBlue");
  confirm_box_ = ref_of("Popup/MessageBoxBrown");
  agree1_ = sprite_of("Popup/Agreements/Agree1");
  agree2_ = sprite_of("Popup/Agreements/Agree2");
  if (SceneObject* o = self.FindChild("LabelState"))
    if (auto* l = o->GetComponent<engine::ui::Label>()) labelState_ = l->ref_as<engine::ui::Label>();
  // The box animations name these messages as strings when they end, so the names must match the
  // ones passed in ButtonMessageBox and OnCloseConfirmBox.
  RegisterMessage("OnCloseMessageBox", [this] { OnCloseMessageBox(); });
  RegisterMessage("DeActiveConfirmBox", [this] { DeActiveConfirmBox(); });
  engine::Time::set_targetFrameRate(60);
}

void StartScene::Start() {
  auto* game = GameManager::Instance();
  auto* user = UserManager::Instance();
  auto* config = GameConfigManager::Instance();
  // If one of the managers is absent, the state keeps its initial STANDBY and no login is ever
  // started.
  if (game == nullptr || user == nullptr || config == nullptr) return;
  IAPManager::Instance();  // the purchase service starts with the title, so a paid purchase is finished early
  game->passStartScene = true;
  // Holds until the watchdog or GoOffline clears it, so it tells later code whether this run got
  // past the login without falling back to offline play.
  game->passLoginServer = true;
  // Comes before the caption, the logo and the box skins below, which are chosen by language.
  game->InitMultiLang();
  user->last_login_datetime = engine::clock().Now();
  if (SceneObject* caption = start_button_.get()) {
    caption->SetActive(false);
    GameManager::SetLabel(caption, GameManager::GetUiString(UiStringData::kStringTouchToStart));
  }
  StartRoutine(PlayMusic_(), "PlayMusic_");
  // Tied to this component: a title that has gone never receives an identifier.
  device_id_handler_ = DeviceIDManager::AddHandler(
      [self = ref_as<StartScene>()](const std::string& id) {
        // An empty identifier leaves userId as it was.
        if (self.get() == nullptr || id.empty()) return;
        if (auto* u = UserManager::Instance()) u->userId = id;
      },
      life_token());
  // Asked for only after the handler is registered, so that an identifier delivered at once still
  // finds it.
  DeviceIDManager::GetDeviceID();
  user->userName = "Guest";
  user->access_token = engine::settings().Get("access_token");
  game->isGuestLogin = true;
  welcome_back_mode_ = true;
  if (SceneObject* box = message_box_.get()) box->SetActive(false);
  if (SceneObject* box = confirm_box_.get()) box->SetActive(false);
  if (SceneObject* logo = TitleLogo.get()) {
    // Korean alone shows the Korean logo; every other language gets the English one.
    const bool korean = game->multiLang == GameManager::KOREAN_LANG;
    if (SceneObject* kr = logo->FindChild("TitleTextKr")) kr->SetActive(korean);
    if (SceneObject* en = logo->FindChild("TitleTextEn")) en->SetActive(!korean);
  }
  SetBoxSkins();
  config->ClientFetchConfig();
  // Set last: the first StateStep that sees it sends the login, and by then the labels and boxes
  // are ready to show its outcome.
  state = GAME_LOGIN;
}

void StartScene::OnDestroy() {
  // The id is empty when Start returned early, and then there is nothing to remove.
  if (device_id_handler_) DeviceIDManager::RemoveHandler(*device_id_handler_);
  device_id_handler_.reset();
}

// Both boxes get the same skins. The captions are blanked first; Korean and American English leave
// them blank and use sprites of their own, while the other languages use neutral sliced sprites
// with translated text laid over them.
void StartScene::SetBoxSkins() {
  auto* game = GameManager::Instance();
  const int lang = game ? game->multiLang : GameManager::AMERICAN_LANG;
  for (SceneObject* box : {message_box_.get(), confirm_box_.get()}) {
    if (box == nullptr) continue;
    SceneObject* title = box->FindChild("Title");
    SceneObject* ok = box->FindChild("OK");
    SceneObject* cancel = box->FindChild("Cancel");
    GameManager::SetLabel(title ? title->FindChild("TitleLabel") : nullptr, "");
    GameManager::SetLabel(ok ? ok->FindChild("ButtonLabel") : nullptr, "");
    GameManager::SetLabel(cancel ? cancel->FindChild("ButtonLabel") : nullptr, "");
    auto set = [](SceneObject* o, const std::string& name, bool sliced, engine::ui::Border border) {
      auto* s = o ? o->GetComponent<engine::ui::Sprite>() : nullptr;
      if (s == nullptr) return;
      s->set_spriteName(name);
      s->set_type(sliced ? engine::ui::Sprite::Type::Sliced : engine::ui::Sprite::Type::Simple);
      // The border matters only for a sliced sprite, so the simple ones may pass an empty one.
      if (sliced) s->set_border(border);
    };
    if (lang == GameManager::KOREAN_LANG || lang == GameManager::AMERICAN_LANG) {
      // For the OK button this gives "messagebox_ok_brown" in Korean and "en_messagebox_ok_brown"
      // in American English.
      const std::string prefix = lang == GameManager::KOREAN_LANG ? "" : "en_";
      set(title, prefix + "messagebox_title_brown", false, {});
      set(ok, prefix + "messagebox_ok_brown", false, {});
      set(cancel, prefix + "messagebox_cancel_brown", false, {});
      continue;
    }
    set(title, "none_title_506x76", true, {100, 0, 100, 0});
    set(ok, "none_button_264x90", true, {30, 30, 30, 30});
    set(cancel, "none_button_264x90", true, {30, 30, 30, 30});
    GameManager::SetLabel(title ? title->FindChild("TitleLabel") : nullptr,
                          GameManager::GetUiString(UiStringData::kStringMessageBoxTitle));
    GameManager::SetLabel(ok ? ok->FindChild("ButtonLabel") : nullptr, GameManager::GetUiString(UiStringData::kStringOkButton));
    GameManager::SetLabel(cancel ? cancel->FindChild("ButtonLabel") : nullptr,
                          GameManager::GetUiString(UiStringData::kStringCancelButton));
  }
}

engine::Routine StartScene::PlayMusic_() {
  co_await engine::WaitSeconds(kMusicDelay);
  // The sound manager is looked up after the wait, not before it, so no pointer is held across the
  // pause.
  if (auto* sound = SoundManager::Instance()) sound->PlayMusic(SoundManager::kMenu);
}

// ---------------------------------------------------------------- every frame

void StartScene::Update() {
  StateStep();
  BackKey();
}

void StartScene::SetLoadingLabel(std::string_view text) { GameManager::SetLabel(label_loading_.get(), text); }

void StartScene::StateStep() {
  switch (state) {
    case GAME_LOGIN:
      // STANDBY is set before the request goes out. Otherwise the next frame would send it again,
      // and an answer delivered at once would have its new state overwritten.
      state = STANDBY;
      SetLoadingLabel("open the restaurant.. 1/2");
      // DBMoved becomes 1 when a full login succeeds, so this branch is for a device that already
      // has a record and can play without the server. It alone gets the watchdog.
      if (GameConfigManager::DBMoved() == 1) {
        // Started before the request, so that an answer arriving at once finds a watchdog to stop;
        // its time also covers the upload that may come before the daily login.
        watchdog_ = StartRoutine(JustWaitForAMoment_(), "JustWaitForAMoment_");
        SendLoginDaily();
      } else {
        SendLogin();
      }
      break;
    case FETCH_GAME_CONFIG:
      state = STANDBY;
      SetLoadingLabel("open the restaurant.. 2/2");
      if (Online()) {
        if (auto* config = GameConfigManager::Instance())
          config->FetchConfig([self = ref_as<StartScene>()](bool success, const std::string& text) {
            if (StartScene* title = self.get()) title->OnFetchConfigComplete(success, text);
          });
      } else if (GameConfigManager::DBMoved() == 1) {
        // With a record on the device the fetch can be left out, and the checks in TOUCH_TO_START
        // use the configuration already held.
        state = TOUCH_TO_START;
      }
      break;
    case TOUCH_TO_START: {
      auto* config = GameConfigManager::Instance();
      auto* user = UserManager::Instance();
      auto* version = Brasswick::BWKVersion::Instance();
      if (config == nullptr || user == nullptr) break;
      // A missing version object counts as code 0, which is restricted as soon as latestVersion is
      // 1 or more.
      const int code = version ? version->version_code : 0;
      if (code < config->latestVersion) {
        // Closing the box in this state opens the store page instead of starting the game.
        state = STATE_RESTRICTED_VERSION;
        MessageBox(StringData::kStringVersionRestricted);
      } else if (config->emergencyMessage == 1 ||
                 (user->gameMessageRead() != config->latestVersion && config->gameMessage.has_value())) {
        // An emergency notice is shown whatever was read before; an ordinary one once per
        // latestVersion. With latestVersion 12 and 11 marked as read the box opens and 12 is
        // stored, so the next pass with 12 goes straight to MainGameStart.
        MessageBox(config->gameMessage.value_or(std::string()));
        // In STANDBY, OnCloseMessageBox takes its default branch, so closing the notice runs
        // MainGameStart and these checks are not repeated.
        state = STANDBY;
        user->set_gameMessageRead(config->latestVersion);
      } else {
        MainGameStart();
      }
      break;
    }
    case STATE_COMPLETE: {
      engine::Input& in = engine::input();
      if (in.BackPressed() || !in.touches().empty() || in.GetMouseButtonUp()) {
        // Leaving STATE_COMPLETE at once keeps a touch that lasts several frames from loading the
        // menu more than once.
        state = STANDBY;
        if (!Online() && GameConfigManager::DBMoved() == 1)
          if (auto* config = GameConfigManager::Instance()) config->ClientFetchConfig();
        PlaySound(SoundData::kSoundButton);
        LoadMapScene();
      }
      break;
    }
    case STATE_RESTRICTED_VERSION:
    case STATE_SERVICE_NOT_AVAILABLE:
    case STATE_ERROR:
      if (engine::input().BackReleased()) engine::device().Quit();
      break;
    // These states do nothing by frame; an answer, a button or the watchdog has to end them.
    case STANDBY:
    case STANDBY_GDPR_AGREEMENTS:
    case STANDBY_AGREEMENTS:
      break;
  }
}

// Works on the release of the key. The consent states quit directly; otherwise an open message box
// is closed as its OK button would close it, and an open confirm box means quitting, not its
// Cancel action.
void StartScene::BackKey() {
  if (!engine::input().BackReleased()) return;
  if (state == STANDBY_GDPR_AGREEMENTS || state == STANDBY_AGREEMENTS) {
    engine::device().Quit();
    return;
  }
  SceneObject* message = message_box_.get();
  SceneObject* confirm = confirm_box_.get();
  if (message && message->activeSelf()) {
    // Called directly, without the slide that ButtonMessageBox plays first.
    OnCloseMessageBox();
  } else if (confirm && confirm->activeSelf()) {
    confirm->SetActive(false);
    engine::device().Quit();
  }
}

// ---------------------------------------------------------------- logins

ServerManager::CommonComplete StartScene::Completion(void (StartScene::*handler)(const ServerManager::Answer&)) {
  // The handler is reached through a reference resolved when the answer comes, so the request
  // never holds a plain pointer to the title.
  return [self = ref_as<StartScene>(), handler](const ServerManager::Answer& answer) {
    if (StartScene* title = self.get()) (title->*handler)(answer);
  };
}

ServerManager::CommonError StartScene::Failure(void (StartScene::*handler)()) {
  return [self = ref_as<StartScene>(), handler] {
    if (StartScene* title = self.get()) (title->*handler)();
  };
}

// Used for the first login and again after a daily answer with a bonus. No watchdog guards it: the
// title stays in STANDBY until one of the two handlers runs.
void StartScene::SendLogin() {
  if (auto* server = ServerManager::Instance())
    server->Login(welcome_back_mode_, Completion(&StartScene::OnServerLoginComplete),
                  Failure(&StartScene::OnServerLoginError));
}

void StartScene::SendLoginDaily() {
  auto* server = ServerManager::Instance();
  if (server == nullptr) return;
  // Sends the daily login itself, either at once or after the upload has been answered. Its
  // argument is kept in login_record_applies_, which the daily handler and a following full login
  // both read.
  auto login = [self = ref_as<StartScene>()](bool record_applies) {
    StartScene* title = self.get();
    auto* srv = ServerManager::Instance();
    // The upload may take longer than the watchdog's 20 seconds; the title has then gone offline
    // and no daily login is sent.
    if (title == nullptr || srv == nullptr || title->went_offline_) return;
    title->login_record_applies_ = record_applies;
    srv->LoginDaily(title->welcome_back_mode_, title->Completion(&StartScene::OnServerLoginDailyComplete),
                    title->Failure(&StartScene::OnServerLoginDailyError));
  };
  // The device holds the authoritative record: a change not yet uploaded goes up before the daily answer
  // could be applied over it, and when it cannot, that answer's record is not applied.
  if (GameConfigManager::DBDataChanged()) {
    engine::Log::Info("StartScene: uploading the local changes before the daily login");
    server->DBDataUpdate([login](bool accepted) {
      if (!accepted) engine::Log::Warning("StartScene: the local changes were not uploaded; the daily login will not overwrite them");
      login(accepted);
    });
    return;
  }
  // With no unsent change on the device, the server's record may replace the local one.
  login(true);
}

engine::Routine StartScene::JustWaitForAMoment_() {
  co_await engine::WaitSeconds(kLoginWatchdog);
  // Any state other than STANDBY means that the login has already been settled, so the timeout has
  // nothing to do.
  if (state != STANDBY) co_return;
  engine::Log::Info("passed over 20 seconds [SKIP] Server under construction");
  // Makes the daily handlers drop an answer that comes later. GoOffline does not need this mark,
  // because it runs when the answer or the failure is already in.
  went_offline_ = true;
  state = FETCH_GAME_CONFIG;
  if (auto* game = GameManager::Instance()) game->passLoginServer = false;
}

// Both daily handlers call this first, so the timeout cannot fire after an answer. The handle is
// cleared too, which makes a second call do nothing.
void StartScene::StopWatchdog() {
  if (watchdog_) StopRoutine(watchdog_);
  watchdog_ = {};
}

// Gives up on the daily login but not on the title: the configuration step follows as after a
// success, only with passLoginServer cleared.
void StartScene::GoOffline(std::string_view why) {
  engine::Log::Info(std::string(why));
  state = FETCH_GAME_CONFIG;
  if (auto* game = GameManager::Instance()) game->passLoginServer = false;
}

void StartScene::ReadLoginExtras(const json_util::json& answer, bool login_event_item) {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  if (const auto* index = json_util::Find(answer, "attend_index")) {
    user->attend_index = json_util::AsInt(*index);
    // The index goes to the preferences as well as to the user object, and an answer without it
    // leaves both untouched.
    engine::prefs().SetInt(AttendanceKey(), user->attend_index);
  }
  if (const auto* item = json_util::Find(answer, "attendace_event_item")) game->attendace_event_item = GiftItem(*item);
  // Only the full login passes true; the daily answer's login_event_item is not read.
  if (login_event_item)
    if (const auto* item = json_util::Find(answer, "login_event_item")) game->login_event_item = GiftItem(*item);
}

bool StartScene::RefusedLogin(int status) {
  switch (status) {
    case 401:
    case -13:
      // No box is opened for these two, so the way out is the back key, which quits in
      // STATE_ERROR.
      state = STATE_ERROR;
      engine::Log::Info("401 Service Error");
      return true;
    case -12:
      // The state chosen here decides what closing the box does: a Korean player is sent to the
      // forum page and others quit, while the restricted version below leads to the store page.
      state = STATE_SERVICE_NOT_AVAILABLE;
      MessageBox(StringData::kStringServiceNotAvailable);
      return true;
    case -10:
      state = STATE_RESTRICTED_VERSION;
      MessageBox(StringData::kStringVersionRestricted);
      return true;
    default:
      return false;
  }
}

void StartScene::OnServerLoginComplete(const ServerManager::Answer& answer) {
  engine::Log::Info("------ LOGIN DATA ------");
  const auto root = json_util::Parse(answer.text);
  if (!root || !root->is_object()) {
    engine::Log::Info("Check Server Name or Php file name");
    // An answer that is not a JSON object is handled like a failed request.
    OnServerLoginError();
    return;
  }
  // An answer without a status reads as 0, the success case, here and in the daily handler.
  const int status = json_util::GetInt(*root, "status", 0);
  engine::Log::Info("login.php status " + std::to_string(status) + ", " + std::to_string(answer.text.size()) + " bytes");
  auto* user = UserManager::Instance();
  switch (status) {
    case 0: {
      // The identifier is taken over even when the rest of the record is not applied.
      user->SetId(json_util::GetString(*root, "_id"));
      // The full login that a daily answer's bonus asks for finds the same unsent change as that answer.
      if (login_record_applies_) user->ParsingUserData(*root);
      else engine::Log::Warning("StartScene: the local changes were not uploaded; the full login does not overwrite them");
      // From here on the device takes the daily login at its next start, and a failed
      // configuration fetch no longer stops the title.
      GameConfigManager::SetDBMoved(1);
      ReadLoginExtras(*root, true);
      // The special offer's timer starts with the first full login that finds character 4 not bought.
      if (user->characters[4].status() != CharInfo::kBuy &&
          !engine::DateTime::Parse(user->lastCheckSpeicalPopup()).has_value())
        user->set_lastCheckSpeicalPopup(engine::clock().Now().ToString());
      state = FETCH_GAME_CONFIG;
      return;
    }
    default:
      if (RefusedLogin(status)) return;
      // Nothing the title could go on with: an error box, whose closing quits.
      engine::Log::Warning("login.php answered the unknown status " + std::to_string(status));
      state = STATE_ERROR;
      MessageBox(StringData::kStringErrorUnknown);
      return;
  }
}

void StartScene::OnServerLoginError() {
  // Set before either box opens. Offline, OK sends the request again and Cancel leads to a message
  // box whose closing quits because of this state.
  state = STATE_ERROR;
  if (!Online()) {
    auto self = ref_as<StartScene>();
    ShowConfirmBox(
        StringData::kStringErrorNetwork,
        [self](SceneObject& go) {
          if (StartScene* t = self.get()) t->OnCloseNetWorkErrorConfirmBoxCancel(go);
        },
        [self](SceneObject& go) {
          if (StartScene* t = self.get()) t->OnCloseNetWorkErrorConfirmBoxOk(go);
        });
    return;
  }
  MessageBox(StringData::kStringServiceNotAvailable);
  // Replaces STATE_ERROR before the player can close the box, since the state is read only on
  // closing.
  state = STATE_SERVICE_NOT_AVAILABLE;
}

void StartScene::OnServerLoginDailyComplete(const ServerManager::Answer& answer) {
  StopWatchdog();
  engine::Log::Info("------ LOGIN Daily DATA ------");
  if (went_offline_) {
    engine::Log::Warning("logindaily.php answered after the title went offline; the answer is dropped");
    return;
  }
  const auto root = json_util::Parse(answer.text);
  if (!root || !root->is_object()) {
    // Unlike the full login, an unreadable daily answer shows no error box, because the device has
    // a record to play with.
    GoOffline("[SKIP] Server under construction");
    return;
  }
  const int status = json_util::GetInt(*root, "status", 0);
  engine::Log::Info("logindaily.php status " + std::to_string(status) + ", " + std::to_string(answer.text.size()) + " bytes");
  auto* user = UserManager::Instance();
  switch (status) {
    case 0: {
      user->SetId(json_util::GetString(*root, "_id"));
      {
        // The answer's record, its gifts and the unsent-changes mark are kept together or not at all.
        engine::PrefsBatch batch(engine::prefs());
        // For new_user the answer's record is not parsed; the device's own data is sent up
        // instead.
        if (json_util::Has(*root, "new_user")) {
          if (auto* server = ServerManager::Instance()) server->DBDataUpdate();
        } else if (login_record_applies_) {
          user->ParsingUserData(*root);
        }
        // Covers values that would replace local ones. The extras and additions below are gifts on
        // top of what the device has, so they are taken even when the record is not applied.
        if (login_record_applies_) {
          if (const auto* v = json_util::Find(*root, "ranking_score")) user->set_ranking_score(json_util::AsInt(*v));
          if (const auto* v = json_util::Find(*root, "sun_stage_id")) user->set_events_stage_progress(json_util::AsInt(*v));
        }
        ReadLoginExtras(*root, false);
        // The additions follow the record, so that they count on top of its amounts and are not
        // replaced by them.
        if (const auto* v = json_util::Find(*root, "add_cash")) user->add_cash(json_util::AsInt(*v));
        if (const auto* v = json_util::Find(*root, "add_gold")) {
          // Summed in 64 bits and then clamped: 2147483600 gold plus 100 gives 2147483700, which
          // is stored as 2147483647 instead of wrapping to a negative amount.
          const long long gold = static_cast<long long>(user->gold()) + json_util::AsInt(*v);
          user->set_gold(static_cast<int>(std::clamp<long long>(gold, INT_MIN, INT_MAX)));
        }
        // The gifts exist only on the device so far; the mark makes SendLoginDaily upload them
        // before it asks for another daily answer.
        GameConfigManager::SetDBDataChanged(true);
      }
      state = FETCH_GAME_CONFIG;
      if (const auto* bonus = json_util::Find(*root, "buy_bonus"); bonus && json_util::AsInt(*bonus) != 0) {
        // One full login follows, whose answer moves the title on; no second daily login.
        state = STANDBY;
        SendLogin();
      }
      return;
    }
    default:
      if (RefusedLogin(status)) return;
      // The title waits in STANDBY: the watchdog was stopped with this answer, so it goes offline now.
      engine::Log::Info("Extra Service Error");
      GoOffline("[SKIP] Server under construction");
      return;
  }
}

void StartScene::OnServerLoginDailyError() {
  StopWatchdog();
  if (went_offline_) {
    engine::Log::Warning("logindaily.php failed after the title went offline; nothing more is done");
    return;
  }
  GoOffline("[SKIP] Server under construction");
}

void StartScene::OnFetchConfigComplete(bool success, const std::string& text) {
  auto* config = GameConfigManager::Instance();
  if (success) {
    // The state is acted on in a later StateStep, so the new configuration is in place before its
    // version and notice are checked.
    state = TOUCH_TO_START;
    if (config) config->OnFetchConfigComplete(true, text);
    return;
  }
  // A device with a record goes on with the configuration it already holds; only one that never
  // completed a full login has to try again or quit.
  if (GameConfigManager::DBMoved() == 1) {
    state = TOUCH_TO_START;
    return;
  }
  state = STATE_ERROR;
  auto self = ref_as<StartScene>();
  ShowConfirmBox(
      StringData::kStringErrorNetwork,
      [self](SceneObject& go) {
        if (StartScene* t = self.get()) t->OnCloseNetWorkErrorConfirmBoxCancel(go);
      },
      [self](SceneObject&) {
        if (StartScene* t = self.get()) {
          t->OnCloseConfirmBox();
          // StateStep sends the fetch again from this state, whereas the login's box repeats its
          // request through ServerManager::Retry.
          t->state = FETCH_GAME_CONFIG;
        }
      });
}

void StartScene::OnCloseNetWorkErrorConfirmBoxOk(SceneObject& /*go*/) {
  OnCloseConfirmBox();
  // The state stays STATE_ERROR during the repeated request, until its answer sets another one.
  if (auto* server = ServerManager::Instance()) server->Retry();
}

void StartScene::OnCloseNetWorkErrorConfirmBoxCancel(SceneObject& /*go*/) {
  // Hidden at once instead of sliding out, because the message box takes its place. That box does
  // the quitting: both callers leave STATE_ERROR, for which OnCloseMessageBox quits.
  if (SceneObject* box = confirm_box_.get()) box->SetActive(false);
  MessageBox("Quitting the game");
}

// ---------------------------------------------------------------- start

void StartScene::MainGameStart() {
  // Local user data is set up only once a full login has succeeded on this device.
  if (GameConfigManager::DBMoved() == 1)
    if (auto* user = UserManager::Instance()) user->SettingUserData();
  PlaySound(SoundData::kSoundClearStamp);
  if (SceneObject* o = twoObject.get()) o->SetActive(true);
  // Only from now on does StateStep take a touch as the wish to start.
  state = STATE_COMPLETE;
  SetLoadingLabel("");
  if (SceneObject* caption = start_button_.get()) caption->SetActive(true);
}

void StartScene::LoadMapScene() {
  auto* game = GameManager::Instance();
  auto* user = UserManager::Instance();
  if (game) {
    // Whatever store or hard stage was in use before, the menu is entered with this store and a
    // normal stage.
    game->storeType = StoreType::kPPoki;
    game->hardStage = false;
  }
  // The stage tables are loaded before the scene switch, which comes last.
  LoadStageProgressAndLock();
  if (user) user->set_lastPlayStage(user->stage_progress());
  PlaySound(SoundData::kSoundButton);
  BWK::LoadScene("MenuScene");
}

void StartScene::LoadStageProgressAndLock() {
  Brasswick::BWKStage::LoadStageIndex();
  Brasswick::BWKStage::LoadStoreStageIds();
}

// ---------------------------------------------------------------- boxes

void StartScene::MessageBox(StringData::ID id) { MessageBox(GameManager::GetString(id)); }

void StartScene::MessageBox(const std::string& msg) {
  SceneObject* box = message_box_.get();
  if (box == nullptr) return;
  PlaySound(SoundData::kSoundPopup);
  dialog_box::Open(*box);
  GameManager::SetLabel(box->FindChild("Message"), msg);
  // Bound again at each opening, and through a reference, so a press after the title has gone does
  // nothing.
  dialog_box::BindButton(*box, "OK", [self = ref_as<StartScene>()](SceneObject&) {
    if (StartScene* t = self.get()) t->ButtonMessageBox();
  });
  dialog_box::Slide(*box, {0, 0, 0});
}

void StartScene::ButtonMessageBox() {
  SceneObject* box = message_box_.get();
  if (box == nullptr) return;
  PlaySound(SoundData::kSoundButton);
  // The box slides out first; the message at the end of the slide then runs OnCloseMessageBox on
  // this object.
  dialog_box::Leave(*box, "OnCloseMessageBox", gameObject().ref());
}

void StartScene::OnCloseMessageBox() {
  if (SceneObject* box = message_box_.get()) {
    // The back key can close the box while it is still sliding, so the move is stopped before the
    // box is hidden.
    engine::tween::Stop(*box, engine::tween::Kind::Move);
    box->SetActive(false);
  }
  auto open_page = [](std::string_view setting) {
    const std::string url = engine::settings().Get(setting);
    if (url.empty()) engine::Log::Warning("StartScene: no address is set for " + std::string(setting));
    else engine::device().OpenURL(url);
  };
  switch (state) {
    case STATE_ERROR:
      engine::device().Quit();
      break;
    case STATE_SERVICE_NOT_AVAILABLE: {
      auto* game = GameManager::Instance();
      // After the forum page opens the state is unchanged, so the back key can still quit the
      // game.
      if (game && game->multiLang == GameManager::KOREAN_LANG) open_page("forum_url");
      else engine::device().Quit();
      break;
    }
    case STATE_RESTRICTED_VERSION:
      open_page("store_url");
      break;
    default:
      // Reached from the notice, which is shown in STANDBY.
      MainGameStart();
      break;
  }
}

void StartScene::ShowConfirmBox(StringData::ID id, ClickCallback cancel, ClickCallback ok) {
  SceneObject* box = confirm_box_.get();
  if (box == nullptr) return;
  dialog_box::Open(*box);
  GameManager::SetLabel(box->FindChild("Message"), GameManager::GetString(id));
  // The title strip acts as a second Cancel button. It takes a copy of the callback, so it must be
  // bound before the next line moves the original away.
  dialog_box::BindButton(*box, "Title", cancel);
  dialog_box::BindButton(*box, "Cancel", std::move(cancel));
  dialog_box::BindButton(*box, "OK", std::move(ok));
  dialog_box::Slide(*box, {0, 0, 0});
  engine::Log::Info("*** Confirm Box ***");
}

void StartScene::OnCloseConfirmBox() {
  SceneObject* box = confirm_box_.get();
  if (box == nullptr) return;
  // Touch goes off before the slide, so a second tap on the leaving box cannot run its callback
  // again.
  engine::ui::SetTouchEnabled(*box, false);
  dialog_box::Slide(*box, {dialog_box::kLeaveDistance, 0, 0}, "DeActiveConfirmBox", gameObject().ref());
}

void StartScene::DeActiveConfirmBox() {
  if (SceneObject* box = confirm_box_.get()) box->SetActive(false);
}

// ---------------------------------------------------------------- consent

void StartScene::ToggleAgreement(engine::ui::Sprite* check) {
  PlaySound(SoundData::kSoundButton);
  // The sprite's name is the check mark's only state: "agreed" turns into "agree", and any other
  // name into "agreed".
  if (check) check->set_spriteName(check->spriteName() == "agreed" ? "agree" : "agreed");
  // Tested after each toggle, so the two boxes may be ticked in either order; the second tick
  // stores the consent and fades the panel.
  if (agree1_ && agree2_ && agree1_->spriteName() == "agreed" && agree2_->spriteName() == "agreed") {
    if (auto* user = UserManager::Instance()) user->set_accpetPolicy(true);
    if (SceneObject* panel = gameObject().Find("Popup/Agreements"))
      if (auto* fade = panel->GetComponent<engine::ui::TweenAlpha>()) fade->PlayForward();
    state = STATE_COMPLETE;
  }
}

void StartScene::ButtonAgree1() { ToggleAgreement(agree1_.get()); }

void StartScene::ButtonAgree2() { ToggleAgreement(agree2_.get()); }

void StartScene::ButtonAgreeGDPR() {
  if (auto* user = UserManager::Instance()) user->set_accpetPolicyGDPR(true);
  if (SceneObject* panel = gameObject().Find("Popup/GDPRAgreements"))
    if (auto* fade = panel->GetComponent<engine::ui::TweenAlpha>()) fade->PlayForward();
  // One press is enough here, unlike the two ticks of the other panel, and the next touch then
  // loads the menu.
  state = STATE_COMPLETE;
}

void StartScene::LearnMore() {
  const std::string url = engine::settings().Get("privacy_url");
  if (url.empty()) engine::Log::Warning("StartScene: no address is set for privacy_url");
  else engine::device().OpenURL(url);
}
