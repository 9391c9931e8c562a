/*
 * Plays clips through SDL_mixer: those longer than kStreamAbove as the single music stream, the
 * others as decoded chunks on mixing channels. Open comes first, since it sets up the device that
 * the rest relies on. Start fetches the chunk or stream, loading and checking it if needed, and
 * Make packs the channel and a fresh generation number into a voice. Stop and SetVolume act only
 * if that voice still owns its channel or the stream. A clip that fails its checks is remembered
 * as refused and not loaded again.
 */
#include "engine/audio/mixer_output.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/resources.hpp"

namespace engine::audio {

namespace {

// Marks the music stream in the low 16 bits of a voice; real channels stay below kMaxChannels and
// cannot collide with it.
constexpr int kStreamChannel = 0xffff;
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;
// A decoded clip this much shorter than its table length was cut short (the table rounds to a tenth).
constexpr double kLengthSlack = 0.15;

// Scales 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64. The clamp also matters because the
// mixer takes a negative volume as a query and sets nothing.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Loaded chunks are already converted to the device format, so its byte rate gives the length:
// 44100 Hz, 2 channels and 2 bytes make 176400 bytes a second, and 88200 bytes last 0.5 s.
double ChunkSeconds(const Mix_Chunk& chunk) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
  const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
  return static_cast<double>(chunk.alen) / (static_cast<double>(frequency) * channels * std::max(1, bytes));
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open(std::filesystem::path folder) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "); the game goes on silent");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("audio: the audio device did not open (") + Mix_GetError() +
                 "); the game goes on silent");
    // No object exists yet whose destructor would undo the steps taken so far.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerOutput> out(new MixerOutput(std::move(folder)));
  // One slot per channel, holding the generation of the voice that last started there; its size
  // serves as the channel count from here on.
  out->generation_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  return out;
}

MixerOutput::~MixerOutput() {
  // Playback halts before its data is freed, and the data is freed while the mixer is still open.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (stream_) Mix_FreeMusic(stream_);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::Refuse(const AudioClip& clip, const std::string& why) {
  // insert tells whether the path is new, so each clip is warned about once.
  if (refused_.insert(clip.path).second)
    Log::Warning("audio: clip \"" + clip.path + "\" refused: " + why + "; it plays nothing");
}

std::optional<std::filesystem::path> MixerOutput::FileOf(const AudioClip& clip) {
  // Clip paths come from the game's own clip table, but are checked as every resource path is.
  if (!Resources::IsSafePath(clip.path)) {
    Refuse(clip, "not a plain resource path");
    return std::nullopt;
  }
  std::filesystem::path file = folder_ / (clip.path + ".ogg");
  // With an error code, a file system error counts as a missing file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Refuse(clip, "no file " + file.string());
    return std::nullopt;
  }
  return file;
}

Mix_Chunk* MixerOutput::ChunkOf(const AudioClip& clip) {
  // Chunks stay loaded until the destructor, so a repeated effect does not touch the disk.
  if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second;
  if (refused_.contains(clip.path)) return nullptr;
  const auto file = FileOf(clip);
  if (!file) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
  if (!chunk) {
    Refuse(clip, std::string("not readable as audio (") + Mix_GetError() + ")");
    return nullptr;
  }
  // For a table length of 2.0 s, a file of 1.9 s passes (2.05) and one of 1.8 s is refused (1.95).
  if (const double seconds = ChunkSeconds(*chunk); seconds + kLengthSlack < clip.length) {
    Mix_FreeChunk(chunk);
    Refuse(clip, "the file holds " + std::to_string(seconds) + " s of the " + std::to_string(clip.length) +
                     " s it should (cut short)");
    return nullptr;
  }
  chunks_.emplace(clip.path, chunk);
  return chunk;
}

