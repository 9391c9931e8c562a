/*
 * Flies the bird to the right each frame and destroys it once it passes the end of the map or
 * sinks too low. OnClick lowers the shared hp, which Update reads to choose level flight or a
 * fall.
 */
#include "frontend/bird_script.hpp"

#include "engine/world.hpp"
#include "frontend/scroll_map.hpp"

void BirdScript::Start() {
  if (hp < kFullHp) hp = kFullHp;
  // Just past the last stage marker of the map.
  destination = static_cast<float>(ScrollMap::StageCount()) * ScrollMap::kPictureLength + 950.0f;
}

void BirdScript::Update() {
  const float step = speed_ * static_cast<float>(engine::Time::deltaTime());
  engine::Transform& t = transform();
  t.Translate({step, hp > 0 ? 0.0f : -step, 0});
  const engine::Vec3 p = t.localPosition();
  if (p.y < kLowestY || p.x > destination) world().Destroy(gameObject());
}

void BirdScript::OnClick() {
  --hp;
  speed_ += 0.01f;
  // Tested first because the next case is true here too: from 5, click 5 leaves 0 and starts the
  // fall, click 10 leaves -5.
  if (hp <= -kFullHp) {
    world().Destroy(gameObject());
  } else if (hp <= 0) {
    speed_ = kFallSpeed;
  }
}

std::unique_ptr<engine::Component> BirdScript::Clone() const {
  auto copy = std::make_unique<BirdScript>();
  copy->hp = hp;
  copy->dest_x = dest_x;
  copy->speed_ = speed_;
  copy->destination = destination;
  return copy;
}
