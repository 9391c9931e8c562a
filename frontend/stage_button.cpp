/*
 * Paints one stage marker from the player's record and turns a touch on it into a request to the
 * menu. Awake collects the child objects by name, Init reads progress, lock, score and gift for
 * one stage and sets the look from them, and Button acts on the stage number that Init stored.
 * Init can run again on the same marker, since it first removes the earlier guest. Children that
 * were not found are skipped silently.
 */
#include "frontend/stage_button.hpp"

#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/utf.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "core/bwk_stage.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using scene_build::ComponentAtPath;
using scene_build::ObjectAtPath;
using scene_build::SetObjectShown;
using Brasswick::BWKStage;

namespace {

#ifdef DORVANA_DEVELOPMENT
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

struct Look {
  std::string_view point;
  std::string_view balloon;
};
constexpr Look kMissionLook{"stage_point_mission", "stage_mission"};
constexpr Look kTimeLook{"stage_point_mission_time", "stage_mission_time"};
constexpr Look kChairsLook{"stage_point_mission_fixed_chairs", "stage_mission_fixed_chairs"};
constexpr Look kProgressLook{"stage_point_progress", "stage_button_progress"};
constexpr Look kClearLook{"stage_point_clear", "stage_button_clear"};
constexpr Look kLockLook{"stage_point_lock", "stage_button_lock"};

// The mission looks of a stage; `other` for the missions that have none of their own.
Look MissionLook(Brasswick::MissionType mission, Look other) {
  switch (mission) {
    case Brasswick::MISSION_NONE: return kMissionLook;
    case Brasswick::MISSION_TIME:
    case Brasswick::MISSION_FIXED_CHAIR_TIME: return kTimeLook;
    case Brasswick::MISSION_FIXED_CHAIR: return kChairsLook;
    default: return other;
  }
}

void SetSprite(const engine::Ref<engine::ui::Sprite>& sprite, std::string_view name) {
  if (engine::ui::Sprite* s = sprite.get()) s->set_spriteName(std::string(name));
}

}  // namespace

void StageButton::Awake() {
  if (SceneObject* controller = world().FindWithTag("GameController"))
    if (auto* menu = controller->GetComponent<MenuScene>()) menuScene_ = menu->ref_as<MenuScene>();
  SceneObject& root = gameObject();
  point = ComponentAtPath<engine::ui::Sprite>(&root, "Point");
  guest_holder_ = ObjectAtPath(&root, "Guest");
  balloon = ComponentAtPath<engine::ui::Sprite>(&root, "Balloon");
  balloon_tween_ = ComponentAtPath<engine::ui::TweenPosition>(&root, "Balloon");
  stage_number = ComponentAtPath<engine::ui::Label>(&root, "StageNumber");
  stars = ObjectAtPath(&root, "Stars");
  for (std::size_t k = 0; k < star.size(); ++k) star[k] = ObjectAtPath(&root, "Stars/Star" + std::to_string(k + 1));
  stage_clear_reward = ObjectAtPath(&root, "StageClearReward");
  SetObjectShown(stars, false);
}

void StageButton::Start() {
  // Drags that start on the button scroll the map.
  if (GetComponent<engine::ui::DragScrollView>() == nullptr) gameObject().AddComponent<engine::ui::DragScrollView>();
  if (SceneObject* reward = stage_clear_reward.get())
    if (SceneObject* background = reward->FindChild("Background")) {
      engine::tween::Args turn;
      turn.z = -10.0f;
      turn.with_time(30.0f).with_ease(engine::tween::Ease::linear).with_loop(engine::tween::LoopType::loop).local();
      engine::tween::RotateBy(*background, turn);
    }
}

