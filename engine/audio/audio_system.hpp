// The headless audio back end: the clips that exist (with their lengths, as data), the sources that play,
// and a record of every play and stop that tests read. Sources advance on unscaled time.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine::audio {

class AudioSource;

enum class AudioEventKind { Play, Stop };

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  std::string clip;        // the clip's path
  std::string object;      // path of the source's object
  bool loop = false;
  float volume = 1;
  bool was_playing = false;  // stops: whether the source was audible when stopped
  std::uint64_t frame = 0;
};

class AudioSystem : public System {
 public:
  AudioSystem();

  // Clip table. Lines of the resource "Audio/clips" ("path seconds", '#' comments) are read on first use;
  // registered clips add to or replace them.
  void RegisterClip(std::string path, double length_seconds);
  bool HasClip(std::string_view path);
  // The clip, or nothing when it does not exist (never reported: a missing clip is not an error).
  std::optional<AudioClip> LoadClip(std::string_view path);

  // Every play and stop since the world began (or the last Clear).
  const std::vector<AudioEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  std::size_t CountPlays(std::string_view clip) const;
  std::size_t CountStops(std::string_view clip) const;
  // Sources audible now, by clip path.
  std::vector<std::string> PlayingClips() const;

  void Animate(double dt) override;

  // Used by AudioSource.
  void Record(AudioEvent event);
  void Attach(AudioSource& source);
  void Detach(AudioSource& source);

 private:
  void LoadTable();
  std::map<std::string, double, std::less<>> clips_;
  bool table_loaded_ = false;
  std::vector<AudioEvent> events_;
  std::vector<AudioSource*> sources_;
  // The sources one frame advances, kept so that the frame copies them without allocating.
  std::vector<AudioSource*> advancing_;
};

AudioSystem& Backend();

}  // namespace engine::audio
