/*
 * Runs the mission popup: a scrolling list of mission groups, the path of six stages for the
 * current group and the claim of its reward. Init, and each paid claim, clears and rebuilds the
 * view from the group and progress stored in UserManager, so the stored values decide what is
 * shown. A marker press becomes a stage id for the menu, while the award button pays on the spot
 * or through a server request. `request_out_` keeps presses out while that request runs. The
 * builder at the end creates the children under the names by which Awake and the drawing code look
 * them up.
 */
#include "frontend/mission_list_popup.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/net/http_client.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/spring_panel.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "frontend/mission_list_slot.hpp"
#include "frontend/popup_skin.hpp"
#include "screens/scene_build.hpp"
#include "core/bwk_stage.hpp"
#include "profile/server_manager.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;

namespace {

constexpr std::string_view kEndpoint = "gameMissionAwardRequest.php";

// Logs only the status and the size of the answer, not its content. An object without a "status"
// field reads as status 0, and text that is no object is named as such.
std::string Summary(const engine::net::Request& request) {
  const auto root = ServerManager::AnswerObject(request.response());
  const std::string status = root ? std::to_string(json_util::GetInt(*root, "status", 0)) : "none (not JSON)";
  return "status " + status + ", " + std::to_string(request.text().size()) + " bytes";
}

// Adds in 64 bits and clamps: 2,147,483,000 plus 1,000 gives 2,147,483,647 instead of overflowing.
int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PlayAwesome() {
  if (auto* sound = SoundManager::Instance()) sound->Play(SoundId::AWESOME);
}

}  // namespace

void MissionListPopup::Awake() {
  BasePopup::Awake();
  if (SceneObject* panel = panel_.get()) {
    // Gives an empty reference when the child or its label is missing; the code that writes these
    // labels tests for that.
    auto label = [&](std::string_view path) {
      SceneObject* o = panel->Find(path);
      auto* l = o ? o->GetComponent<engine::ui::Label>() : nullptr;
      return l ? l->ref_as<engine::ui::Label>() : engine::Ref<engine::ui::Label>{};
    };
    if (SceneObject* o = panel->FindChild("Title")) Title = o->ref();
    if (SceneObject* o = panel->FindChild("MissionStages")) MissionStages = o->ref();
    if (SceneObject* o = panel->Find("ScrollView/Grid")) mission_stage_container_ = o->ref();
    Dia = label("Dia");
    Gold = label("Gold");
    RewardButton = label("MissionStages/AwardButton/ButtonLabel");
  }
  // The row count lives in UserManager, not in the popup, so it can outlast an earlier popup. It
  // starts at zero here because ClearStages would otherwise count rows this grid does not have.
  if (UserManager* user = UserManager::Instance()) user->mission_slot_number = 0;
}

void MissionListPopup::Start() {
  if (engine::ui::Label* label = RewardButton.get()) label->set_text(GameManager::GetString(StringData::kStringMailClaim));
}

void MissionListPopup::OnEnable() { request_out_ = false; }

void MissionListPopup::OnDisable() {
  // Deactivated with an award out (its routine ends with it): the spinner it showed goes too.
  if (request_out_) {
    request_out_ = false;
    // Spinner requests are counted, so this gives back the one raised by MissionAwardRequest_.
    // Clearing the flag first keeps it from being given back twice.
    if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(false);
  }
  BasePopup::OnDisable();
}

void MissionListPopup::Init() {
  BasePopup::Init();
  const GameManager* game = GameManager::Instance();
  const int lang = game ? game->multiLang : GameManager::KOREAN_LANG;
  // Korean and American use a title picture of their own with no caption; other languages get a
  // neutral stretched picture and the title as text.
  if (lang == GameManager::KOREAN_LANG) {
    popup_skin::Apply(Title.get(), "TitleLabel", "mission_list_title", false, {}, {});
  } else if (lang == GameManager::AMERICAN_LANG) {
    popup_skin::Apply(Title.get(), "TitleLabel", "en_mission_list_title", false, {}, {});
  } else {
    popup_skin::Apply(Title.get(), "TitleLabel", "none_blue_title_912x80", true, popup_skin::kTitleBorder,
                      GameManager::GetUiString(UiStringData::kStringMissionTitle));
  }
  // SetStageList appends its rows, so the old ones must go first or the list would double.
  ClearStages();
  SetStageList();
}

