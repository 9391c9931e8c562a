/*
 * Builds a clip without frame events: "run" with 3 frames gives run_0 to run_2.
 */
#include "engine/sprite2d/animation_clip.hpp"

namespace engine::sprite2d {

AnimationClip MakeClip(std::string name, int frame_count, float fps, AnimationClip::Wrap wrap) {
  AnimationClip clip;
  clip.fps = fps;
  clip.wrap = wrap;
  for (int i = 0; i < frame_count; ++i) clip.frames.push_back({name + "_" + std::to_string(i), false, {}});
  // Moved last, since the loop still reads it.
  clip.name = std::move(name);
  return clip;
}

}  // namespace engine::sprite2d
