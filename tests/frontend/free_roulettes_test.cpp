// The free roulettes: the diamond roulette's prizes, a server award shown only when accepted and five a
// day on the fake server, the booster items' weekday row with its one-minute pauses, the day's count
// clamped where it is read, videos that arm only when earned, and no item video in the server mode.
#include <gtest/gtest.h>

#include "core/game_config_manager.hpp"
#include "core/game_string_data.hpp"
#include "core/sound_data.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/device.hpp"
#include "engine/services/ads_service.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/gamble_free_item_popup.hpp"
#include "frontend/gamble_free_popup.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "profile/admob_manager.hpp"
#include "tests/frontend/menu_server_test_fixture.hpp"
#include "tests/support/fake_game_server.hpp"

namespace dorvana::testing {
namespace {

using nlohmann::json;

// Both paths are prefixes: the tests append a child such as "/GetButton" or "/GambleButton" and
// look the object up by its full path in the scene, so renaming a panel breaks every lookup below
// it.
const std::string kFreePanel = "MenuScene/Popup/GambleFreePopup/Panel";
const std::string kItemsPanel = "MenuScene/Popup/GambleFreeItemPopup/Panel";

// The id itself is the index into SoundData::data, so the table must keep the order of the enum.
// The result is the file name by which the audio backend's plays are counted.
std::string_view Clip(SoundData::ID id) { return SoundData::data[static_cast<std::size_t>(id)].filename; }

// Builds the prize a diamond win is expected to show, so that a test can compare it whole with the
// reward popup's item_ instead of field by field.
GiftItem Cash(int amount) {
  GiftItem item;
  item.Init("cash", amount, 1);
  return item;
}

// Puts the menu at a fixed Friday noon, since the booster items' row depends on the weekday, and
// drives both roulettes through their popups. Tests start in the local mode, where prizes are
// granted on the device; those about server awards switch with SetDBMoved(0) before they open a
// popup.
class FreeRouletteTest : public MenuServerTest {
 protected:
  // Friday, 2 January 2026, noon.
  void SetUpRecord() override { h.clock().SetLocal(engine::DateTime::FromCivil(2026, 1, 2, 12)); }
  // The mode and the video outcome are set after the base set-up and again for each test, because
  // some tests change them: SetDBMoved(0) for the server mode, Cancelled for a video that earns
  // nothing.
  void SetUp() override {
    MenuServerTest::SetUp();
    GameConfigManager::SetDBMoved(1);
    engine::services::ads().SetOutcome(engine::services::AdOutcome::Completed);
  }
  UserManager& user() { return *UserManager::Instance(); }
  std::string Message() { return Text(kMessageBox + "/Message"); }
  GambleFreePopup* OpenFree() {
    OpenAndSettle(MenuScene::kPopupGambleFree);
    return menu->GetPopup<GambleFreePopup>(MenuScene::kPopupGambleFree);
  }
  GambleFreeItemPopup* OpenItems() {
    OpenAndSettle(MenuScene::kPopupGambleFreeItem);
    return menu->GetPopup<GambleFreeItemPopup>(MenuScene::kPopupGambleFreeItem);
  }
  GambleResultPopup& Reward() { return *menu->GetPopup<GambleResultPopup>(MenuScene::kPopupGambleResult); }
  bool RewardShown() { return menu->IsOnGambleResultPopup(); }
  // Lets the reward popup finish its opening and slide out again. The popup takes no touch while the
  // spinner of a request is up (the video's view count is sent as it ends): its answer is waited for.
  void CloseReward() {
    // Steps past the opening delay and the slide with a tenth of a second to spare, because a
    // close pressed earlier would meet a popup that takes no touch. A failed assert here leaves
    // only this helper; the calling test goes on.
    h.StepSeconds(GambleResultPopup::kOpenDelay + GambleResultPopup::kSlideIn + 0.1);
    ASSERT_TRUE(RunUntil([&] { return Reward().IsTouchable(); })) << "the requests of the video answered";
    Reward().ButtonClose();
    h.StepSeconds(BasePopup::kCloseDuration + 0.1);
    ASSERT_FALSE(RewardShown());
  }
  void CloseMessage() {
    menu->OnCloseMessageBox();
    h.Step();
  }
  // The limit is given in game seconds and turned into frames at 60 a second: the default 3 allows
  // 180 frames, and the 40 used for the items' pause allows 2400.
  bool StepUntilActive(const std::string& path, double seconds = 3) {
    return h.StepUntil([&] { return Active(path); }, static_cast<int>(seconds * 60));
  }
  // Steps in real time until the popup's award request has ended.
  bool AwardEnded(const GambleFreePopup& popup) {
    // An answer arrives in real time, not with the stepped clock, so the wait runs frames until
    // request_out() drops. One more frame follows before the caller reads the outcome, even when
    // the wait has timed out.
    const bool ended = StepUntilReal([&] { h.Step(); }, [&] { return !popup.request_out(); });
    h.Step();
    return ended;
  }
  // The prize of a slot as a spin that stopped there.
  void WinSlot(GambleFreePopup& popup, int slot) {
    // Skips the wheel and its random stop, so a test can choose its prize. In the local mode the
    // grant is complete on return; in the server mode only the request has started, and the caller
    // must wait with AwardEnded before it checks anything.
    popup.spinGiftIndex = slot;
    popup.OnSpinComplete();
  }
  // Negative once the given time has passed, so the checks for about 30 prove that a cool-down was
  // started and not merely that some end time is stored.
  double Minutes(const engine::DateTime& until) { return (until - h.clock().Now()).TotalMinutes(); }
  float Fill() { return Find(kItemsPanel + "/AdProgress")->GetComponent<engine::ui::Sprite>()->fillAmount(); }

};

// ---------------------------------------------------------------- free diamond roulette

TEST_F(FreeRouletteTest, EachSlotGrantsItsDiamondsOnTheDeviceAndTwoSayWow) {
  auto& audio = engine::audio::Backend();
  GambleFreePopup* popup = OpenFree();
  ASSERT_NE(popup, nullptr);
  // Slots 0 and 4 pay two diamonds and the other six pay one. The same table is checked against
  // the labels on the board, the balance, the reward shown and the voice.
  const int expected[GambleFreePopup::kSlotCount] = {2, 1, 1, 1, 2, 1, 1, 1};
  for (int slot = 0; slot < GambleFreePopup::kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(Text(kFreePanel + "/GambleBoard/Slot" + std::to_string(slot) + "/Value"), std::to_string(expected[slot]));
    audio.ClearEvents();
    const int cash = user().cash();
    // Keeps the day's count from 0 to 4 before each win, below the limit of five, although eight
    // slots are tried: slot 7 starts from 7 % 5 = 2 and must leave 3.
    const int used = slot % 5;
    user().set_daily_free_cash(used);
    // Lowered after the balance and count have been prepared, so that the flag found raised below
    // comes from the win itself.
    GameConfigManager::SetDBDataChanged(false);
    WinSlot(*popup, slot);
    EXPECT_EQ(user().cash(), cash + expected[slot]);
    EXPECT_EQ(user().daily_free_cash(), used + 1);
    EXPECT_TRUE(GameConfigManager::DBDataChanged());
    EXPECT_EQ(user().randomGift, slot);
    // The events were cleared at the top of the round, so this counts one win only: one play for
    // slots 0 and 4, none for a single diamond.
    EXPECT_EQ(audio.CountPlays(Clip(SoundData::kVoiceWow)), expected[slot] > 1 ? 1u : 0u);
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(Reward().item_, Cash(expected[slot]));
    EXPECT_NEAR(Minutes(user().free_dia_time_end()), 30.0, 0.05) << "the prize starts the cool-down";
  }
  EXPECT_EQ(server.CountOf("freeDiaAwardRequest.php"), 0u) << "nothing asked in the local mode";
}

TEST_F(FreeRouletteTest, AVideoArmsOneSpinAndTheDaysFirstOpeningOffersASecond) {
  auto& u = user();
  // Leftovers are planted before the popup opens; without them the three checks for -1 could pass
  // on values that had never been set.
  u.randomGift = 4;
  u.buyPrevItem = 2;
  GameManager::Instance()->free_stage = 1;
  // Marks the day's first opening. The first win spends this flag and in exchange brings the video
  // button straight back.
  u.daily_free_spin = true;
  GambleFreePopup* popup = OpenFree();
  EXPECT_EQ(u.randomGift, -1) << "opening clears what the hub had won or sold";
  EXPECT_EQ(u.buyPrevItem, -1);
  EXPECT_EQ(GameManager::Instance()->free_stage, -1);
  EXPECT_FALSE(Active(kFreePanel + "/GambleButton"));
  EXPECT_EQ(Text(kFreePanel + "/ItemBG/text"), GameManager::GetGameString(GameStringData::kString_Gamble_Free_Ad));

  // The video is not ready at once, so the button appears some frames after the popup has opened.
  ASSERT_TRUE(StepUntilActive(kFreePanel + "/GetButton")) << "a video becomes ready";
  TapNextFrame(kFreePanel + "/GetButton");
  EXPECT_FALSE(Active(kFreePanel + "/GetButton"));
  EXPECT_EQ(engine::services::ads().rewarded_shown(), 1);
  ASSERT_TRUE(StepUntilActive(kFreePanel + "/GambleButton")) << "the earned reward arms the spin";
  ASSERT_TRUE(Drain());
  EXPECT_TRUE(popup->alreadyShowAd);
  EXPECT_FALSE(u.rewardSpin) << "consumed";
  EXPECT_EQ(Text(kFreePanel + "/ItemBG/text"),
            GameManager::GetGameString(GameStringData::kString_Gamble_Free_Congra_Spin));
  // Called directly because the button is hidden by now and cannot be tapped; the guard being
  // tested is the one inside the handler.
  popup->ButtonGet();
  EXPECT_EQ(engine::services::ads().rewarded_shown(), 1) << "armed: the video button does nothing";

  const int cash = u.cash();
  TapNextFrame(kFreePanel + "/GambleButton");
  EXPECT_FALSE(popup->IsTouchable()) << "spinning";
  EXPECT_FALSE(Active(kFreePanel + "/GambleButton"));
  // Long enough for the wheel to stop and pay. The stop is random, so the expected gain is looked
  // up in gamble_digit by the slot that came up.
  h.StepSeconds(3.2);
  ASSERT_GE(popup->spinGiftIndex, 0);
  EXPECT_EQ(u.cash(), cash + GambleFreePopup::gamble_digit[static_cast<std::size_t>(popup->spinGiftIndex)]);
  EXPECT_EQ(u.daily_free_cash(), 1);
  EXPECT_TRUE(RewardShown());
  EXPECT_EQ(Text(kFreePanel + "/ItemBG/text"), GameManager::GetGameString(GameStringData::kString_Congratulation));
  // The day's first opening: one more video, without the cool-down.
  EXPECT_TRUE(Active(kFreePanel + "/GetButton"));
  EXPECT_FALSE(popup->alreadyShowAd);
  EXPECT_FALSE(u.daily_free_spin);
  // The reward popup lies over the roulette, which takes touches again only after it has closed;
  // the next tap depends on that.
  CloseReward();
  ASSERT_TRUE(popup->IsTouchable());
  TapNextFrame(kFreePanel + "/GetButton");
  EXPECT_EQ(engine::services::ads().rewarded_shown(), 2);
  ASSERT_TRUE(StepUntilActive(kFreePanel + "/GambleButton"));
  ASSERT_TRUE(Drain());
  TapNextFrame(kFreePanel + "/GambleButton");
  h.StepSeconds(3.2);
  EXPECT_EQ(u.daily_free_cash(), 2);
  EXPECT_FALSE(Active(kFreePanel + "/GetButton")) << "only one extra video a day";

  // The menu's button now waits for the cool-down.
  CloseReward();
  // Closes the roulette and its fade by direct calls, so the menu button is tried from the bare
  // menu. Only two of five spins are used, so the refusal that follows can come only from the
  // 30-minute cool-down of the last win.
  menu->ClosePopup(MenuScene::kPopupGambleFree, false);
  menu->PopupFade(false);
  menu->ButtonFreeGamble();
  EXPECT_FALSE(PopupActive(MenuScene::kPopupGambleFree));
  EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringFreeDiaCharging));
}

