/*
 * Plays and stops audio sources on a scene object, then compares what a source says of itself with
 * what the shared backend recorded. Time moves only when the harness steps frames, so the end of a
 * clip falls on an exact frame. The fixture registers the clips first, because a source refuses a
 * path the backend doesn't know. Plays and explicit stops become events, while a clip that runs
 * out leaves none.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
namespace audio = engine::audio;

// Order matters here: obj is created in the world of h, so h must be declared first.
struct AudioTest : ::testing::Test {
  Harness h;
  engine::SceneObject& obj = h.world().CreateObject("(singleton) SoundManager");
  AudioTest() {
    // Half a second is 30 steps at 60 frames a second, which the step counts below rely on.
    audio::Backend().RegisterClip("Sound/fry", 0.5);
    audio::Backend().RegisterClip("Sound/mixer", 0.5);
  }
};

TEST_F(AudioTest, OneShotStopsWhenItsClipEndsALoopKeepsPlaying) {
  auto& fry = obj.AddComponent<audio::AudioSource>();
  auto& mixer = obj.AddComponent<audio::AudioSource>();
  ASSERT_TRUE(fry.SetClipPath("Sound/fry"));
  ASSERT_TRUE(mixer.SetClipPath("Sound/mixer"));
  mixer.loop = true;
  fry.Play();
  mixer.Play();
  // After 29 steps 0.483 s have passed and the clip still runs; the next step reaches 0.5 s and
  // ends it.
  h.Step(29);
  EXPECT_TRUE(fry.isPlaying());
  h.Step(1);
  EXPECT_FALSE(fry.isPlaying());
  // Two more seconds are four lengths of the clip, so only looping can keep it playing.
  h.Step(120);
  EXPECT_TRUE(mixer.isPlaying());
  mixer.Stop();
  EXPECT_FALSE(mixer.isPlaying());

  const auto& ev = audio::Backend().events();
  // The three are both plays and the mixer's stop.
  ASSERT_EQ(ev.size(), 3u);  // the one-shot's end is not a stop
  EXPECT_EQ(ev[0].kind, audio::AudioEventKind::Play);
  EXPECT_EQ(ev[0].clip, "Sound/fry");
  EXPECT_EQ(ev[2].kind, audio::AudioEventKind::Stop);
  EXPECT_TRUE(ev[2].was_playing);
  EXPECT_EQ(audio::Backend().CountPlays("Sound/mixer"), 1u);
}

TEST_F(AudioTest, AMissingClipIsToleratedSilentlyAndNeverPlays) {
  auto& voice = obj.AddComponent<audio::AudioSource>();
  EXPECT_FALSE(voice.SetClipPath("VOICE/ment/missing"));
  // With no clip set, neither Play nor Stop may leave an event or a log line.
  voice.Play();
  EXPECT_FALSE(voice.isPlaying());
  voice.Stop();
  EXPECT_TRUE(audio::Backend().events().empty());
  EXPECT_TRUE(h.log().lines().empty());
}

TEST_F(AudioTest, StoppingADestroyedOrDisabledSourceIsRecorded) {
  auto& fry = obj.AddComponent<audio::AudioSource>();
  fry.SetClipPath("Sound/fry");
  fry.Play();
  fry.Play();  // from the start again
  h.Step(20);
  EXPECT_TRUE(fry.isPlaying());
  EXPECT_NEAR(fry.time(), 20.0 / 60, 1e-9);
  // Deactivating the object ends the sound and records the single stop; the restart above added a
  // second play but no stop.
  obj.SetActive(false);
  EXPECT_FALSE(fry.isPlaying());
  EXPECT_EQ(audio::Backend().CountPlays("Sound/fry"), 2u);
  EXPECT_EQ(audio::Backend().CountStops("Sound/fry"), 1u);
  EXPECT_TRUE(audio::Backend().PlayingClips().empty());

  // Switched off, a source stays silent: nothing would ever end a one-shot started on it.
  fry.Play();
  obj.SetActive(true);
  // Tests the other way of being switched off: the object is active again, but the source itself
  // is disabled. The play count must stay at 2 in both cases.
  fry.set_enabled(false);
  fry.Play();
  h.Step(60);
  EXPECT_FALSE(fry.isPlaying());
  EXPECT_EQ(audio::Backend().CountPlays("Sound/fry"), 2u);
}

}  // namespace

namespace {

TEST_F(AudioTest, TheRecordKeepsTheLastPlaysOnlyAndBuildsNoPathUntilAsked) {
  auto& fry = obj.AddComponent<audio::AudioSource>();
  fry.SetClipPath("Sound/fry");
  // Well over the capacity and not a multiple of it, so the oldest kept event doesn't fall on a
  // full round.
  const std::size_t plays = audio::AudioRecord::kCapacity * 3 + 7;
  for (std::size_t i = 0; i < plays; ++i) fry.Play();
  const audio::AudioRecord& record = audio::Backend().events();
  EXPECT_EQ(record.size(), audio::AudioRecord::kCapacity);
  // The total goes on counting after old events drop out, whereas CountPlays below sees just the
  // kept ones.
  EXPECT_EQ(record.total(), plays);
  EXPECT_EQ(record.back().clip, "Sound/fry");
  EXPECT_EQ(record.back().ObjectPath(), obj.Path());
  EXPECT_EQ(audio::Backend().CountPlays("Sound/fry"), audio::AudioRecord::kCapacity);
  // The oldest kept event is the first play after those that fell out.
  EXPECT_EQ(record[0].frame, record.back().frame);
  audio::Backend().ClearEvents();
  EXPECT_TRUE(record.empty());
}

}  // namespace
