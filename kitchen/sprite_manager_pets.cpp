// Pets: each owned pet charges, pays its gold into the score once per full charge, then waits until a
// guest needs its skill (the ice pet freezes a weak guest's energy, the eating pet speeds up a princess's
// meal, the alarm pet clears a question mark) and sends the skill flying to that guest.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/tween/tween_manager.hpp"
#include "engine/ui/sprite.hpp"
#include "kitchen/anim_item.hpp"
#include "kitchen/game_user_interface.hpp"
#include "kitchen/sprite_manager.hpp"
#include "kitchen/sprite_manager_guests_internal.hpp"

using namespace kitchen_guests;
using Brasswick::BWKGuest;
using ID = BWKGuest::ID;

namespace {

// The clip names of one pet: charge plays while it charges and idle once it is full, while skill
// and skillIcon are played by the two objects that fly to the guest.
struct PetClips {
  std::string_view charge;
  std::string_view idle;
  std::string_view skill;
  std::string_view skillIcon;
};
// By pet index (_Pet_Type).
constexpr std::array<PetClips, SpriteManager::MAX_PET> kPetClips = {{
    {"ice_charge", "ice_idle", "food_done_blue", "food_done_blue_icon"},
    {"prin_charge", "prin_idle", "food_done_red", "food_done_red_icon"},
    {"ggang_charge", "ggang_idle", "food_done_purple", "food_done_purple_icon"},
}};

// The charging timer shows the charge in sixths.
constexpr int kChargeSteps = 6;
// There is one clip more than there are steps: indexes 0 to 5 cover the running charge, and index
// 6 is the clip for a full one.
constexpr std::array<std::string_view, kChargeSteps + 1> kTimerClips = {"timer_0", "timer_1", "timer_2", "timer_3",
                                                                        "timer_4", "timer_5", "timer_6"};

constexpr float kPetDropHeight = 7;
constexpr float kSkillSpeed = 50;

// Guards the fixed-size pet arrays, since pet indexes also arrive through messages.
bool ValidPet(int index) { return index >= 0 && index < SpriteManager::MAX_PET; }

// The fill of the pet's child "Gauge"; its sprite is kept in `cache` while it stays under that pet.
void SetGaugeFill(engine::SceneObject* pet, float fill, engine::Ref<engine::ui::Sprite>& cache) {
  // A cached sprite is reused only if it is alive and still the "Gauge" child of this very pet.
  // After SetPetSprite has replaced the pet's object, the parent test fails and the child is
  // looked up again. A pet without that child is left alone.
  if (!pet) return;
  engine::ui::Sprite* sprite = cache.get();
  if (!sprite || sprite->destroyed() || sprite->gameObject().destroyed() || sprite->gameObject().parent() != pet ||
      sprite->gameObject().name() != "Gauge") {
    engine::SceneObject* gauge = pet->FindChild("Gauge");
    sprite = gauge ? engine::GetComponentCached(cache, *gauge) : nullptr;
  }
  if (sprite) sprite->set_fillAmount(fill);
}

void ShowChild(engine::SceneObject* parent, std::string_view name, bool shown) {
  if (!parent) return;
  if (engine::SceneObject* child = parent->FindChild(name)) child->SetActive(shown);
}

}  // namespace

void SpriteManager::RegisterPetMessages() {
  // The flying skill sends this message with its pet's index when it lands. Without the handler a
  // pet would stay in MOVING after its first skill and not charge again. An argument that is not
  // an int is ignored.
  RegisterMessage("OnCompletePetMoving", [this](const engine::MessageArg& arg) {
    if (const int* param = std::get_if<int>(&arg)) OnCompletePetMoving(*param);
  });
}