TEST_F(FreeRouletteTest, AServerAwardIsShownOnlyWhenTheAnswerAccepts) {
  // In this mode the prize is asked of the server, and the device changes its balance, count and
  // cool-down only once an accepting answer is in.
  GameConfigManager::SetDBMoved(0);
  auto& u = user();
  struct Case {
    const char* what;
    Answer answer;
    StringData::ID message;
  };
  // The refusal carries a record on purpose: if the client took it despite the status, cash would
  // become 999 and the count 1, where 10 and 0 are expected.
  const Case cases[] = {
      {"refused by status", Answer::Json({{"status", -1}, {"cash", 999}, {"pcash", 1}}), StringData::kStringErrorUnknown},
      {"not JSON", Answer::Text("<html>busy</html>", "text/html"), StringData::kStringErrorUnknown},
      {"transport failure", Answer::HttpError(500), StringData::kStringNetworkError},
  };
  // Read once before any case, so that all three failures are held against the same untouched
  // cool-down.
  const engine::DateTime cool_down = u.free_dia_time_end();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the script of the case before, so each round is answered by its own.
    server.ClearScripts();
    server.Script("freeDiaAwardRequest.php", c.answer);
    u.set_cash(10);
    GambleFreePopup* popup = OpenFree();
    WinSlot(*popup, 0);
    EXPECT_TRUE(popup->request_out());
    EXPECT_TRUE(Active("MenuScene/Popup/_Loading")) << "the spinner is up while the request is out";
    ASSERT_TRUE(AwardEnded(*popup));
    EXPECT_FALSE(RewardShown());
    EXPECT_EQ(u.free_dia_time_end(), cool_down) << "no cool-down";
    EXPECT_EQ(u.cash(), 10);
    EXPECT_EQ(u.daily_free_cash(), 0);
    EXPECT_FALSE(Active("MenuScene/Popup/_Loading"));
    ASSERT_TRUE(menu->MessageBoxShown());
    EXPECT_EQ(Message(), GameManager::GetString(c.message));
    CloseMessage();
    // A raise and a lower that balance each other. Had the failed award left its own raise
    // counted, the spinner would still be up after this pair.
    menu->ShowLoading(true);
    menu->ShowLoading(false);
    EXPECT_FALSE(Active("MenuScene/Popup/_Loading")) << "the award left nothing counted on the spinner";
    menu->ClosePopup(MenuScene::kPopupGambleFree, false);
    menu->PopupFade(false);
  }
  // The expected text stops before the length, so the check does not depend on the size of the
  // body. The loop after it makes sure that the log holds the length but not the content, using
  // the 999 planted in the refused answer.
  EXPECT_TRUE(h.log().ContainsSubstring("GambleFreePopup: freeDiaAwardRequest.php refused: status -1, length "));
  for (const auto& line : h.log().lines()) EXPECT_EQ(line.text.find("999"), std::string::npos) << "no answer logged";

  // Accepted: the fake grants the slot's amount and counts the day's spin.
  server.ClearScripts();
  // The fake now holds 40 diamonds for this device. Slot 4 pays 2, so the accepted answer must
  // bring 42, which differs from the 10 the device had and shows that the balance came from the
  // answer.
  json record = FakeGameServer::NewRecord(1);
  record["cash"] = 40;
  server.SetRecord(h.world().device().Identifier(), record);
  GambleFreePopup* popup = OpenFree();
  WinSlot(*popup, 4);
  ASSERT_TRUE(AwardEnded(*popup));
  // The newest request is taken, as the refused rounds asked the same endpoint.
  const auto sent = server.RequestsTo("freeDiaAwardRequest.php").back();
  EXPECT_EQ(sent.FieldNames(), (std::vector<std::string>{"user_id", "reward_digit"}));
  EXPECT_EQ(sent.Field("user_id"), h.world().device().Identifier());
  // The request carries the amount of diamonds, not the slot: slot 4 is sent as "2".
  EXPECT_EQ(sent.Field("reward_digit"), "2");
  EXPECT_TRUE(sent.Header("X-bwk-version").has_value()) << "identity headers";
  EXPECT_EQ(u.cash(), 42) << "the answer's record";
  EXPECT_EQ(u.daily_free_cash(), 1) << "the day's count from \"pcash\"";
  EXPECT_TRUE(RewardShown());
  EXPECT_NEAR(Minutes(u.free_dia_time_end()), 30.0, 0.05);
}

