// Sound as the mixer plays it, heard through SDL's disk audio driver: the samples the device would have
// played are written to a file, which the tests read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/sound_manager.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/mixer_output.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
namespace audio = engine::audio;

constexpr std::uintmax_t kBytesPerSecond = 44100 * 2 * 2;  // the mixer's device: 16-bit stereo

class AudioOutputTest : public ::testing::Test {
 protected:
  AudioOutputTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvana-audio-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir_ / "device.raw").c_str(), 1);
  }
  ~AudioOutputTest() override {
    audio::Backend().SetOutput(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The mixer over the game's own clips, as the window opens it.
  audio::MixerOutput& OpenMixer() {
    auto out = audio::MixerOutput::Open(h.world().resources().root() / "Audio");
    if (!out) ADD_FAILURE() << "the disk audio device did not open";
    mixer_ = out.get();
    audio::Backend().SetOutput(std::move(out));
    return *mixer_;
  }

  std::uintmax_t Written() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(dir_ / "device.raw", ec);
    return ec ? 0 : size;
  }

  // Lets the device write `bytes` more, stepping one frame for each frame's worth of sound it writes, so that
  // the game's clock keeps pace with what is heard as it does in the window.
  std::uintmax_t Hear(std::uintmax_t bytes) {
    constexpr std::uintmax_t kBytesPerFrame = kBytesPerSecond / 60;
    const std::uintmax_t target = Written() + bytes;
    std::uintmax_t stepped = Written();
    for (int i = 0; i < 20000 && Written() < target; ++i) {
      for (; stepped + kBytesPerFrame <= Written(); stepped += kBytesPerFrame) h.Step(1);
      SDL_Delay(1);
    }
    EXPECT_GE(Written(), target) << "the disk audio device stopped writing";
    return Written();
  }

  // The loudest sample the device wrote between two offsets of its file.
  int Peak(std::uintmax_t from, std::uintmax_t to) const {
    std::ifstream in(dir_ / "device.raw", std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from & ~std::uintmax_t{3}));
    std::vector<std::int16_t> samples(static_cast<std::size_t>((to - from) / 2));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
  }

  SoundManager& sound() { return *Singleton<SoundManager>::Instance(); }
  UserManager& user() { return *Singleton<UserManager>::Instance(); }

  std::filesystem::path dir_;
  Harness h;
  audio::MixerOutput* mixer_ = nullptr;
};

TEST_F(AudioOutputTest, EffectsAreHeardTheSoundSwitchAndAPauseSilenceThemAtOnce) {
  OpenMixer();
  user().set_optionSound(true);
  const std::uintmax_t start = Hear(kBytesPerSecond / 10);
  // The mixer machine loops while a dish is made; a button click overlaps it on a channel of its own.
  sound().Play(SoundId::MIXER);
  sound().PlaySound(SoundData::kSoundButton);
  const std::uintmax_t fried = Hear(kBytesPerSecond / 2);
  EXPECT_GT(Peak(start, fried), 1000) << "nothing was heard of the machine";

  // Switched off in the options: what still runs falls silent at once, and nothing new is heard.
  user().set_optionSound(false);
  sound().ApplySoundOption();
  sound().PlaySound(SoundData::kSoundButton);
  const std::uintmax_t off = Hear(kBytesPerSecond / 4);  // the device's buffers still hold sound
  const std::uintmax_t silent = Hear(kBytesPerSecond / 2);
  EXPECT_EQ(Peak(off, silent), 0) << "the sound switch did not silence the effects";

  // Back on: the machine that still runs is heard again; focus lost pauses it, coming back resumes it.
  user().set_optionSound(true);
  sound().ApplySoundOption();
  Hear(kBytesPerSecond / 4);
  const std::uintmax_t on = Hear(kBytesPerSecond / 2);
  EXPECT_GT(Peak(on - kBytesPerSecond / 4, on), 1000);
  h.world().input().QueuePause(true);
  Hear(kBytesPerSecond / 4);
  const std::uintmax_t paused = Hear(kBytesPerSecond / 2);
  EXPECT_EQ(Peak(paused - kBytesPerSecond / 4, paused), 0) << "a pause did not hold the sound";
  EXPECT_TRUE(sound().IsPlaying(SoundId::MIXER));
  h.world().input().QueuePause(false);
  Hear(kBytesPerSecond / 4);
  const std::uintmax_t resumed = Hear(kBytesPerSecond / 2);
  EXPECT_GT(Peak(resumed - kBytesPerSecond / 4, resumed), 1000) << "the sound did not resume";
}

