// The sound service as the headless audio recorder hears it: option gating, looping of the fixed
// clips, the one music track, serving voices that never overlap and the single tutorial voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/sound_manager.hpp"
#include "engine/audio/audio_system.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using engine::audio::Backend;

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    // The clips the tests register are the only ones: the game's own clip table is not read.
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvana-sound-XXXXXX").string();
    empty_resources_ = ::mkdtemp(pattern.data());
    h.world().resources() = engine::Resources(empty_resources_);
    // Every clip the tests use, with lengths that make one-shots end within a few frames.
    for (std::string_view path : {"Sound/fry", "Sound/mixer", "Sound/time", "Sound/touch"})
      Backend().RegisterClip(std::string(path), 0.5);
    for (std::string_view path : SoundManager::kMusicFiles) Backend().RegisterClip(std::string(path), 60);
    Backend().RegisterClip(std::string(Path(SoundData::kSoundButton)), 0.2);
    Backend().RegisterClip(std::string(Path(SoundData::kSoundTreasure2)), 0.5);
    Backend().RegisterClip(std::string(Path(SoundData::kVoiceAmazing)), 1.0);
    Backend().RegisterClip(std::string(Path(SoundData::kVoiceChar0Hello)), 1.0);
    Backend().RegisterClip(std::string(Path(SoundData::kVoiceChar0Thanks)), 1.0);
    Backend().RegisterClip("VOICE/tutor/line_1", 3.0);
    Backend().RegisterClip("VOICE/tutor/line_2", 3.0);
  }

  static std::string_view Path(SoundData::ID id) { return SoundData::data[id].filename; }
  SoundManager& sound() { return *Singleton<SoundManager>::Instance(); }
  UserManager& user() { return *Singleton<UserManager>::Instance(); }
  static std::size_t Plays(std::string_view clip) { return Backend().CountPlays(clip); }
  static bool Playing(std::string_view clip) {
    const auto playing = Backend().PlayingClips();
    return std::find(playing.begin(), playing.end(), clip) != playing.end();
  }

  ~SoundManagerTest() override {
    std::error_code ec;
    std::filesystem::remove_all(empty_resources_, ec);
  }

  Harness h;
  std::filesystem::path empty_resources_;
};

TEST_F(SoundManagerTest, TheTablesHoldEveryRow) {
  EXPECT_EQ(SoundData::data.size(), 114u);
  EXPECT_EQ(Path(SoundData::kSoundCheck), "Sound/check");
  EXPECT_EQ(Path(SoundData::kVoiceAmazing), "VOICE/ment/9_amazing");
  EXPECT_EQ(Path(SoundData::kVoiceChar4Thanks_End), "VOICE/serve_pretty/ulzzang_game_12");
  EXPECT_TRUE(SoundData::data[12].game_loading);
  EXPECT_FALSE(SoundData::data[13].game_loading);
  EXPECT_EQ(SoundManager::kMusicFiles[SoundManager::kRankingMode], "BGM/ranking_bgm");
}