// Puts a pet in place and starts its first charge. Objects from an earlier call are destroyed
// first, so calling it again replaces the pet instead of leaving a second one on screen.
void SpriteManager::SetPetSprite(int index, float x, float y, float z) {
  if (!ValidPet(index)) return;
  Pet_Class& pet = Pet_Sprite[index];
  pet.exist = true;
  pet.dir = _Dir::LEFT;
  DestroyRef(pet.gameObject);
  DestroyRef(pet.chargingTimer);

  pet.pos = {x, y, z};
  if (engine::SceneObject* o = PetPrefabs[index].Instantiate(pet.pos)) {
    pet.gameObject = o->ref();
    if (auto* item = o->GetComponent<Anim_Item>()) item->SetFlip(EnumValue(_Dir::LEFT));
  }
  if (engine::SceneObject* timer = cook_timer.Instantiate({x, y, z - 0.005f})) {
    pet.chargingTimer = timer->ref();
    timer->transform().set_localScale({0.75f, 0.75f, 1});
  }

  const GameManager* gm = Game();
  pet.petType = static_cast<_Pet_Type>(index);
  // The charging time must be known before StartPetCharging below, which works out the end time
  // from it. Without a game manager it is 0, so the charge ends at the next update.
  pet.chargingTime = gm ? gm->GetChargingTime(index) : 0;
  pet.gold = gm ? gm->GetPetGold(index) : 0;
  // Only the duration or factor that belongs to this pet's own skill is read; the other two fields
  // keep their values.
  if (gm) {
    if (index == EnumValue(_Pet_Type::MAKING_ICE)) pet.iceTime = gm->GetPetIceTime();
    if (index == EnumValue(_Pet_Type::EATING_SPEED_UP)) pet.eatingSpeedUpTime = gm->GetPetEatingSpeedUpTime();
    if (index == EnumValue(_Pet_Type::ALARM_TIME)) pet.alarmTime = gm->GetPetAlarmTime();
  }

  StartPetCharging(index);

  // MoveFrom starts the object 7 units above its place and lets it bounce down within a second.
  // pet.pos already holds the final place, so charging and skills do not depend on the drop.
  if (engine::SceneObject* o = Live(pet.gameObject))
    engine::tween::MoveFrom(*o, engine::tween::Args()
                                    .with_value(pet.pos + engine::Vec3{0, kPetDropHeight, 0})
                                    .with_time(1)
                                    .with_ease(engine::tween::Ease::easeOutBounce));
}

// Begins a full charge from currentTime, both for a new pet and after each landed skill. With
// currentTime 30 and a chargingTime of 12, the charge ends at 42.
void SpriteManager::StartPetCharging(int index) {
  if (!ValidPet(index)) return;
  Pet_Class& pet = Pet_Sprite[index];
  pet.usable = false;
  pet.state = _Pet_State::CHARGING;
  pet.startChargingTime = currentTime;
  pet.endChargingTime = currentTime + pet.chargingTime;
  // No real step is -1, so the next update sees a change and plays the timer's clip even when the
  // step is 0.
  pet.chargingTimerStep = -1;
  engine::SceneObject* o = Live(pet.gameObject);
  ShowChild(o, "Gauge", false);
  ShowChild(o, "Gauge_Back", false);
  if (engine::SceneObject* timer = Live(pet.chargingTimer)) timer->SetActive(true);
  PlayObjectClip(pet.gameObject, kPetClips[index].charge);
}

// Runs once per frame: it moves every existing pet's charge on, lets usable pets look for a guest,
// then runs down the freeze and alarm timers.
void SpriteManager::UpdatePetUsable() {
  const float now = currentTime;
  for (int p = 0; p < MAX_PET; ++p) {
    Pet_Class& pet = Pet_Sprite[p];
    if (!pet.exist) continue;
    float fill = 0;
    // The state test makes the payment happen once: the branch itself sets IDLE, and only
    // StartPetCharging sets CHARGING again.
    if (pet.endChargingTime <= now && pet.state == _Pet_State::CHARGING) {
      pet.usable = true;
      pet.state = _Pet_State::IDLE;
      if (engine::SceneObject* timer = Live(pet.chargingTimer)) timer->SetActive(false);
      PlayObjectClip(pet.gameObject, kPetClips[p].idle);
      if (engine::SceneObject* gold = food_effect.Instantiate(Pet_Start_Pos[p])) {
        PlayOnceAndDestroy(*gold, "gold");
        // The coin flies towards a point beside the slow motion button but keeps its own depth.
        // Without that button it plays its clip where it appeared.
        if (engine::SceneObject* button = Live(slowMotionButton)) {
          const engine::Vec3 at = button->transform().position();
          engine::tween::MoveTo(*gold, engine::tween::Args()
                                           .with_value({at.x - 10, at.y - 2, gold->transform().position().z})
                                           .with_time(0.75f)
                                           .with_ease(engine::tween::Ease::linear));
        }
      }
      PlayEffect(SoundData::kSoundRangeBeep);
      AddPetScore(pet.gold);
    } else if (pet.chargingTime > 0) {
      // A charge of 12 that ends at 42 has run 5 at time 35. A sixth is 2, so k is 2 and "timer_2"
      // is shown, while the fill is 1 - 7/12, about 0.42. The test for a chargingTime above 0
      // keeps both divisions valid.
      const float charged = now - (pet.endChargingTime - pet.chargingTime);
      const int k = static_cast<int>(charged / (pet.chargingTime / kChargeSteps));
      // The timer's clip changes once per sixth of the charge; played again on every frame it would stay
      // on its first picture.
      const int step = k >= 0 && k < kChargeSteps ? k : kChargeSteps;
      if (step != pet.chargingTimerStep) {
        pet.chargingTimerStep = step;
        PlayObjectClip(pet.chargingTimer, kTimerClips[step]);
      }
      fill = 1 - (pet.endChargingTime - now) / pet.chargingTime;
    }
    SetGaugeFill(Live(pet.gameObject), fill, pet.gauge);

    // A pet whose charge ended a few lines above is already usable here, so it can fire in the
    // same frame. One that finds no guest stays usable and looks again on the next frame.
    if (!pet.usable) continue;
    switch (pet.petType) {
      case _Pet_Type::ALARM_TIME: petAlarmProcess(p, pet.alarmTime); break;
      case _Pet_Type::EATING_SPEED_UP: petEatingSpeedProcess(p, pet.eatingSpeedUpTime); break;
      case _Pet_Type::MAKING_ICE: petIceProcess(p, pet.iceTime); break;
    }
  }

  if (petFreezeTimer > 0) {
    petFreezeTimer -= FrameTime();
    // In the last 3 seconds the ice gets its warning through setNotiAlpha. notiFreeze makes sure
    // that it is started once per guest and not on every frame.
    if (petFreezeTimer < 3) {
      for (GuestInfo& g : Guest_Sprite) {
        if (!g.exist || !g.isfreezeEnergy || g.notiFreeze) continue;
        g.notiFreeze = true;
        if (engine::SceneObject* bar = Live(g.gameObjectHp))
          if (engine::SceneObject* freeze = bar->FindChild("freeze")) setNotiAlpha(*freeze, true);
      }
    }
    // When the pet's time runs out while freezeTimer is still running, the ice is not taken off
    // here.
    if (petFreezeTimer <= 0 && freezeTimer <= 0) petEndIceEffect();
  }
  if (petAlarmTimer > 0) {
    petAlarmTimer -= FrameTime();
    if (petAlarmTimer <= 0) petEndAlarmEffect();
  }
}

