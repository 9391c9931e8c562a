/*
 * Plays the game's audio through sources attached to this service's own object. Awake builds the
 * fixed clip sources and the music source, while effects get theirs on first play or through
 * LoadSound, and each tutorial voice gets a new one. Play calls ask the player record for the
 * sound or music option each time, whereas stop calls skip that check and work with the option
 * off. Ids are range-checked before they index a table, and an empty source reference means there
 * is nothing to play.
 */
#include "core/sound_manager.hpp"

#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "core/player_record.hpp"

namespace {

// A row's position is its id, so moving a row in the table changes which clip an id plays.
struct FixedClip {
  std::string_view path;
  bool loops;
};

// By SoundId value; the machines that run while a dish is made loop until the kitchen stops them.
constexpr std::array<FixedClip, SoundManager::kFixedClipCount> kFixedClips = {{
    {"Sound/game_start", false},
    {"Sound/game_end", false},
    {"Sound/touch", false},
    {"Sound/guest_in", false},
    {"Sound/guest_call", false},
    {"Sound/guest_food", false},
    {"Sound/grinder", false},
    {"Sound/fry", false},
    {"Sound/mixer", true},
    {"Sound/bingsoo", true},
    {"Sound/boil", false},
    {"Sound/hongdae", false},
    {"Sound/sink_in", false},
    {"Sound/chef_cook", true},
    {"Sound/applause_great", false},
    {"Sound/applause_awesome", false},
    {"Sound/finish_cook", false},
    {"Sound/miss_food", false},
    {"Sound/get_food", false},
    {"Sound/time", true},
    {"Sound/fever", false},
}};

}  // namespace

// Room for every effect up front, so loading them all does not rehash the map.
SoundManager::SoundManager() { audio_sounds_.reserve(SoundData::Count); }

// A new source neither starts by itself nor loops; callers that want a loop turn it on afterwards.
engine::audio::AudioSource& SoundManager::AddSource() {
  auto& source = gameObject().AddComponent<engine::audio::AudioSource>();
  source.playOnAwake = false;
  source.loop = false;
  return source;
}

void SoundManager::Awake() {
  for (int i = 0; i < kFixedClipCount; ++i) {
    std::optional<engine::audio::AudioClip> clip = engine::audio::Backend().LoadClip(kFixedClips[i].path);
    // A clip that fails to load leaves its slot empty, and Play, Stop and IsPlaying all accept an
    // empty slot.
    if (!clip) continue;
    engine::audio::AudioSource& source = AddSource();
    source.volume = 1.0f;
    source.Stop();
    source.set_clip(std::move(clip));
    audioSources[i] = source.ref_as<engine::audio::AudioSource>();
  }
  engine::audio::AudioSource& music = AddSource();
  music.loop = true;
  music_ = music.ref_as<engine::audio::AudioSource>();
}

// While the game quits the player record may be gone already: then nothing more is heard.
bool SoundManager::SoundOn() {
  const PlayerRecord* user = PlayerRecord::Current();
  return user && user->optionSound();
}
bool SoundManager::MusicOn() {
  const PlayerRecord* user = PlayerRecord::Current();
  return user && user->optionMusic();
}

// ---------------------------------------------------------------- music

void SoundManager::PlayMusic(MusicIds id) {
  // kMaxId is the "no track" value and lies one past the end of kMusicFiles, so it must not reach
  // the lookup below.
  if (id < 0 || id >= kMaxId) {
    engine::Log::Warning("music " + std::to_string(static_cast<int>(id)) + " has no track; nothing plays");
    return;
  }
  engine::audio::AudioSource* music = music_.get();
  if (!music) return;
  if (id != musicId_) {
    music->Stop();
    music->SetClipPath(kMusicFiles[id]);
    // The track is recorded even when the music option is off, so a later PlayMusic() without an
    // id starts the right one.
    musicId_ = id;
  }
  PlayMusic();
}

void SoundManager::PlayMusic() {
  engine::audio::AudioSource* music = music_.get();
  // Asking for the track that is already playing ends here, so it runs on without starting over.
  if (!music || music->isPlaying() || !MusicOn()) return;
  music->Play();
  engine::Log::Info("----- PLAY MUSIC -----");
}

void SoundManager::StopMusic() {
  if (engine::audio::AudioSource* music = music_.get()) music->Stop();
  engine::Log::Info("----- STOP MUSIC -----");
}

// ---------------------------------------------------------------- fixed kitchen clips

void SoundManager::Play(SoundId eIndex) {
  if (!SoundOn() || !IsFixedClip(eIndex)) return;
  engine::audio::AudioSource* source = audioSources[static_cast<int>(eIndex)].get();
  if (!source) return;
  // Looping comes from the table at every start, so a clip such as "Sound/mixer" runs until Stop
  // is called for it.
  source->loop = kFixedClips[static_cast<int>(eIndex)].loops;
  source->Play();
}

// Any int may come in: the cast is unchecked, and IsFixedClip in the other overload turns away
// values such as -1.
void SoundManager::Play(int sound_id) { Play(static_cast<SoundId>(sound_id)); }

void SoundManager::Stop(SoundId id) {
  if (!IsFixedClip(id)) return;
  if (engine::audio::AudioSource* source = audioSources[static_cast<int>(id)].get()) source->Stop();
}

bool SoundManager::IsPlaying(SoundId eIndex) const {
  // With the sound option off the answer is false, even for a looping clip that still runs muted.
  if (!SoundOn() || !IsFixedClip(eIndex)) return false;
  const engine::audio::AudioSource* source = audioSources[static_cast<int>(eIndex)].get();
  return source && source->isPlaying();
}

