/*
 * Lays out the scrolling stage map from a fixed pool of objects. Start places the lock barrier and
 * builds the pool; after that a scroll event works out the stage in the middle of the view, reuses
 * the buttons that fell off one end at the other, and sets the pictures and dots anew.
 * center_stage_ ties this together: it tells which stage a slot shows, and the next scroll event
 * is measured against it.
 */
#include "frontend/scroll_map.hpp"

#include <algorithm>
#include <cmath>

#include "core/game_manager.hpp"
#include "engine/device.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/ui/spring_panel.hpp"
#include "engine/world.hpp"
#include "frontend/stage_button.hpp"
#include "core/bwk_stage.hpp"
#include "profile/user_manager.hpp"

using engine::SceneObject;
using engine::Vec3;

namespace {
constexpr float kPoolScale = 0.7f;
constexpr float kMoveSpring = 100.0f;
constexpr int kWideScreen = 1700;
constexpr int kHalfPool = ScrollMap::kStageButtonCount / 2;  // 7: slots either side of the middle one

// Blocks with an index below this are open. A stage lock of 30 gives 2: blocks 0 and 1 are open
// and the barrier stands at 2 * 1900 = 3800. Without a user manager the result is 0 and no block
// is open.
int LockBlock() {
  auto* user = UserManager::Instance();
  return user ? user->stage_lock() / ScrollMap::kStagesPerPicture : 0;
}
}  // namespace

// The path repeats every 30 stages: stage 32 takes point 2, (411, 54), and lands at x 4211.
// `stage` must not be negative, as its remainder is used as an index.
Vec3 ScrollMap::GetStagePosition(int stage) {
  const PathPoint& p = data[static_cast<std::size_t>(stage % 30)];
  return {p.x + static_cast<float>(stage / 30) * kSectionLength, p.y, 0};
}

int ScrollMap::StageCount() {
  const auto rows = Brasswick::BWKStage::kStageIndex.size();
  return static_cast<int>(std::min<std::size_t>(rows, UserManager::kStageSlots));
}

void ScrollMap::Awake() {
  if (auto* panel = GetComponent<engine::ui::Panel>()) panel_ = panel->ref_as<engine::ui::Panel>();
  center_stage_.reset();
  RegisterMessage("Move", [this](const engine::MessageArg& arg) {
    if (const int* stage = std::get_if<int>(&arg)) Move(*stage);
  });
}

void ScrollMap::Start() {
  if (Brasswick::BWKStage::kStageIndex.size() > static_cast<std::size_t>(UserManager::kStageSlots))
    engine::Log::Warning("ScrollMap: the stage index has " + std::to_string(Brasswick::BWKStage::kStageIndex.size()) +
                         " stages; those from " + std::to_string(UserManager::kStageSlots) +
                         " on are past the stage scores and are left off the map");
  if (SceneObject* lock = StageLock.get()) {
    Vec3 p = lock->transform().localPosition();
    p.x = static_cast<float>(LockBlock()) * kPictureLength;
    lock->transform().set_localPosition(p);
  }
  BuildPool();
  StartRoutine(SpawnFlighter(), "SpawnFlighter");
}

void ScrollMap::BuildPool() {
  SceneObject* parent = content.get() ? content.get() : &gameObject();
  engine::World& w = world();
  for (int s = 0; s < kStageButtonCount; ++s) {
    SceneObject* button = w.Instantiate(StageButtonPrefab, parent);
    StageButton* component = button ? button->GetComponent<StageButton>() : nullptr;
    if (component == nullptr) {
      engine::Log::Error("ScrollMap: the stage button template \"" + StageButtonPrefab + "\" is missing");
      return;
    }
    button->transform().set_localScale({kPoolScale, kPoolScale, 1});
    stage_buttons[static_cast<std::size_t>(s)] = component->ref_as<StageButton>();
    for (auto& dot : stage_points[static_cast<std::size_t>(s)]) {
      SceneObject* guide = w.Instantiate(StageGuidePrefab, parent);
      auto* sprite = guide ? guide->GetComponent<engine::ui::Sprite>() : nullptr;
      if (sprite == nullptr) {
        engine::Log::Error("ScrollMap: the guide dot template \"" + StageGuidePrefab + "\" is missing");
        return;
      }
      guide->transform().set_localScale({kPoolScale, kPoolScale, 1});
      dot = sprite->ref_as<engine::ui::Sprite>();
    }
  }
  // Reached only when the whole pool exists. The early returns above leave it false, and
  // OnScrollValueChange then does nothing.
  pool_built_ = true;
}

engine::Routine ScrollMap::SpawnFlighter() {
  engine::Random& random = world().cosmetic_random();
  co_await engine::WaitSeconds(random.Range(1, 3));
  SceneObject* parent = content.get() ? content.get() : &gameObject();
  if (SceneObject* flighter = world().Instantiate(FlighterPrefab, parent))
    flighter->transform().set_localPosition({200, 180, 0});
  co_await engine::WaitSeconds(random.Range(20, 30));
}

