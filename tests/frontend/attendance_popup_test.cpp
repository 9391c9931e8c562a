// The attendance board: page, stamps, today's animated stamp and the local credit by attendance index,
// indices past the reward table, the hand-over of the login event reward, and closing to the map.
#include <gtest/gtest.h>

#include <string>

#include "core/game_config_manager.hpp"
#include "core/sound_data.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/headless_driver.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "frontend/attendance_popup.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "tests/frontend/menu_test_fixture.hpp"
#include "tests/support/fake_game_server.hpp"

namespace dorvana::testing {
namespace {

const std::string kBoard = "MenuScene/Popup/AttendancePopup";
const std::string kPanel = kBoard + "/Panel";
const std::string kOption = "MenuScene/UserInterface/TopLeft/Option";

// Gives the file name for a sound id, the key under which the audio system counts plays.
std::string_view Clip(SoundData::ID id) { return SoundData::data[static_cast<std::size_t>(id)].filename; }

class AttendanceTest : public MenuTest {
 protected:
  // Cells are counted from 0 but their objects are named from 1: Cell(0) is Day1 and Cell(29) is
  // Day30.
  std::string Cell(int i) { return kPanel + "/Grid/Day" + std::to_string(i + 1); }
  bool Stamped(int i) { return Active(Cell(i) + "/Stamp"); }
  std::string Label(const std::string& path) { return Find(path)->GetComponent<engine::ui::Label>()->text(); }
  std::string Sprite(const std::string& path) { return Find(path)->GetComponent<engine::ui::Sprite>()->spriteName(); }
  // Opens the board for index a as the menu's first frame does.
  void OpenBoard(int a) {
    UserManager::Instance()->attend_index = a;
    menu->StartPopup(MenuScene::kPopupAttendance);
  }
  // Reads the map camera's touch flag, which is off while a popup covers the map.
  bool MapTouchable() { return Find("MenuScene/Camera")->GetComponent<engine::Camera>()->touch_enabled; }
};

TEST(AttendanceRewards, TheTableHasSixtyEntriesOfGoldOrDiamonds) {
  struct Case {
    int n;
    const char* kind;
    int value;
  };
  // Samples both pages of the table: entries 0 to 29 fill the first and 30 to 59 the second.
  for (const Case c : {Case{0, "gold", 1000}, Case{2, "gold", 3000}, Case{5, "cash", 5}, Case{23, "cash", 5},
                       Case{29, "cash", 20}, Case{30, "cash", 1}, Case{39, "gold", 3000}, Case{53, "gold", 5000},
                       Case{59, "cash", 3}}) {
    const auto item = AttendancePopup::Reward(c.n);
    // Has to stop the test here, since the lines below dereference the optional.
    ASSERT_TRUE(item) << c.n;
    EXPECT_EQ(item->type, c.kind) << c.n;
    EXPECT_EQ(item->value, c.value) << c.n;
    EXPECT_EQ(item->quantity, 1) << c.n;
  }
  // Valid entries run from 0 to 59; both neighbours of that range and a far value give no reward.
  for (int n : {-1, 60, 1000}) EXPECT_FALSE(AttendancePopup::Reward(n)) << n;
}

TEST_F(AttendanceTest, PageStampsAnimationAndCreditByIndex) {
  struct Case {
    int a;
    int first_entry;      // the entry cell 0 shows
    int stamped;          // cells 0 .. stamped-1 carry a stamp at once
    int animated;         // the cell stamped after a second, or -1
    int gold, cash;       // credited in the local mode
    bool warning;
  };
  // Index 5 stamps cells 0 to 4 at once and cell 5 after the delay, and credits 5 diamonds. Index
  // 30 turns to the second page, where no earlier cell is stamped; index 59 animates cell 59 - 30
  // = 29. With -1 there is nothing to collect and no warning, while 60 and 1000 lie past the
  // table: they show the unstamped first page and log a warning.
  const Case cases[] = {
      {-1, 0, 0, -1, 0, 0, false},  {0, 0, 0, 0, 1000, 0, false},  {5, 0, 5, 5, 0, 5, false},
      {29, 0, 29, 29, 0, 20, false}, {30, 30, 0, 0, 0, 1, false},   {59, 30, 29, 29, 0, 3, false},
      {60, 0, 0, -1, 0, 0, true},   {1000, 0, 0, -1, 0, 0, true},
  };
  GameConfigManager::SetDBMoved(1);
  auto& audio = engine::audio::Backend();
  auto* user = UserManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE("attendance index " + std::to_string(c.a));
    // Non-zero starting amounts show that the reward is added to the balance and does not replace
    // it.
    user->set_gold(100);
    user->set_cash(7);
    GameConfigManager::SetDBDataChanged(false);
    // The log and the audio events are emptied so that the warning and the stamp sound counted
    // below belong to this case.
    h.log().Clear();
    audio.ClearEvents();
    OpenBoard(c.a);
    h.Step();
    ASSERT_TRUE(PopupActive(MenuScene::kPopupAttendance));
    // Dereferenced unchecked, which holds because first_entry is 0 or 30 in the cases above.
    const GiftItem first = *AttendancePopup::Reward(c.first_entry);
    EXPECT_EQ(Label(Cell(0) + "/Label"), first.ToLabelString());
    EXPECT_EQ(Sprite(Cell(0) + "/Icon"), first.GetSpriteIconName());
    for (int i = 0; i < AttendancePopup::kPageCells; ++i) EXPECT_EQ(Stamped(i), i < c.stamped) << "cell " << i;
    // The credit is already there after one frame, well before the stamp lands. Closing the board
    // early therefore cannot lose it.
    EXPECT_EQ(user->gold(), 100 + c.gold);
    EXPECT_EQ(user->cash(), 7 + c.cash);
    EXPECT_EQ(GameConfigManager::DBDataChanged(), c.animated >= 0);
    if (c.animated >= 0) {
      const GiftItem today = *AttendancePopup::Reward(c.a);
      EXPECT_EQ(Label(kPanel + "/ItemName"), today.ToLabelString());
      EXPECT_EQ(Sprite(kPanel + "/Item"), today.GetSpriteIconName());
    } else {
      EXPECT_EQ(Label(kPanel + "/ItemName"), "");
      EXPECT_EQ(Sprite(kPanel + "/Item"), "");
    }
    EXPECT_EQ(h.log().Count(engine::LogLevel::Warning) > 0, c.warning);
    // Passes the delay by a tenth of a second, so that the animated stamp has landed.
    h.StepSeconds(AttendancePopup::kStampDelay + 0.1);
    for (int i = 0; i < AttendancePopup::kPageCells; ++i)
      EXPECT_EQ(Stamped(i), i < c.stamped || i == c.animated) << "cell " << i << " after the animation";
    // The sound belongs to the animated stamp: the cells stamped at once are silent, and an index
    // without a reward plays nothing.
    EXPECT_EQ(audio.CountPlays(Clip(SoundData::kSoundClearStamp)), c.animated >= 0 ? 1u : 0u);
    EXPECT_EQ(user->gold(), 100 + c.gold) << "credited once";
    EXPECT_EQ(user->cash(), 7 + c.cash);
    // Closes the board and lifts the dimming, so that the next index starts from the bare map.
    menu->ClosePopup(MenuScene::kPopupAttendance, false);
    menu->PopupFade(false);
  }
}

TEST_F(AttendanceTest, TheServerModeShowsAndAnimatesButCreditsNothing) {
  GameConfigManager::SetDBMoved(0);
  GameConfigManager::SetDBDataChanged(false);
  auto* user = UserManager::Instance();
  user->set_gold(100);
  user->set_cash(7);
  // In the local mode this index adds 5 diamonds, so an unchanged 7 shows that the credit was held
  // back and not merely zero. The changed flag has to stay clear for the same reason.
  OpenBoard(5);
  h.StepSeconds(AttendancePopup::kStampDelay + 0.1);
  EXPECT_TRUE(Stamped(5));
  EXPECT_EQ(Label(kPanel + "/ItemName"), AttendancePopup::Reward(5)->ToLabelString());
  EXPECT_EQ(user->gold(), 100);
  EXPECT_EQ(user->cash(), 7);
  EXPECT_FALSE(GameConfigManager::DBDataChanged());
}

TEST_F(AttendanceTest, TheLanguageSkinsTheBoard) {
  GameManager::Instance()->multiLang = GameManager::KOREAN_LANG;
  OpenBoard(0);
  h.Step();
  EXPECT_TRUE(Active(kPanel + "/Kor"));
  EXPECT_FALSE(Active(kPanel + "/Eng"));
  EXPECT_FALSE(Active(kPanel + "/Jap"));
  EXPECT_EQ(Sprite(kPanel + "/CloseButton"), "messagebox_ok_brown");
  // The second language is checked on a fresh opening of the board; a change while it is showing
  // is not covered.
  menu->ClosePopup(MenuScene::kPopupAttendance, false);
  GameManager::Instance()->multiLang = GameManager::AMERICAN_LANG;
  OpenBoard(0);
  h.Step();
  EXPECT_FALSE(Active(kPanel + "/Kor"));
  EXPECT_TRUE(Active(kPanel + "/Eng"));
  EXPECT_FALSE(Active(kPanel + "/Jap"));
  EXPECT_EQ(Sprite(kPanel + "/CloseButton"), "en_messagebox_ok_brown");
}

TEST_F(AttendanceTest, TheCloseButtonAndTheBackKeyCloseTheBoardToTheMap) {
  for (bool back : {false, true}) {
    SCOPED_TRACE(back ? "back key" : "close button");
    OpenBoard(3);
    // Lets the opening animation finish before the board is asked to close.
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
    EXPECT_FALSE(MapTouchable());
    if (back) h.Back();
    else h.TapObject(kPanel + "/CloseButton");
    h.StepSeconds(BasePopup::kCloseDuration + 0.2);
    EXPECT_FALSE(PopupActive(MenuScene::kPopupAttendance));
    // With no event reward stored, closing the board must lead straight to the map and not to a
    // reward popup.
    EXPECT_FALSE(menu->IsOnGambleResultPopup()) << "no login event reward waits";
    EXPECT_TRUE(MapTouchable());
    // The map and its buttons answer again.
    TapNextFrame(kOption);
    EXPECT_TRUE(PopupActive(MenuScene::kPopupOption));
    // Clears the option popup away, so that the second pass opens the board from the same state as
    // the first.
    menu->ClosePopup(MenuScene::kPopupOption, false);
    menu->PopupFade(false);
  }
}

// Has its own fixture so that a test can prepare the stored index and the event reward before the
// menu scene loads; Enter then runs the menu's first frame on them.
class AttendanceFirstFrameTest : public ::testing::Test {
 protected:
  void Enter() {
    RegisterGameScenes(h.world());
    // This and the login time are set before the load, because the first frame already runs inside
    // Enter.
    GameManager::Instance()->passStartScene = true;
    UserManager::Instance()->last_login_datetime = h.clock().Now();
    h.LoadSceneNow("MenuScene");
    h.Step();
    // Taken after the first frame. The tagged object is dereferenced here, so it has to exist by
    // then.
    menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
  }
  bool MapTouchable() {
    return h.world().FindPath("MenuScene/Camera")->GetComponent<engine::Camera>()->touch_enabled;
  }
  Harness h;
  MenuScene* menu = nullptr;
};

TEST_F(AttendanceFirstFrameTest, TheLoginEventRewardIsShownOnceAfterTheBoardCloses) {
  auto& audio = engine::audio::Backend();
  auto* user = UserManager::Instance();
  user->set_stage_progress(3);
  GiftItem gift;
  gift.Init("cash", 5, 1);
  GameManager::Instance()->login_event_item = gift;
  // Written to the preferences and not to attend_index, so the menu has to read it by itself. It
  // also has to be there before Enter.
  h.world().prefs().SetInt(UserManager::Key("attendance_index"), 2);
  Enter();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->GetPopupGameObject(MenuScene::kPopupAttendance)->activeSelf());
  EXPECT_FALSE(menu->IsOnGambleResultPopup()) << "not over the board";
  h.StepSeconds(BasePopup::kOpenDuration + 0.1);
  // Closing the board is what releases the waiting reward, so the result popup has to be up once
  // the closing time has passed.
  h.Back();
  h.StepSeconds(BasePopup::kCloseDuration + 0.2);
  EXPECT_FALSE(menu->GetPopupGameObject(MenuScene::kPopupAttendance)->activeSelf());
  ASSERT_TRUE(menu->IsOnGambleResultPopup());
  auto* result = menu->GetPopup<GambleResultPopup>(MenuScene::kPopupGambleResult);
  EXPECT_EQ(result->item_, gift);
  EXPECT_EQ(result->type_, GambleResultPopup::LoginEventItem);
  // The item is emptied when it is handed over, which keeps it from being shown a second time.
  EXPECT_FALSE(GameManager::Instance()->login_event_item.has_value());
  EXPECT_FALSE(MapTouchable()) << "the map stays dimmed under the reward popup";
  EXPECT_EQ(user->cash(), 0) << "the hand-over only shows the reward";
  h.StepSeconds(1.2);
  h.Back();
  h.StepSeconds(BasePopup::kCloseDuration + 0.2);
  EXPECT_FALSE(menu->IsOnGambleResultPopup());
  EXPECT_TRUE(MapTouchable()) << "the dimming lifts with the last popup";
  h.StepSeconds(2.0);
  EXPECT_FALSE(menu->IsOnGambleResultPopup()) << "shown once";
  // The gift sound is a second witness that the reward popup appeared once.
  EXPECT_EQ(audio.CountPlays(Clip(SoundData::kRouletteGift)), 1u);
}

