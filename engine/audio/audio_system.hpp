// The audio system: the clips that exist (with their lengths, as data), the sources that play, the output
// they play through (none headless; the mixer in the window), and a record of the last plays and stops that
// tests read. Sources advance on unscaled time and hold still while the application is paused.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace engine::audio {

class AudioSource;

enum class AudioEventKind { Play, Stop };

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  std::string_view clip;   // the clip's path (kept by the audio system for as long as the world lives)
  Ref<SceneObject> object;  // the source's object
  bool loop = false;
  float volume = 1;
  bool was_playing = false;  // stops: whether the source was audible when stopped
  std::uint64_t frame = 0;

  // "Root/Child" of the source's object, or "" once it is gone; built only when asked.
  std::string ObjectPath() const;
};

// The last kCapacity events, oldest first; older ones fall out, so a long run keeps a fixed size.
class AudioRecord {
 public:
  static constexpr std::size_t kCapacity = 512;

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Every event recorded since the world began (or the last Clear), also those that fell out.
  std::uint64_t total() const { return total_; }
  const AudioEvent& operator[](std::size_t i) const { return ring_[(first_ + i) % kCapacity]; }
  const AudioEvent& back() const { return (*this)[count_ - 1]; }
  void push_back(const AudioEvent& event);
  void clear();

  class const_iterator {
   public:
    using value_type = AudioEvent;
    using difference_type = std::ptrdiff_t;
    const_iterator(const AudioRecord* record, std::size_t i) : record_(record), i_(i) {}
    const AudioEvent& operator*() const { return (*record_)[i_]; }
    const AudioEvent* operator->() const { return &(*record_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++i_;
      return old;
    }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const AudioRecord* record_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

 private:
  std::array<AudioEvent, kCapacity> ring_{};
  std::size_t first_ = 0, count_ = 0;
  std::uint64_t total_ = 0;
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

  // The last plays and stops (see AudioRecord).
  const AudioRecord& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  std::size_t CountPlays(std::string_view clip) const;
  std::size_t CountStops(std::string_view clip) const;
  // Sources audible now, by clip path.
  std::vector<std::string> PlayingClips() const;

  void Animate(double dt) override;
  void OnApplicationPause(bool paused) override;

  // Where sources play; none (the default) plays nothing. Sources playing now go on silently.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput* output() const { return output_.get(); }
  bool paused() const { return paused_; }

  // Used by AudioSource.
  void Record(AudioEventKind kind, const AudioSource& source, bool was_playing);
  void Attach(AudioSource& source);
  void Detach(AudioSource& source);

 private:
  void LoadTable();
  std::map<std::string, double, std::less<>> clips_;
  bool table_loaded_ = false;
  // The path of a clip for the record: the table's own copy, else one kept here.
  std::string_view Interned(const std::string& path);
  std::set<std::string, std::less<>> interned_;
  AudioRecord events_;
  std::unique_ptr<AudioOutput> output_;
  bool paused_ = false;
  std::vector<AudioSource*> sources_;
  // The sources one frame advances, kept so that the frame copies them without allocating.
  std::vector<AudioSource*> advancing_;
};

AudioSystem& Backend();

}  // namespace engine::audio
