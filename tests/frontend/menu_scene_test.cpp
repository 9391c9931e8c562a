// The menu's first frame, its status-bar count-up, its day change and its video buttons.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/bwk.hpp"
#include "core/game_config_manager.hpp"
#include "engine/services/ads_service.hpp"
#include "engine/ui/label.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "profile/admob_manager.hpp"
#include "profile/profile_image_cache.hpp"
#include "profile/profile_image_script.hpp"
#include "frontend/user_interface.hpp"
#include "profile/user_manager.hpp"
#include "tests/frontend/menu_test_fixture.hpp"

namespace dorvana::testing {
namespace {

// Checks the menu by what it shows: label texts frame by frame, the active scene, and the popups
// that are open. Most of the state sits in the UserManager and GameManager singletons and is
// changed there directly, after which frames are stepped until the menu has reacted. MenuTest
// begins with a menu already running, while MenuFirstFrameTest prepares the user first and then
// loads the scene, since the first frame decides which popup opens. Time comes from the harness
// clock, which is how a new day is reached. The last tests cover the borrowed character's timer
// and the profile pictures.
const std::string kGoldLabel = "MenuScene/UserInterface/TopRight/Gold/Label";
const std::string kGoldPlus = "MenuScene/UserInterface/TopRight/Gold/PlusLabel";

// Expects the path to name an object with a Label; neither lookup is checked.
std::string Text(engine::World& world, const std::string& path) {
  return world.FindPath(path)->GetComponent<engine::ui::Label>()->text();
}

// The successive texts a label shows while frames are stepped.
std::vector<std::string> Shown(Harness& h, const std::string& path, double seconds) {
  // The list starts with the text before any step, so the old value is its first entry.
  std::vector<std::string> seen{Text(h.world(), path)};
  for (double t = 0; t < seconds; t += h.dt()) {
    h.Step();
    // Only a change is recorded, so a text that stays for many frames appears once and the result
    // does not depend on the frame rate.
    if (Text(h.world(), path) != seen.back()) seen.push_back(Text(h.world(), path));
  }
  return seen;
}

// Each step adds half of what is missing, rounded down: 500, 750, 875, then 875 + 125 / 2 = 937.
// With 63 left the counter goes straight to 1,000 instead of creeping on. The plus label carries
// the whole change and not the single steps.
TEST_F(MenuTest, TheGoldCounterCountsUpByHalvesAndAnnouncesTheChangeOnce) {
  UserManager::Instance()->set_gold(0);
  // Lets any count-up from the fixture's gold finish, so that the recorded one starts at 0.
  h.StepSeconds(2.0);
  UserManager::Instance()->set_gold(1000);
  const auto seen = Shown(h, kGoldLabel, 1.0);
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "500", "750", "875", "937", "1,000"}));
  EXPECT_EQ(Text(h.world(), kGoldPlus), "+1,000");
}

// The step from INT_MAX to INT_MIN is a difference that an int cannot hold, and the one from
// INT_MIN to 0 is 2147483648, one more than INT_MAX. The counter still has to arrive at each
// amount, and the plus label shows the last change cut to 2,147,483,647.
TEST_F(MenuTest, TheCountUpTakesAmountsAtBothEndsOfTheRange) {
  auto* user = UserManager::Instance();
  for (int amount : {INT_MAX, INT_MIN, 0}) {
    user->set_gold(amount);
    h.StepSeconds(4.0);
    EXPECT_EQ(Text(h.world(), kGoldLabel), BWK::ToCommaString(amount));
  }
  EXPECT_EQ(Text(h.world(), kGoldPlus), "+2,147,483,647") << "the last change, clamped to the int range";
}