TEST_F(FreeRouletteTest, TheServerRefusesTheSixthSpinOfTheDay) {
  GameConfigManager::SetDBMoved(0);
  auto& u = user();
  GambleFreePopup* popup = OpenFree();
  // Slot 1 pays one diamond, so five accepted spins leave exactly 5, and a sixth wrongly paid
  // would show as 6.
  for (int spin = 1; spin <= 6; ++spin) {
    SCOPED_TRACE(spin);
    WinSlot(*popup, 1);
    ASSERT_TRUE(AwardEnded(*popup));
    if (spin <= 5) {
      EXPECT_EQ(u.daily_free_cash(), spin);
      EXPECT_TRUE(RewardShown());
      // Closed in each accepted round, so that the RewardShown of the next round, above all the
      // sixth, speaks of that round alone.
      CloseReward();
    } else {
      EXPECT_FALSE(RewardShown());
      EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringErrorUnknown));
      CloseMessage();
    }
  }
  EXPECT_EQ(u.cash(), 5);
  EXPECT_EQ(server.FreeDiamondSpins(h.world().device().Identifier()), 5);
  menu->ClosePopup(MenuScene::kPopupGambleFree, false);
  menu->PopupFade(false);
  // The fifth win left a cool-down running. Ending it now leaves the day's limit as the only
  // reason for the menu to refuse.
  u.set_free_dia_time_end(h.clock().Now());
  menu->ButtonFreeGamble();
  EXPECT_FALSE(PopupActive(MenuScene::kPopupGambleFree)) << "the menu refuses the sixth";
  EXPECT_EQ(Message(), GameManager::GetString(StringData::kStringFreeDiaLimit));
}