void StageButton::Init(int stage) {
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  stage_id_ = stage;
  gameObject().set_name(std::to_string(stage));
  SetObjectShown(guest_holder_, false);
  // This comes before the early return below, so a call with a stage out of range still leaves no
  // guest from the earlier one.
  if (SceneObject* old = guestobj.get()) world().Destroy(*old);
  guestobj.reset();
  // The stage indexes both the stage table and the score slots further down, so it must fit both.
  if (user == nullptr || stage < 0 || stage >= static_cast<int>(BWKStage::kStageIndex.size()) ||
      stage >= UserManager::kStageSlots)
    return;
  const BWKStage::StageIndex& row = BWKStage::kStageIndex[static_cast<std::size_t>(stage)];
  const int progress = user->stage_progress();
  const int lock = user->stage_lock();

  // A guest waits at the current stage and those after it; -1 means the row has none. Kinds count
  // from 1 and templates from 0, so kind 3 takes GuestPrefabs[2], while kind 0 or 24 is logged and
  // left out.
  if (row.guest != -1 && stage >= progress) {
    if (row.guest < 1 || row.guest > kGuestKinds) {
      engine::Log::Warning("StageButton: stage " + std::to_string(stage) + " names guest kind " +
                           std::to_string(row.guest) + ", outside 1.." + std::to_string(kGuestKinds) +
                           "; no waiting guest");
    } else if (SceneObject* guest =
                   world().Instantiate(GuestPrefabs[static_cast<std::size_t>(row.guest - 1)], &gameObject())) {
      guest->transform().set_localPosition({-60, 80, -1});
      guest->transform().set_localScale({17, 17, 1});
      if (auto* animator = guest->GetComponentInChildren<engine::sprite2d::Animator>(true))
        animator->Play("in_line_waiting");
      guestobj = guest->ref();
    }
  }

  if (engine::ui::Label* number = stage_number.get()) number->set_text(std::to_string(stage + 1));
  int count = user->stage_scores[static_cast<std::size_t>(stage)];
  bool stars_shown = false;
  SceneObject* all_clear = balloon.get() ? balloon->gameObject().FindChild("allClear") : nullptr;
  if (all_clear) all_clear->SetActive(false);
  // With progress 7 and lock 10, stage 5 takes the clear look, stage 7 its mission or progress
  // look with the moving balloon, stage 8 without a score its mission look without stars, and
  // stage 12 the lock look. A stage past progress that has a score is drawn as cleared.
  if (stage == progress) {
    const Look look = MissionLook(row.mission, kProgressLook);
    SetSprite(point, look.point);
    SetSprite(balloon, look.balloon);
    if (engine::ui::TweenPosition* tween = balloon_tween_.get()) tween->PlayForward();
    stars_shown = true;
  } else {
    if (count > 0 || stage < progress) {
      // A passed stage with no stored score is shown with five stars. The raised count also keeps
      // the reward icon off it, because the test further down wants a count of 0.
      if (count == 0) count = 5;
      SetSprite(point, kClearLook.point);
      SetSprite(balloon, kClearLook.balloon);
      stars_shown = true;
    } else {
      // Outside development builds, the number set above is blanked for stages that are neither
      // reached nor scored.
      if (!kDevelopmentBuild)
        if (engine::ui::Label* number = stage_number.get()) number->set_text({});
      const Look look = stage < lock ? MissionLook(row.mission, kLockLook) : kLockLook;
      SetSprite(point, look.point);
      SetSprite(balloon, look.balloon);
    }
    if (engine::ui::TweenPosition* tween = balloon_tween_.get()) tween->set_enabled(false);
  }
  SetObjectShown(stars, stars_shown);
  if (stars_shown)
    for (std::size_t k = 0; k < star.size(); ++k) SetObjectShown(star[k], count >= static_cast<int>(k) + 1);

  if (SceneObject* reward = stage_clear_reward.get()) {
    const GiftItem* gift = nullptr;
    if (game && count == 0)
      if (auto found = game->stageRewards.find(stage); found != game->stageRewards.end()) gift = &found->second;
    reward->SetActive(gift != nullptr);
    if (gift) {
      reward->transform().set_localPosition(stage == progress ? engine::Vec3{0, 140, 0} : engine::Vec3{0, 100, 0});
      if (auto* icon = reward->GetComponent<engine::ui::Sprite>()) icon->set_spriteName(gift->GetSpriteIconName());
    }
  }

  // Both bounds must hold: with progress 10 and lock 10, stage 10 is drawn as the current one yet
  // takes no touch, because it is not below the lock.
  const bool touchable = kDevelopmentBuild || (stage <= progress && stage < lock);
  if (auto* collider = GetComponent<engine::BoxCollider>()) collider->set_enabled(touchable);
  // A stage that cannot be played yet is drawn greyed, so that the open ones stand out on the map.
  const engine::Color tint = touchable ? engine::Color::White() : engine::Color{0.55f, 0.55f, 0.55f, 1};
  for (const auto* part : {&point, &balloon})
    if (engine::ui::Sprite* s = part->get()) s->set_color(tint);
}

// The stage range decides the outcome. With a last stage of 50 and a limit of 60, stage 49 goes on
// to the pre-stage flow, 55 sets NewVersion and shows the version message, and 60 shows the stage
// message.
void StageButton::Button() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  engine::Log::Info("BUTTON STAGE = " + std::to_string(stage_id_));
  auto* user = UserManager::Instance();
  auto* game = GameManager::Instance();
  MenuScene* menu = menuScene_.get();
  if (user == nullptr || game == nullptr) return;
  const int stage = stage_id_;
  const int last = GameConfigManager::lastStage();
  const int limit = GameConfigManager::stageLimit();
  if (stage < last && stage < limit) {
    const std::string nick = user->nick();
    // Stage 0 can be played without a nickname. From stage 1 on, the placeholder nick or one of at
    // most three UTF-16 units leads to the nickname popup, and saveStageId stays unchanged.
    if (stage > 0 && (nick == kGuestToken || engine::ui::Utf16Length(nick) <= 3)) {
      if (menu) menu->NickPopup();
      return;
    }
    user->saveStageId = stage;
    // The ranking board needs passLoginServer and one of three things: hardStage, a stage from 20
    // on, or a store other than kPPoki. Stage 5 in kPPoki without hardStage goes straight to the
    // spin menu.
    const bool ranking_board =
        (game->hardStage || stage >= 20 || game->storeType != StoreType::kPPoki) && game->passLoginServer;
    if (ranking_board) user->showStageRankingMenu = true;
    else user->showSpinMenu = true;
    return;
  }
  if (stage >= last && stage < limit) {
    game->NewVersion = true;
    if (menu) menu->MessageBox(StringData::kStringVersionRestricted);
    return;
  }
  if (menu) menu->MessageBox(StringData::kStringStageRestricted);
}
