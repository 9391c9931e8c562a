// The stage map: its pooled layout and recycling, the buttons' looks, their waiting guests and the gate
// a touch goes through.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "core/game_config_manager.hpp"
#include "engine/device.hpp"
#include "engine/sprite2d/animator.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/spring_panel.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/camera.hpp"
#include "frontend/scroll_map.hpp"
#include "frontend/stage_button.hpp"
#include "frontend/weather.hpp"
#include "core/bwk_stage.hpp"
#include "tests/frontend/menu_test_fixture.hpp"

namespace dorvana::testing {
namespace {

using Brasswick::BWKStage;

class StageMapTest : public MenuTest {
 protected:
  // The index the map is made from; restored afterwards for the other tests.
  virtual std::vector<BWKStage::StageIndex> Index() { return std::vector<BWKStage::StageIndex>(60); }

  void SetUp() override {
    // The index is a static table shared by all tests, so it is saved here and put back in
    // TearDown. It must be replaced before MenuTest::SetUp, which brings up the menu and its map.
    // Index() is virtual, so a derived fixture supplies its own table at this point.
    saved_ = BWKStage::kStageIndex;
    BWKStage::kStageIndex = Index();
    user = UserManager::Instance();
    user->stage_scores.fill(0);
    MenuTest::SetUp();
    map = Find("MenuScene/MapScrollView")->GetComponent<ScrollMap>();
    ASSERT_NE(map, nullptr);
  }
  void TearDown() override { BWKStage::kStageIndex = saved_; }

  // Puts the view's centre at map x and lets the map lay itself out.
  void ViewAt(float x) {
    // The panel moves against the view: to look at x = 500 it has to lie at -500.
    map->panel_->MoveTo({-x, 0, 0});
    map->OnScrollValueChange();
  }
  // The stage shown by each slot, in slot order, so a recycled layout reads as a run of
  // consecutive numbers.
  std::vector<int> SlotStages() {
    std::vector<int> out;
    for (auto& b : map->stage_buttons) out.push_back(b->stage_id_);
    return out;
  }
  // Gives null for a stage outside the fifteen laid out. The callers use the result unchecked, so
  // they first bring the stage into view.
  StageButton* ButtonOf(int stage) {
    for (auto& b : map->stage_buttons)
      if (b->stage_id_ == stage) return b.get();
    return nullptr;
  }
  std::string PointSprite(StageButton* b) { return b->point->spriteName(); }
  int StarsShown(StageButton* b) {
    // activeSelf tells an object's own state and not its parent's, so single stars may still be on
    // under a hidden group; that counts as none.
    if (!b->stars->activeSelf()) return 0;
    int n = 0;
    for (auto& s : b->star) n += s->activeSelf() ? 1 : 0;
    return n;
  }

