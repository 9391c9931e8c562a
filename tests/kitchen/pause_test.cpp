// Pausing and resuming the kitchen: the buttons it hides and shows, the first resume's booster effects,
// the application going to the background, and a pause and a resume read from one back-key release.
#include <gtest/gtest.h>

#include <string>

#include "kitchen/anim_item.hpp"
#include "tests/kitchen/kitchen_fixture.hpp"

namespace dorvana::testing {
namespace {

class Pause : public KitchenFixture {
 protected:
  void SetUp() override {
    KitchenFixture::SetUp();
    kitchen->life_up = Prefab::Load("Game/life_up");
    kitchen->pauseButton = Object("pause");
    kitchen->alarmButton = Object("alarm");
    kitchen->giftboxButton = Object("giftbox");
    kitchen->energyDrinkButton = Object("energy_drink");
    kitchen->m_oPopUpPause = Object("Pause", false);
    kitchen->m_oPopUpContinue = Object("GameContinue", false);
    kitchen->m_oPopupNetworkRetry = Object("NetworkRetryPopup", false);
    kitchen->addAlarm = 1;
    kitchen->ableto_use_giftbox_button = true;
    kitchen->ableto_use_energy_drink_button = false;  // already used
  }
  engine::Ref<engine::SceneObject> Object(const char* name, bool active = true) {
    engine::SceneObject& o = world().CreateObject(name);
    o.SetActive(active);
    return o.ref();
  }
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o->activeSelf(); }
  int ServerEffects() {
    int n = 0;
    world().VisitObjects([&](engine::SceneObject& o) {
      if (auto* item = o.GetComponent<Anim_Item>(); item && !o.destroyed() && item->_clipName == "life_up_once") ++n;
    });
    return n;
  }
};

TEST_F(Pause, PauseHidesTheUsableButtonsAndResumeShowsThemAgain) {
  kitchen->energyDrinkButton->SetActive(false);
  kitchen->Pause();
  EXPECT_FALSE(kitchen->enabled());
  EXPECT_TRUE(Shown(kitchen->m_oPopUpPause));
  for (auto* b : {&kitchen->pauseButton, &kitchen->alarmButton, &kitchen->giftboxButton}) EXPECT_FALSE(Shown(*b));

  kitchen->MAX_HANDS = 3;  // a booster whose start effect shows over the server
  harness.Step();
  kitchen->Resume();
  EXPECT_TRUE(kitchen->enabled());
  EXPECT_TRUE(kitchen->readyToStartMission);
  for (auto* b : {&kitchen->pauseButton, &kitchen->alarmButton, &kitchen->giftboxButton}) EXPECT_TRUE(Shown(*b));
  EXPECT_FALSE(Shown(kitchen->energyDrinkButton));
  EXPECT_EQ(ServerEffects(), 1);
  // Only the first resume of a stage shows the start effects.
  harness.Step();
  kitchen->Pause();
  harness.Step();
  kitchen->Resume();
  EXPECT_EQ(ServerEffects(), 1);

  // The pause button acts only while the kitchen plays, and only as "pause".
  harness.Step();
  engine::SceneObject& other = world().CreateObject("alarm");
  kitchen->GamePauseButton(other);
  EXPECT_TRUE(kitchen->enabled());
  kitchen->GamePauseButton(*kitchen->pauseButton);
  EXPECT_FALSE(kitchen->enabled());
}

TEST_F(Pause, ABackKeyReleaseThatResumedTheKitchenDoesNotPauseItAgain) {
  kitchen->Pause();
  harness.Step();
  kitchen->Resume();  // the popup read the release
  kitchen->Pause();   // the kitchen's own step reads the same release
  EXPECT_TRUE(kitchen->enabled());
  harness.Step();
  kitchen->Pause();  // the next release
  EXPECT_FALSE(kitchen->enabled());
  EXPECT_EQ(kitchen->pausedFrame, engine::Time::frameCount());
}

TEST_F(Pause, TheApplicationGoingToTheBackgroundPausesOnlyAPlayingKitchen) {
  // An offer on screen stays as it is.
  kitchen->m_oPopUpContinue->SetActive(true);
  kitchen->set_enabled(false);
  harness.Pause(true);
  harness.Step();
  EXPECT_TRUE(kitchen->bPaused);
  EXPECT_FALSE(Shown(kitchen->m_oPopUpPause));
  EXPECT_TRUE(Shown(kitchen->m_oPopUpContinue));
  harness.Pause(false);
  harness.Step();
  EXPECT_FALSE(kitchen->bPaused);

  // During play it opens the pause popup, which stays open when the application comes back.
  kitchen->m_oPopUpContinue->SetActive(false);
  kitchen->set_enabled(true);
  harness.Pause(true);
  harness.Step();
  EXPECT_TRUE(Shown(kitchen->m_oPopUpPause));
  EXPECT_FALSE(kitchen->enabled());
  harness.Pause(false);
  harness.Step();
  EXPECT_TRUE(Shown(kitchen->m_oPopUpPause));
  EXPECT_FALSE(kitchen->enabled());

  // Already paused (the pause button is hidden): nothing more happens.
  kitchen->m_oPopUpPause->SetActive(false);
  harness.Pause(true);
  harness.Step();
  EXPECT_FALSE(Shown(kitchen->m_oPopUpPause));
}

}  // namespace
}  // namespace dorvana::testing
