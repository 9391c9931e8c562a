// The menu's dialog boxes, the popup base's touch gate and the back key over stacked popups.
#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/touch.hpp"
#include "tests/frontend/menu_test_fixture.hpp"

namespace dorvana::testing {
namespace {

// Opens the menu's boxes and popups, waits for their slides, taps buttons by path or presses the
// back key, then checks which objects are active and which callbacks ran. The confirm box and the
// message box are single objects reused by every opening, so text and handlers from an earlier use
// have to be replaced. MessageText reads the current text of such a box and expects the given path
// to exist. The short waits between steps matter, since a tap during a slide is ignored.
std::string MessageText(engine::World& world, const std::string& box) {
  return world.FindPath(box + "/Message")->GetComponent<engine::ui::Label>()->text();
}

TEST_F(MenuTest, EveryBoxOpeningBindsAllItsButtons) {
  int cancel_a = 0, ok_b = 0, ok_c = 0;
  menu->ConfirmBox("first", [&](engine::SceneObject&) { ++cancel_a; }, [&](engine::SceneObject&) { ++ok_b; });
  h.StepSeconds(0.6);
  // Opened over the first box, which is still up, and given a single callback. Whatever the first
  // opening bound to the other button has to be dropped, not kept.
  menu->ConfirmBox("second", [&](engine::SceneObject&) { ++ok_c; }, false);
  h.StepSeconds(0.6);
  EXPECT_EQ(MessageText(h.world(), kConfirmBox), "second");
  TapNextFrame(kConfirmBox + "/Cancel");
  EXPECT_EQ(cancel_a, 0) << "a Cancel left unbound only closes the box";
  h.StepSeconds(0.6);
  EXPECT_FALSE(Active(kConfirmBox));
  EXPECT_EQ(ok_b + ok_c, 0);

  // A one-button box's callback does not stay on the plain message box that follows.
  int restarts = 0;
  menu->ConfirmOnlyBox("loaded", [&](engine::SceneObject&) { ++restarts; });
  h.StepSeconds(0.6);
  menu->MessageBox("x");
  h.StepSeconds(0.6);
  TapNextFrame(kMessageBox + "/OK");
  h.StepSeconds(0.6);
  EXPECT_EQ(restarts, 0);
  EXPECT_FALSE(Active(kMessageBox));
  EXPECT_FALSE(h.world().sceneLoadPending());
}

// Both openings get two taps and may act once. The first callback closes the box itself, so the
// second tap meets a closing box; the second callback leaves it open, so the box has to stop the
// repeat on its own.
TEST_F(MenuTest, ABoxButtonActsOncePerOpening) {
  int oks = 0;
  menu->ConfirmBox("spend?", [&](engine::SceneObject&) {
    ++oks;
    menu->ButtonCloseConfirmBox();
  }, false);
  h.StepSeconds(0.6);
  TapNextFrame(kConfirmBox + "/OK");
  TapNextFrame(kConfirmBox + "/OK");
  // Even a callback that forgets to close the box acts once.
  int plain = 0;
  // Lets the first box finish sliding out before the same object is opened again.
  h.StepSeconds(0.6);
  menu->ConfirmBox("again?", [&](engine::SceneObject&) { ++plain; }, false);
  h.StepSeconds(0.6);
  TapNextFrame(kConfirmBox + "/OK");
  TapNextFrame(kConfirmBox + "/OK");
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(plain, 1);
}

// A popup is blocked by the spinner and also by a message box. Opening the box hides the spinner,
// yet the popup stays untouchable because the box has taken over the blocking.
TEST_F(MenuTest, BoxesHideTheSpinnerAndMakePopupsUntouchable) {
  OpenAndSettle(menu->kPopupRankingBoard);
  auto* popup = menu->GetPopupGameObject(menu->kPopupRankingBoard)->GetComponent<BasePopup>();
  menu->ShowLoading(true);
  EXPECT_FALSE(popup->IsTouchable());
  menu->MessageBox("busy");
  EXPECT_FALSE(MenuScene::loading->activeSelf());
  EXPECT_FALSE(popup->IsTouchable());
  // Called directly, so the refusal comes from ButtonClose and not from a missed tap. The wait
  // afterwards is long enough for a wrongly started close to show.
  popup->ButtonClose();
  h.StepSeconds(0.6);
  EXPECT_TRUE(PopupActive(menu->kPopupRankingBoard)) << "ButtonClose does nothing while a box is shown";
}

// ShowLoading keeps a count and not a flag. The calls take it to 1, 2, 1 and 0; the extra hide
// leaves it at 0, so the next show gives 1. If it could fall to -1, that show would only reach 0
// and the spinner would stay hidden.
TEST_F(MenuTest, TheSpinnerHidesWhenTheLastRequestThatShowedItEnds) {
  menu->ShowLoading(true);
  menu->ShowLoading(true);
  menu->ShowLoading(false);
  EXPECT_TRUE(MenuScene::loading->activeSelf()) << "one of two requests is still out";
  menu->ShowLoading(false);
  EXPECT_FALSE(MenuScene::loading->activeSelf());
  menu->ShowLoading(false);  // a hide with nothing counted
  menu->ShowLoading(true);
  EXPECT_TRUE(MenuScene::loading->activeSelf()) << "the count never goes below zero";
  menu->ShowLoading(false);
  EXPECT_FALSE(MenuScene::loading->activeSelf());
}

// Two popups are stacked and each press removes one, the latest first. The map camera gets its
// touch back when the last popup has gone, not when the first one closes.
TEST_F(MenuTest, TheBackKeyReachesOnlyTheTopmostPopup) {
  OpenAndSettle(menu->kPopupRankingBoard);
  menu->Popup(menu->kPopupGambleResult, true);
  h.StepSeconds(1.1);
  h.Back();
  h.StepSeconds(0.6);
  EXPECT_FALSE(PopupActive(menu->kPopupGambleResult));
  EXPECT_TRUE(PopupActive(menu->kPopupRankingBoard));
  EXPECT_FALSE(Find("MenuScene/Camera")->GetComponent<engine::Camera>()->touch_enabled)
      << "the map stays dimmed while a popup is still up";
  h.Back();
  h.StepSeconds(0.6);
  EXPECT_FALSE(PopupActive(menu->kPopupRankingBoard));
  EXPECT_TRUE(Find("MenuScene/Camera")->GetComponent<engine::Camera>()->touch_enabled);
}

// A box lies above the popups for the back key, so a single press closes the box and leaves the
// options open.
TEST_F(MenuTest, TheBackKeyClosesABoxBeforeThePopupUnderIt) {
  OpenAndSettle(menu->kPopupOption);
  menu->ConfirmBox("sure?", [](engine::SceneObject&) {}, false);
  h.StepSeconds(0.6);
  h.Back();
  h.StepSeconds(0.7);
  EXPECT_FALSE(Active(kConfirmBox));
  EXPECT_TRUE(PopupActive(menu->kPopupOption));
}

// On the bare map the back key opens the quit question, and a second press answers it with no.
// Quitting takes OK, which is why the third press opens the box again before the tap.
TEST_F(MenuTest, TheBackKeyOnTheBareMapAsksToQuit) {
  h.Back();
  h.StepSeconds(0.6);
  ASSERT_TRUE(Active(kConfirmBox));
  EXPECT_EQ(MessageText(h.world(), kConfirmBox), GameManager::GetString(StringData::kStringApplicationQuit));
  h.Back();
  h.StepSeconds(0.7);
  EXPECT_FALSE(Active(kConfirmBox));
  EXPECT_FALSE(h.world().device().quit_requested());
  h.Back();
  h.StepSeconds(0.6);
  TapNextFrame(kConfirmBox + "/OK");
  EXPECT_TRUE(h.world().device().quit_requested());
}

// Follows one button through the popup's states: the count stays 0 while sliding in, becomes 1
// when open, stays 1 while sliding out and becomes 2 after an opening without a slide.
TEST_F(MenuTest, APopupTakesNoTouchWhileItSlides) {
  engine::SceneObject* popup = menu->GetPopupGameObject(menu->kPopupOption);
  int clicks = 0;
  engine::SceneObject& button = h.world().CreateObject("Close", popup->FindChild("Panel"));
  // The added button gets the popup's layer and a collider so that a tap can find it like the
  // popup's own buttons.
  button.set_layer(popup->layer());
  button.AddComponent<engine::BoxCollider>();
  button.AddComponent<engine::ui::Button>().AddListener([&] { ++clicks; });
  const std::string path = "MenuScene/Popup/OptionPopup/Panel/Close";

  menu->StartPopup(menu->kPopupOption);
  TapNextFrame(path);
  EXPECT_EQ(clicks, 0) << "sliding in";
  h.StepSeconds(1.1);
  TapNextFrame(path);
  EXPECT_EQ(clicks, 1) << "open";
  popup->GetComponent<BasePopup>()->ButtonClose();
  TapNextFrame(path);
  EXPECT_EQ(clicks, 1) << "sliding out";
  h.StepSeconds(0.5);
  EXPECT_FALSE(popup->activeSelf());
  // Passing false skips the slide, so the popup takes a tap in the very next frame with no wait
  // before it.
  menu->Popup(menu->kPopupOption, false);
  TapNextFrame(path);
  EXPECT_EQ(clicks, 2) << "opened without a slide";
}

// The box works on the request stored in ServerManager: OK calls it, while the Title button
// empties it without sending.
TEST_F(MenuTest, RetryBoxRepeatsOrForgetsTheStoredRequest) {
  int sent = 0;
  // The stored function refers to a local counter, so it must not outlive the test; the Title tap
  // at the end clears it.
  ServerManager::Instance()->retry = [&] { ++sent; };
  menu->RetryConfirmBox();
  h.StepSeconds(0.6);
  TapNextFrame(kConfirmBox + "/OK");
  EXPECT_EQ(sent, 1);
  h.StepSeconds(0.6);
  menu->RetryConfirmBox();
  h.StepSeconds(0.6);
  TapNextFrame(kConfirmBox + "/Title");
  // An empty function reads as false, so this checks that the request itself was dropped and not
  // just left uncalled.
  EXPECT_FALSE(ServerManager::Instance()->retry);
  EXPECT_EQ(sent, 1);
}

}  // namespace
}  // namespace dorvana::testing