// A game day runs from 04:00 to 04:00. On 10 March 02:30 still belongs to the 9th and 04:01 to the
// 10th, so that pair is a new day, while 05:00 and 03:59 the next morning are the same one.
TEST(MenuDayChange, ComparesGameDaysThatBeginAtFour) {
  using engine::DateTime;
  struct Case {
    DateTime title_start, check;
    bool back_to_title;
  };
  // The January and February pair has the same day of the month and the same hour, so comparing
  // the day number alone would miss the change. The last row spans one second less than a full
  // game day.
  const Case cases[] = {
      {DateTime::FromCivil(2026, 3, 10, 2, 30), DateTime::FromCivil(2026, 3, 10, 4, 1), true},
      {DateTime::FromCivil(2026, 3, 10, 5, 0), DateTime::FromCivil(2026, 3, 11, 3, 59), false},
      {DateTime::FromCivil(2026, 3, 10, 5, 0), DateTime::FromCivil(2026, 3, 11, 4, 0), true},
      {DateTime::FromCivil(2026, 1, 15, 10, 0), DateTime::FromCivil(2026, 2, 15, 10, 0), true},
      {DateTime::FromCivil(2026, 3, 10, 4, 0), DateTime::FromCivil(2026, 3, 11, 3, 59, 59), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MenuScene::IsNewGameDay(c.title_start, c.check), c.back_to_title)
        << c.title_start.ToString() << " -> " << c.check.ToString();
}

TEST_F(MenuTest, TheMenuGoesBackToTheTitleOnANewGameDay) {
  // A stub title scene gives the menu somewhere to go; its name is what the test looks for.
  h.world().RegisterScene("StartScene", [](engine::World& w) { w.CreateObject("Title"); });
  UserManager::Instance()->last_login_datetime = engine::DateTime::FromCivil(2026, 1, 1, 12);
  // One minute before the boundary the calendar date has already changed, but the game day that
  // holds the login at noon has not.
  h.clock().SetLocal(engine::DateTime::FromCivil(2026, 1, 2, 3, 59));
  h.StepSeconds(1.0);
  EXPECT_EQ(h.world().activeSceneName(), "MenuScene");
  h.clock().SetLocal(engine::DateTime::FromCivil(2026, 1, 2, 4, 0));
  h.StepSeconds(1.0);
  EXPECT_EQ(h.world().activeSceneName(), "StartScene");
}

// ButtonOfferWall with the ads stand-in answering `outcome`; returns the reward flag afterwards.
bool OfferWallReward(Harness& h, MenuScene& menu, engine::services::AdOutcome outcome) {
  engine::services::ads().SetOutcome(outcome);
  auto* user = UserManager::Instance();
  user->rewardSpin = true;  // left over from an earlier video
  h.StepSeconds(0.5);       // a video is loaded
  EXPECT_TRUE(menu.SelectedAds()->RewardVideoAdReady());
  menu.ButtonOfferWall();
  EXPECT_FALSE(user->rewardSpin) << "cleared before the video is shown";
  // Waits for the full length of the video and a little more, so the outcome has arrived before
  // the flag is read.
  h.StepSeconds(engine::services::AdsService::kDefaultVideoSeconds + 0.5);
  return user->rewardSpin;
}

// The flag was true before the button, is cleared by it, and stays false because a cancelled video
// raises nothing.
TEST_F(MenuTest, TheOfferWallRaisesNoRewardForACancelledVideo) {
  EXPECT_FALSE(OfferWallReward(h, *menu, engine::services::AdOutcome::Cancelled));
}

// As the button clears the old flag first, finding it true afterwards means that this video raised
// it.
TEST_F(MenuTest, TheOfferWallRewardComesFromTheWatchedVideo) {
  EXPECT_TRUE(OfferWallReward(h, *menu, engine::services::AdOutcome::Completed));
}

// For tests whose state has to be in place before the menu exists. They change the singletons
// first and call Enter() last, since the menu pointer is null until then.
class MenuFirstFrameTest : public ::testing::Test {
 protected:
  // Loads the menu as if the player had come through the title today. The two fields keep the menu
  // from going back to the title scene, so its first frame can go on to the awards.
  void Enter() {
    RegisterGameScenes(h.world());
    GameManager::Instance()->passStartScene = true;
    UserManager::Instance()->last_login_datetime = h.clock().Now();
    h.LoadSceneNow("MenuScene");
    h.Step();
    // Looked up after the load and the first step, because the controller object comes with the
    // scene.
    menu = h.world().FindWithTag("GameController")->GetComponent<MenuScene>();
  }
  Harness h;
  MenuScene* menu = nullptr;
};

// With two awards waiting, the stage award is shown and set to zero, while the level award keeps
// its 50. One entry to the menu hands out one award.
TEST_F(MenuFirstFrameTest, ShowsOneAwardAndClearsIt) {
  auto* user = UserManager::Instance();
  user->set_stage_progress(3);
  user->award_stage_gold = 300;
  user->award_level_gold = 50;
  Enter();
  ASSERT_TRUE(menu->IsOnGambleResultPopup());
  auto* popup = menu->GetPopup<GambleResultPopup>(menu->kPopupGambleResult);
  EXPECT_EQ(popup->item_.type, "gold");
  EXPECT_EQ(popup->item_.value, 300);
  EXPECT_EQ(user->award_stage_gold, 0);
  EXPECT_EQ(user->award_level_gold, 50) << "the next award waits for a later entry";
}

// The attendance board and a login gift are both due, and the board goes first. The gift is
// neither shown nor removed and stays stored in GameManager.
TEST_F(MenuFirstFrameTest, TheAttendanceBoardKeepsTheLoginEventReward) {
  auto* user = UserManager::Instance();
  user->set_stage_progress(3);
  GiftItem gift;
  gift.Init("cash", 5, 1);
  GameManager::Instance()->login_event_item = gift;
  // The stored index is passed on once: entering the menu moves the 2 to attend_index and writes
  // -1 back, so the same attendance is not shown on another entry.
  h.world().prefs().SetInt(UserManager::Key("attendance_index"), 2);
  Enter();
  EXPECT_TRUE(menu->GetPopupGameObject(menu->kPopupAttendance)->activeSelf());
  EXPECT_FALSE(menu->IsOnGambleResultPopup());
  EXPECT_TRUE(GameManager::Instance()->login_event_item.has_value());
  EXPECT_EQ(user->attend_index, 2);
  EXPECT_EQ(h.world().prefs().GetInt(UserManager::Key("attendance_index"), 0), -1);
}

TEST_F(MenuFirstFrameTest, AMenuReachedWithoutTheTitleGoesThere) {
  h.world().RegisterScene("StartScene", [](engine::World& w) { w.CreateObject("Title"); });
  RegisterGameScenes(h.world());
  // Loaded directly and not through Enter(), so nothing marks the title as passed and the menu has
  // to leave.
  h.LoadSceneNow("MenuScene");
  h.Step(2);
  EXPECT_EQ(h.world().activeSceneName(), "StartScene");
}

}  // namespace
}  // namespace dorvana::testing