TEST_F(SoundManagerTest, FixedClipsLoopOnlyForTheMachines) {
  SoundManager& s = sound();
  // Only the registered clips got a source; the others stay empty.
  EXPECT_TRUE(s.audioSources[static_cast<int>(SoundId::FRY)]);
  EXPECT_FALSE(s.audioSources[static_cast<int>(SoundId::GAME_START)]);
  EXPECT_EQ(s.musicId_, SoundManager::kMaxId);

  s.Play(SoundId::MIXER);
  s.Play(SoundId::FRY);
  h.StepSeconds(1.0);
  EXPECT_TRUE(s.IsPlaying(SoundId::MIXER));
  EXPECT_FALSE(s.IsPlaying(SoundId::FRY));  // a one-shot ends by itself
  s.Stop(SoundId::MIXER);
  EXPECT_FALSE(s.IsPlaying(SoundId::MIXER));

  // Ids without a clip, or past the table, play nothing; a missing clip is no error.
  const std::size_t before = Backend().events().size();
  s.Play(SoundId::MAX);
  s.Play(SoundId::SHE_YEAH);
  s.Play(99);
  s.Play(-1);
  s.Play(SoundId::GAME_START);
  s.Stop(SoundId::GAME_START);
  s.PlayChefSound(SoundId::SHE_MAGIC, true);
  s.Vibrate();
  EXPECT_EQ(Backend().events().size(), before);
  EXPECT_FALSE(s.IsPlaying(SoundId::SHE_YEAH));
  EXPECT_EQ(h.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(SoundManagerTest, TheSoundOptionGatesPlayingButNotStopping) {
  SoundManager& s = sound();
  s.Play(SoundId::MIXER);
  s.PlaySound(SoundData::kSoundTreasure2, true);
  user().set_optionSound(false);

  EXPECT_FALSE(s.IsPlaying(SoundId::MIXER));  // asked with the option off, it answers false
  s.Stop(SoundId::MIXER);
  s.StopSound(SoundData::kSoundTreasure2);
  EXPECT_FALSE(Playing("Sound/mixer"));
  EXPECT_FALSE(Playing(Path(SoundData::kSoundTreasure2)));

  const std::size_t loaded = s.audio_sounds_.size();
  const std::size_t events = Backend().events().size();
  s.Play(SoundId::FRY);
  s.PlaySound(SoundData::kSoundButton, false);
  s.PlayServeSound(SoundData::kVoiceChar0Hello, false);
  s.PlayTutorAudio("VOICE/tutor/line_1");
  EXPECT_EQ(Backend().events().size(), events);
  EXPECT_EQ(s.audio_sounds_.size(), loaded);  // nothing loaded either
  EXPECT_FALSE(s.tutorSources);
}

TEST_F(SoundManagerTest, EffectsLoadOnFirstUseAndReuseTheirSource) {
  SoundManager& s = sound();
  s.StopSound(SoundData::kSoundPopup);  // never played: ignored, nothing loaded
  EXPECT_TRUE(s.audio_sounds_.empty());

  s.PlaySound(SoundData::kSoundButton, false);
  s.PlaySound(SoundData::kSoundButton, false);
  EXPECT_EQ(s.audio_sounds_.size(), 1u);
  EXPECT_EQ(Plays(Path(SoundData::kSoundButton)), 2u);

  // A missing clip still gets its (silent) source.
  s.PlaySound(SoundData::kSoundPopup, false);
  EXPECT_EQ(s.audio_sounds_.size(), 2u);

  // Ids past the table do nothing.
  s.PlaySound(static_cast<SoundData::ID>(SoundData::Count), false);
  s.PlayServeSound(static_cast<SoundData::ID>(-1), false);
  s.StopSound(static_cast<SoundData::ID>(500));
  s.LoadSound(static_cast<SoundData::ID>(SoundData::Count));
  EXPECT_EQ(s.audio_sounds_.size(), 2u);
}

TEST_F(SoundManagerTest, TimedAndDelayedEffects) {
  SoundManager& s = sound();
  s.PlaySound(SoundData::kSoundTreasure2, 2.0f);
  h.StepSeconds(1.5);
  EXPECT_TRUE(Playing(Path(SoundData::kSoundTreasure2)));  // looping past its 0.5 s
  h.StepSeconds(1.0);
  EXPECT_FALSE(Playing(Path(SoundData::kSoundTreasure2)));

  s.PlaySoundDelay(SoundData::kSoundButton, 0.5f);
  EXPECT_EQ(Plays(Path(SoundData::kSoundButton)), 0u);
  h.StepSeconds(0.6);
  EXPECT_EQ(Plays(Path(SoundData::kSoundButton)), 1u);
}

TEST_F(SoundManagerTest, OneMusicTrackFollowingTheMusicOption) {
  SoundManager& s = sound();
  s.PlayMusic(SoundManager::kMenu);
  s.PlayMusic(SoundManager::kMenu);
  EXPECT_EQ(Plays("BGM/title_bgm"), 1u);  // the playing track is neither restarted nor reloaded
  EXPECT_EQ(h.log().CountOf("----- PLAY MUSIC -----"), 1u);

  s.PlayMusic(SoundManager::kStageMode1);
  EXPECT_FALSE(Playing("BGM/title_bgm"));
  EXPECT_TRUE(Playing("BGM/ingame_bgm1"));
  EXPECT_EQ(s.musicId_, SoundManager::kStageMode1);

  s.StopMusic();
  EXPECT_TRUE(h.log().Contains("----- STOP MUSIC -----"));
  user().set_optionMusic(false);
  s.PlayMusic();
  s.PlayMusic(SoundManager::kRankingMode);  // the track changes, but it does not start
  EXPECT_TRUE(Backend().PlayingClips().empty());
  EXPECT_EQ(s.musicId_, SoundManager::kRankingMode);

  user().set_optionMusic(true);
  s.PlayMusic();
  EXPECT_TRUE(Playing("BGM/ranking_bgm"));
  EXPECT_TRUE(h.log().Contains("----- PLAY MUSIC -----"));

  // A music id past the table is no track: nothing stops, nothing changes.
  s.PlayMusic(SoundManager::kMaxId);
  s.PlayMusic(static_cast<SoundManager::MusicIds>(9));
  EXPECT_TRUE(Playing("BGM/ranking_bgm"));
  EXPECT_EQ(s.musicId_, SoundManager::kRankingMode);
}

TEST_F(SoundManagerTest, ServingVoicesNeverOverlap) {
  SoundManager& s = sound();
  s.PlayServeSound(SoundData::kVoiceChar0Hello, false);
  // The first request also loads the "last" voice it checks, without playing it.
  EXPECT_EQ(s.audio_sounds_.count(SoundData::kVoiceAmazing), 1u);
  EXPECT_EQ(Plays(Path(SoundData::kVoiceAmazing)), 0u);
  EXPECT_EQ(s.save_serve_id, SoundData::kVoiceChar0Hello);

  s.PlayServeSound(SoundData::kVoiceChar0Thanks, false);  // the hello is still audible: dropped
  s.PlayServeSound(SoundData::kVoiceChar0Hello, false);   // the same voice again: dropped too
  EXPECT_EQ(Plays(Path(SoundData::kVoiceChar0Thanks)), 0u);
  EXPECT_EQ(Plays(Path(SoundData::kVoiceChar0Hello)), 1u);
  EXPECT_EQ(s.save_serve_id, SoundData::kVoiceChar0Hello);

  h.StepSeconds(1.1);
  s.PlayServeSound(SoundData::kVoiceChar0Thanks, false);
  EXPECT_EQ(Plays(Path(SoundData::kVoiceChar0Thanks)), 1u);
  EXPECT_EQ(s.save_serve_id, SoundData::kVoiceChar0Thanks);
}

TEST_F(SoundManagerTest, OneTutorialVoiceAtATime) {
  SoundManager& s = sound();
  s.PlayTutorAudio("VOICE/tutor/line_1");
  ASSERT_TRUE(s.tutorSources);
  s.PlayTutorAudio("VOICE/tutor/line_2");
  EXPECT_FALSE(Playing("VOICE/tutor/line_1"));
  EXPECT_TRUE(Playing("VOICE/tutor/line_2"));

  s.PlayTutorAudio(std::nullopt);  // a skipped line silences and removes the voice
  EXPECT_FALSE(s.tutorSources);
  EXPECT_TRUE(Backend().PlayingClips().empty());
  h.Step();
  EXPECT_TRUE(Backend().PlayingClips().empty());

  s.PlayTutorAudio("VOICE/tutor/missing");  // no clip: no source
  EXPECT_FALSE(s.tutorSources);
}

TEST_F(SoundManagerTest, AllAudioStopLeavesMusicAndEffects) {
  SoundManager& s = sound();
  s.PlayMusic(SoundManager::kMenu);
  s.PlaySound(SoundData::kSoundTreasure2, true);
  s.Play(SoundId::TIME);
  s.PlayTutorAudio("VOICE/tutor/line_1");
  s.AllAudioVolumn(0.25f);
  EXPECT_FLOAT_EQ(s.audioSources[static_cast<int>(SoundId::TIME)]->volume, 0.25f);
  EXPECT_FLOAT_EQ(s.tutorSources->volume, 0.25f);
  EXPECT_FLOAT_EQ(s.music_->volume, 1.0f);

  s.AllAudioStop();
  EXPECT_FALSE(Playing("Sound/time"));
  EXPECT_FALSE(Playing("VOICE/tutor/line_1"));
  EXPECT_TRUE(s.tutorSources);  // stopped, not removed
  EXPECT_TRUE(Playing("BGM/title_bgm"));
  EXPECT_TRUE(Playing(Path(SoundData::kSoundTreasure2)));
  EXPECT_FLOAT_EQ(s.audioSources[static_cast<int>(SoundId::TIME)]->volume, 1.0f);
}

// The shipped clip table gives a length to every track, fixed clip, effect and voice the service plays.
TEST(SoundClipTable, EveryPlayablePathHasALength) {
  Harness h;
  SoundManager& s = *Singleton<SoundManager>::Instance();
  auto length = [](std::string_view path) {
    const std::optional<engine::audio::AudioClip> clip = Backend().LoadClip(path);
    return clip ? clip->length : -1.0;
  };
  for (std::string_view path : SoundManager::kMusicFiles) {
    SCOPED_TRACE(path);
    EXPECT_GE(length(path), 60.0);
  }
  for (int i = 0; i < SoundManager::kFixedClipCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(s.audioSources[i]);
    EXPECT_GT(s.audioSources[i]->clip()->length, 0.0);
  }
  for (const stSoundData& row : SoundData::data) {
    SCOPED_TRACE(row.filename);
    EXPECT_GT(length(row.filename), 0.0);
  }
  EXPECT_EQ(h.log().Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
