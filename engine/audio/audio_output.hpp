// Where sound goes. The headless game has none (sources play into the record only); the window plays
// through the mixer. A voice is one clip playing; its handle stays valid until stopped or ended, and a
// stale handle (of a voice that ended, its channel since reused) does nothing.
#pragma once
#include <cstdint>

#include "engine/audio/audio_clip.hpp"

namespace engine::audio {

class AudioOutput {
 public:
  using Voice = std::int64_t;
  static constexpr Voice kNoVoice = -1;

  virtual ~AudioOutput() = default;
  // Starts the clip at that volume (0 to 1); kNoVoice when it cannot play (its file missing or refused).
  virtual Voice Start(const AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  // Every voice holds while paused and goes on where it was when resumed.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine::audio