TEST_F(FreeRouletteTest, ButtonsRefuseWhileTheAwardIsOut) {
  GameConfigManager::SetDBMoved(0);
  // The half second keeps the award out while both buttons are pressed below.
  server.Script("freeDiaAwardRequest.php", Answer::Status(-1).Delayed(0.5));
  // Without the day's extra video the button would be hidden after the win, and there would be
  // nothing to press while the request is out.
  user().daily_free_spin = true;
  GambleFreePopup* popup = OpenFree();
  ASSERT_TRUE(StepUntilActive(kFreePanel + "/GetButton"));
  WinSlot(*popup, 2);
  ASSERT_TRUE(popup->request_out());
  EXPECT_TRUE(Active(kFreePanel + "/GetButton")) << "the extra video of the day";
  popup->ButtonGet();
  // Raised by hand as an earned video would do it, with a frame for the popup to notice.
  // ButtonGamble must still leave the slot at 2.
  user().rewardSpin = true;
  h.Step();
  popup->ButtonGamble();
  EXPECT_EQ(engine::services::ads().rewarded_shown(), 0);
  EXPECT_EQ(popup->spinGiftIndex, 2) << "no second spin while the award is out";
  // Waits for the delayed answer so that the request does not outlive the test.
  ASSERT_TRUE(AwardEnded(*popup));
}