// The clamped group is used as an index into the limit and reward tables; without a player record
// it is 0.
int MissionListPopup::Group() const {
  const UserManager* user = UserManager::Instance();
  return user ? user->ClampedMissionLock() : 0;
}

int MissionListPopup::Progress() const {
  const UserManager* user = UserManager::Instance();
  // Progress is the index of the last cleared stage: -1 means none yet, kLastStep means the group
  // is complete.
  return user ? std::clamp(user->stage_mission_progress(), -1, kLastStep) : -1;
}

// Uses the stored group and not Group(), whose clamped value cannot tell the last group from a
// finished list.
bool MissionListPopup::AllClaimed() const {
  const UserManager* user = UserManager::Instance();
  return user != nullptr && user->mission_lock() >= kGroups;
}

// True also without a player record and after the last group, which blocks both playing and
// claiming. With a limit of 40, progress 39 is not reached and 40 is.
bool MissionListPopup::notReachedStage() const {
  const UserManager* user = UserManager::Instance();
  if (user == nullptr) return true;
  return AllClaimed() || user->stage_progress() < user->mission_limit[static_cast<std::size_t>(Group())];
}

void MissionListPopup::ClearStages() {
  UserManager* user = UserManager::Instance();
  SceneObject* container = mission_stage_container_.get();
  if (user == nullptr) return;
  if (container != nullptr) {
    // From the last row down, so that the rows still to go keep their places in the live child view.
    for (int i = user->mission_slot_number - 1; i >= 0; --i)
      if (SceneObject* row = container->GetChild(static_cast<std::size_t>(i))) world().Destroy(*row);
  }
  // Reset even when the container is missing, so the count does not carry over to the next build.
  user->mission_slot_number = 0;
}

// Expects ClearStages to have run before it. It draws the group rows, then the markers of the
// current group, then the cover, award button and reward amounts.
void MissionListPopup::SetStageList() {
  UserManager* user = UserManager::Instance();
  SceneObject* container = mission_stage_container_.get();
  if (user == nullptr || container == nullptr) return;
  // Progress that is too high is corrected in the record itself; a value below -1 is only clamped
  // for display.
  if (user->stage_mission_progress() > kLastStep) user->set_stage_mission_progress(kLastStep);
  const int G = Group();
  const int P = Progress();
  if (user->mission_lock() != G || user->stage_mission_progress() != P)
    engine::Log::Warning("MissionListPopup: mission group " + std::to_string(user->mission_lock()) + " and progress " +
                         std::to_string(user->stage_mission_progress()) + " are shown as group " + std::to_string(G) +
                         " and progress " + std::to_string(P));
  // With everything claimed, the clamped group would leave the last row open, so the full number
  // of groups is used.
  const int claimed = AllClaimed() ? kGroups : G;

  const std::string suffix = GameManager::GetGameString(GameStringData::kString_Stage_Mission);
  for (int g = 0; g < kGroups; ++g) {
    SceneObject* row = world().Instantiate(MissionListSlotPrefab, container);
    MissionListSlot* slot = row ? row->GetComponent<MissionListSlot>() : nullptr;
    if (slot == nullptr) {
      engine::Log::Warning("MissionListPopup: no row template \"" + MissionListSlotPrefab + "\"");
      break;
    }
    scene_build::SetLayer(*row, container->layer());
    row->transform().set_localPosition({0, -kRowHeight * static_cast<float>(g), 0});
    const int threshold = user->mission_limit[static_cast<std::size_t>(g)];
    // With group 2 current, rows 0 and 1 are clear and row 2 is open once its threshold is
    // reached. Rows from 3 on stay locked even if the stage progress already meets their
    // thresholds.
    const bool clear = g < claimed;
    const bool locked = !clear && (g > G || user->stage_progress() < threshold);
    slot->Init(std::to_string(threshold) + suffix, g, clear, locked);
    // Counted row by row, so if the loop breaks off early ClearStages still removes exactly what
    // was built.
    ++user->mission_slot_number;
  }
  if (SceneObject* panel = panel_.get())
    if (SceneObject* view = panel->FindChild("ScrollView"))
      if (auto* scroll = view->GetComponent<engine::ui::ScrollView>()) scroll->ResetPosition();
  // The list is reset to its top here; the move to the current group waits for LateUpdate.
  move_to_last_mission = true;

  // Markers count from 1, progress from 0. With P = 2, markers 1 to 3 are clear, 5 and 6 are
  // locked, and 4 is the next stage, which gets its check mark below.
  for (int m = 1; m <= kStagesPerGroup; ++m) {
    for (std::string_view child : {"Clear", "Lock", "Check"}) ShowMarkerChild(m, child, false);
    if (m <= P + 1) ShowMarkerChild(m, "Clear", true);
    if (m >= P + 3) ShowMarkerChild(m, "Lock", true);
  }
  // The first branch must come before the test of P: a group not reached yet, or a finished list,
  // may not offer the award button whatever the progress says.
  if (notReachedStage()) {
    ShowMarkerChild(1, "Lock", true);
    ShowPathChild("BlackPanel", true);
    ShowPathChild("AwardButton", false);
  } else if (P == kLastStep) {
    ShowPathChild("BlackPanel", true);
    ShowPathChild("AwardButton", true);
  } else {
    ShowPathChild("BlackPanel", false);
    ShowPathChild("AwardButton", false);
    ShowMarkerChild(P + 2, "Check", true);
  }
  const auto group = static_cast<std::size_t>(G);
  // Once all groups are claimed the clamped index still points at a paid group, so zero is shown
  // instead of its reward.
  if (engine::ui::Label* label = Dia.get()) label->set_text(BWK::ToCommaString(AllClaimed() ? 0 : mission_dia[group]));
  if (engine::ui::Label* label = Gold.get()) label->set_text(BWK::ToCommaString(AllClaimed() ? 0 : mission_gold[group]));
}

