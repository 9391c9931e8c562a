// Sound through SDL2_mixer: effects and voices as decoded chunks, each on a channel of its own so that they
// overlap; clips longer than kStreamAbove seconds (the music) streamed from their file, one at a time.
// A clip's file is "<folder>/<clip path>.ogg"; a file that is missing, is not audio or holds clearly less
// than the clip table's length (cut short) is refused with one warning and plays nothing.
#pragma once
#include <SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.hpp"

namespace engine::audio {

class MixerOutput final : public AudioOutput {
 public:
  static constexpr double kStreamAbove = 20.0;

  // The mixer on the default audio device; none, after one warning line, when there is no device or it
  // does not open.
  static std::unique_ptr<MixerOutput> Open(std::filesystem::path folder);
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  Voice Start(const AudioClip& clip, bool loop, float volume) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  void SetPaused(bool paused) override;

  // The streamed clip now playing ("" when none), and how many times a stream was started.
  std::string_view streaming() const;
  int stream_starts() const { return stream_starts_; }

 private:
  explicit MixerOutput(std::filesystem::path folder) : folder_(std::move(folder)) {}
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  Mix_Music* StreamOf(const AudioClip& clip);
  std::optional<std::filesystem::path> FileOf(const AudioClip& clip);
  void Refuse(const AudioClip& clip, const std::string& why);
  static int ChannelOf(Voice voice) { return static_cast<int>(voice & 0xffff); }
  static std::uint32_t GenerationOf(Voice voice) { return static_cast<std::uint32_t>(voice >> 16); }
  Voice Make(int channel);

  std::filesystem::path folder_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string, std::less<>> refused_;
  Mix_Music* stream_ = nullptr;
  std::string stream_path_;
  Voice stream_voice_ = kNoVoice;
  int stream_starts_ = 0;
  std::vector<std::uint32_t> generation_;  // by channel: the voice now on it
  std::uint32_t next_generation_ = 1;
  bool paused_ = false;
};

}  // namespace engine::audio
