// The server's walk: touches queued as destinations in the move ring, the route to the next destination,
// and the frame steps that start a walk (with the stamina rest) and walk it leg by leg.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/log.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/map_info.hpp"
#include "kitchen/serve_walk.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"

using namespace kitchen_guests;
using F = _Food_Type;

namespace {

// The edges count as inside. A touch on an edge shared by two rectangles goes to the one with the
// lower index, since the callers stop at their first hit.
bool Contains(float sx, float sy, float x, float y, float width, float height) {
  return sx >= x && sx <= x + width && sy >= y && sy <= y + height;
}

// Walking clips by family (up, down, sideways) and by the hands in use (none, one, both).
enum WalkFamily { kBackWalk, kFrontWalk, kSideWalk };
// The rows follow the order of WalkFamily and the columns the number of occupied hands, so both
// must be changed together.
constexpr std::string_view kWalkClips[3][3] = {
    {"back_walk", "back_walk_1h", "back_walk_2h"},
    {"front_walk", "front_walk_1h", "front_walk_2h"},
    {"side_walk", "side_walk_1h", "side_walk_2h"},
};

constexpr bool IsToppingFood(F f) { return f == F::POTBINGSU || f == F::HOTDOG_COM || f == F::SKEWER_COM; }

}  // namespace

// New entries go in at startMoveIndex, and endMoveIndex marks the destination to walk to next;
// equal indices mean an empty ring. One slot therefore stays unused: with 10 slots, start at 9 and
// end at 0, the next index would be 0 and the touch is refused.
bool SpriteManager::QueueMoveTarget(int target) {
  const int next = (startMoveIndex + 1) % MAX_MOVE_BUFFER;
  if (next == endMoveIndex) {
    // One more entry would make the ring read as empty and lose every pending destination.
    engine::Log::Warning("move queue full (" + std::to_string(MAX_MOVE_BUFFER - 1) + " destinations): touch refused");
    return false;
  }
  moveBuffer[static_cast<std::size_t>(startMoveIndex)] = target;
  startMoveIndex = next;
  return true;
}

bool SpriteManager::TouchObject(float sx, float sy) {
  for (int n = 0; n < MAX_TOUCH_OBJECT; ++n) {
    Touch_Class& station = Touch_Object[static_cast<std::size_t>(n)];
    if (!station.exist || !Contains(sx, sy, station.sx, station.sy, station.width, station.height)) continue;
    // While a station holds one of the topping dishes, touching it sends the server to RED_BEANS
    // instead of the station itself.
    const int place = IsToppingFood(station.makeFood) ? EnumValue(_Cell_Type::RED_BEANS) : n;
    // A refused touch leaves before the check mark and the sound, so the player gets no sign of
    // acceptance. The caller sees the same false as for a touch that hit nothing.
    if (!QueueMoveTarget(place)) return false;
    if (engine::SceneObject* check = station.check.get()) {
      check->SetActive(true);
      ClipOn(check, "check");
    }
    if (engine::SceneObject* sprite = station.touchSprite.get()) {
      sprite->transform().set_localScale({1, 1, 1});
      ScaleInFrom(sprite, {1.2f, 1.2f, 1}, 0.5f);
    }
    PlayClip(SoundId::TOUCH);
    return true;
  }
  return false;
}

bool SpriteManager::TouchTable(float sx, float sy) {
  // Only tables that have a chair in the stage data can be touched, and none can before the stage
  // data is there.
  const int n = stageData ? std::min(static_cast<int>(stageData->chairs.size()), MAX_TABLE) : 0;
  for (int t = 0; t < n; ++t) {
    Table_Class& table = Table[static_cast<std::size_t>(t)];
    if (!Contains(sx, sy, table.sx, table.sy, table.width, table.height)) continue;
    if (!QueueMoveTarget(TableTarget(t))) return false;
    if (engine::SceneObject* check = table.check.get()) {
      check->SetActive(true);
      ClipOn(check, "check");
    }
    PlayClip(SoundId::TOUCH);
    return true;
  }
  return false;
}

// On false x and y keep their values. GetServePositionToMove relies on this by filling them with
// the server's own position first.
bool SpriteManager::MoveTargetServePoint(int target, float& x, float& y) const {
  if (IsTableTarget(target)) {
    const int t = TableOfTarget(target);
    if (t >= MAX_TABLE) return false;
    x = Table[static_cast<std::size_t>(t)].serve_x;
    y = Table[static_cast<std::size_t>(t)].serve_y;
    return true;
  }
  if (!IsStationIndex(target)) return false;
  x = Touch_Object[static_cast<std::size_t>(target)].serve_x;
  y = Touch_Object[static_cast<std::size_t>(target)].serve_y;
  return true;
}

