// The game's only audio entry point: one looping music track, the kitchen's 21 fixed clips, effects and
// voices loaded on first use, the serving voices that never overlap and one tutorial voice at a time.
// Effects and voices follow the player's sound option, music the music option.
#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/singleton.hpp"
#include "core/sound_data.hpp"
#include "core/sound_id.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

class SoundManager : public Singleton<SoundManager> {
 public:
  enum MusicIds : int {
    kMenu = 0,
    kStageMode1 = 1,
    kStageMode2 = 2,
    kRankingMode = 3,
    kMaxId = 4,  // no track chosen yet
  };
  static constexpr std::array<std::string_view, kMaxId> kMusicFiles = {
      "BGM/title_bgm",
      "BGM/ingame_bgm1",
      "BGM/ingame_bgm2",
      "BGM/ranking_bgm",
  };
  static constexpr int kFixedClipCount = static_cast<int>(SoundId::MAX);

  using Source = engine::Ref<engine::audio::AudioSource>;

  Source tutorSources;
  std::array<Source, kFixedClipCount> audioSources{};
  SoundData::ID save_serve_id = SoundData::kVoiceAmazing;
  std::unordered_map<SoundData::ID, Source> audio_sounds_;
  MusicIds musicId_ = kMaxId;
  Source music_;

  SoundManager();
  void Awake() override;

  void PlayMusic(MusicIds id);
  void PlayMusic();
  void StopMusic();

  void Play(SoundId eIndex);
  void Play(int sound_id);
  void Stop(SoundId id);
  bool IsPlaying(SoundId eIndex) const;

  void PlaySound(SoundData::ID id, bool loop = false);
  // Loops for that many seconds, or plays once when not above 0.
  void PlaySound(SoundData::ID id, float seconds);
  void PlaySoundDelay(SoundData::ID id, float delay);
  void StopSound(SoundData::ID id);
  // Dropped while the last serving voice is still audible, so the server never talks over itself.
  void PlayServeSound(SoundData::ID id, bool loop = false);
  // Replaces the tutorial voice; none only silences the current one.
  void PlayTutorAudio(std::optional<std::string_view> audioFile);

  // The fixed clips and the tutorial voice; music and effects keep playing.
  void AllAudioStop();
  void AllAudioVolumn(float volume);

  // The sound option, at once: every effect and voice source is muted while it is off (what plays on, such as
  // a machine that still runs, is heard again when it comes back on); music has its own option.
  void ApplySoundOption();

  void LoadSound(SoundData::ID id);
  void LoadSoundAll();

  // The chef's voice lines and vibration are silent in this game.
  void PlayChefSound(SoundId /*id*/, bool /*priority*/) {}
  void Vibrate() {}

 private:
  static bool SoundOn();
  static bool MusicOn();
  static bool IsEffect(SoundData::ID id) { return id >= 0 && id < SoundData::Count; }
  static bool IsFixedClip(SoundId id) {
    return static_cast<int>(id) >= 0 && static_cast<int>(id) < kFixedClipCount;
  }
  engine::audio::AudioSource* Loaded(SoundData::ID id) const;
  engine::audio::AudioSource& AddSource();
  engine::Routine StopAfter(SoundData::ID id, float seconds);
  engine::Routine PlayAfter(SoundData::ID id, float delay);
};