// ---------------------------------------------------------------- videos that arm only when earned

TEST_F(FreeRouletteTest, ACancelledVideoArmsNeitherRoulette) {
  auto& u = user();
  GambleFreePopup* free = OpenFree();
  ASSERT_TRUE(StepUntilActive(kFreePanel + "/GetButton"));
  // Switched only after the video button has appeared, so the cancelled outcome applies to the
  // video about to be shown and not to its getting ready.
  engine::services::ads().SetOutcome(engine::services::AdOutcome::Cancelled);
  u.rewardSpin = true;  // left raised by another screen
  free->ButtonGet();
  EXPECT_FALSE(u.rewardSpin) << "cleared before the video";
  h.StepSeconds(2);
  EXPECT_FALSE(Active(kFreePanel + "/GambleButton")) << "a cancelled video arms nothing";
  EXPECT_FALSE(free->alreadyShowAd);
  menu->ClosePopup(MenuScene::kPopupGambleFree, false);
  menu->PopupFade(false);

  engine::services::ads().SetOutcome(engine::services::AdOutcome::Completed);
  // Friday's row begins with item 1, so this is the count that a wrongly granted first item would
  // raise.
  const int speed = u.GetItemId(1);
  GambleFreeItemPopup* items = OpenItems();
  ASSERT_TRUE(StepUntilActive(kItemsPanel + "/GetButton"));
  engine::services::ads().SetOutcome(engine::services::AdOutcome::Cancelled);
  u.rewardSpin = true;
  items->ButtonGet();
  EXPECT_FALSE(u.rewardSpin);
  h.StepSeconds(2);
  EXPECT_EQ(u.GetItemId(1), speed);
  EXPECT_EQ(u.daily_free_item(), 0);
  EXPECT_FALSE(RewardShown());
}

