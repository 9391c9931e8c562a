// Pets in a kitchen with guests: the charge and its gold, the skills' targets, the flight that recharges
// the pet, and the timed freeze and alarm effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite2d/animator.hpp"
#include "engine/ui/sprite.hpp"
#include "tests/kitchen/guest_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::BWKGuest;
using ID = BWKGuest::ID;

class Pets : public GuestKitchen {
 protected:
  void SetUp() override {
    GuestKitchen::SetUp();
    MakeTables({"Y", "Y", "Y", "Y", "Y", "Y"});
    for (int p = 0; p < SpriteManager::MAX_PET; ++p)
      kitchen->PetPrefabs[p] = Prefab::Load("Game/Pet/pet_" + std::to_string(p));
    kitchen->cook_timer = Prefab::Load("Game/timer");
    kitchen->food_effect = Prefab::Load("Game/food_effect");
    game->score = 0;
    game->score_float = 0;
  }

  GuestInfo& Seat(int t, ID kind, BWKGuest::States state, float health) {
    GuestInfo& g = Slot(t);
    g.exist = true;
    kitchen->setSpriteAttr(EnumValue(kind), g, 0);
    g.SetState(state);
    g.health = health;
    kitchen->Table[t].empty = false;
    kitchen->Table[t].guestObjectIndex = t;
    return g;
  }

  // Frames of the kitchen clock with the pet step, until the pet is ready (or the limit).
  void PetFrames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / harness.dt() + 0.5); ++i) {
      Tick();
      kitchen->UpdatePetUsable();
    }
  }
  void ChargeFully(int p) {
    const float left = kitchen->Pet_Sprite[p].endChargingTime - kitchen->currentTime;
    PetFrames(left + 0.05);
  }
  const Pet_Class& Pet(int p) const { return kitchen->Pet_Sprite[p]; }
  float Gauge(int p) const {
    return Pet(p).gameObject->FindChild("Gauge")->GetComponent<engine::ui::Sprite>()->fillAmount();
  }
};

TEST_F(Pets, PaysItsGoldOncePerChargeAndWaitsForAGuest) {
  kitchen->SetPetSprite(1, 10, 11.5f, 0);
  const int gold = Pet(1).gold;
  ASSERT_GT(gold, 0);
  EXPECT_FLOAT_EQ(Pet(1).chargingTime, game->GetChargingTime(1));
  EXPECT_EQ(Pet(1).state, _Pet_State::CHARGING);
  EXPECT_EQ(Clip(Pet(1).gameObject.get()), "prin_charge");

  PetFrames(Pet(1).chargingTime * 0.55);
  EXPECT_NEAR(Gauge(1), 0.55f, 0.02f);
  EXPECT_EQ(Clip(Pet(1).chargingTimer.get()), "timer_3");
  EXPECT_EQ(game->score, 0);

  ChargeFully(1);
  EXPECT_EQ(Pet(1).state, _Pet_State::IDLE);
  EXPECT_TRUE(Pet(1).usable);
  EXPECT_EQ(Clip(Pet(1).gameObject.get()), "prin_idle");
  EXPECT_FALSE(Pet(1).chargingTimer->activeSelf());
  EXPECT_EQ(game->score, gold);
  // Nobody to help: it keeps waiting, and the gold is not paid again.
  PetFrames(2);
  EXPECT_EQ(game->score, gold);
  EXPECT_TRUE(Pet(1).usable);

  // A princess eating: her meal is shortened, the skill flies, and its landing starts a new charge.
  Seat(2, ID::m_univ, BWKGuest::EATING_MEAL, 50);
  GuestInfo& prin = Seat(3, ID::fellow_prin, BWKGuest::EATING_MEAL, 50);
  prin.eatingTime = 10;
  PetFrames(1.0 / 60);
  EXPECT_TRUE(prin.fast_eating);
  EXPECT_FLOAT_EQ(prin.eatingTime, 10 * Pet(1).eatingSpeedUpTime);
  EXPECT_EQ(Pet(1).state, _Pet_State::MOVING);
  EXPECT_FALSE(Pet(1).usable);
  ASSERT_TRUE(harness.StepUntil([&] { return Pet(1).state == _Pet_State::CHARGING; }, 300));
  EXPECT_EQ(game->score, gold);
  ChargeFully(1);
  EXPECT_EQ(game->score, 2 * gold);
}