// Reads the destination at endMoveIndex without removing it from the ring, then stores the route
// as legs for MoveServeSegment.
void SpriteManager::GetServePositionToMove() {
  auto& s = Serve_Sprite;
  float serve_x = s.pos.x, serve_y = s.pos.y;
  if (!MoveTargetServePoint(moveBuffer[static_cast<std::size_t>(endMoveIndex)], serve_x, serve_y))
    engine::Log::Warning("move target " + std::to_string(moveBuffer[static_cast<std::size_t>(endMoveIndex)]) +
                         " is no place: the server stays");
  // The height is capped at HIGHEST_SERVE_Y, but the depth is taken from the uncapped serve_y, so
  // places above the cap keep their own depth.
  s.newPos = {serve_x, serve_y >= HIGHEST_SERVE_Y ? HIGHEST_SERVE_Y : serve_y, Map_Info::FloorDepth(serve_y)};

  const ServeWalkPlan plan =
      PlanServeWalk(s.pos.xy(), s.newPos.xy(),
                    {.LX = LOW_SERVE_X, .HX = HIGH_SERVE_X, .HY = HIGH_SERVE_Y, .CY = CENTER_SERVE_Y, .LY = LOW_SERVE_Y});
  detailMoveBuffer = plan.legs;
  detailMoveBufferIndex = plan.count;
}

void SpriteManager::StartServeWalk() {
  // A rest is under way until currentTime reaches healthTime, and no walk starts before that.
  if (healthTime > currentTime) return;
  auto& s = Serve_Sprite;
  if (startMoveIndex != endMoveIndex && !s.onMove) {
    // Each walk started costs one touch, and health_touch_full lets the server walk even when none
    // are left.
    if (health_touch_full || health_touch_index > 0) {
      --health_touch_index;
      GetServePositionToMove();
      s.onMove = true;
      detailMoveBufferFollowerIndex = 0;
      glidrMoving = false;
      if (addMovingSpeed > 0)
        PlayOnceAndDestroy(food_effect.Instantiate(s.pos + engine::Vec3{0, 0.01f, 0}), "fast_moving_effect");
    } else {
      // Out of stamina: the count is refilled and the walk put off by 2. The destination stays in
      // the ring, so the same walk starts after the rest without another touch.
      healthTime = currentTime + 2.0f;
      health_touch_index = max_health_touch;
      ClipOn(s.gameObject.get(), "health");
      MakeHealthEffectOnServe();
      PlayEffect(SoundData::kSoundFoodBurn);
    }
    return;
  }
  // With nothing left to walk to, the server drops the resting clip. If a destination is waiting,
  // the walking clip replaces it instead.
  if (startMoveIndex == endMoveIndex)
    if (Anim_Item* item = ItemOf(s.gameObject.get()); item && item->IsThisClip("health")) SetServeHandAnimation();
}

// Starts one leg per call. s.pos jumps to the end of the leg at once while the tween moves the
// visible character there, so during a leg s.pos is ahead of the picture. glidrMoving keeps the
// next leg from starting meanwhile.
void SpriteManager::MoveServeSegment() {
  auto& s = Serve_Sprite;
  if (!s.onMove || detailMoveBufferFollowerIndex >= detailMoveBufferIndex || glidrMoving) return;
  const auto& leg = detailMoveBuffer[static_cast<std::size_t>(detailMoveBufferFollowerIndex)];
  const float d = leg[1];
  engine::SceneObject* server = s.gameObject.get();
  WalkFamily family;
  if (leg[0] != 0) {
    s.pos.y += d;
    // Depth follows height at a hundredth of the distance, so a leg of 50 upwards adds 0.5 to z.
    s.pos.z += d / 100;
    family = d >= 0 ? kBackWalk : kFrontWalk;
  } else {
    const _Dir dir = d >= 0 ? _Dir::RIGHT : _Dir::LEFT;
    const bool turned = dir != s.dir;
    s.dir = dir;
    s.pos.x += d;
    if (Anim_Item* item = ItemOf(server)) item->SetFlip(EnumValue(dir));
    // The dishes in hand are mirrored only when the direction changes; doing it on each sideways
    // leg would put them on the wrong side every second time.
    if (turned)
      for (int hand : {FIRST_HAND, SECOND_HAND})
        if (engine::SceneObject* picture = s.gameObjectFood[static_cast<std::size_t>(hand)].get()) {
          engine::Vec3 p = picture->transform().localPosition();
          p.x = -p.x;
          picture->transform().set_localPosition(p);
        }
    family = kSideWalk;
  }
  // Summed float legs can miss the serve point by a rounding step; the last leg ends on it.
  if (detailMoveBufferFollowerIndex == detailMoveBufferIndex - 1) s.pos = s.newPos;
  const int hands = (s.food[FIRST_HAND] != F::NONE_FOOD ? 1 : 0) + (s.food[SECOND_HAND] != F::NONE_FOOD ? 1 : 0);
  ClipOn(server, kWalkClips[family][hands]);

  // Set before the leg can end, because without a character OnCompleteServeMoving is called at
  // once, and setting the flag after it would override what it did.
  glidrMoving = true;
  if (!server) {
    // Without a character object no tween can end the leg.
    OnCompleteServeMoving();
    return;
  }
  engine::tween::Args args;
  args.value = s.pos;
  args.speed = s.movingSpeed;
  args.ease = engine::tween::Ease::linear;
  args.on_complete_message("OnCompleteServeMoving", gameObject().ref());
  engine::tween::MoveTo(*server, args);
}

void SpriteManager::MakeHealthEffectOnServe() {
  engine::SceneObject* effect = food_effect.Instantiate(Serve_Sprite.pos + engine::Vec3{0, 7, -0.02f});
  ScaleInFrom(effect, {2, 2, 1}, 3);
  PlayOnceAndDestroy(effect, "stun");
}
