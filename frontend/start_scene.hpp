// Controller of "StartScene", the title screen every launch passes through: it prepares the run, logs in
// (the full login until the first one succeeded, then the daily login with a fallback to offline play),
// fetches the configuration, checks the version and the notice, and on a touch switches to the menu.
#pragma once
#include <optional>
#include <string>

#include "core/device_id_manager.hpp"
#include "core/json_util.hpp"
#include "core/string_data.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "profile/server_manager.hpp"

class StartScene : public engine::Component {
 public:
  enum States : int {
    STANDBY_GDPR_AGREEMENTS = 0,
    STANDBY_AGREEMENTS = 1,
    STANDBY = 2,
    GAME_LOGIN = 3,
    FETCH_GAME_CONFIG = 4,
    TOUCH_TO_START = 5,
    STATE_COMPLETE = 6,
    STATE_RESTRICTED_VERSION = 7,
    STATE_SERVICE_NOT_AVAILABLE = 8,
    STATE_ERROR = 9,
  };
  using ClickCallback = std::function<void(engine::SceneObject& go)>;

  static constexpr double kMusicDelay = 1.5;
  static constexpr double kLoginWatchdog = 20.0;

  engine::Ref<engine::SceneObject> TitleLogo;
  States state = STANDBY;
  bool welcome_back_mode_ = false;
  engine::Ref<engine::SceneObject> title_;
  engine::Ref<engine::SceneObject> label_loading_;
  engine::Ref<engine::SceneObject> start_button_;
  engine::Ref<engine::SceneObject> message_box_;
  engine::Ref<engine::SceneObject> confirm_box_;
  engine::Ref<engine::ui::Sprite> agree1_, agree2_;
  engine::Ref<engine::ui::Label> labelState_;
  engine::Ref<engine::SceneObject> twoObject;

  // ---------------------------------------------------------------- handlers bound in the scene
  void ButtonMessageBox();
  void ButtonAgreeGDPR();
  void ButtonAgree1();
  void ButtonAgree2();
  void LearnMore();
  void OnCloseMessageBox();
  void DeActiveConfirmBox();

  // ---------------------------------------------------------------- server and configuration answers
  void OnServerLoginComplete(const ServerManager::Answer& answer);
  void OnServerLoginError();
  // The refusals that both login answers handle alike (401 and -13 end in the error state, -12 and -10 show
  // their box); false for any other status, which each road handles on its own.
  bool RefusedLogin(int status);
  void OnServerLoginDailyComplete(const ServerManager::Answer& answer);
  void OnServerLoginDailyError();
  void OnFetchConfigComplete(bool success, const std::string& text);
  void OnCloseNetWorkErrorConfirmBoxOk(engine::SceneObject& go);
  void OnCloseNetWorkErrorConfirmBoxCancel(engine::SceneObject& go);

  // ---------------------------------------------------------------- operations
  void MessageBox(StringData::ID id);
  void MessageBox(const std::string& msg);
  void ShowConfirmBox(StringData::ID id, ClickCallback cancel, ClickCallback ok);
  void OnCloseConfirmBox();
  void MainGameStart();
  void LoadMapScene();
  void LoadStageProgressAndLock();
  engine::Routine PlayMusic_();
  engine::Routine JustWaitForAMoment_();

  // Whether the login answers now awaited (the daily one and the full login it may ask for) may apply
  // their record: false when the pending local change could not be uploaded first.
  bool login_record_applies() const { return login_record_applies_; }
  // Whether the watchdog has switched this title to offline play.
  bool went_offline() const { return went_offline_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StateStep();
  void BackKey();
  void SendLogin();
  void SendLoginDaily();
  void GoOffline(std::string_view why);
  // The rewards and the attendance index that both logins read when present.
  void ReadLoginExtras(const json_util::json& answer, bool login_event_item);
  void SetLoadingLabel(std::string_view text);
  void SetBoxSkins();
  void StopWatchdog();
  void ToggleAgreement(engine::ui::Sprite* check);
  // Callbacks handed to requests: they do nothing once this title has gone.
  ServerManager::CommonComplete Completion(void (StartScene::*handler)(const ServerManager::Answer&));
  ServerManager::CommonError Failure(void (StartScene::*handler)());

  engine::RoutineHandle watchdog_;
  bool went_offline_ = false;
  bool login_record_applies_ = true;
  std::optional<DeviceIDManager::HandlerId> device_id_handler_;
};

void BuildStartScene(engine::World& world);