// The timer shows the charge in sixths: each sixth's clip is played once, when the charge reaches it. Played
// again on every frame, a clip starts over each time and its time never runs.
TEST_F(Pets, TheChargingTimerPlaysEachSixthOnce) {
  kitchen->SetPetSprite(0, 10, 11.5f, 0);
  const auto* timer = Pet(0).chargingTimer->GetComponent<engine::sprite2d::Animator>();
  ASSERT_NE(timer, nullptr);
  const double sixth = Pet(0).chargingTime / 6;
  ASSERT_GT(sixth, 20 * harness.dt());
  std::vector<std::string> shown;
  bool clip_time_ran = false;
  const int limit = static_cast<int>(Pet(0).chargingTime / harness.dt()) + 120;
  for (int frame = 0; frame < limit && Pet(0).state == _Pet_State::CHARGING; ++frame) {
    PetFrames(harness.dt());
    if (Pet(0).state != _Pet_State::CHARGING) break;
    const std::string clip = timer->CurrentClipName();
    if (shown.empty() || shown.back() != clip) {
      shown.push_back(clip);
    } else if (timer->ClipTime() > 0) {
      clip_time_ran = true;
    }
  }
  EXPECT_EQ(Pet(0).state, _Pet_State::IDLE) << "the charge never ended";
  EXPECT_EQ(shown, (std::vector<std::string>{"timer_0", "timer_1", "timer_2", "timer_3", "timer_4", "timer_5"}));
  EXPECT_TRUE(clip_time_ran) << "the timer's clip was played again on every frame";
}

TEST_F(Pets, TheIcePetFreezesTheFirstWeakGuestThatIsNotEating) {
  GuestInfo& strong = Seat(0, ID::m_univ, BWKGuest::READY_TO_ORDER, 10);
  GuestInfo& eating = Seat(1, ID::m_univ, BWKGuest::EATING_MEAL, 5);
  GuestInfo& weak = Seat(2, ID::m_univ, BWKGuest::READY_TO_ORDER, 5);
  kitchen->SetPetSprite(0, 5.8f, 11.5f, 0);

  // While the item freeze runs the ice pet helps nobody.
  kitchen->freezeTimer = 5;
  ChargeFully(0);
  EXPECT_TRUE(Pet(0).usable);
  EXPECT_FALSE(weak.isfreezeEnergy);

  kitchen->freezeTimer = 0;
  PetFrames(1.0 / 60);
  EXPECT_FALSE(strong.isfreezeEnergy);
  EXPECT_FALSE(eating.isfreezeEnergy);
  EXPECT_TRUE(weak.isfreezeEnergy);
  EXPECT_TRUE(weak.gameObjectHp->FindChild("freeze")->activeSelf());
  // Set by the skill, then counted down in the same step.
  EXPECT_NEAR(kitchen->petFreezeTimer, Pet(0).iceTime - harness.dt(), 1e-4);
  EXPECT_EQ(Pet(0).state, _Pet_State::MOVING);

  // The warning comes in the last 3 s; an item freeze running when the pet's ends keeps the guest frozen.
  PetFrames(Pet(0).iceTime - 2.9);
  EXPECT_TRUE(weak.notiFreeze);
  kitchen->freezeTimer = 5;
  PetFrames(3);
  EXPECT_TRUE(weak.isfreezeEnergy);
  kitchen->EndFreezeEffect();
  EXPECT_FALSE(weak.isfreezeEnergy);
  EXPECT_FALSE(weak.gameObjectHp->FindChild("freeze")->activeSelf());
}

TEST_F(Pets, TheAlarmPetHelpsOnlyAReadyGuestWhoseQuestionMarkShows) {
  GuestInfo& asker = Seat(0, ID::fellow, BWKGuest::READY_TO_ORDER, 40);
  asker.makeQuestion = true;
  GuestInfo& thinking = Seat(1, ID::m_univ, BWKGuest::THINK_ORDER, 40);
  GuestInfo& ready = Seat(2, ID::m_univ, BWKGuest::READY_TO_ORDER, 40);
  for (GuestInfo* g : {&asker, &thinking, &ready})
    kitchen->SetFoodSpriteToObject(g->gameObjectQuestion, _Food_Type::QUESTION, 0, 0, 0);
  kitchen->SetPetSprite(2, 14.2f, 11.5f, 0);
  ChargeFully(2);

  EXPECT_FALSE(asker.petAlarm);
  EXPECT_FALSE(thinking.petAlarm);
  EXPECT_TRUE(ready.petAlarm);
  EXPECT_EQ(ready.petAlarmSeatIndex, 2);
  EXPECT_TRUE(ready.gameObjectHp->FindChild("alarm_flag")->activeSelf());
  EXPECT_NEAR(kitchen->petAlarmTimer, Pet(2).alarmTime, 0.1);

  PetFrames(Pet(2).alarmTime + 0.05);
  EXPECT_FALSE(ready.petAlarm);
  EXPECT_FALSE(ready.gameObjectHp->FindChild("alarm_flag")->activeSelf());
}

}  // namespace
}  // namespace dorvana::testing