void SpriteManager::petIceProcess(int pet_index, float petFreezeTime) {
  // While freezeTimer runs the pet keeps its skill for later.
  if (freezeTimer > 0) return;
  for (int t = 0; t < MAX_TABLE; ++t) {
    GuestInfo* g = SeatedGuest(t);
    // The first table in order with a fitting guest wins: health below 10 and not in the middle of
    // a meal. A guest at exactly 10 is passed over.
    if (!g || g->health >= 10 || g->state == BWKGuest::EATING_MEAL || g->state == BWKGuest::FAST_EATING_MEAL) continue;
    petIceffect(Table[t].guestObjectIndex, petFreezeTime);
    PlayEffect(SoundData::kSoundEnergyUp);
    petSkillAction(pet_index, *g);
    return;
  }
}

void SpriteManager::petEatingSpeedProcess(int pet_index, float petEatingTime) {
  for (int t = 0; t < MAX_TABLE; ++t) {
    GuestInfo* g = SeatedGuest(t);
    if (!g || (g->guestId != ID::prin && g->guestId != ID::fellow_prin) || g->state != BWKGuest::EATING_MEAL) continue;
    g->fast_eating = true;
    // The pet's value is a factor, not a duration: an eatingTime of 8 with a factor of 0.5 becomes
    // 4.
    g->eatingTime *= petEatingTime;
    MakeIncreaseEnergyEffect(*g);
    PlayEffect(SoundData::kSoundEnergyUp);
    petSkillAction(pet_index, *g);
    return;
  }
}

void SpriteManager::petAlarmProcess(int pet_index, float petAlarmTime) {
  for (int t = 0; t < MAX_TABLE; ++t) {
    GuestInfo* g = SeatedGuest(t);
    if (!g || g->makeQuestion || !IsQuestionSeat(t) || g->state != BWKGuest::READY_TO_ORDER) continue;
    petAlarmTimer = petAlarmTime;
    // The seat is remembered because petEndAlarmEffect calls PoliceAndFellow for it again once the
    // timer has run out.
    g->petAlarmSeatIndex = t;
    g->petAlarm = true;
    if (engine::SceneObject* bar = Live(g->gameObjectHp)) ShowChild(bar, "alarm_flag", true);
    MakeIncreaseEnergyEffect(*g);
    PlayEffect(SoundData::kSoundEnergyUp);
    // Called after petAlarm has been raised, just as petEndAlarmEffect calls it after lowering the
    // flag, so it runs with the new state both times.
    PoliceAndFellow(t);
    petSkillAction(pet_index, *g);
    return;
  }
}