TEST_F(FreeRouletteTest, AVideoTheMenuOfferedPaysNeitherRoulette) {
  // Both roulettes watch the same rewardSpin flag, which the menu's own videos raise too. The
  // cases cover a reward earned before a roulette opens and one that arrives while it is open;
  // neither may arm the wheel or grant an item.
  auto& u = user();
  auto& ads = engine::services::ads();
  enum class Source { OfferWall, AfterStage };
  struct Case {
    const char* what;
    Source source;
    bool open_before_reward;  // the roulette opens while the video still plays
    MenuScene::PopupIndex roulette;
  };
  const Case cases[] = {
      {"offer wall, then the diamond roulette", Source::OfferWall, false, MenuScene::kPopupGambleFree},
      {"offer wall, then the items", Source::OfferWall, false, MenuScene::kPopupGambleFreeItem},
      {"after-stage video, then the diamond roulette", Source::AfterStage, false, MenuScene::kPopupGambleFree},
      {"after-stage video, then the items", Source::AfterStage, false, MenuScene::kPopupGambleFreeItem},
      {"offer wall under the opening diamond roulette", Source::OfferWall, true, MenuScene::kPopupGambleFree},
      {"after-stage video under the opening items", Source::AfterStage, true, MenuScene::kPopupGambleFreeItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The items are in their one-minute pause: nothing may grant one now.
    u.set_free_item_time_end(h.clock().Now().AddSeconds(60));
    ASSERT_TRUE(h.StepUntil([] { return AdmobManager::Find()->RewardVideoAdReady(); }, 120)) << "a video is ready";
    // The service counts videos over the whole test, so each round checks for one more than it
    // started with.
    const int shown = ads.rewarded_shown();
    if (c.source == Source::OfferWall) {
      TapNextFrame("MenuScene/UserInterface/TopLeft/OfferWall");
    } else {
      // Lowering stageClear and setting the rate to the record's own showRewardAd makes the menu
      // start its after-stage video on the next frame; the assert below confirms that it did.
      u.stageClear = false;
      GameConfigManager::set_adShowRate(u.showRewardAd);
      h.Step();
    }
    ASSERT_EQ(ads.rewarded_shown(), shown + 1) << "the menu's video plays";
    if (!c.open_before_reward) {
      ASSERT_TRUE(h.StepUntil([&] { return u.rewardSpin; }, 180)) << "its reward is earned";
    }
    // Taken after the menu's reward has been earned where the case waits for it, and before the
    // roulette opens, so a difference can come only from the opening.
    const int items = u.daily_free_item();
    const int cash = u.cash();
    OpenAndSettle(c.roulette);
    // Steps a full video length, so that in the cases that open early the reward still arrives
    // while the roulette is on screen.
    h.StepSeconds(engine::services::AdsService::kDefaultVideoSeconds);
    EXPECT_FALSE(Active(kFreePanel + "/GambleButton")) << "the diamond roulette is not armed";
    EXPECT_FALSE(menu->GetPopup<GambleFreePopup>(MenuScene::kPopupGambleFree)->alreadyShowAd);
    EXPECT_EQ(u.daily_free_item(), items) << "no item granted";
    EXPECT_EQ(u.cash(), cash);
    EXPECT_FALSE(RewardShown());
    menu->ClosePopup(c.roulette, false);
    menu->PopupFade(false);
  }
}

// ---------------------------------------------------------------- free booster items

TEST_F(FreeRouletteTest, FridaysRowIsGrantedInOrderWithOneMinutePauses) {
  auto& u = user();
  // Item ids in the order they are granted. Item 0 stands in it twice, so over the five grants it
  // gains two while items 1, 4 and 2 gain one each.
  const std::array<int, 5> friday = {1, 0, 4, 2, 0};
  // All eight counts are followed, not just the granted one, so an item given in place of another
  // is caught as well.
  std::array<int, 8> counts{};
  for (int i = 0; i < 8; ++i) counts[static_cast<std::size_t>(i)] = u.GetItemId(i);
  GambleFreeItemPopup* popup = OpenItems();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gamble_item, friday);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(Find(kItemsPanel + "/Items/Item" + std::to_string(k))->GetComponent<engine::ui::Sprite>()->spriteName(),
              GambleFreeItemPopup::kItemSprites[static_cast<std::size_t>(friday[static_cast<std::size_t>(k)])]);
  for (int grant = 0; grant < 5; ++grant) {
    SCOPED_TRACE(grant);
    const int item = friday[static_cast<std::size_t>(grant)];
    ASSERT_TRUE(StepUntilActive(kItemsPanel + "/GetButton")) << "the video button once the pause has run out";
    ASSERT_TRUE(Drain());
    EXPECT_FALSE(Active(kItemsPanel + "/AdTimer"));
    EXPECT_EQ(Text(kItemsPanel + "/ItemBG/text"), GameManager::GetGameString(GameStringData::kString_Gamble_Free_Ad));
    TapNextFrame(kItemsPanel + "/GetButton");
    ASSERT_TRUE(h.StepUntil([&] { return RewardShown(); }, 120));
    // Noted in the frame the reward appears, before the extra step; the pause is measured from
    // here, with a second of tolerance.
    const engine::DateTime granted = h.clock().Now();
    h.Step();
    ++counts[static_cast<std::size_t>(item)];
    for (int i = 0; i < 8; ++i) EXPECT_EQ(u.GetItemId(i), counts[static_cast<std::size_t>(i)]) << "item " << i;
    EXPECT_EQ(u.daily_free_item(), grant + 1);
    EXPECT_EQ(Reward().item_.type, menu->item_name[static_cast<std::size_t>(item)]);
    EXPECT_EQ(Reward().item_.value, 1);
    EXPECT_EQ(Text(kItemsPanel + "/Items/Item" + std::to_string(grant) + "/unit"), std::to_string(u.GetItemId(item)));
    EXPECT_TRUE(Active(kItemsPanel + "/Items/Item" + std::to_string(grant) + "/selected"));
    // Each of the five items fills a fifth of the bar: 0.6 after the third, full after the fifth.
    EXPECT_FLOAT_EQ(Fill(), 0.2f * static_cast<float>(grant + 1));
    // The fifth grant starts no pause to check; the day's end state is checked after the loop.
    if (grant == 4) break;
    EXPECT_NEAR((u.free_item_time_end() - granted).TotalSeconds(), 60.0, 1.0);
    EXPECT_TRUE(Active(kItemsPanel + "/AdTimer"));
    EXPECT_FALSE(Active(kItemsPanel + "/GetButton"));
    // A frame has passed since the grant, so the label may already have ticked from "1 : 00" to "0
    // : 59".
    const std::string timer = Text(kItemsPanel + "/AdTimer/Label");
    EXPECT_TRUE(timer == "1 : 00" || timer == "0 : 59") << timer;
    EXPECT_EQ(Text(kItemsPanel + "/ItemBG/text"), GameManager::GetString(StringData::kStringFreeDiaCharging));
    CloseReward();
    // Half of the pause: the button must still be hidden and the label must follow the time left.
    // The wait of up to 40 seconds after it covers the rest.
    h.StepSeconds(30);
    EXPECT_FALSE(Active(kItemsPanel + "/GetButton")) << "still pausing";
    EXPECT_EQ(Text(kItemsPanel + "/AdTimer/Label"),
              GambleFreeItemPopup::TimerText(u.free_item_time_end() - h.clock().Now()));
    ASSERT_TRUE(StepUntilActive(kItemsPanel + "/GetButton", 40));
    EXPECT_GE((h.clock().Now() - granted).TotalSeconds(), 59.0) << "a one-minute pause";
    EXPECT_EQ(Text(kItemsPanel + "/AdTimer/Label"), "0 : 00");
  }
  h.Step();
  EXPECT_EQ(Text(kItemsPanel + "/ItemBG/text"), GameManager::GetString(StringData::kStringFreeDiaLimit));
  EXPECT_FALSE(Active(kItemsPanel + "/GetButton"));
  EXPECT_FALSE(Active(kItemsPanel + "/AdTimer"));
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  // A later video reward grants nothing more.
  CloseReward();
  // Imitates a completed video after the fifth item; the count must stay at 5 and no reward may
  // open.
  u.rewardSpin = true;
  h.Step();
  EXPECT_EQ(u.daily_free_item(), 5);
  EXPECT_FALSE(RewardShown());
  // Goes through all requests of the test: only the count of video views and the configuration
  // were asked, so no grant went through the server.
  for (const auto& request : server.requests())
    EXPECT_TRUE(request.endpoint == "adViewIncRequest.php" || request.endpoint == "/v2/config.json")
        << request.endpoint << ": the items are granted on the device";
}