void ScrollMap::Move(int stage) {
  int s = std::min(stage, StageCount());
  // Stages up to 7 share one resting place near the left end, stage 5 on a wide screen and stage 4
  // otherwise.
  if (s <= kHalfPool) s = engine::device().ScreenWidth() > kWideScreen ? 5 : 4;
  const float x = GetStagePosition(s).x;
  engine::ui::SpringPanel::Begin(gameObject(), {-x, 0, 0}, kMoveSpring);
}

void ScrollMap::OnScrollValueChange() {
  const int count = StageCount();
  if (count < kStageButtonCount || !pool_built_) return;
  engine::ui::Panel* panel = panel_.get();
  if (panel == nullptr) return;
  // Worked out in double and clamped before it becomes an int, so a view dragged far off stays defined.
  const double view = std::trunc(static_cast<double>(panel->clipCenter().x) * kStagesPerPicture / kPictureLength);
  // Keeps the 15 slots on real stages: slot 0 shows c - 7, at least 0, and slot 14 shows c + 7, at
  // most count - 1. The check for 15 stages above also keeps the bounds in order, which std::clamp
  // requires.
  const int c = static_cast<int>(std::clamp(view, static_cast<double>(kHalfPool), static_cast<double>(count - 8)));

  // With no centre yet the distance counts as 15, so the first branch is taken and the empty
  // center_stage_ is not dereferenced.
  const int d = center_stage_ ? std::abs(c - *center_stage_) : kStageButtonCount;
  if (d >= 3) {
    for (int s = 0; s < kStageButtonCount; ++s) PlaceSlot(s, c - kHalfPool + s);
  } else if (d > 0 && c > *center_stage_) {
    // From centre 20 to 22, the buttons of stages 13 and 14 rotate into slots 13 and 14 and become
    // stages 28 and 29; the other 13 keep their stage and place.
    std::rotate(stage_buttons.begin(), stage_buttons.begin() + d, stage_buttons.end());
    for (int s = kStageButtonCount - d; s < kStageButtonCount; ++s) PlaceSlot(s, c - kHalfPool + s);
  } else if (d > 0) {
    std::rotate(stage_buttons.begin(), stage_buttons.end() - d, stage_buttons.end());
    for (int s = 0; s < d; ++s) PlaceSlot(s, c - kHalfPool + s);
  }
  if (d != 0) UpdatePicturesAndDots(c);
  center_stage_ = c;
}

void ScrollMap::PlaceSlot(int slot, int stage) {
  StageButton* button = stage_buttons[static_cast<std::size_t>(slot)].get();
  if (button == nullptr) return;
  button->transform().set_localPosition(GetStagePosition(stage));
  button->Init(stage);
}

void ScrollMap::UpdatePicturesAndDots(int center) {
  // The three pictures start one block before the centre's: centre 40 lies in block 2, so they
  // cover blocks 1 to 3. In block 0 there is nothing before it, so they start at 0.
  const int p0 = center < kStagesPerPicture ? 0 : center / kStagesPerPicture - 1;
  const int lock_block = LockBlock();
  for (int i = 0; i < static_cast<int>(ScrollMaps.size()); ++i) {
    SceneObject* picture = ScrollMaps[static_cast<std::size_t>(i)].get();
    if (picture == nullptr) continue;
    Vec3 p = picture->transform().localPosition();
    p.x = static_cast<float>(p0 + i) * kPictureLength;
    picture->transform().set_localPosition(p);
    const bool open = p0 + i < lock_block;
    if (auto* sprite = picture->GetComponent<engine::ui::Sprite>())
      sprite->set_color(open ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1});
    if (SceneObject* locked = picture->FindChild("Locked")) locked->SetActive(!open);
  }
  auto* user = UserManager::Instance();
  for (int s = 0; s < kStageButtonCount; ++s) {
    const int t = center - kHalfPool + s;
    for (int k = 0; k < 2; ++k) {
      engine::ui::Sprite* dot = stage_points[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)].get();
      if (dot == nullptr) continue;
      // A stage's two dots lie a third and two thirds of the way from the stage before it, so
      // stage 0 has none. Dots are not rotated with the buttons; a slot hidden here must be
      // switched on again once it shows another stage.
      if (t == 0) {
        dot->gameObject().SetActive(false);
        continue;
      }
      dot->gameObject().SetActive(true);
      const bool cleared = user && user->stage_scores[static_cast<std::size_t>(t)] >= 1;
      dot->set_spriteName(cleared ? "stage_point_clear" : "stage_point_lock");
      const Vec3 from = GetStagePosition(t - 1);
      const Vec3 to = GetStagePosition(t);
      const float f = k == 0 ? 0.333f : 0.666f;
      dot->transform().set_localPosition(from + (to - from) * f);
    }
  }
}