// ---------------------------------------------------------------- effects and voices

engine::audio::AudioSource* SoundManager::Loaded(SoundData::ID id) const {
  // Looks up with find, so asking for an id that was never loaded adds no empty entry to the map.
  auto it = audio_sounds_.find(id);
  return it == audio_sounds_.end() ? nullptr : it->second.get();
}

void SoundManager::LoadSound(SoundData::ID id) {
  if (!IsEffect(id)) return;
  // A source replaced here could never be stopped again.
  if (engine::audio::AudioSource* old = Loaded(id)) {
    old->Stop();
    world().Destroy(*old);
  }
  engine::audio::AudioSource& source = AddSource();
  source.SetClipPath(SoundData::data[id].filename);
  audio_sounds_[id] = source.ref_as<engine::audio::AudioSource>();
}

void SoundManager::LoadSoundAll() {
  for (int id = 0; id < SoundData::Count; ++id) LoadSound(static_cast<SoundData::ID>(id));
}

void SoundManager::PlaySound(SoundData::ID id, bool loop) {
  if (!SoundOn() || !IsEffect(id)) return;
  // Loading happens at most once per id here; the source is then looked up again, because
  // LoadSound returns nothing.
  if (!Loaded(id)) LoadSound(id);
  engine::audio::AudioSource* source = Loaded(id);
  if (!source) return;
  source->loop = loop;
  source->Play();
}

void SoundManager::PlaySound(SoundData::ID id, float seconds) {
  if (!SoundOn() || !IsEffect(id)) return;
  if (!Loaded(id)) LoadSound(id);
  engine::audio::AudioSource* source = Loaded(id);
  if (!source) return;
  if (seconds > 0) {
    source->loop = true;
    source->Play();
    // The clip repeats to fill the time: with 3 seconds, a clip of 1 second is heard about three
    // times before StopAfter ends it.
    StartRoutine(StopAfter(id, seconds));
  } else {
    source->loop = false;
    source->Play();
  }
}

// The id and the time are taken by value, so the routine still has its own copies after the wait.
engine::Routine SoundManager::StopAfter(SoundData::ID id, float seconds) {
  co_await engine::WaitSeconds(seconds);
  StopSound(id);
}

void SoundManager::PlaySoundDelay(SoundData::ID id, float delay) {
  if (!IsEffect(id)) return;
  // The sound option is not asked here but in PlaySound after the wait, so what counts is the
  // setting at the moment the sound is due.
  StartRoutine(PlayAfter(id, delay));
}

engine::Routine SoundManager::PlayAfter(SoundData::ID id, float delay) {
  co_await engine::WaitSeconds(delay);
  PlaySound(id, false);
}

void SoundManager::StopSound(SoundData::ID id) {
  if (engine::audio::AudioSource* source = Loaded(id)) source->Stop();
}

void SoundManager::PlayServeSound(SoundData::ID id, bool loop) {
  if (!SoundOn() || !IsEffect(id)) return;
  if (!Loaded(id)) LoadSound(id);
  // The last voice may never have been loaded, as with the starting value of save_serve_id, so it
  // is loaded before its state is asked.
  if (!Loaded(save_serve_id)) LoadSound(save_serve_id);
  const engine::audio::AudioSource* last = Loaded(save_serve_id);
  if (last && last->isPlaying()) return;
  engine::audio::AudioSource* source = Loaded(id);
  if (!source) return;
  // Recorded only once the new voice is sure to start; a dropped one leaves the voice still being
  // heard as the one to wait for.
  save_serve_id = id;
  source->loop = loop;
  source->Play();
}

void SoundManager::PlayTutorAudio(std::optional<std::string_view> audioFile) {
  if (!SoundOn()) return;
  if (engine::audio::AudioSource* previous = tutorSources.get()) {
    previous->Stop();
    world().Destroy(*previous);
  }
  // The handle is emptied before the early returns below, so no file or a failed load leaves no
  // tutorial source behind.
  tutorSources.reset();
  if (!audioFile) return;
  std::optional<engine::audio::AudioClip> clip = engine::audio::Backend().LoadClip(*audioFile);
  if (!clip) return;
  engine::audio::AudioSource& source = AddSource();
  source.volume = 1.0f;
  source.set_clip(std::move(clip));
  tutorSources = source.ref_as<engine::audio::AudioSource>();
  source.Play();
}

// ---------------------------------------------------------------- all at once

void SoundManager::AllAudioStop() {
  for (const Source& entry : audioSources) {
    if (engine::audio::AudioSource* source = entry.get()) {
      source->Stop();
      // Back to full volume, which undoes an earlier AllAudioVolumn call for the next play.
      source->volume = 1.0f;
    }
  }
  if (engine::audio::AudioSource* tutor = tutorSources.get()) tutor->Stop();
}

void SoundManager::ApplySoundOption() {
  // No player record counts as sound off, so everything below is muted then too.
  const bool mute = !SoundOn();
  auto apply = [mute](const Source& entry) {
    if (engine::audio::AudioSource* source = entry.get()) source->mute = mute;
  };
  for (const Source& entry : audioSources) apply(entry);
  for (const auto& [id, entry] : audio_sounds_) apply(entry);
  apply(tutorSources);
}

void SoundManager::AllAudioVolumn(float volume) {
  for (const Source& entry : audioSources) {
    if (engine::audio::AudioSource* source = entry.get()) source->volume = volume;
  }
  if (engine::audio::AudioSource* tutor = tutorSources.get()) tutor->volume = volume;
}