TEST_F(FreeRouletteTest, TheDaysCountFromTheServerIsClampedWhereItIsRead) {
  auto& u = user();
  struct Case {
    int pcash;
    int read_as;
    bool grants;
  };
  // The two values outside 0 to 5 are read as the nearest bound, -3 as 0 and 9 as 5; 3 and 5 are
  // read as they are. An item is granted only while the count read is below 5.
  const Case cases[] = {{-3, 0, true}, {3, 3, true}, {5, 5, false}, {9, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pcash);
    // Parsing stores the number as it came, -3 included. The clamp belongs to the popup that reads
    // it, which TakenToday shows below.
    u.ParsingUserData(json{{"pcash", c.pcash}});
    ASSERT_EQ(u.daily_free_item(), c.pcash);
    // Ends the pause left by the round before, so whether the video button shows depends on the
    // count alone.
    u.set_free_item_time_end(h.clock().Now());
    GambleFreeItemPopup* popup = OpenItems();
    EXPECT_EQ(popup->TakenToday(), c.read_as);
    EXPECT_FLOAT_EQ(Fill(), 0.2f * static_cast<float>(c.read_as));
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(Active(kItemsPanel + "/Items/Item" + std::to_string(k) + "/selected"), k < c.read_as) << k;
    // There are four stars for five items. A count of 3 lights stars 0 to 2 and leaves the last
    // one off with its "plus_1"; a count of 5 lights all four.
    for (int j = 0; j < 4; ++j) {
      const std::string star = kItemsPanel + "/Stars/Star" + std::to_string(j);
      EXPECT_EQ(Find(star)->GetComponent<engine::ui::Sprite>()->spriteName(), j < c.read_as ? "star_on" : "star_off");
      EXPECT_EQ(Active(star + "/plus_1"), j >= c.read_as);
    }
    // A button already up ends the check at once; otherwise it gets one second to appear, which is
    // also the time after which the full counts are taken as offering none.
    EXPECT_EQ(Active(kItemsPanel + "/GetButton") || StepUntilActive(kItemsPanel + "/GetButton", 1), c.grants);
    // A count of 5 would index past the five entries of the row, so it is held at 4. The value is
    // used only in the cases that grant.
    const int before = u.GetItemId(popup->gamble_item[static_cast<std::size_t>(std::min(c.read_as, 4))]);
    // Called directly, so that with a full count the handler's own refusal is tested behind the
    // hidden button.
    popup->ButtonGet();
    h.StepSeconds(engine::services::AdsService::kDefaultVideoSeconds + 0.2);
    EXPECT_EQ(RewardShown(), c.grants);
    if (c.grants) {
      EXPECT_EQ(u.GetItemId(popup->gamble_item[static_cast<std::size_t>(c.read_as)]), before + 1);
      // From -3 the next stored count is 1, not -2: the grant adds to the clamped value.
      EXPECT_EQ(u.daily_free_item(), c.read_as + 1) << "counts on from the clamped count";
      CloseReward();
    } else {
      // Reading clamps without writing back, so 9 is still stored as 9 after the popup has
      // refused.
      EXPECT_EQ(u.daily_free_item(), c.pcash) << "the stored value stays";
    }
    menu->ClosePopup(MenuScene::kPopupGambleFreeItem, false);
    menu->PopupFade(false);
  }
  EXPECT_TRUE(h.log().Contains("GambleFreeItemPopup: daily_free_item -3 outside 0..5, read as 0"));
  EXPECT_TRUE(h.log().Contains("GambleFreeItemPopup: daily_free_item 9 outside 0..5, read as 5"));
}

