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
  table_loaded_ = true;
  auto text = World::Get().resources().LoadText("Audio/clips");
  if (!text) return;
  std::istringstream in(*text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string path;
    double seconds = -1;
    fields >> path >> seconds;
    if (path.empty() || !(seconds >= 0)) {
      Log::Warning("audio clip table line " + std::to_string(number) + " refused: expected \"path seconds\"");
      continue;
    }
    clips_.emplace(path, seconds);  // registrations made before the table was read win
  }
}

void AudioSystem::RegisterClip(std::string path, double length_seconds) {
  LoadTable();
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
  return AudioClip{it->first, it->second};
}

void AudioSystem::Record(AudioEvent event) {
  event.frame = World::Get().time().frameCount;
  events_.push_back(std::move(event));
}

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
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Detach(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::Animate(double) {
  // Sound plays in real time, whatever the time scale.
  const double dt = World::Get().time().unscaledDeltaTime;
  // A copy, since a source may come or go while another advances; its storage is reused frame to frame.
  advancing_.assign(sources_.begin(), sources_.end());
  for (AudioSource* s : advancing_) s->Advance(dt);
}

}  // namespace engine::audio