void SpriteManager::petIceffect(int index, float petFreezeTime) {
  petFreezeTimer = petFreezeTime;
  if (index < 0 || index >= MAX_GUEST) return;
  GuestInfo& g = Guest_Sprite[index];
  if (!g.exist) return;
  g.isfreezeEnergy = true;
  if (engine::SceneObject* bar = Live(g.gameObjectHp)) ShowChild(bar, "freeze", true);
  MakeIncreaseEnergyEffect(g);
}

void SpriteManager::petEndIceEffect() {
  for (GuestInfo& g : Guest_Sprite) {
    if (!g.exist || !g.isfreezeEnergy) continue;
    g.isfreezeEnergy = false;
    // Lowering notiFreeze as well lets a later freeze of this guest show its warning again.
    g.notiFreeze = false;
    if (engine::SceneObject* bar = Live(g.gameObjectHp)) {
      if (engine::SceneObject* freeze = bar->FindChild("freeze")) {
        setNotiAlpha(*freeze, false);
        freeze->SetActive(false);
      }
    }
    return;
  }
}

void SpriteManager::petEndAlarmEffect() {
  for (GuestInfo& g : Guest_Sprite) {
    if (!g.exist || !g.petAlarm) continue;
    g.petAlarm = false;
    if (engine::SceneObject* bar = Live(g.gameObjectHp)) ShowChild(bar, "alarm_flag", false);
    PoliceAndFellow(g.petAlarmSeatIndex);
    return;
  }
}

// Spends the charge and sends two objects to the guest. In MOVING the pet neither earns gold nor
// looks for guests; the next charge begins only when the skill lands and OnCompletePetMoving runs.
void SpriteManager::petSkillAction(int pet_index, GuestInfo& sprite) {
  if (!ValidPet(pet_index)) return;
  Pet_Class& pet = Pet_Sprite[pet_index];
  pet.usable = false;
  pet.state = _Pet_State::MOVING;

  const engine::Vec3 from = pet.pos + engine::Vec3{0, 0, -0.01f};
  // The target lies above the guest's position: for a guest at (2, 1) it is (2.3, 7.4).
  const float tx = sprite.pos.x + 0.3f;
  const float ty = sprite.pos.y + 6.4f;
  // Both objects share the target and a speed instead of a duration, so a longer way takes longer:
  // 20 units at speed 50 take 0.4 seconds. Only the depth differs, which keeps the icon and the
  // skill on separate planes.
  auto flight = [&](float z) {
    return engine::tween::Args().with_value({tx, ty, z}).with_speed(kSkillSpeed).with_ease(engine::tween::Ease::linear);
  };

  // The skill that carries the notice plays its clip once but lives until it lands: were its clip to end
  // first, its flight and the notice that recharges the pet would go with it.
  engine::SceneObject* skill = food_effect.Instantiate(from);
  if (skill) {
    PlayObjectClip(skill->ref(), kPetClips[pet_index].skill);
    engine::tween::Args args = flight(sprite.pos.z - 1.02f);
    args.on_complete_message("OnCompletePetMoving", gameObject().ref(), pet_index);
    // The callback holds a reference rather than a pointer and checks it with Live, as the object
    // may be gone before the flight ends.
    args.on_complete = [landed = skill->ref()] {
      if (engine::SceneObject* o = Live(landed)) engine::world().Destroy(*o);
    };
    engine::tween::MoveTo(*skill, args);
  }
  if (engine::SceneObject* icon = food_effect.Instantiate(from)) {
    PlayOnceAndDestroy(*icon, kPetClips[pet_index].skillIcon);
    engine::tween::MoveTo(*icon, flight(sprite.pos.z - 1.12f));
  }
}

// Closes the cycle: the pet is set back to its start position, turned left and charged again.
// param is the pet index that petSkillAction put into the message.
void SpriteManager::OnCompletePetMoving(int param) {
  if (!ValidPet(param)) return;
  Pet_Class& pet = Pet_Sprite[param];
  pet.pos = Pet_Start_Pos[param];
  pet.dir = _Dir::LEFT;
  if (engine::SceneObject* o = Live(pet.gameObject))
    if (auto* item = o->GetComponent<Anim_Item>()) item->SetFlip(EnumValue(_Dir::LEFT));
  StartPetCharging(param);
}

void SpriteManager::AddPetScore(int score) {
  if (GameManager* gm = Game()) {
    // The score is kept as a float and as an int, so both are changed together, and neither drops
    // below 0. The user interface is given the amount itself, not the new total.
    gm->score_float = std::max(0.0f, gm->score_float + static_cast<float>(score));
    gm->score = std::max(0, gm->score + score);
  }
  if (GameUserInterface* ui = gameUI.get()) ui->AddScore(score);
}
