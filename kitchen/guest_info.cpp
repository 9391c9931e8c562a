/*
 * Keeps a guest's energy within bounds, shows it on the bar, sets up the energy-gain marker and
 * picks the guest's voice. Both energy operations clamp health first and then go through
 * ShowEnergy, which hands the numbers to the replaceable setEnergyBar hook. The two
 * InstantiateLifeUp forms differ in how they name the template and share SetUpLifeUp. The voice
 * methods look up guestId in a table and pass the result to Play, which chooses the SoundManager
 * call by the voice's source.
 */
#include "kitchen/guest_info.hpp"

#include <algorithm>

#include "core/sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "kitchen/hp_control.hpp"

namespace {

struct KindVoice {
  Brasswick::BWKGuest::ID kind;
  int voice;
};

using I = Brasswick::BWKGuest::ID;

// Kinds without a row fall back to the call clip in ReadyToOrderVoice; rich_girl and
// rich_girl_musician share a voice, as do the two bears.
constexpr std::array<KindVoice, 10> kReadyVoices = {{
    {I::diet, GuestInfo::kVoiceDietReady},
    {I::rich_girl, GuestInfo::kVoiceRichGirlReady},
    {I::rich_girl_musician, GuestInfo::kVoiceRichGirlReady},
    {I::fellow, GuestInfo::kVoiceFellowReady},
    {I::iron_bag, GuestInfo::kVoiceIronBagReady},
    {I::bear, GuestInfo::kVoiceBearReady},
    {I::bear_2, GuestInfo::kVoiceBearReady},
    {I::fellow_prin, GuestInfo::kVoiceFellowPrinReady},
    {I::t1000, GuestInfo::kVoiceT1000GuestIn},
    {I::baby, GuestInfo::kVoiceBabyReady},
}};

// A kind without a row here has no angry voice at all; iron_bag and the bears, for example, stay
// silent.
constexpr std::array<KindVoice, 7> kAngryVoices = {{
    {I::prin, GuestInfo::kVoicePrinAngry},
    {I::diet, GuestInfo::kVoiceDietAngry},
    {I::rich_girl, GuestInfo::kVoiceRichGirlAngry},
    {I::rich_girl_musician, GuestInfo::kVoiceRichGirlAngry},
    {I::fellow, GuestInfo::kVoiceFellowAngry},
    {I::fellow_prin, GuestInfo::kVoiceFellowPrinAngry},
    {I::baby, GuestInfo::kVoiceBabyAngry},
}};

}  // namespace

std::function<void(engine::SceneObject& bar, float energy, float max_energy)> GuestInfo::setEnergyBar =
    [](engine::SceneObject& bar, float energy, float max_energy) {
      if (Hp_control* hp = bar.GetComponent<Hp_control>()) hp->setHP(energy, max_energy);
    };

// A leaving guest returns true straight away, whatever its energy, so true does not by itself mean
// that health is 0.
bool GuestInfo::AddHealth(float hp, bool ani, bool energy_drink) {
  if (deleteGuest) return true;
  if (energy_drink) {
    // The tripled maximum stays in the record: from 20 of 50, a drink gives 150 of 150, and a
    // positive hp added next is clamped away.
    max_health *= 3;
    health = max_health;
  }
  // std::clamp needs its upper bound at or above the lower one, so a negative max_health counts as
  // 0 here.
  health = std::clamp(health + hp, 0.0f, std::max(max_health, 0.0f));
  ShowEnergy(ani);
  return health <= 0;
}

bool GuestInfo::MinusHealth(float hp, bool ani) {
  health = std::clamp(health - hp, 0.0f, std::max(max_health, 0.0f));
  ShowEnergy(ani);
  return health <= 0;
}

void GuestInfo::ShowEnergy(bool ani) {
  engine::SceneObject* bar = gameObjectHp.get();
  if (!bar) return;
  if (setEnergyBar) setEnergyBar(*bar, health, max_health);
  if (ani) {
    // The bar jumps to 1.3 times its normal scale and shrinks back to 1 over 0.9 seconds.
    bar->transform().set_localScale({1.3f, 1.3f, 1.3f});
    engine::tween::ScaleTo(*bar, engine::tween::Args()
                                     .with_value(engine::Vec3::One())
                                     .with_time(0.9f)
                                     .with_ease(engine::tween::Ease::linear));
  }
}

void GuestInfo::InstantiateLifeUp(std::string_view template_path, engine::Vec3 pos) {
  engine::SceneObject* figure = gameObject.get();
  engine::SceneObject* mark = engine::world().Instantiate(template_path, figure);
  if (!mark) engine::Log::Warning("life-up template " + std::string(template_path) + " is missing");
  SetUpLifeUp(mark, pos);
}

void GuestInfo::InstantiateLifeUp(const engine::SceneObject& template_object, engine::Vec3 pos) {
  SetUpLifeUp(engine::world().Instantiate(template_object, gameObject.get()), pos);
}

// Runs for a null mark too: the reference is then cleared, but Setup and Init still follow, so the
// guest is initialised without a marker.
void GuestInfo::SetUpLifeUp(engine::SceneObject* mark, engine::Vec3 pos) {
  gameObjectLifeUp = mark ? mark->ref() : engine::Ref<engine::SceneObject>();
  if (mark) {
    mark->transform().set_localPosition(pos);
    if (auto* animator = mark->GetComponent<engine::sprite2d::Animator>()) animator->Play("life_up");
    mark->transform().set_localScale({1.5f, 1.5f, 1.5f});
    engine::tween::ScaleTo(*mark, engine::tween::Args()
                                      .with_value({2, 2, 2})
                                      .with_time(1.5f)
                                      .with_ease(engine::tween::Ease::linear)
                                      .with_loop(engine::tween::LoopType::pingPong));
    mark->SetActive(false);
  }
  Setup();
  Init();
}

GuestVoice GuestInfo::ReadyToOrderVoice(ID kind) {
  for (const KindVoice& v : kReadyVoices)
    if (v.kind == kind) return {GuestVoice::Source::kEffect, v.voice};
  return {GuestVoice::Source::kKitchenClip, kSoundIdGuestCall};
}

std::optional<GuestVoice> GuestInfo::AngryVoice(ID kind) {
  for (const KindVoice& v : kAngryVoices)
    if (v.kind == kind) return GuestVoice{GuestVoice::Source::kEffect, v.voice};
  return std::nullopt;
}

// Effects with the service's default options; the call clip is one of the kitchen's fixed clips.
void GuestInfo::Play(const GuestVoice& voice) {
  SoundManager* sound = Singleton<SoundManager>::Instance();
  if (!sound) return;  // the game is quitting
  if (voice.source == GuestVoice::Source::kEffect) {
    sound->PlaySound(static_cast<SoundData::ID>(voice.id));
  } else {
    sound->Play(voice.id);
  }
}

void GuestInfo::VoiceReadyToOrder() const {
  if (deleteGuest) return;
  Play(ReadyToOrderVoice(guestId));
}

void GuestInfo::VoiceAngry() const {
  if (deleteGuest) return;
  if (const auto voice = AngryVoice(guestId)) Play(*voice);
}