TEST_F(FreeRouletteTest, TheServerModeOffersNoItemVideo) {
  GameConfigManager::SetDBMoved(0);
  auto& u = user();
  u.daily_free_spin = true;
  OpenItems();
  // Gives the video time to become ready, so the missing button is due to the mode and not to a
  // video still loading.
  h.StepSeconds(1);
  ASSERT_TRUE(AdmobManager::Find()->RewardVideoAdReady()) << "a video is ready";
  EXPECT_FALSE(Active(kItemsPanel + "/GetButton")) << "no video: it would grant nothing here";
  const int speed = u.GetItemId(1);
  u.rewardSpin = true;  // a video watched for another screen
  h.Step();
  // Unlike in the local mode, the popup must not consume the flag here, as it would spend a reward
  // without giving anything for it.
  EXPECT_TRUE(u.rewardSpin) << "left for the screen it was meant for";
  EXPECT_EQ(u.GetItemId(1), speed);
  EXPECT_TRUE(u.daily_free_spin) << "the diamond roulette keeps its extra video";
  EXPECT_FALSE(RewardShown());
}

TEST(FreeItemTimer, MinutesAndSecondsOfTheCoolDown) {
  // Minutes are written without padding and seconds with two digits, so 5 seconds give "0 : 05"
  // and exactly 60 give "1 : 00".
  const std::pair<double, const char*> cases[] = {{60, "1 : 00"}, {59, "0 : 59"}, {5, "0 : 05"}, {0, "0 : 00"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(GambleFreeItemPopup::TimerText(engine::TimeSpan::FromSeconds(seconds)), text) << seconds;
}

// ---------------------------------------------------------------- the menu's buttons

TEST_F(FreeRouletteTest, TheMenuButtonsOpenPopupsTwelveAndThirteen) {
  auto& u = user();
  // The progress is set first and the two buttons refreshed after it, so that both are shown and
  // can be tapped.
  u.set_stage_progress(30);
  menu->SetFreeDiaButton();
  menu->SetFreeItemButton();
  const std::string free_dia = "MenuScene/UserInterface/TopLeft/FreeDia";
  const std::string free_item = "MenuScene/UserInterface/BottomLeft/FreeItem";
  ASSERT_TRUE(Active(free_dia));
  ASSERT_TRUE(Active(free_item));
  struct Case {
    const char* what;
    bool online;
    int used;
    double cool_down_minutes;
    std::optional<StringData::ID> refusal;
  };
  // Each refusal has a single cause: five used comes with no cool-down, and the cool-down with
  // only two used. The ready case must stay last, because it leaves the popup open over the menu;
  // it is closed after the loop.
  const Case cases[] = {
      {"offline", false, 0, 0, StringData::kStringNetworkError},
      {"five used", true, 5, 0, StringData::kStringFreeDiaLimit},
      {"cooling down", true, 2, 10, StringData::kStringFreeDiaCharging},
      {"ready", true, 2, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.world().device().SetInternetReachable(c.online);
    u.set_daily_free_cash(c.used);
    // Adding zero minutes puts the end at the present moment, which the menu takes as elapsed, as
    // the ready case shows.
    u.set_free_dia_time_end(h.clock().Now().AddMinutes(c.cool_down_minutes));
    TapNextFrame(free_dia);
    EXPECT_EQ(PopupActive(MenuScene::kPopupGambleFree), !c.refusal);
    if (c.refusal) {
      EXPECT_EQ(Message(), GameManager::GetString(*c.refusal));
      CloseMessage();
    }
  }
  ASSERT_NE(menu->GetPopup<GambleFreePopup>(MenuScene::kPopupGambleFree), nullptr);
  menu->ClosePopup(MenuScene::kPopupGambleFree, false);
  menu->PopupFade(false);
  h.Step();
  // Raised beforehand to show that tapping the items button lowers it.
  u.showSpinMenu = true;
  TapNextFrame(free_item);
  EXPECT_TRUE(PopupActive(MenuScene::kPopupGambleFreeItem));
  EXPECT_FALSE(u.showSpinMenu);
  ASSERT_NE(menu->GetPopup<GambleFreeItemPopup>(MenuScene::kPopupGambleFreeItem), nullptr);
}

}  // namespace
}  // namespace dorvana::testing