namespace dorvana::testing {
namespace {

TEST_F(MenuTest, ThePlayerPanelCountsDownABorrowedCharacter) {
  auto* ui = Find("MenuScene/UserInterface/TopLeft/Profile")->GetComponent<UserInterface>();
  auto* user = UserManager::Instance();
  GameManager::Instance()->main_serve = 3;
  // Clears every other equip mark, so character 5 is the one whose time the panel counts.
  for (CharInfo& c : user->characters) c.equip = 0;
  user->characters[5].equip = 1;
  // One hour, five minutes and seven seconds ahead. The timer shows minutes and seconds without
  // the hour, 05:07, and the bar is filled by the part of the hour already gone, (60 - 5) / 60,
  // with the seconds left out.
  user->characters[5].expire = GameManager::Instance()->Now().AddSeconds(3600 + 5 * 60 + 7);
  ui->RefreshTimer();
  EXPECT_EQ(ui->charIcon->spriteName(), "my_char03") << "the main serve's icon, whichever character is equipped";
  EXPECT_TRUE(ui->charTimer->gameObject().activeSelf());
  EXPECT_EQ(ui->charTimer->text(), "05:07");
  EXPECT_FLOAT_EQ(ui->timeProgress->fillAmount(), 55.0f / 60.0f);
  // The largest date means there is no end, so the timer and the bar are hidden instead of showing
  // a huge rest.
  user->characters[5].expire = CharInfo::MaxDate();  // owned for good, or not owned
  ui->RefreshTimer();
  EXPECT_FALSE(ui->charTimer->gameObject().activeSelf());
  EXPECT_FALSE(ui->timeProgress->gameObject().activeSelf());
}

TEST(ProfileImages, TheCacheKeepsTheLatestPictureAndFaceHidesWithout) {
  Harness h;
  auto* cache = ProfileImageCache::Instance();
  // Two separate textures, so the comparisons below tell by pointer which one the cache kept.
  auto first = std::make_shared<engine::Texture2D>(2, 2);
  auto second = std::make_shared<engine::Texture2D>(4, 4);
  cache->AddTexture("u1", first);
  cache->AddTexture("u1", second);
  EXPECT_EQ(cache->GetTexture(std::string("u1")), second);
  EXPECT_EQ(cache->GetTexture(std::string("u2")), nullptr);
  // A missing id gives no picture, the same result as an id that was not added.
  EXPECT_EQ(cache->GetTexture(std::nullopt), nullptr);
  engine::SceneObject& row = h.world().CreateObject("Row");
  // The script works on a child named Face, so the child and its texture component are made before
  // Init is called.
  h.world().CreateObject("Face", &row).AddComponent<engine::ui::Texture>();
  auto& script = row.AddComponent<ProfileImageScript>();
  script.Init(cache->GetTexture(std::string("u2")));
  EXPECT_FALSE(row.FindChild("Face")->activeSelf());
  // The same row is used again after its face was hidden, so Init has to switch the child back on
  // as well as set the picture.
  script.Init(cache->GetTexture(std::string("u1")));
  EXPECT_TRUE(row.FindChild("Face")->activeSelf());
  EXPECT_EQ(row.FindChild("Face")->GetComponent<engine::ui::Texture>()->mainTexture(), second);
}

}  // namespace
}  // namespace dorvana::testing