  std::vector<BWKStage::StageIndex> saved_;
  UserManager* user = nullptr;
  ScrollMap* map = nullptr;
};

// The stages a full layout shows from the given first one: Range(24) is 24 to 38.
std::vector<int> Range(int first) {
  std::vector<int> out;
  for (int s = 0; s < ScrollMap::kStageButtonCount; ++s) out.push_back(first + s);
  return out;
}

// A stage's place is that of its number modulo 30 plus 3800 for each full section: 31 is place 1
// in section 1, and 119 is place 29 in section 3.
TEST(ScrollMapPath, StagePositionsRepeatEverySectionOfThirty) {
  EXPECT_EQ(ScrollMap::GetStagePosition(0), (engine::Vec3{156, 57, 0}));
  EXPECT_EQ(ScrollMap::GetStagePosition(29), (engine::Vec3{3699, -138, 0}));
  EXPECT_EQ(ScrollMap::GetStagePosition(31), (engine::Vec3{272 + 3800, -110, 0}));
  EXPECT_EQ(ScrollMap::GetStagePosition(119), (engine::Vec3{3699 + 3 * 3800, -138, 0}));
}

TEST_F(StageMapTest, TheFirstScrollLaysOutAllFifteenWithTheCentreKeptInRange) {
  h.Step(3);  // the menu's Move has sprung the map once
  ASSERT_TRUE(map->center_stage_.has_value());
  struct Case {
    float view_x;
    int first_slot;
  };
  // The centre is x * 15 / 1900 rounded down and then held so that seven stages fit on both sides;
  // the first slot is the centre less 7. For 60 stages it stays within 7 to 52, so a view at stage
  // 59 still starts at slot 45. The far drags give about 7.9 billion, more than a 32-bit int
  // holds, and must be bounded before any conversion to one.
  const Case cases[] = {
      {0, 0},                                          // stage 0: centre raised to 7
      {ScrollMap::GetStagePosition(30).x, 31 - 7},     // 3956 * 15 / 1900 = 31.2
      {ScrollMap::GetStagePosition(59).x, 60 - 15},    // the last slot shows the last stage
      {-1e12f, 0},                                     // dragged far off either end
      {1e12f, 60 - 15},
  };
  for (const Case& c : cases) {
    // Without a known centre the map lays out all the slots afresh; otherwise it would move on
    // from the previous case's layout.
    map->center_stage_.reset();  // as after creation
    ViewAt(c.view_x);
    EXPECT_EQ(SlotStages(), Range(c.first_slot)) << "view at " << c.view_x;
    for (auto& b : map->stage_buttons) {
      // The object's name follows the stage, and that name is how a test finds a button by path.
      EXPECT_EQ(b->gameObject().name(), std::to_string(b->stage_id_));
      EXPECT_EQ(b->transform().localPosition(), ScrollMap::GetStagePosition(b->stage_id_));
      EXPECT_EQ(b->gameObject().parent()->name(), "Map");
    }
  }
}

// A box or a popup over the bare map takes every touch: a tap beside it at a stage button opens nothing.
TEST_F(StageMapTest, ABoxOrPopupOverTheMapTakesATapBesideIt) {
  user->set_nick("Chef Kim");
  h.Step(3);
  // The first stage, the one open to a new player, scrolled to the left of the middle where the boxes
  // and popups stand.
  ViewAt(ScrollMap::GetStagePosition(0).x + 500);
  h.Step();
  const engine::Camera& camera = *Find("MenuScene/Camera")->GetComponent<engine::Camera>();
  std::optional<engine::Vec2> beside;
  // Looks for a button whose screen point is more than 360 pixels from the middle of the 1280 wide
  // screen and clear of its edges. HitTest then confirms that a touch there really reaches this
  // button and nothing lying over it.
  for (auto& b : map->stage_buttons) {
    const engine::Vec2 at = camera.WorldToScreenPoint(b->transform().position());
    const bool clear_of_the_boxes = std::abs(at.x - 640) > 360 && at.x > 60 && at.x < 1220 && at.y > 100 && at.y < 620;
    if (clear_of_the_boxes && engine::ui::Ui().HitTest(at) == &b->gameObject()) {
      beside = at;
      break;
    }
  }
  ASSERT_TRUE(beside.has_value()) << "no stage button in reach beside the boxes";

  struct Case {
    const char* what;
    // Each case opens its box by a different route, so the table holds the action itself.
    std::function<void()> open;
  };
  const Case cases[] = {
      {"the quit question", [&] { h.Back(); }},
      {"a message box", [&] { menu->MessageBox("hello"); }},
      {"the reward popup the menu opens itself", [&] { menu->AwardPopupReq("gold", 300); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    h.StepSeconds(1.2);
    // Stops the test if nothing came up, since the checks below are about a tap made with
    // something over the map.
    ASSERT_TRUE(menu->AnyBoxOrSpinnerShown() || menu->IsOnGambleResultPopup());
    h.Tap(*beside);
    // A stage button raises a flag and the menu opens the hub from it on a later frame, so a few
    // frames pass before both the flags and the hub are checked.
    h.Step(3);
    EXPECT_FALSE(user->showSpinMenu);
    EXPECT_FALSE(user->showStageRankingMenu);
    EXPECT_FALSE(PopupActive(menu->kPopupGambleCash)) << "the hub opened under it";
    // Closes whichever of the three is up, so that the next case starts on the bare map.
    if (menu->MessageBoxShown()) menu->OnCloseMessageBox();
    if (menu->ConfirmBoxShown()) menu->OnCloseConfirmBox();
    if (menu->IsOnGambleResultPopup()) menu->ClosePopup(menu->kPopupGambleResult, false);
    h.Step();
  }
  // The same tap on the bare map opens the hub.
  h.Tap(*beside);
  // This is the counter-check: it shows that the chosen point does open the hub, without which the
  // refusals above would prove nothing.
  h.Step(3);
  EXPECT_TRUE(PopupActive(menu->kPopupGambleCash));
}

TEST_F(StageMapTest, SmallStepsRecycleOnlyTheButtonsThatWrapAround) {
  h.Step(3);
  map->center_stage_.reset();
  ViewAt(ScrollMap::GetStagePosition(20).x);
  const int c = *map->center_stage_;
  // The pointers in slot order, to tell later which button objects were kept and which were moved.
  std::vector<StageButton*> before;
  for (auto& b : map->stage_buttons) before.push_back(b.get());

  // The extra half puts the view in the middle of a stage's span, where rounding down gives
  // exactly c + 2 and small float errors do no harm.
  ViewAt((c + 2.5f) * ScrollMap::kPictureLength / 15);  // centre + 2
  ASSERT_EQ(*map->center_stage_, c + 2);
  EXPECT_EQ(SlotStages(), Range(c + 2 - 7));
  // Two stages left at the front, so old slots 2 to 14 become 0 to 12, and the two freed buttons
  // go to the end in their old order.
  for (int s = 0; s < 13; ++s) EXPECT_EQ(map->stage_buttons[s].get(), before[s + 2]) << "kept in order, slot " << s;
  EXPECT_EQ(map->stage_buttons[13].get(), before[0]);
  EXPECT_EQ(map->stage_buttons[14].get(), before[1]);

  // Now the last slot wraps to the front. That is the button which began in slot 1 and had just
  // been moved to the end.
  ViewAt((c + 1.5f) * ScrollMap::kPictureLength / 15);  // back by one
  EXPECT_EQ(SlotStages(), Range(c + 1 - 7));
  EXPECT_EQ(map->stage_buttons[0].get(), before[1]);

  // The centre goes from c + 1 to c + 10, nine stages at once.
  ViewAt((c + 10.5f) * ScrollMap::kPictureLength / 15);  // a jump lays out everything again
  EXPECT_EQ(SlotStages(), Range(c + 10 - 7));
}

TEST_F(StageMapTest, MapPicturesAndGuideDotsFollowTheCentre) {
  // The lock barrier was placed on the map's first frame, by the lock of then.
  EXPECT_EQ(map->StageLock->transform().localPosition().x, static_cast<float>(user->stage_lock() / 15 * 1900));
  user->set_stage_lock(30);
  user->stage_scores[3] = 2;
  h.Step(3);
  map->center_stage_.reset();
  ViewAt(0);
  // Stage 0 has no dots; stage 3's are cleared and lie on the way from stage 2.
  EXPECT_FALSE(map->stage_points[0][0]->gameObject().activeSelf());
  EXPECT_FALSE(map->stage_points[0][1]->gameObject().activeSelf());
  EXPECT_EQ(map->stage_points[3][0]->spriteName(), "stage_point_clear");
  // Stage 4 has no score, so its dots stay locked although the stage lock is far ahead at 30: the
  // dots follow progress, not the lock.
  EXPECT_EQ(map->stage_points[4][1]->spriteName(), "stage_point_lock");
  const engine::Vec3 a = ScrollMap::GetStagePosition(2), b = ScrollMap::GetStagePosition(3);
  // The first dot lies a third of the way along the line from the stage before.
  EXPECT_EQ(map->stage_points[3][0]->transform().localPosition(), a + (b - a) * 0.333f);

  map->center_stage_.reset();
  ViewAt(ScrollMap::GetStagePosition(40).x);  // centre 40 -> pictures from block 1
  // Stage 40 is in block 40 / 15 = 2 and the three pictures begin one block earlier, at x 1900,
  // 3800 and 5700. Only the first of them is below the lock; the other two show the lock and are
  // drawn at half brightness.
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* picture = map->ScrollMaps[i].get();
    EXPECT_EQ(picture->transform().localPosition().x, (1 + i) * 1900.0f);
    const bool open = 1 + i < 2;  // stage_lock 30: blocks 0 and 1 open
    EXPECT_EQ(picture->FindChild("Locked")->activeSelf(), !open) << i;
    EXPECT_EQ(picture->GetComponent<engine::ui::Sprite>()->color().r, open ? 1.0f : 0.5f);
  }
}

TEST_F(StageMapTest, MoveSpringsTheChosenStageToTheMiddle) {
  struct Case {
    int stage, screen_width, target_stage;
  };
  // Stages near the left end are raised so that the view does not run past it: on a 1280 wide
  // screen -1 and 7 both go to 4, and on an 1800 wide one 3 goes to 5. From 8 on the stage itself
  // is the target, and 1000 is cut down to 60, the number of stages in the table.
  const Case cases[] = {{-1, 1280, 4}, {7, 1280, 4}, {3, 1800, 5}, {8, 1280, 8}, {1000, 1280, 60}};
  for (const Case& c : cases) {
    h.world().device().SetScreenSize(c.screen_width, 720);
    map->Move(c.stage);
    auto* spring = map->gameObject().GetComponent<engine::ui::SpringPanel>();
    ASSERT_NE(spring, nullptr);
    // The spring's target is a panel position, so it is the stage's x with the sign turned.
    EXPECT_EQ(spring->target.x, -ScrollMap::GetStagePosition(c.target_stage).x) << c.stage;
    EXPECT_EQ(spring->strength, 100.0f);
  }
  h.StepSeconds(2.0);
  // After two seconds the spring of the last case has arrived; the clip centre is in map
  // coordinates and so has the plain sign.
  EXPECT_EQ(map->panel_->clipCenter().x, ScrollMap::GetStagePosition(60).x);
}

TEST_F(StageMapTest, ButtonLooksByProgressLockAndStars) {
  BWKStage::kStageIndex[10].mission = Brasswick::MISSION_TIME;
  BWKStage::kStageIndex[11].mission = Brasswick::MISSION_TIME;
  BWKStage::kStageIndex[12].mission = Brasswick::MISSION_FIXED_CHAIR;
  BWKStage::kStageIndex[13].mission = Brasswick::MISSION_DONOT_DROP;
  // Progress 10 and lock 12 give four kinds of button: cleared below 10, current at 10, ahead at
  // 11, locked from 12 on.
  user->set_stage_progress(10);
  user->set_stage_lock(12);
  user->stage_scores[2] = 3;  // stars 3
  user->stage_scores[4] = 0;  // cleared (below progress) with no stars stored
  h.Step(3);
  // Forces a full layout, so that the buttons are drawn again with the progress and scores set
  // above.
  map->center_stage_.reset();
  ViewAt(0);

  StageButton* three = ButtonOf(2);
  EXPECT_EQ(PointSprite(three), "stage_point_clear");
  EXPECT_EQ(StarsShown(three), 3);
  EXPECT_EQ(StarsShown(ButtonOf(4)), 5) << "a cleared stage without stars shows five";
  // Cleared stages can be played again, so they still take a touch.
  EXPECT_TRUE(ButtonOf(4)->GetComponent<engine::BoxCollider>()->enabled());

  StageButton* current = ButtonOf(10);
  EXPECT_EQ(PointSprite(current), "stage_point_mission_time");
  EXPECT_EQ(current->balloon->spriteName(), "stage_mission_time");
  EXPECT_TRUE(current->balloon_tween_->enabled());
  // Stages count from 0 and the label from 1, so stage 10 reads 11. The stage ahead shows no
  // number.
  EXPECT_EQ(current->stage_number->text(), "11");
  EXPECT_TRUE(current->GetComponent<engine::BoxCollider>()->enabled());

  StageButton* ahead = ButtonOf(11);  // beyond progress, below the lock: its mission's look
  EXPECT_EQ(PointSprite(ahead), "stage_point_mission_time");
  EXPECT_EQ(ahead->stage_number->text(), "");
  // A button that cannot be played is closed to touches by its collider, not merely by its look.
  EXPECT_FALSE(ahead->GetComponent<engine::BoxCollider>()->enabled());
  // What cannot be played is drawn greyed; what can, in its own colours.
  EXPECT_LT(ahead->balloon->color().r, 1.0f);
  EXPECT_LT(ahead->point->color().r, 1.0f);
  EXPECT_EQ(current->balloon->color().r, 1.0f);
  EXPECT_EQ(three->point->color().r, 1.0f);
  for (int stage : {12, 13}) {  // at or beyond the lock: the lock look whatever the mission
    EXPECT_EQ(PointSprite(ButtonOf(stage)), "stage_point_lock") << stage;
    EXPECT_EQ(ButtonOf(stage)->balloon->spriteName(), "stage_button_lock");
    EXPECT_EQ(StarsShown(ButtonOf(stage)), 0);
  }

  // The current stage at the lock keeps its mission look but takes no touch.
  user->set_stage_progress(12);
  map->center_stage_.reset();
  ViewAt(0);
  // Stage 12 wore the lock look a moment ago. Being the current stage now decides the sprite,
  // while the lock, still at 12, decides touch and colour.
  EXPECT_EQ(PointSprite(ButtonOf(12)), "stage_point_mission_fixed_chairs");
  EXPECT_FALSE(ButtonOf(12)->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_LT(ButtonOf(12)->balloon->color().r, 1.0f);
}

TEST_F(StageMapTest, TheRewardIconShowsOnUnclearedStagesWithAReward) {
  GiftItem gift;
  gift.Init("gold", 500, 1);
  auto* game = GameManager::Instance();
  // The list is out of order on purpose of the lookup: a reward is matched by its stage number and
  // not by its place.
  game->stageRewards = {{3, gift}, {1, gift}, {6, gift}};
  user->set_stage_progress(3);
  h.Step(3);
  map->center_stage_.reset();
  ViewAt(0);
  EXPECT_TRUE(ButtonOf(3)->stage_clear_reward->activeSelf());
  // The icon sits 40 higher on the current stage than on a stage ahead, 140 against 100.
  EXPECT_EQ(ButtonOf(3)->stage_clear_reward->transform().localPosition(), (engine::Vec3{0, 140, 0}));
  EXPECT_EQ(ButtonOf(6)->stage_clear_reward->transform().localPosition(), (engine::Vec3{0, 100, 0}));
  EXPECT_EQ(ButtonOf(6)->stage_clear_reward->GetComponent<engine::ui::Sprite>()->spriteName(),
            gift.GetSpriteIconName());
  EXPECT_FALSE(ButtonOf(1)->stage_clear_reward->activeSelf()) << "cleared";
  EXPECT_FALSE(ButtonOf(5)->stage_clear_reward->activeSelf()) << "no reward";
  game->stageRewards.clear();
}

class StageMapGuestTest : public StageMapTest {
 protected:
  std::vector<BWKStage::StageIndex> Index() override {
    auto index = StageMapTest::Index();
    // 0 and 24 lie just outside the valid kinds 1 to 23 and 99 far outside; 3 is an ordinary kind
    // and 23 the last valid one.
    index[1].guest = 0;
    index[2].guest = 24;
    index[3].guest = 99;
    index[4].guest = 3;
    index[5].guest = 23;
    index[0].guest = 3;  // played already: no guest waits
    return index;
  }
};

TEST_F(StageMapGuestTest, GuestNumbersOutsideTheTemplatesAreSkippedWithAWarning) {
  user->set_stage_progress(1);
  h.Step(3);
  map->center_stage_.reset();
  // Drops what earlier layouts logged, so the warnings found below come from the layout that
  // follows.
  h.log().Clear();
  ViewAt(0);
  // Stage 0 has a valid kind but is below the progress of 1, while 1 to 3 have kinds that do not
  // exist. All four end without a guest.
  for (int stage : {0, 1, 2, 3}) EXPECT_EQ(ButtonOf(stage)->guestobj.get(), nullptr) << stage;
  for (int guest : {0, 24, 99})
    EXPECT_TRUE(h.log().ContainsSubstring("names guest kind " + std::to_string(guest) + ", outside 1..23")) << guest;
  for (int stage : {4, 5}) {
    engine::SceneObject* guest = ButtonOf(stage)->guestobj.get();
    ASSERT_NE(guest, nullptr) << stage;
    EXPECT_EQ(guest->transform().localPosition(), (engine::Vec3{-60, 80, -1}));
    EXPECT_EQ(guest->GetComponentInChildren<engine::sprite2d::Animator>(true)->CurrentClipName(), "in_line_waiting");
  }
  EXPECT_EQ(ButtonOf(4)->stage_number->text(), "");  // buttons still drawn
  // A recycled button lets its old guest go.
  engine::Ref<engine::SceneObject> old = ButtonOf(4)->guestobj;
  // The view at stage 40 starts at slot 33, so the button that showed stage 4 is given another
  // stage. The old guest is gone by the next frame.
  ViewAt(ScrollMap::GetStagePosition(40).x);
  h.Step();
  EXPECT_TRUE(old.expired());
}

class ShortIndexTest : public StageMapTest {
 protected:
  // One stage fewer than the fifteen buttons, so no layout could give each button a stage of its
  // own.
  std::vector<BWKStage::StageIndex> Index() override { return std::vector<BWKStage::StageIndex>(14); }
};

TEST_F(ShortIndexTest, FewerThanFifteenStagesLayNothingOut) {
  h.StepSeconds(1.0);
  // The buttons are still made, but no centre is chosen and each keeps -1, the mark of a button
  // without a stage.
  EXPECT_TRUE(map->pool_built());
  EXPECT_FALSE(map->center_stage_.has_value());
  for (auto& b : map->stage_buttons) EXPECT_EQ(b->stage_id_, -1);
}

TEST_F(StageMapTest, ATouchGoesThroughTheVersionLimitAndNicknameGates) {
  auto* game = GameManager::Instance();
  struct Case {
    int stage, last, limit;
    std::string nick;
    bool online, hard;
    std::string expect;  // "spin", "ranking", "nick", or the message box text id
  };
  const std::string restricted = GameManager::GetString(StringData::kStringStageRestricted);
  const std::string version = GameManager::GetString(StringData::kStringVersionRestricted);
  // The order of the gates shows where two apply: with both limits at 3 the stage limit answers
  // before the version. For the nickname three letters are too few and four are enough, but
  // "plonk" is refused in spite of its five. Past the gates, the ranking opens for hard stages, or
  // online at stage 25; otherwise the hub does.
  const Case cases[] = {
      {0, 60, 60, "", true, false, "spin"},          // stage 0 skips the nickname gate
      {5, 60, 60, "", true, false, "nick"},
      {5, 60, 60, "plonk", true, false, "nick"},
      {5, 60, 60, "abc", true, false, "nick"},
      {5, 60, 60, "abcd", true, false, "spin"},
      {25, 60, 60, "abcd", true, false, "ranking"},  // from stage 20 on, online
      {25, 60, 60, "abcd", false, false, "spin"},    // offline: the hub
      {5, 60, 60, "abcd", true, true, "ranking"},    // hard stages
      {5, 60, 3, "abcd", true, false, restricted},  // past the stage limit
      {5, 3, 60, "abcd", true, false, version},     // past the last stage of this version
      {5, 3, 3, "abcd", true, false, restricted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + c.nick + " -> " + c.expect);
    GameConfigManager::set_lastStage(c.last);
    GameConfigManager::set_stageLimit(c.limit);
    user->set_nick(c.nick);
    game->passLoginServer = c.online;
    game->hardStage = c.hard;
    game->NewVersion = false;
    user->showSpinMenu = user->showStageRankingMenu = false;
    // A mark no stage uses, so a changed value shows that the touch passed all the gates.
    user->saveStageId = -1;
    auto& live = *map->stage_buttons[0];
    // The number is put into a live button directly and its handler called, so that stage 25 can
    // be tried without scrolling there or having a collider that takes touches.
    live.stage_id_ = c.stage;
    live.Button();
    const bool boxed = Active(kMessageBox);
    const std::string text =
        boxed ? Find(kMessageBox + "/Message")->GetComponent<engine::ui::Label>()->text() : std::string();
    if (c.expect == "spin" || c.expect == "ranking") {
      EXPECT_EQ(user->saveStageId, c.stage);
      EXPECT_EQ(user->showSpinMenu, c.expect == "spin");
      EXPECT_EQ(user->showStageRankingMenu, c.expect == "ranking");
    } else if (c.expect == "nick") {
      EXPECT_EQ(user->saveStageId, -1);
      EXPECT_TRUE(PopupActive(MenuScene::kPopupNickName));
    } else {
      EXPECT_EQ(text, c.expect);
      // The new-version flag goes up for the version message alone; it was cleared before the
      // touch.
      EXPECT_EQ(game->NewVersion, c.expect == version);
      EXPECT_FALSE(user->showSpinMenu || user->showStageRankingMenu);
    }
    user->showSpinMenu = user->showStageRankingMenu = false;  // keep the menu from opening popups
    if (boxed) menu->ButtonCloseMessageBox();
    if (PopupActive(MenuScene::kPopupNickName)) menu->GetPopupGameObject(MenuScene::kPopupNickName)->SetActive(false);
    // Gives the closed box time to go, so that the next case does not find it still active.
    h.StepSeconds(0.7);
  }
  EXPECT_TRUE(h.log().Contains("BUTTON STAGE = 25"));
}

TEST_F(StageMapTest, TheMenuKeepsTheMapsWeather) {
  ASSERT_NE(menu->weatherController.get(), nullptr);
  // The path shows that the menu holds the weather object living under the map and not one of its
  // own.
  EXPECT_EQ(menu->weatherController->gameObject().Path(), "MenuScene/MapScrollView/Map/Weather");
}

TEST_F(StageMapTest, TappingTheCurrentStageOpensTheHubOnTheNextFrame) {
  user->set_stage_progress(0);
  // Lets the menu's opening movement of the map finish, so that the button stands still when it is
  // tapped.
  h.StepSeconds(1.5);
  // The last part of the path is the button's name, which is the stage it shows. Stage 0 needs no
  // nickname, so nothing stands between the tap and the hub.
  TapNextFrame("MenuScene/MapScrollView/Map/0");
  EXPECT_EQ(user->saveStageId, 0);
  // The tap has merely stored the stage and raised the flag; the menu acts on it in this frame.
  h.Step();
  EXPECT_TRUE(PopupActive(MenuScene::kPopupGambleCash));
}

}  // namespace
}  // namespace dorvana::testing
