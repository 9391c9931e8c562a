// Animation clips as data: frames (sprite names, with optional frame events), a frame rate and a wrap mode.
// A clip's length is frames / fps seconds.
#pragma once
#include <string>
#include <vector>

namespace engine::sprite2d {

struct FrameEvent {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
};

struct AnimationFrame {
  std::string sprite;
  bool triggerEvent = false;
  FrameEvent event;
};

struct AnimationClip {
  enum class Wrap { Loop, Once };
  std::string name;
  std::vector<AnimationFrame> frames;
  float fps = 30.0f;
  Wrap wrap = Wrap::Loop;

  bool looping() const { return wrap == Wrap::Loop; }
  double length() const { return fps > 0 ? static_cast<double>(frames.size()) / fps : 0.0; }
};

// A clip of `frame_count` frames named prefix + "_" + index, for tests and scenes without art.
AnimationClip MakeClip(std::string name, int frame_count, float fps, AnimationClip::Wrap wrap);

}  // namespace engine::sprite2d
