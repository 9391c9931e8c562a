// The kitchen's live guest: one record per slot of the kitchen's guest pool, reused for every guest
// that takes the slot, with the visit's bookkeeping, the energy operations and the guest voices.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/math.hpp"
#include "engine/object.hpp"
#include "kitchen/bwk_guest.hpp"
#include "core/bwk_stage.hpp"
#include "core/color_type.hpp"
#include "kitchen/kitchen_types.hpp"

// A guest's voice: an effect by SoundData::ID, or one of the kitchen's fixed clips by SoundId.
struct GuestVoice {
  enum class Source { kEffect, kKitchenClip };
  Source source = Source::kEffect;
  int id = 0;
  friend bool operator==(const GuestVoice&, const GuestVoice&) = default;
};

class GuestInfo : public Brasswick::BWKGuest {
 public:
  // SoundData::ID and SoundId values of the voices.
  static constexpr int kVoiceBearReady = 63;
  static constexpr int kVoiceDietAngry = 65;
  static constexpr int kVoiceDietReady = 66;
  static constexpr int kVoiceFellowReady = 67;
  static constexpr int kVoiceFellowAngry = 68;
  static constexpr int kVoiceIronBagReady = 70;
  static constexpr int kVoicePrinAngry = 73;
  static constexpr int kVoiceRichGirlReady = 74;
  static constexpr int kVoiceRichGirlAngry = 75;
  static constexpr int kVoiceFellowPrinReady = 76;
  static constexpr int kVoiceFellowPrinAngry = 77;
  static constexpr int kVoiceT1000GuestIn = 82;
  static constexpr int kVoiceBabyAngry = 84;
  static constexpr int kVoiceBabyReady = 85;
  static constexpr int kSoundIdGuestCall = 4;

  // Shows an energy change on the guest's bar: by default the bar's Hp_control::setHP; tests may replace it.
  static std::function<void(engine::SceneObject& bar, float energy, float max_energy)> setEnergyBar;

  GuestInfo() = default;

  // Energy changes; true when the energy is 0 afterwards. A leaving guest takes no more energy changes.
  bool AddHealth(float hp, bool ani, bool energy_drink = false);
  bool MinusHealth(float hp, bool ani);
  void recoveryHealth() { health = max_health; }

  // The energy-gain marker from a template (by resource path, or a loaded template object), parented
  // to the figure at local `pos`, pulsing and hidden; then the figure's clip hooks and Init.
  void InstantiateLifeUp(std::string_view template_path, engine::Vec3 pos);
  void InstantiateLifeUp(const engine::SceneObject& template_object, engine::Vec3 pos);

  void VoiceReadyToOrder() const;
  void VoiceAngry() const;
  static GuestVoice ReadyToOrderVoice(ID kind);
  static std::optional<GuestVoice> AngryVoice(ID kind);

  bool exist = false;
  Brasswick::TutorType tutor = Brasswick::TutorType::NONE;
  _Food_Type orderFood = _Food_Type::NONE_FOOD;
  std::array<_Food_Type, Brasswick::BWKStage::kMaxGuestFood> orderFoodArray{};
  int orderFoodIndex = 0;
  Brasswick::ColorType color = Brasswick::ColorType::P;
  engine::Vec3 pos{};
  bool isfreezeEnergy = false;
  bool notiFreeze = false;
  bool deleteGuest = false;
  float deleteGuestTime = 0;
  bool fadeIn = false;
  float fadeInTime = 0;
  float readyToStartTime = 0;
  float eatingTime = 0;
  float eatingStartTime = 0;
  float orderStartTime = 0;
  bool makeNoiseWaveOnce = false;
  bool specialAction = false;
  bool makeQuestion = false;
  bool makeQuestionOnlyTwo = false;
  bool petAlarm = false;
  int petAlarmSeatIndex = 0;
  float noiseStartTime = 0;
  float waveStartTime = 0;
  float changeMindStartTime = 0;
  bool questionChangeOn = false;
  bool hurryOn = false;
  bool treasureOn = false;
  engine::Ref<engine::SceneObject> gameObjectHp;
  engine::Ref<engine::SceneObject> gameObjectSpeechBubble;
  engine::Ref<engine::SceneObject> gameObjectOrderFood;
  engine::Ref<engine::SceneObject> gameObjectQuestion;
  engine::Ref<engine::SceneObject> gameObjectLifeUp;

 private:
  void ShowEnergy(bool ani);
  static void Play(const GuestVoice& voice);
  void SetUpLifeUp(engine::SceneObject* mark, engine::Vec3 pos);
};