Mix_Music* MixerOutput::StreamOf(const AudioClip& clip) {
  if (stream_ && stream_path_ == clip.path) return stream_;
  if (refused_.contains(clip.path)) return nullptr;
  const auto file = FileOf(clip);
  if (!file) return nullptr;
  Mix_Music* music = Mix_LoadMUS(file->c_str());
  if (!music) {
    Refuse(clip, std::string("not readable as audio (") + Mix_GetError() + ")");
    return nullptr;
  }
  // An unknown duration comes back as -1 and is refused too; the message then shows 0.
  if (const double seconds = Mix_MusicDuration(music); seconds + kLengthSlack < clip.length) {
    Mix_FreeMusic(music);
    Refuse(clip, "the file holds " + std::to_string(std::max(0.0, seconds)) + " s of the " +
                     std::to_string(clip.length) + " s it should (cut short)");
    return nullptr;
  }
  // Only now, with the new music loaded and checked, does the old one stop; a refused clip leaves
  // it playing.
  Mix_HaltMusic();
  if (stream_) Mix_FreeMusic(stream_);
  stream_ = music;
  stream_path_ = clip.path;
  return stream_;
}

// Generation 5 on channel 3 gives 5 * 65536 + 3 = 327683. A 32-bit generation shifted by 16 fits
// the 64-bit voice and stays non-negative, so it cannot equal kNoVoice.
AudioOutput::Voice MixerOutput::Make(int channel) {
  const std::uint32_t generation = next_generation_++;
  if (channel == kStreamChannel) return (static_cast<Voice>(generation) << 16) | kStreamChannel;
  generation_[static_cast<std::size_t>(channel)] = generation;
  return (static_cast<Voice>(generation) << 16) | channel;
}

AudioOutput::Voice MixerOutput::Start(const AudioClip& clip, bool loop, float volume) {
  if (clip.length > kStreamAbove) {
    Mix_Music* music = StreamOf(clip);
    if (!music) return kNoVoice;
    Mix_VolumeMusic(MixerVolume(volume));
    // The counts differ: music takes the number of plays (1 for once), a channel the number of
    // extra repeats (0 for once). -1 loops endlessly in both.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
      Log::Warning("audio: clip \"" + clip.path + "\" did not start (" + Mix_GetError() + ")");
      return kNoVoice;
    }
    if (paused_) Mix_PauseMusic();
    ++stream_starts_;
    // Replacing the stream's voice makes the previous one stale.
    stream_voice_ = Make(kStreamChannel);
    return stream_voice_;
  }
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return kNoVoice;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  // Channels double from 16 up to 256; beyond that the sound is dropped.
  if (channel < 0 && static_cast<int>(generation_.size()) < kMaxChannels) {
    // Every channel busy: more of them, so that effects keep overlapping.
    const int count = Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(generation_.size()) * 2));
    generation_.resize(static_cast<std::size_t>(count), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0 || channel >= static_cast<int>(generation_.size())) return kNoVoice;
  // A channel keeps the volume of its previous sound, so it is set at each start.
  Mix_Volume(channel, MixerVolume(volume));
  if (paused_) Mix_Pause(channel);
  return Make(channel);
}

void MixerOutput::Stop(Voice voice) {
  if (voice == kNoVoice) return;
  const int channel = ChannelOf(voice);
  if (channel == kStreamChannel) {
    if (voice == stream_voice_) {
      Mix_HaltMusic();
      stream_voice_ = kNoVoice;
    }
    return;
  }
  // A differing generation means that a later sound has taken the channel, which must not be cut
  // off.
  if (channel < static_cast<int>(generation_.size()) && generation_[channel] == GenerationOf(voice)) {
    Mix_HaltChannel(channel);
    generation_[channel] = 0;
  }
}

void MixerOutput::SetVolume(Voice voice, float volume) {
  if (voice == kNoVoice) return;
  const int channel = ChannelOf(voice);
  if (channel == kStreamChannel) {
    if (voice == stream_voice_) Mix_VolumeMusic(MixerVolume(volume));
  } else if (channel < static_cast<int>(generation_.size()) && generation_[channel] == GenerationOf(voice)) {
    Mix_Volume(channel, MixerVolume(volume));
  }
}

void MixerOutput::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

std::string_view MixerOutput::streaming() const {
  // stream_voice_ stays set when music ends by itself, hence the second check. Paused music still
  // counts as playing. The view lasts until another stream is loaded.
  return stream_voice_ != kNoVoice && Mix_PlayingMusic() ? std::string_view(stream_path_) : std::string_view();
}

}  // namespace engine::audio
