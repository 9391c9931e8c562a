#include "engine/audio/audio_source.hpp"

#include <cmath>

#include "engine/audio/audio_system.hpp"

namespace engine::audio {

std::unique_ptr<Component> AudioSource::Clone() const {
  auto c = std::make_unique<AudioSource>();
  c->volume = volume;
  c->loop = loop;
  c->playOnAwake = playOnAwake;
  c->mute = mute;
  c->clip_ = clip_;
  return c;
}

void AudioSource::Awake() { Backend().Attach(*this); }

void AudioSource::OnEnable() {
  if (playOnAwake && !played_on_awake_) {
    played_on_awake_ = true;
    Play();
  }
}

void AudioSource::OnDisable() {
  if (playing_) Stop();
}

void AudioSource::StartVoice() {
  StopVoice();
  if (AudioOutput* out = Backend().output()) {
    heard_volume_ = Audible();
    voice_ = out->Start(*clip_, loop, heard_volume_);
  }
}

void AudioSource::StopVoice() {
  if (voice_ == AudioOutput::kNoVoice) return;
  if (AudioOutput* out = Backend().output()) out->Stop(voice_);
  voice_ = AudioOutput::kNoVoice;
}

void AudioSource::OnDestroy() {
  if (playing_ && clip_) Backend().Record(AudioEventKind::Stop, *this, true);
  StopVoice();
  playing_ = false;
  Backend().Detach(*this);
}

void AudioSource::set_clip(std::optional<AudioClip> clip) {
  // A new clip starts silent, as a player does when its clip is swapped.
  if (playing_) Stop();
  clip_ = std::move(clip);
  position_ = 0;
}

bool AudioSource::SetClipPath(std::string_view path) {
  set_clip(Backend().LoadClip(path));
  return clip_.has_value();
}

void AudioSource::Play() {
  // A source switched off (or on an inactive object) is silent: it would never be advanced, so a one-shot
  // started on it would read as playing for ever.
  if (!clip_ || !isActiveAndEnabled()) return;
  position_ = 0;
  playing_ = true;
  Backend().Record(AudioEventKind::Play, *this, false);
  StartVoice();
}

void AudioSource::Stop() {
  if (!clip_) return;
  const bool was = playing_;
  playing_ = false;
  position_ = 0;
  StopVoice();
  Backend().Record(AudioEventKind::Stop, *this, was);
}

void AudioSource::Advance(double dt) {
  if (!playing_ || !clip_) return;
  if (voice_ != AudioOutput::kNoVoice && Audible() != heard_volume_) {
    heard_volume_ = Audible();
    if (AudioOutput* out = Backend().output()) out->SetVolume(voice_, heard_volume_);
  }
  position_ += dt;
  // Frame times are sums of fixed steps: an end reached up to rounding is reached.
  if (position_ + 1e-9 < clip_->length) return;
  if (loop && clip_->length > 0) {
    position_ = std::fmod(position_, clip_->length);
  } else {
    playing_ = false;  // a one-shot ends by itself; that is not a stop
    position_ = 0;
    voice_ = AudioOutput::kNoVoice;  // and so does its voice
  }
}

}  // namespace engine::audio
