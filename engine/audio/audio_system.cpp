/*
 * Keeps the clip table, the attached sources and the record of plays and stops, and moves the
 * sources on each frame. The table is read from its text resource when a clip is first looked up
 * or registered. Sources attach themselves, report to Record and start their voices on the output
 * directly; Animate then advances them unless the application is paused. Events hold views of path
 * strings owned by clips_ or interned_, so entries of either must not be erased while events refer
 * to them.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/audio/audio_source.hpp"
#include "engine/log.hpp"

namespace engine::audio {

AudioSystem& Backend() { return World::Get().GetSystem<AudioSystem>(); }

AudioSystem::AudioSystem() = default;

void AudioSystem::LoadTable() {
  if (table_loaded_) return;
  // Set before reading, so a missing resource is not looked for again at each lookup.
  table_loaded_ = true;
  auto text = World::Get().resources().LoadText("Audio/clips");
  if (!text) return;
  std::istringstream in(*text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Without this, a blank line with a Windows line end would still hold '\r' and be refused with
    // a warning.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string path;
    // Stays -1 when the line ends after the path, which gets the line refused.
    double seconds = -1;
    fields >> path >> seconds;
    if (path.empty() || !(seconds >= 0)) {
      Log::Warning("audio clip table line " + std::to_string(number) + " refused: expected \"path seconds\"");
      continue;
    }
    // emplace keeps an existing entry, so of two lines with the same path the first counts.
    clips_.emplace(path, seconds);  // registrations made before the table was read win
  }
}

void AudioSystem::RegisterClip(std::string path, double length_seconds) {
  LoadTable();
  // Assigning changes only the length; the key string stays put, and with it the views that events
  // hold. A negative length becomes 0.
  clips_[std::move(path)] = std::max(0.0, length_seconds);
}

bool AudioSystem::HasClip(std::string_view path) {
  LoadTable();
  return clips_.find(path) != clips_.end();
}

std::optional<AudioClip> AudioSystem::LoadClip(std::string_view path) {
  LoadTable();
  auto it = clips_.find(path);
  if (it == clips_.end()) return std::nullopt;
  // A copy: registering the path again later does not change clips already handed out.
  return AudioClip{it->first, it->second};
}

std::string AudioEvent::ObjectPath() const {
  const SceneObject* o = object.get();
  return o ? o->Path() : std::string();
}

void AudioRecord::push_back(const AudioEvent& event) {
  ++total_;
  if (count_ < kCapacity) {
    ring_[(first_ + count_++) % kCapacity] = event;
  } else {
    // When full, first_ marks the oldest slot. Event 513 overwrites slot 0 and first_ becomes 1,
    // so index 0 now gives event 2.
    ring_[first_] = event;
    first_ = (first_ + 1) % kCapacity;
  }
}

void AudioRecord::clear() {
  for (AudioEvent& e : ring_) e = AudioEvent{};  // lets go of the objects' handles
  first_ = count_ = 0;
  total_ = 0;
}

// Both containers are node-based, so later insertions do not move the strings behind the returned
// views.
std::string_view AudioSystem::Interned(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->first;
  return *interned_.insert(path).first;
}

// The source must have a clip, as it is read unchecked. The volume noted is the source's setting,
// even when it is muted.
void AudioSystem::Record(AudioEventKind kind, const AudioSource& source, bool was_playing) {
  AudioEvent event;
  event.kind = kind;
  event.clip = Interned(source.clip()->path);
  event.object = source.gameObject().ref();
  event.loop = source.loop;
  event.volume = source.volume;
  event.was_playing = was_playing;
  event.frame = World::Get().time().frameCount;
  events_.push_back(event);
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  // Voices of the old output end with it; sources keep their state and are heard again from their next play.
  for (AudioSource* s : sources_) s->ForgetVoice();
  output_ = std::move(output);
  // The new output has not heard of a pause already in force.
  if (output_ && paused_) output_->SetPaused(true);
}

void AudioSystem::OnApplicationPause(bool paused) {
  paused_ = paused;
  if (output_) output_->SetPaused(paused);
}

// Counts only what the record still holds, at most its last kCapacity events.
std::size_t AudioSystem::CountPlays(std::string_view clip) const {
  return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEventKind::Play && e.clip == clip;
  }));
}

std::size_t AudioSystem::CountStops(std::string_view clip) const {
  return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.kind == AudioEventKind::Stop && e.clip == clip;
  }));
}

std::vector<std::string> AudioSystem::PlayingClips() const {
  std::vector<std::string> out;
  for (AudioSource* s : sources_)
    if (s->isPlaying() && s->clip()) out.push_back(s->clip()->path);
  return out;
}

void AudioSystem::Attach(AudioSource& source) {
  // A source listed twice would advance twice per frame.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Detach(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Animate(double) {
  if (paused_) return;
  // Sound plays in real time, whatever the time scale.
  const double dt = World::Get().time().unscaledDeltaTime;
  // A copy, since a source may come or go while another advances; its storage is reused frame to frame.
  advancing_.assign(sources_.begin(), sources_.end());
  for (AudioSource* s : advancing_) s->Advance(dt);
}

}  // namespace engine::audio
