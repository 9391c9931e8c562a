// A sound source on an object: one clip, volume, looping, play from the start, stop, is-playing.
// A source without a clip plays nothing and is never playing.
#pragma once
#include <optional>
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/object.hpp"

namespace engine::audio {

class AudioSource : public Component {
 public:
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;  // starts playing when the source is first enabled
  bool mute = false;

  const std::optional<AudioClip>& clip() const { return clip_; }
  void set_clip(std::optional<AudioClip> clip);
  // Loads the clip at that path; a missing clip leaves the source without one (returns false).
  bool SetClipPath(std::string_view path);

  void Play();  // from the start, also when already playing
  void Stop();
  bool isPlaying() const { return playing_; }
  double time() const { return position_; }  // seconds into the clip

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;  // a source switched off falls silent
  void OnDestroy() override;
  // The copy has the same clip and settings and is silent until played (or until it plays on awake).
  std::unique_ptr<Component> Clone() const override;

  // Advanced by the audio system, which also brings the output's volume in line with volume and mute.
  void Advance(double dt);
  // The output went away: its voice with it.
  void ForgetVoice() { voice_ = AudioOutput::kNoVoice; }

 private:
  std::optional<AudioClip> clip_;
  bool playing_ = false;
  bool played_on_awake_ = false;
  double position_ = 0;
  AudioOutput::Voice voice_ = AudioOutput::kNoVoice;
  float heard_volume_ = -1;  // the volume the output was last given

  float Audible() const { return mute ? 0.0f : volume; }
  void StartVoice();
  void StopVoice();
};

}  // namespace engine::audio