void MissionListPopup::ShowMarkerChild(int marker, std::string_view child, bool shown) {
  SceneObject* path = MissionStages.get();
  SceneObject* m = path ? path->FindChild(std::to_string(marker)) : nullptr;
  if (SceneObject* o = m ? m->FindChild(child) : nullptr) o->SetActive(shown);
}

void MissionListPopup::ShowPathChild(std::string_view child, bool shown) {
  SceneObject* path = MissionStages.get();
  if (SceneObject* o = path ? path->FindChild(child) : nullptr) o->SetActive(shown);
}

void MissionListPopup::LateUpdate() {
  // Runs once for each rebuild, since the flag is cleared before the move starts.
  if (!move_to_last_mission) return;
  move_to_last_mission = false;
  SceneObject* panel = panel_.get();
  // Each row is kRowHeight further down, so the view is raised by that much per group: for group 3
  // it moves up three rows, and row 3 lands where row 0 stood.
  if (SceneObject* view = panel ? panel->FindChild("ScrollView") : nullptr)
    engine::ui::SpringPanel::Begin(*view, {kListX, kRowHeight * static_cast<float>(Group()) + kListY, 0},
                                   kSpringStrength);
}

// `k` counts from 0. With P = 2, pressing 3 starts the next stage, 4 or 5 shows the error message,
// and 0 to 2 are already cleared and do nothing.
void MissionListPopup::PlayStage(int k) {
  if (!IsTouchable() || request_out_ || k < 0 || k > kLastStep) return;
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  UserManager* user = UserManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (user == nullptr) return;
  const int P = Progress();
  if (k > P + 1 || notReachedStage()) {
    if (menu) menu->MessageBox(StringData::kStringMissionStageErrorMessage);
    return;
  }
  if (k < P + 1) return;
  ClearStages();
  if (menu) menu->ClosePopup(MenuScene::kPopupMissionList, false);
  // Stage ids run on through the groups, six to each: group 2 with k = 3 gives kMissionStageId +
  // 15.
  user->saveStageId = Brasswick::BWKStage::kMissionStageId + kStagesPerGroup * Group() + k;
  user->showStageRankingMenu = true;
}

