#include "app/auto_play.hpp"

#include <array>
#include <string_view>

#include "engine/input.hpp"
#include "engine/ui/touch.hpp"
#include "engine/world.hpp"
#include "kitchen/sprite_manager.hpp"
#include "tests/support/play_bot.hpp"

namespace autoplay {
namespace {

// End-screen buttons, the one on top first: a congratulation or the review request stands over the
// result, the result over the kitchen.
constexpr std::array<std::string_view, 11> kEndButtons = {
    "Kitchen/Ui/Congra/CloseButton",      "Kitchen/Ui/CongraGold/CloseButton",
    "Kitchen/Ui/ReviewPopup/Cancel",      "Kitchen/Ui/PopUpRankingChange/CloseButton",
    "Kitchen/Ui/Gacha/Get",               "Kitchen/Ui/MessagePopup/OK",
    "Kitchen/Ui/MissionSuccess/Next",     "Kitchen/Ui/GameContinue/Quit",
    "Kitchen/Ui/MissionFailed/HomeButton", "Kitchen/Ui/RankingResult/Exit",
    "Kitchen/Ui/MissionNoti/OKButton",
};

bool Touchable(engine::World& world, std::string_view path) {
  const engine::SceneObject* o = world.FindPath(path);
  return o != nullptr && o->activeInHierarchy() && engine::ui::IsTouchable(*o);
}

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

AutoPlayer::AutoPlayer() : bot_(std::make_unique<dorvana::testing::PlayBot>()) {}
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Update() {
  ++frame_;
  engine::World& world = engine::World::Get();
  const SpriteManager* kitchen = world.FindObjectOfType<SpriteManager>(true);
  if (kitchen == nullptr) return;
  if (frame_ >= last_screen_tap_ + kScreenPause) {
    for (std::string_view path : kEndButtons) {
      if (!Touchable(world, path)) continue;
      world.input().QueueTapObject(std::string(path));
      last_screen_tap_ = frame_;
      return;
    }
  }
  // The tutorial talk: one touch completes a line, the next moves on.
  if (Shown(kitchen->m_oPopUpMissionGuide)) {
    if (frame_ % 10 == 0) world.input().QueueTap({640, 360});
    return;
  }
  // A stopped kitchen (an end screen, a notice, the pause) takes no play.
  if (!kitchen->enabled() || kitchen->gameOverFlag || frame_ % kEveryFrames != 0) return;
  if (auto p = bot_->NextScreenTouch(*kitchen)) world.input().QueueTap(*p);
}

void Enable(engine::World& world) {
  auto previous = world.on_scene_changed;
  world.on_scene_changed = [&world, previous](const std::string& name) {
    if (previous) previous(name);
    if (name == "GameScene") world.CreateObject("AutoPlay").AddComponent<AutoPlayer>();
  };
}

}  // namespace autoplay
