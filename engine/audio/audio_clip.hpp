// An audio clip as the headless player knows it: its resource path and its length in seconds.
#pragma once
#include <string>

namespace engine::audio {

struct AudioClip {
  std::string path;
  double length = 0;  // seconds; a one-shot stops playing once this much time has passed
};

}  // namespace engine::audio