void MissionListPopup::AwardButton() {
  if (!IsTouchable() || request_out_) return;
  UserManager* user = UserManager::Instance();
  if (user == nullptr) return;
  // The button shows only for a reached group with all six cleared; nothing else is paid.
  if (Progress() != kLastStep || notReachedStage()) {
    engine::Log::Warning("MissionListPopup: no reward to claim in group " + std::to_string(Group()) +
                         " at progress " + std::to_string(Progress()));
    return;
  }
  // This branch pays on the device and marks the data as changed; otherwise the server is asked
  // and the record is updated from its answer.
  if (GameConfigManager::DBMoved() == 1) {
    engine::PrefsBatch batch(engine::prefs());
    const auto G = static_cast<std::size_t>(Group());
    // The amounts are read before the group moves on; afterwards the same lookup would give the
    // next group's reward.
    const int dia = mission_dia[G];
    const int gold = mission_gold[G];
    user->add_cash(dia);
    user->set_gold(SaturatingAdd(user->gold(), gold));
    // The next group after the one just paid: a stored group outside the table is not paid twice.
    user->set_mission_lock(Group() + 1);
    // Back to "none cleared" for the new group. It has to be stored before
    // MissionAwardMessageAndReset, which redraws from the record.
    user->set_stage_mission_progress(-1);
    PlayAwesome();
    MissionAwardMessageAndReset(dia, gold);
    GameConfigManager::SetDBDataChanged(true);
    return;
  }
  // Set before the routine starts, so a second press cannot send a second request.
  request_out_ = true;
  StartRoutine(MissionAwardRequest_(), "MissionAwardRequest_");
}

engine::Routine MissionListPopup::MissionAwardRequest_() {
  UserManager* user = UserManager::Instance();
  if (user == nullptr) {
    // Without this the popup would ignore stage and award presses until it is enabled again.
    request_out_ = false;
    co_return;
  }
  if (MenuScene* menu = menuScene_.get()) menu->ShowLoading(true);
  auto request = engine::net::http().PostForm(GameManager::kServerUrl() + std::string(kEndpoint),
                                              {{"user_id", user->userId}}, user->MakeHeaders());
  co_await request->Wait();
  // Cleared before the spinner is taken down, so a later OnDisable does not give back the same
  // request again.
  request_out_ = false;
  // Looked up again, as the menu may have gone while the request was out.
  MenuScene* menu = menuScene_.get();
  if (menu) menu->ShowLoading(false);
  const auto root = request->ok() ? ServerManager::AnswerObject(request->response()) : std::nullopt;
  // The request must have succeeded, the answer must be an object and the server must have
  // accepted it. Otherwise the record stays untouched and the group can be claimed again.
  if (!request->ok() || !root || !ServerManager::Accepted(request->response())) {
    const std::string why = request->ok() ? "refused (" + Summary(*request) + ")" : request->error();
    engine::Log::Warning(std::string(kEndpoint) + ": " + why + "; nothing applied");
    if (menu) menu->MessageBox(StringData::kStringErrorUnknown);
    co_return;
  }
  engine::Log::Info(std::string(kEndpoint) + ": " + Summary(*request));
  PlayAwesome();
  // The amounts shown are the differences the answer makes, so both values are read before
  // ParsingUserData overwrites them: cash going from 100 to 150 is announced as 50.
  const int cash_before = user->cash();
  const int gold_before = user->gold();
  user->ParsingUserData(*root);
  MissionAwardMessageAndReset(user->cash() - cash_before, user->gold() - gold_before);
}

// Used by both ways of paying, after the record has been updated, so the rebuilt view already
// belongs to the next group.
void MissionListPopup::MissionAwardMessageAndReset(int award_cash, int award_gold) {
  const std::string message = GameManager::GetGameString(GameStringData::kString_Mission_Reward) +
                              GameManager::GetGameString(GameStringData::kString_Mission_Reward_Dia) +
                              BWK::ToCommaString(award_cash) +
                              GameManager::GetGameString(GameStringData::kString_Mission_Reward_Gold) +
                              BWK::ToCommaString(award_gold);
  if (MenuScene* menu = menuScene_.get()) menu->MessageBox(message);
  ClearStages();
  SetStageList();
}

