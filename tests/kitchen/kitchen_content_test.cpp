// The kitchen's content against what the kitchen names: every template path, child and clip exists, the
// layout keeps tables, stations and buttons apart and inside the view, and "GameScene" has its objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/constants.hpp"
#include "engine/camera.hpp"
#include "engine/sprite2d/animator.hpp"
#include "frontend/game_scenes.hpp"
#include "kitchen/game_user_interface.hpp"
#include "kitchen/kitchen_places.hpp"
#include "kitchen/load_stage.hpp"
#include "tests/kitchen/kitchen_fixture.hpp"

namespace dorvana::testing {
namespace {

using engine::SceneObject;

// Name endings for upgrade levels 0 to 3. Level 0 has no ending, so the plain path is itself one
// of the four variants.
const std::vector<std::string> kUps = {"", "_up1", "_up2", "_up3"};

// Turns "a" into "a", "a_up1", "a_up2" and "a_up3".
std::vector<std::string> WithUps(const std::string& base) {
  std::vector<std::string> out;
  for (const auto& up : kUps) out.push_back(base + up);
  return out;
}

// Checks templates by making real instances of them. The helpers report a missing part together
// with the template's path, so one run can list several gaps.
class KitchenContentTest : public KitchenFixture {
 protected:
  // A new instance of the template, or a failure naming it.
  SceneObject* Make(const std::string& path) {
    // EXPECT does not stop the test, so null can be returned and callers have to check for it.
    SceneObject* o = world().Instantiate(path);
    EXPECT_NE(o, nullptr) << "no template " << path;
    return o;
  }
  // An empty child name means the animator sits on the template's root. An ASSERT here leaves only
  // this helper, and the calling test goes on with its next template.
  void ExpectClips(const std::string& path, const std::vector<std::string>& clips, const std::string& child = {}) {
    SceneObject* o = Make(path);
    if (!o) return;
    SceneObject* target = child.empty() ? o : o->Find(child);
    ASSERT_NE(target, nullptr) << path << " has no " << child;
    auto* animator = target->GetComponent<engine::sprite2d::Animator>();
    ASSERT_NE(animator, nullptr) << path << "/" << child << " has no animator";
    for (const auto& clip : clips) EXPECT_TRUE(animator->HasClip(clip)) << path << " lacks clip " << clip;
  }
  // Names the missing children one by one, so a template lacking two gives two failures.
  void ExpectChildren(const std::string& path, const std::vector<std::string>& children) {
    SceneObject* o = Make(path);
    if (!o) return;
    for (const auto& c : children) EXPECT_NE(o->Find(c), nullptr) << path << " lacks child " << c;
  }
};

TEST_F(KitchenContentTest, EveryStoreTexturePathExistsAtEveryUpgradeLevel) {
  const int products[] = {Constants::UPGRADE_SOONDAE,   Constants::UPGRADE_KIMBAP,     Constants::UPGRADE_FRY_FOOD_0,
                          Constants::UPGRADE_FRY_FOOD_1, Constants::UPGRADE_BOIL_FOOD_0, Constants::UPGRADE_BOIL_FOOD_1,
                          Constants::UPGRADE_FRUIT_0,   Constants::UPGRADE_FRUIT_1,    Constants::UPGRADE_ICECREAM,
                          Constants::UPGRADE_HOTDOG,    Constants::UPGRADE_SKEWER};
  // Runs 4 levels, 2 blenders, 41 cells and 2 timer types, 656 paths in all. The path depends on
  // the user's upgrades, so those have to be set before TouchTexturePath is called.
  for (int level = 0; level <= 3; ++level) {
    for (int p : products) user->SetProductId(p, level);
    for (int blender : {1, 2}) {
      // The blender level is a field of its own and is varied separately from the product list.
      user->upgradeBlender = blender;
      for (int cell = 18; cell <= 58; ++cell)
        for (auto timer : {_Timer_Type::NORMAL_TYPE, _Timer_Type::SPECIAL_TYPE}) {
          const std::string path = Load_Store_Texture::TouchTexturePath(static_cast<_Cell_Type>(cell), timer);
          ASSERT_FALSE(path.empty()) << cell;
          EXPECT_TRUE(world().HasTemplate(path)) << path;
        }
    }
  }
  // These cells are looked up through TexturePath, which takes no timer type. The products are
  // still at level 3 from the loop above.
  for (int cell : {0, 2, 8, 14, 15, 16, 17})
    EXPECT_TRUE(world().HasTemplate(Load_Store_Texture::TexturePath(static_cast<_Cell_Type>(cell)))) << cell;
}

TEST_F(KitchenContentTest, EveryKitchenTemplateExists) {
  // Templates looked up under exactly this name, without upgrade variants. HasTemplate only asks
  // whether they are registered; no instance is made.
  const char* paths[] = {
      "Store_Pos/store_pos", "Game/hp_bg", "Game/hp_bg_boss", "Game/hp_bg_boss2", "Game/mission_timer",
      "Game/text_message", "Game/combo_bonus", "Game/check_mark", "Game/food_steam", "Game/life_up",
      "Game/speech_bubble", "Game/food_effect", "Game/awesome_effect", "Game/timer", "Game/pause_button",
      "Game/slow_motion_button", "Game/dj_button", "Game/alarm_button", "Game/giftbox_button",
      "Game/energy_drink_button", "Game/focus_panel", "Game/arrow", "Game/tree_button",
      "Store_Data/Store_0/sign_board", "Food_Data/System/burnt", "Food_Data/System/trash",
      "Food_Data/System/pay_money", "Food_Data/System/question", "Food_Data/System/gift_box",
      "Food_Data/System/energy_drink", "Food_Data/System/Service_Food/service_food_0", "Food_Data/Fry_3/fry_com_3_0",
      "Food_Data/Fry_3/fry_3_0", "Food_Data/Noodle_3/noodle_com_3_0", "Food_Data/Noodle_3/noodle_3_0",
      "Food_Data/Rice/rice_0", "Food_Data/System/Bingsu/bingsu_0"};
  for (const char* p : paths) EXPECT_TRUE(world().HasTemplate(p)) << p;
  // These 30 bases must exist in all four variants, so the loop below checks 120 paths.
  const char* upgraded[] = {
      "Food_Data/Fry_1/fry_com_1_0", "Food_Data/Fry_1/fry_1_0", "Food_Data/Fry_1/fry_com_1_table",
      "Food_Data/Fry_2/fry_com_2_0", "Food_Data/Fry_2/fry_2_0", "Food_Data/Fry_2/fry_com_2_table",
      "Food_Data/Noodle_1/noodle_com_1_0", "Food_Data/Noodle_1/noodle_1_0", "Food_Data/Noodle_2/noodle_com_2_0",
      "Food_Data/Noodle_2/noodle_2_0", "Food_Data/Fruit_1/fruit_com_1_0", "Food_Data/Fruit_1/fruit_1_0",
      "Food_Data/Fruit_2/fruit_com_2_0", "Food_Data/Fruit_2/fruit_2_0", "Food_Data/Kimbob/kimbob_0",
      "Food_Data/Kimbob/kimbob_table", "Food_Data/Soondae/soondae_0", "Food_Data/Soondae/soondae_table",
      "Food_Data/Ppoki/ppoki_0", "Food_Data/Ppoki/ppoki_0_top", "Food_Data/Ppoki/ppoki_table",
      "Food_Data/Fish_Cake/fish_cake_0", "Food_Data/Fish_Cake/fish_cake_0_top", "Food_Data/Fish_Cake/fish_cake_table",
      "Food_Data/System/Bingsu/patbingsu_0", "Food_Data/System/Icecream/icecream_0", "Food_Data/Hotdog/hotdog_com_0",
      "Food_Data/Hotdog/hotdog_0", "Food_Data/Skewer/skewer_com_0", "Food_Data/Skewer/skewer_0"};
  for (const char* base : upgraded)
    for (const auto& p : WithUps(base)) EXPECT_TRUE(world().HasTemplate(p)) << p;
}

TEST_F(KitchenContentTest, TemplatesHaveTheChildrenTheKitchenNames) {
  std::vector<std::string> layout = {"serve_high_x_low_y", "serve_low_x_high_y", "serve_center_x_center_y",
                                     "serve_highest_y", "chair_start_pos", "table_start_pos"};
  // Anchor names are taken from the places table itself, so a place added there is checked here
  // without touching this test. Places with an empty name have no anchor in the layout.
  for (const auto& place : kKitchenPlaces)
    if (!place.layoutChild.empty()) layout.emplace_back(place.layoutChild);
  ExpectChildren("Store_Pos/store_pos", layout);
  // The products keep their starting levels here, so one variant per cell is checked for its
  // children.
  for (int cell = 18; cell <= 58; ++cell)
    ExpectChildren(Load_Store_Texture::TouchTexturePath(static_cast<_Cell_Type>(cell), _Timer_Type::NORMAL_TYPE),
                   {"sp", "ep"});
  for (const char* cooker : {"Store_Data/System/boil_maker_2_s", "Store_Data/System/fry_maker"})
    ExpectChildren(cooker, {"timer", "food_pos"});
  ExpectChildren("Store_Data/System/trashbin", {"tap_water", "grinder", "nofood"});
  ExpectChildren("Food_Data/System/magic_sauce", {"one_time_magic_sauce"});
  ExpectChildren("Store_Data/Store_0/chair", {"dirty"});
  ExpectChildren("Store_Data/Store_0/back_0", {"kimbob_lid"});
  for (const char* bar : {"Game/hp_bg", "Game/hp_bg_boss", "Game/hp_bg_boss2"})
    ExpectChildren(bar, {"hp", "freeze", "alarm_flag"});
  ExpectChildren("Game/mission_timer", {"time_0", "time_1", "time_2", "time_3", "time_:", "addtional"});
  ExpectChildren("Game/speech_bubble", {"food"});
  ExpectChildren("Game/chef_grandma", {"effect", "santa", "rudolph"});
  for (int pet = 0; pet < 3; ++pet) ExpectChildren("Game/Pet/pet_" + std::to_string(pet), {"Gauge", "Gauge_Back"});
}

TEST_F(KitchenContentTest, TemplatesHaveTheClipsTheKitchenPlays) {
  // One list serves all the makers: 2 kinds, 3 numbers and 2 endings give 12 templates, and each
  // must have all ten clips.
  const std::vector<std::string> cook = {"ready", "ing",    "ing_1", "ing_2",   "done",
                                         "done_1", "done_2", "burnt", "burnt_1", "burnt_2"};
  for (const char* kind : {"boil_maker", "fry_maker"})
    for (const char* n : {"", "_2", "_3"})
      for (const char* s : {"", "_s"}) ExpectClips(std::string("Store_Data/System/") + kind + n + s, cook);
  std::vector<std::string> timer;
  // The upper bound is included: 13 clips, timer_0 to timer_12.
  for (int k = 0; k <= 12; ++k) timer.push_back("timer_" + std::to_string(k));
  ExpectClips("Game/timer", timer);
  ExpectClips("Store_Data/Store_0/chair", {"chair", "chair2", "chair3", "chair4", "chair_smell", "chair2_smell",
                                           "chair3_smell", "chair4_smell", "chair_empty"});
  ExpectClips("Store_Data/Store_0/table_color",
              {"desk", "desk_smell", "desk_vip", "desk_telephone", "desk_telephone_ring"});
  ExpectClips("Game/food_steam", {"steam_small", "steam_mid", "steam_large"});
  ExpectClips("Game/check_mark", {"check"});
  ExpectClips("Game/life_up", {"life_up", "life_up_once", "booster_effect"});
  ExpectClips("Game/speech_bubble", {"on", "on_2", "off", "off_2", "on_ok", "on_2_ok"});
  ExpectClips("Game/awesome_effect", {"awesome", "great", "good"});
  ExpectClips("Game/arrow", {"on", "on_once"});
  ExpectClips("Game/chef_grandma", {"idle", "making", "goodjob"});
  std::vector<std::string> digits = {":", "f:"};
  // With the two colon clips this makes 22 names, as a digit is wanted both plain and with a
  // leading "f". Three of the timer's children are sampled below.
  for (int d = 0; d <= 9; ++d) digits.insert(digits.end(), {std::to_string(d), "f" + std::to_string(d)});
  for (const char* c : {"time_0", "time_3", "time_:"}) ExpectClips("Game/mission_timer", digits, c);
  ExpectClips("Game/food_effect",
              {"fast_moving_effect", "food_done_effect", "food_done_blue", "food_done_blue_icon", "food_done_red",
               "food_done_red_icon", "food_done_purple", "food_done_purple_icon", "gold", "magic_sauce_use_effect",
               "magic_sauce_appear_effect", "magic_sauce_effect", "magic_stone_1_effect", "magic_stone_5_effect",
               "water_down", "change_food", "bear_change", "bear_change_2", "emoti_dirty", "emoti_fear",
               "emoti_police", "emoti_angry", "stun", "check_food_effect", "chef_make_soondae_effect",
               "chef_make_kimbob_effect"});
  ExpectClips("Food_Data/System/pay_money", {"money", "gold1", "gold2", "stone", "card", "event0", "event1"});
  ExpectClips("Store_Data/System/trashbin", {"trash_0", "trash_1", "trash_2"});
  ExpectClips("Store_Data/System/trashbin", {"grinder"}, "grinder");
  std::vector<std::string> mixer = {"mixer_off"};
  // Two running clips for each of the four levels, plus the single "mixer_off", make nine.
  for (const auto& up : kUps) mixer.insert(mixer.end(), {"mixer_on_1" + up, "mixer_on_2" + up});
  ExpectClips("Food_Data/System/Mixer/mixer", mixer);
  ExpectClips("Food_Data/Ppoki/ppoki_panel", {"on", "off", "on_up1", "on_up2", "on_up3"});
  std::vector<std::string> plate;
  // A plate needs four "mid" clips and one "end" for each level, 20 in all. A dish carries the
  // whole set whatever its own level, which is why "fry_com_1_0_up2" is tested against every
  // ending and not only "_up2".
  for (const auto& up : kUps) {
    for (int k = 0; k < 4; ++k) plate.push_back("mid_" + std::to_string(k) + up);
    plate.push_back("end" + up);
  }
  for (const char* dish : {"Food_Data/Fry_1/fry_com_1_0_up2", "Food_Data/Kimbob/kimbob_0", "Food_Data/System/trash"})
    ExpectClips(dish, plate);
  // Guest templates count from 1 to 23, while characters and pets below count from 0.
  for (int kind = 1; kind <= 23; ++kind)
    ExpectClips("Game/Guest/guest_" + std::to_string(kind),
                {"in_line_waiting", "angry_in_line_waiting", "think_order", "angry_sit", "sit_ready_to_order",
                 "check_please", "eating", "fast_eating", "special_action"});
  std::vector<std::string> walks = {"health"};
  // Four movements with three endings each, plus "health", give 13 clips for every character.
  for (const char* w : {"idle", "back_walk", "front_walk", "side_walk"})
    for (const char* h : {"", "_1h", "_2h"}) walks.push_back(std::string(w) + h);
  for (int c = 0; c < 9; ++c) ExpectClips("Game/Character/character_" + std::to_string(c), walks);
  const char* pets[] = {"ice", "prin", "ggang"};
  // A pet's clips carry its own name, so the order of the names must match the template numbers:
  // pet_1 needs "prin_charge" and "prin_idle".
  for (int p = 0; p < 3; ++p)
    ExpectClips("Game/Pet/pet_" + std::to_string(p),
                {std::string(pets[p]) + "_charge", std::string(pets[p]) + "_idle"});
}

// ---- geometry of the layout

struct Box {
  // Lower-left and upper-right corners in world units. Overlap relies on the first pair not being
  // larger than the second.
  float x0, y0, x1, y1;
  // Used for failure messages and also to recognise the sauces by name.
  std::string what;
};

// Edges count as part of the box, so 0..2 and 2..4 overlap. Neighbours in the layout therefore
// need a real gap between them.
bool Overlap(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// The object must have a BoxCollider, as it is read without a check. The box is the position plus
// the collider's centre, half the size to either side: position 10, centre 1 and size 4 give
// 9..13. Rotation and scale do not enter into it.
Box ColliderBox(const SceneObject& o, const std::string& what) {
  const auto* c = o.GetComponent<engine::BoxCollider>();
  const engine::Vec3 p = o.transform().position();
  return {p.x + c->center.x - c->size.x / 2, p.y + c->center.y - c->size.y / 2, p.x + c->center.x + c->size.x / 2,
          p.y + c->center.y + c->size.y / 2, what};
}

TEST_F(KitchenContentTest, LayoutKeepsStationsTablesAndButtonsApartOnTheCorridors) {
  // Must run before the serve lines are copied below, since it is what reads them from the layout.
  LoadLayout();
  const float LX = kitchen->LOW_SERVE_X, HX = kitchen->HIGH_SERVE_X;
  const float ys[] = {kitchen->HIGHEST_SERVE_Y, kitchen->HIGH_SERVE_Y, kitchen->CENTER_SERVE_Y, kitchen->LOW_SERVE_Y};
  // All stations are made first, so the checks that follow see the complete kitchen.
  for (int cell = 18; cell <= 58; ++cell)
    kitchen->MakeTouchObject(static_cast<_Cell_Type>(cell), _Food_Type::NONE_FOOD, _Cooking_Type::NOTHING,
                             _Timer_Type::NORMAL_TYPE, 0, 0, 0);
  std::vector<Box> stations;
  for (int cell = 18; cell <= 58; ++cell) {
    // The cell's number is the index in both tables, so kKitchenPlaces has to stay in the same
    // order as the cell types for the names to fit.
    const auto& s = kitchen->Touch_Object[cell];
    const std::string what(kKitchenPlaces[cell].name);
    // Stops the test, because a station that was not made has no box worth comparing.
    ASSERT_TRUE(s.exist) << what;
    EXPECT_GT(s.width, 0) << what;
    EXPECT_GT(s.height, 0) << what;
    stations.push_back({s.sx, s.sy, s.sx + s.width, s.sy + s.height, what});
    // The view runs from -32 to 32 across and -18 to 18 up, so the whole station must fit and not
    // just its centre.
    EXPECT_GE(s.sx, -32) << what;
    EXPECT_LE(s.sx + s.width, 32) << what;
    EXPECT_GE(s.sy, -18) << what;
    EXPECT_LE(s.sy + s.height, 18) << what;
    // One matching coordinate is enough: either of the two columns or any of the four rows. The
    // comparison is exact, so a serve point has to carry the very value of its line; one that is
    // merely close counts as off the corridor.
    const bool on_line = s.serve_x == LX || s.serve_x == HX || s.serve_y == ys[0] || s.serve_y == ys[1] ||
                         s.serve_y == ys[2] || s.serve_y == ys[3];
    EXPECT_TRUE(on_line) << what << " is served off the corridors at " << s.serve_x << ", " << s.serve_y;
  }
  const auto sauce = [](const Box& b) {
    return b.what == "RED_BEANS" || b.what == "RED_SAUCE" || b.what == "BLUE_SAUCE";  // one shared place
  };
  // Starting at i + 1 takes each pair once and keeps a station from being compared with itself.
  // Only pairs made of two sauces are let off; a sauce touching another kind of station still
  // fails.
  for (std::size_t i = 0; i < stations.size(); ++i)
    for (std::size_t j = i + 1; j < stations.size(); ++j)
      if (!(sauce(stations[i]) && sauce(stations[j]))) {
        EXPECT_FALSE(Overlap(stations[i], stations[j])) << stations[i].what << " / " << stations[j].what;
      }

  std::vector<Box> buttons;
  // Buttons are measured where their template places them. One that cannot be made has already
  // been reported by Make and is left out here.
  for (const char* b : {"Game/pause_button", "Game/slow_motion_button", "Game/alarm_button", "Game/giftbox_button",
                        "Game/energy_drink_button", "Game/dj_button", "Game/tree_button"})
    if (SceneObject* o = Make(b)) buttons.push_back(ColliderBox(*o, b));
  for (const Box& b : buttons)
    for (const Box& s : stations) {
      EXPECT_FALSE(Overlap(b, s)) << b.what << " over " << s.what;
    }

  // Table positions depend on how many chairs the stage has, so the checks are repeated for one to
  // six. The station and button boxes from above are reused.
  for (int n = 1; n <= 6; ++n) {
    SetChairs(std::vector<std::string>(static_cast<std::size_t>(n), "P"));
    // Lays the cell grid out again from the new chair list. Without this call the loop would keep
    // measuring the previous tables.
    kitchen->setCellVar();
    for (int t = 0; t < n; ++t) {
      // Tables are consecutive cell types, so TABLE_1 + t is the table with index t.
      const auto& cell = kitchen->Cell_Pos[EnumValue(_Cell_Type::TABLE_1) + t];
      // The area kept clear is larger than the cell: 5 more on the left, 3 on the right and 1
      // above and below. A cell from 0 to 6 across is thus checked as -5 to 9.
      const Box table{cell.sx - 5, cell.sy - 1, cell.sx + cell.width + 3, cell.sy + cell.height + 1,
                      std::to_string(n) + " chairs, table " + std::to_string(t)};
      EXPECT_GE(table.x0, -32) << table.what;
      EXPECT_GE(table.y0, -18) << table.what;
      for (const Box& s : stations) {
        EXPECT_FALSE(Overlap(table, s)) << table.what << " / " << s.what;
      }
      for (const Box& b : buttons) {
        EXPECT_FALSE(Overlap(table, b)) << table.what << " / " << b.what;
      }
      // Tables are served from the left column, at or below the centre corridor.
      const float serve_x = cell.center_x + 5;
      // The serve point lies 3 below the table's centre but not below the lowest corridor. If that
      // were at -12, a centre of -10 would give -12 and not -13.
      const float serve_y = std::max(cell.center_y - 3, kitchen->LOW_SERVE_Y);
      EXPECT_LT(serve_x, LX) << table.what;
      EXPECT_LE(serve_y, kitchen->CENTER_SERVE_Y) << table.what;
    }
  }
}

// Uses a plain harness, not the kitchen fixture, because the scene has to put its own objects
// together here.
TEST(GameSceneTest, SceneHasTheKitchenItsUiPopupsSpinnerHudAndTemplateLists) {
  Harness harness;
  RegisterGameScenes(harness.world());
  harness.LoadSceneNow("GameScene");
  engine::World& w = harness.world();
  SceneObject* root = w.FindWithTag("GameController");
  ASSERT_NE(root, nullptr);
  auto* kitchen = root->GetComponent<SpriteManager>();
  ASSERT_NE(kitchen, nullptr);
  EXPECT_NE(root->GetComponent<load_stage>(), nullptr);
  EXPECT_NE(root->GetComponent<Load_Store_Texture>(), nullptr);
  // Finding the components is not enough: the manager must also hold its references to them.
  EXPECT_TRUE(kitchen->loadStoreTexture && kitchen->stageLoader && kitchen->gameUI);
  ASSERT_NE(root->Find("Camera"), nullptr);
  // The orthographic size is half the height of the view, so 18 gives the -18 to 18 that the
  // layout test takes as its limits.
  EXPECT_FLOAT_EQ(root->Find("Camera")->GetComponent<engine::Camera>()->orthographicSize, 18);
  // The popups must exist from the start but be switched off, so a freshly loaded scene shows none
  // of them.
  for (const char* p : {"Ui/Screen", "Ui/Pause", "Ui/GameContinue", "Ui/MissionNoti", "Ui/MissionGuide",
                        "Ui/MissionFailed", "Ui/MissionSuccess", "Ui/RankingChange", "Ui/RankingResult",
                        "Ui/NetworkRetryPopup"}) {
    SceneObject* o = root->Find(p);
    ASSERT_NE(o, nullptr) << p;
    EXPECT_FALSE(o->activeSelf()) << p;
  }
  EXPECT_NE(w.FindObject("_Loading", true), nullptr);
  // The character, pet and guest lists must be filled without gaps, whereas the entries of
  // Touch_Prefab are expected to be unset at this point.
  for (const auto& p : kitchen->CharacterPrefabs) EXPECT_TRUE(p);
  for (const auto& p : kitchen->PetPrefabs) EXPECT_TRUE(p);
  for (const auto& p : kitchen->GuestPrefabs) EXPECT_TRUE(p);
  for (const auto& p : kitchen->Touch_Prefab) EXPECT_FALSE(p);
  // Nothing is checked afterwards; these frames show that the loaded scene can run as it was put
  // together.
  harness.Step(3);
}

}  // namespace
}  // namespace dorvana::testing