TEST_F(AudioOutputTest, MusicKeepsStreamingAcrossAScenesLoadAndChangesWhenAsked) {
  h.world().RegisterScene("Menu", [](engine::World&) {});
  h.world().RegisterScene("Game", [](engine::World&) {});
  audio::MixerOutput& mixer = OpenMixer();
  user().set_optionMusic(true);
  h.LoadSceneNow("Menu");
  sound().PlayMusic(SoundManager::kMenu);
  const std::uintmax_t start = Written();
  const std::uintmax_t heard = Hear(kBytesPerSecond / 2);
  EXPECT_EQ(mixer.streaming(), "BGM/title_bgm");
  EXPECT_GT(Peak(start, heard), 1000) << "the menu's music was not heard";

  // The next scene asks for the same track: it goes on, not from the start.
  h.LoadSceneNow("Game");
  sound().PlayMusic(SoundManager::kMenu);
  Hear(kBytesPerSecond / 4);
  EXPECT_EQ(mixer.streaming(), "BGM/title_bgm");
  EXPECT_EQ(mixer.stream_starts(), 1);

  sound().PlayMusic(SoundManager::kStageMode1);
  Hear(kBytesPerSecond / 4);
  EXPECT_EQ(mixer.streaming(), "BGM/ingame_bgm1");
  EXPECT_EQ(mixer.stream_starts(), 2);
  sound().StopMusic();
  EXPECT_EQ(mixer.streaming(), "");
}

TEST_F(AudioOutputTest, AClipThatIsNotAudioOrCutShortIsRefusedOnceAndPlaysNothing) {
  // A folder of clips of our own: one that is text, one that is the first part of a real clip.
  const std::filesystem::path clips = dir_ / "Audio";
  std::filesystem::create_directories(clips / "Sound");
  std::ofstream(clips / "Sound/text.ogg") << "this is not a sound";
  {
    std::ifstream real(h.world().resources().root() / "Audio/Sound/game_clear.ogg", std::ios::binary);
    std::vector<char> bytes(4096);
    real.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(real.gcount(), 4096) << "the game's clip is missing";
    std::ofstream(clips / "Sound/cut.ogg", std::ios::binary).write(bytes.data(), 4096);
  }
  auto out = audio::MixerOutput::Open(clips);
  ASSERT_TRUE(out);
  const audio::AudioClip text{"Sound/text", 0.5}, cut{"Sound/cut", 2.0}, missing{"Sound/none", 0.5};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(out->Start(text, false, 1), audio::AudioOutput::kNoVoice);
    EXPECT_EQ(out->Start(cut, false, 1), audio::AudioOutput::kNoVoice);
    EXPECT_EQ(out->Start(missing, false, 1), audio::AudioOutput::kNoVoice);
  }
  EXPECT_EQ(h.log().Count(engine::LogLevel::Warning), 3u);
  for (std::string_view clip : {"\"Sound/text\" refused", "\"Sound/cut\" refused", "\"Sound/none\" refused"})
    EXPECT_TRUE(h.log().ContainsSubstring(clip)) << clip;
}

TEST_F(AudioOutputTest, WithoutADeviceTheGameGoesOnSilentAfterOneWarning) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(audio::MixerOutput::Open(dir_), nullptr);
  EXPECT_EQ(h.log().Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(h.log().ContainsSubstring("the game goes on silent"));
  // Sources still play into the record.
  user().set_optionSound(true);
  sound().Play(SoundId::MIXER);
  EXPECT_TRUE(sound().IsPlaying(SoundId::MIXER));
}

}  // namespace