void BuildMissionListPopup(SceneObject& popup) {
  using namespace scene_build;
  // Registers the row template whose name is stored in MissionListSlotPrefab below; SetStageList
  // creates its rows from it.
  RegisterMissionListSlot(popup.world());
  SceneObject& panel = *popup.FindChild("Panel");
  SpriteChild(panel, "Background", "mission_list_bg", {1000, 640});
  SceneObject& title = SpriteChild(panel, "Title", "mission_list_title", {912, 80}, {0, 280, 0});
  LabelChild(title, "TitleLabel");

  SceneObject& view = Child(panel, "ScrollView", {MissionListPopup::kListX, MissionListPopup::kListY, 0});
  auto& clip = view.AddComponent<engine::ui::Panel>();
  clip.set_clipping(engine::ui::Panel::Clipping::SoftClip);
  // The window is five rows high and centred two rows down. With rows of 100 it reaches from 50 to
  // -450, which covers the rows centred at 0 to -400 exactly.
  clip.SetClipRegion({0, -2.5f * MissionListPopup::kRowHeight + MissionListPopup::kRowHeight / 2},
                     {420, 5 * MissionListPopup::kRowHeight});
  view.AddComponent<engine::ui::ScrollView>().movement = engine::ui::ScrollView::Movement::Vertical;
  Child(view, "Grid");

  MissionListPopup& list = popup.AddComponent<MissionListPopup>();
  list.MissionListSlotPrefab = std::string(MissionListSlot::kTemplate);
  auto bind = [&list](SceneObject& button, void (MissionListPopup::*handler)()) { BindClick(button, list, handler); };

  // The stage path: six markers, the dark cover over it and the award button above the cover.
  SceneObject& path = Child(panel, "MissionStages", {250, 60, 0});
  // The order matters: entry m is bound to the marker named m + 1.
  constexpr std::array<void (MissionListPopup::*)(), MissionListPopup::kStagesPerGroup> kMarkers = {
      &MissionListPopup::OnStage1, &MissionListPopup::OnStage2, &MissionListPopup::OnStage3,
      &MissionListPopup::OnStage4, &MissionListPopup::OnStage5, &MissionListPopup::OnStage6};
  for (int m = 0; m < MissionListPopup::kStagesPerGroup; ++m) {
    // Two lines of three: m = 4 falls in column 1 of the second line, at x 0 and y -50.
    const engine::Vec3 at{-130.0f + 130.0f * static_cast<float>(m % 3), m < 3 ? 80.0f : -50.0f, 0};
    // The number used as the name is what ShowMarkerChild searches for.
    SceneObject& marker = ButtonChild(path, std::to_string(m + 1), "mission_stage", {100, 100}, at);
    SpriteChild(marker, "Clear", "mission_stage_clear", {80, 80}).SetActive(false);
    SpriteChild(marker, "Lock", "mission_stage_lock", {60, 60}).SetActive(false);
    SpriteChild(marker, "Check", "mission_stage_check", {60, 60}, {30, 30, 0}).SetActive(false);
    bind(marker, kMarkers[static_cast<std::size_t>(m)]);
  }
  SceneObject& cover = SpriteChild(path, "BlackPanel", "black", {420, 280}, {0, 15, 0});
  cover.GetComponent<engine::ui::Sprite>()->set_alpha(0.6f);
  // The cover lies at depth 5 and the award button at 6, so the button stays in front when both
  // are shown.
  cover.GetComponent<engine::ui::Sprite>()->set_depth(5);
  cover.SetActive(false);
  SceneObject& award = ButtonChild(path, "AwardButton", "mission_award", {216, 80}, {0, 15, 0});
  award.GetComponent<engine::ui::Sprite>()->set_depth(6);
  LabelChild(award, "ButtonLabel");
  award.SetActive(false);
  bind(award, &MissionListPopup::AwardButton);

  SpriteChild(panel, "DiaIcon", "cash", {40, 40}, {170, -170, 0});
  LabelChild(panel, "Dia", "0", {260, -170, 0});
  SpriteChild(panel, "GoldIcon", "gold", {40, 40}, {170, -220, 0});
  LabelChild(panel, "Gold", "0", {260, -220, 0});
  bind(ButtonChild(panel, "CloseButton", "close_button", {80, 80}, {470, 290, 0}), &MissionListPopup::ButtonClose);
}