// The first launch of a game day: the fake server's login answers an attendance index, the menu opens the
// board over the map, the back key closes it and the player's tap on the current stage opens the hub.
TEST(AttendanceStartRoadTest, TheFirstLoginOfTheDayOpensTheBoardAndTheBackKeyReachesTheMap) {
  // The server has to be started before its base address is known, and the address has to be in
  // the settings before the first scene loads.
  FakeGameServer server;
  ASSERT_TRUE(server.Start());
  server.SetGameDay("2026-01-01");
  Harness h;
  h.settings().Set("server_url", server.base_url());
  RegisterGameScenes(h.world());
  std::string error;
  // Times count from the entry into the named scene. The first tap leaves the title, the back key
  // closes the board two seconds into the menu, and the tap on stage 0 comes a second later, when
  // the closing is over.
  const std::string text =
      "on StartScene +3.0 tap 640 360\n"
      "on MenuScene +2.0 back\n"
      "on MenuScene +3.0 tap MenuScene/MapScrollView/Map/0\n";
  auto script = engine::ParseInputScript(text, error);
  ASSERT_TRUE(script) << error;
  engine::DriverOptions options;
  // Bounds the run at 1200 frames, 20 seconds at 60 frames a second, so a launch that gets stuck
  // still ends.
  options.max_frames = 60 * 20;
  // The title plays the stamp sound too: count from the menu on.
  h.world().on_scene_changed = [](const std::string& name) {
    if (name == "MenuScene") engine::audio::Backend().ClearEvents();
  };
  h.world().LoadSceneNow("SplashScene");
  EXPECT_EQ(engine::RunHeadless(h.world(), options, *script), 0);
  ASSERT_EQ(h.world().activeSceneName(), "MenuScene");
  auto* menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(UserManager::Instance()->attend_index, 0);
  EXPECT_EQ(engine::audio::Backend().CountPlays(Clip(SoundData::kSoundClearStamp)), 1u) << "the board stamped today";
  // Reward(0) is 1000 gold, so 1000 + 1000 = 2000 also shows that the first day was credited once.
  EXPECT_EQ(UserManager::Instance()->gold(), 2000) << "a new player's 1000 gold and the first day's 1000";
  EXPECT_FALSE(menu->GetPopupGameObject(MenuScene::kPopupAttendance)->activeSelf());
  EXPECT_TRUE(menu->GetPopupGameObject(MenuScene::kPopupGambleCash)->activeSelf()) << "the tap reached the map";
  // The stored index is back at -1, the value for which the board has nothing to stamp. The
  // default of 0 makes a missing key fail as well.
  EXPECT_EQ(h.world().prefs().GetInt(UserManager::Key("attendance_index"), 0), -1);
  // The whole launch has to stay below warning level, so a stray warning from an earlier scene
  // fails the test too.
  for (const auto& line : h.log().lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
}  // namespace dorvana::testing
