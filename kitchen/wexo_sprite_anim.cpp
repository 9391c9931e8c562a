/*
 * Start arms the animation if picture 1 exists, Update adds up game time and asks Show for the
 * next picture, and a false answer from Show is what makes it wrap to the first.
 */
#include "kitchen/wexo_sprite_anim.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite.hpp"
#include "engine/world.hpp"

bool WexoSpriteAnim::Show(int cut) {
  auto* sprite = GetComponent<engine::ui::Sprite>();
  if (!sprite) return false;
  const std::string previous = sprite->spriteName();
  // The name must be set before hasSprite can tell whether the picture exists, so a miss puts the
  // previous name back.
  sprite->set_spriteName(NamePrefix + std::to_string(cut));
  if (sprite->hasSprite()) return true;
  sprite->set_spriteName(previous);
  return false;
}

void WexoSpriteAnim::Start() {
  startTime = lastTime = static_cast<float>(world().time().deltaTime);
  running_ = Show(1);
  if (running_) start_cut = end_cut = current_cut = 1;
}

void WexoSpriteAnim::Update() {
  if (!running_) return;
  startTime += static_cast<float>(world().time().deltaTime);
  // At most one flip per frame, and the overrun is not carried on: at 1.0 per picture, frames of
  // 0.3 flip after 1.2.
  if (std::fabs(startTime - lastTime) <= showTimePerPicture) return;
  lastTime = startTime;
  if (Show(current_cut + 1)) {
    ++current_cut;
    end_cut = std::max(end_cut, current_cut);
  } else {
    current_cut = start_cut;
    Show(current_cut);
  }
}

void WexoSpriteAnim::CopyFrom(const WexoSpriteAnim& other) {
  NamePrefix = other.NamePrefix;
  showTimePerPicture = other.showTimePerPicture;
}
