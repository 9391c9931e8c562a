/*
 * Fills the game's upgrade records from a constexpr catalogue, which pairs each upgrade family of
 * GameManager with its level rows. BuildUpgradFood walks the catalogue, turns each row's
 * description number into text through GetUpStr and hands the row to UpgradeFood::Init, which
 * stores it in the record. The text is fetched at that moment, so a later change in what GetUpStr
 * returns reaches the records only when BuildUpgradFood runs again. UpgradeFamilies exposes the
 * same families by index, in catalogue order.
 */
#include "core/upgrade_food.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "core/game_manager.hpp"

// Overwrites these nine fields and nothing else, so it can be called again on a filled record.
// Values are stored unchecked. Six ints follow one another, diamonds before gold, and the compiler
// cannot notice two that are swapped. The first upgrade_ppoki row arrives as 15, 30000, 30, 3, 0,
// 8: 15 diamonds, 30000 gold, 30 minutes, 3 stars, speed step 0 and bonus 8.
void UpgradeFood::Init(std::string item_, std::string upgrade_item_, std::string upgrade_detail_, int dia, int gold,
                       int d_time, int m_star, int c_speed, int score_plus_) {
  // The strings come by value and are moved on, which saves a second copy. The trailing underscore
  // matters: a parameter named item would hide the field and be assigned to itself.
  item = std::move(item_);
  upgrade_item = std::move(upgrade_item_);
  upgrade_detail = std::move(upgrade_detail_);
  need_dia = dia;
  need_gold = gold;
  delivery_time = d_time;
  max_star = m_star;
  cooking_speed = c_speed;
  score_plus = score_plus_;
}

namespace {

// One level of an upgrade: icons, description row, diamonds, gold, delivery minutes, stars, cooking
// speed step and bonus gold per dish.
struct CatalogueRow {
  // A view of a string literal, which lives as long as the program; this lets the whole catalogue
  // be constexpr.
  std::string_view item;
  // Within the food families this names the next level's icon. The top row has no next level and
  // repeats the name of the row before: both of the last two upgrade_ppoki rows hold
  // up_table_100_up3.
  std::string_view upgrade_item;
  // Cast to UpgradeStringData::ID, so it must follow that enum's order; a text inserted in its
  // middle shifts the meaning of the later numbers. Numbers may be shared: the seven families with
  // six rows all use 82 to 87.
  int description;
  // Zero diamonds alone does not mark the top level, since the first upgrade_add_chair row costs 0
  // diamonds and 100 gold. In this catalogue both prices are 0 in the last row of a family and in
  // no other.
  int dia;
  int gold;
  // Not zero in the top row, although nothing is priced there: it holds 120 in the food families
  // and 60 in the rest.
  int minutes;
  // The same in each row of a family and equal to its row count less one: 4 rows give 3 stars, 6
  // rows give 5.
  int stars;
  // The top row repeats the step before it. upgrade_fry runs 2, 3, 4, 5, 6, 6 and not from 1,
  // because upgrade_add_special_fry already carries step 1; the boil and ice blender families
  // follow the same pattern.
  int cooking_speed;
  // Above zero just in the first 14 families, the foods; for upgrade_ppoki it runs 8, 18, 28, 28.
  int score_plus;
};

struct CatalogueFamily {
  // A pointer to a data member names the target without a GameManager object, so the table can
  // exist before the manager does. It must not be null, because both functions below apply it
  // unchecked.
  GameManager::UpgradeFamily GameManager::*family;
  std::array<CatalogueRow, 6> rows;  // the filled rows; records past `count` stay empty
  // Set by hand to the number of rows written out. Too low a count drops the top level; too high a
  // count, up to 6, fills records from blank rows with empty icon names, zero prices and
  // description 0, the first upgrade_ppoki text. Above 6 the loop would read past rows.
  int count;
};

// clang-format off
constexpr std::array<CatalogueFamily, 31> kCatalogue = {{
    {&GameManager::upgrade_ppoki, {{
        {"up_button_100", "up_table_100_up1", 0, 15, 30000, 30, 3, 0, 8},
        {"up_button_100_up1", "up_table_100_up2", 1, 30, 50000, 60, 3, 0, 18},
        {"up_button_100_up2", "up_table_100_up3", 2, 45, 70000, 60, 3, 0, 28},
        {"up_button_100_up3", "up_table_100_up3", 3, 0, 0, 120, 3, 0, 28},
    }}, 4},
    {&GameManager::upgrade_fishcake, {{
        {"up_button_FC_2_1", "up_table_FC_2_1_up1", 4, 15, 30000, 30, 3, 0, 8},
        {"up_button_FC_2_1_up1", "up_table_FC_2_1_up2", 5, 30, 50000, 60, 3, 0, 18},
        {"up_button_FC_2_1_up2", "up_table_FC_2_1_up3", 6, 45, 70000, 60, 3, 0, 28},
        {"up_button_FC_2_1_up3", "up_table_FC_2_1_up3", 7, 0, 0, 120, 3, 0, 28},
    }}, 4},
    {&GameManager::upgrade_hotdog, {{
        {"up_button_HD_1", "up_table_HD_1_up1", 8, 10, 30000, 18, 3, 0, 5},
        {"up_button_HD_1_up1", "up_table_HD_1_up2", 9, 20, 50000, 36, 3, 0, 10},
        {"up_button_HD_1_up2", "up_table_HD_1_up3", 10, 30, 70000, 36, 3, 0, 15},
        {"up_button_HD_1_up3", "up_table_HD_1_up3", 11, 0, 0, 120, 3, 0, 15},
    }}, 4},
    {&GameManager::upgrade_skewer, {{
        {"up_button_ST_1", "up_table_ST_1_up1", 12, 10, 30000, 18, 3, 0, 5},
        {"up_button_ST_1_up1", "up_table_ST_1_up2", 13, 20, 50000, 36, 3, 0, 10},
        {"up_button_ST_1_up2", "up_table_ST_1_up3", 14, 30, 70000, 36, 3, 0, 15},
        {"up_button_ST_1_up3", "up_table_ST_1_up3", 15, 0, 0, 120, 3, 0, 15},
    }}, 4},
    {&GameManager::upgrade_icecream, {{
        {"up_button_icecream", "up_table_icecream_up1", 16, 10, 30000, 18, 3, 0, 5},
        {"up_button_icecream_up1", "up_table_icecream_up2", 17, 20, 50000, 36, 3, 0, 10},
        {"up_button_icecream_up2", "up_table_icecream_up3", 18, 30, 70000, 36, 3, 0, 15},
        {"up_button_icecream_up3", "up_table_icecream_up3", 19, 0, 0, 120, 3, 0, 15},
    }}, 4},
    {&GameManager::upgrade_redbean, {{
        {"up_button_RI_1", "up_table_RI_1_up1", 20, 30, 50000, 72, 3, 0, 10},
        {"up_button_RI_1_up1", "up_table_RI_1_up2", 21, 50, 100000, 144, 3, 0, 20},
        {"up_button_RI_1_up2", "up_table_RI_1_up3", 22, 70, 150000, 144, 3, 0, 30},
        {"up_button_RI_1_up3", "up_table_RI_1_up3", 23, 0, 0, 120, 3, 0, 30},
    }}, 4},
    {&GameManager::upgrade_kimbap, {{
        {"up_button_KB_1", "up_table_KB_1_up1", 24, 30, 50000, 72, 3, 0, 15},
        {"up_button_KB_1_up1", "up_table_KB_1_up2", 25, 50, 100000, 144, 3, 0, 25},
        {"up_button_KB_1_up2", "up_table_KB_1_up3", 26, 70, 150000, 144, 3, 0, 35},
        {"up_button_KB_1_up3", "up_table_KB_1_up3", 27, 0, 0, 120, 3, 0, 35},
    }}, 4},
    {&GameManager::upgrade_soondae, {{
        {"up_button_SD_1", "up_table_SD_1_up1", 28, 30, 50000, 72, 3, 0, 15},
        {"up_button_SD_1_up1", "up_table_SD_1_up2", 29, 50, 100000, 144, 3, 0, 25},
        {"up_button_SD_1_up2", "up_table_SD_1_up3", 30, 70, 150000, 144, 3, 0, 35},
        {"up_button_SD_1_up3", "up_table_SD_1_up3", 31, 0, 0, 120, 3, 0, 35},
    }}, 4},
    {&GameManager::upgrade_fruit_0, {{
        {"up_button_J1_1", "up_table_J1_1_up1", 32, 10, 20000, 18, 3, 0, 8},
        {"up_button_J1_1_up1", "up_table_J1_1_up2", 33, 20, 30000, 36, 3, 0, 15},
        {"up_button_J1_1_up2", "up_table_J1_1_up3", 34, 30, 40000, 36, 3, 0, 22},
        {"up_button_J1_1_up3", "up_table_J1_1_up3", 35, 0, 0, 120, 3, 0, 22},
    }}, 4},
    {&GameManager::upgrade_fruit_1, {{
        {"up_button_J1_2", "up_table_J1_2_up1", 36, 10, 20000, 18, 3, 0, 8},
        {"up_button_J1_2_up1", "up_table_J1_2_up2", 37, 20, 30000, 36, 3, 0, 15},
        {"up_button_J1_2_up2", "up_table_J1_2_up3", 38, 30, 40000, 36, 3, 0, 22},
        {"up_button_J1_2_up3", "up_table_J1_2_up3", 39, 0, 0, 120, 3, 0, 22},
    }}, 4},
    {&GameManager::upgrade_fry_food_0, {{
        {"up_button_300_1", "up_table_300_1_up1", 40, 20, 30000, 36, 3, 0, 10},
        {"up_button_300_1_up1", "up_table_300_1_up2", 41, 30, 50000, 72, 3, 0, 20},
        {"up_button_300_1_up2", "up_table_300_1_up3", 42, 40, 70000, 72, 3, 0, 30},
        {"up_button_300_1_up3", "up_table_300_1_up3", 43, 0, 0, 120, 3, 0, 30},
    }}, 4},
    {&GameManager::upgrade_fry_food_1, {{
        {"up_button_300_2", "up_table_300_2_up1", 44, 20, 30000, 36, 3, 0, 10},
        {"up_button_300_2_up1", "up_table_300_2_up2", 45, 30, 50000, 72, 3, 0, 20},
        {"up_button_300_2_up2", "up_table_300_2_up3", 46, 40, 70000, 72, 3, 0, 30},
        {"up_button_300_2_up3", "up_table_300_2_up3", 47, 0, 0, 120, 3, 0, 30},
    }}, 4},
    {&GameManager::upgrade_boil_food_0, {{
        {"up_button_N1_1", "up_table_N1_1_up1", 48, 20, 30000, 36, 3, 0, 10},
        {"up_button_N1_1_up1", "up_table_N1_1_up2", 49, 30, 50000, 72, 3, 0, 20},
        {"up_button_N1_1_up2", "up_table_N1_1_up3", 50, 40, 70000, 72, 3, 0, 30},
        {"up_button_N1_1_up3", "up_table_N1_1_up3", 51, 0, 0, 120, 3, 0, 30},
    }}, 4},
    {&GameManager::upgrade_boil_food_1, {{
        {"up_button_N2_1", "up_table_N2_1_up1", 52, 20, 30000, 36, 3, 0, 10},
        {"up_button_N2_1_up1", "up_table_N2_1_up2", 53, 30, 50000, 72, 3, 0, 20},
        {"up_button_N2_1_up2", "up_table_N2_1_up3", 54, 40, 70000, 72, 3, 0, 30},
        {"up_button_N2_1_up3", "up_table_N2_1_up3", 55, 0, 0, 120, 3, 0, 30},
    }}, 4},
    {&GameManager::upgrade_add_ppoki_plate, {{
        {"up_center_food_ready_table_1", "up_table_center_food_ready_table_2", 56, 0, 100, 1, 3, 0, 0},
        {"up_center_food_ready_table_2", "up_table_center_food_ready_table_3", 57, 5, 5000, 3, 3, 0, 0},
        {"up_center_food_ready_table_3", "up_table_center_food_ready_table_4", 58, 10, 10000, 6, 3, 0, 0},
        {"up_center_food_ready_table_4", "up_table_center_food_ready_table_4", 59, 0, 0, 60, 3, 0, 0},
    }}, 4},
    {&GameManager::upgrade_add_kimbap_plate, {{
        {"up_SD_1_table_1", "up_table_SD_1_table_2", 60, 0, 100, 1, 3, 0, 0},
        {"up_SD_1_table_2", "up_table_SD_1_table_3", 61, 5, 7000, 6, 3, 0, 0},
        {"up_SD_1_table_3", "up_table_SD_1_table_4", 62, 10, 15000, 18, 3, 0, 0},
        {"up_SD_1_table_4", "up_table_SD_1_table_4", 63, 0, 0, 60, 3, 0, 0},
    }}, 4},
    {&GameManager::upgrade_add_fry, {{
        {"up_fry_maker_1", "up_table_fry_maker_2", 64, 0, 100, 1, 2, 0, 0},
        {"up_fry_maker_2", "up_table_fry_maker_3", 65, 5, 10000, 6, 2, 0, 0},
        {"up_fry_maker_3", "up_table_fry_maker_3", 66, 0, 0, 60, 2, 0, 0},
    }}, 3},
    {&GameManager::upgrade_add_special_fry, {{
        {"up_fry_maker_1", "up_table_fry_maker_1_2", 67, 10, 20000, 12, 1, 1, 0},
        {"up_fry_maker_1_2", "up_table_fry_maker_1_2", 68, 0, 0, 60, 1, 1, 0},
    }}, 2},
    {&GameManager::upgrade_add_boil, {{
        {"up_boil_maker_1", "up_table_boil_maker_2", 69, 0, 100, 1, 2, 0, 0},
        {"up_boil_maker_2", "up_table_boil_maker_3", 70, 5, 10000, 6, 2, 0, 0},
        {"up_boil_maker_3", "up_table_boil_maker_3", 71, 0, 0, 60, 2, 0, 0},
    }}, 3},
    {&GameManager::upgrade_add_special_boil, {{
        {"up_boil_maker_1", "up_table_boil_maker_1_1", 72, 10, 20000, 12, 1, 1, 0},
        {"up_boil_maker_1_1", "up_table_boil_maker_1_1", 73, 0, 0, 60, 1, 1, 0},
    }}, 2},
    {&GameManager::upgrade_add_special_blender, {{
        {"up_ice_blender_1", "up_table_ice_blender_2", 74, 10, 10000, 18, 1, 1, 0},
        {"up_ice_blender_2", "up_table_ice_blender_2", 75, 0, 0, 60, 1, 1, 0},
    }}, 2},
    {&GameManager::upgrade_add_mixer, {{
        {"up_mixer_1", "up_table_mixer_2", 76, 10, 10000, 1, 1, 0, 0},
        {"up_mixer_2", "up_table_mixer_2", 77, 0, 0, 60, 1, 0, 0},
    }}, 2},
    {&GameManager::upgrade_add_chair, {{
        {"up_chair_1_2", "up_table_chair_1_3", 78, 0, 100, 1, 3, 0, 0},
        {"up_chair_1_3", "up_table_chair_1_4", 79, 5, 10000, 1, 3, 0, 0},
        {"up_chair_1_4", "up_table_chair_1_5", 80, 10, 15000, 1, 3, 0, 0},
        {"up_chair_1_5", "up_table_chair_1_5", 81, 0, 0, 60, 3, 0, 0},
    }}, 4},
    {&GameManager::upgrade_ppoki_speed, {{
        {"up_ppoki_maker", "up_table_ppoki_maker", 82, 5, 5000, 3, 5, 1, 0},
        {"up_ppoki_maker", "up_table_ppoki_maker", 83, 10, 10000, 6, 5, 2, 0},
        {"up_ppoki_maker", "up_table_ppoki_maker", 84, 15, 20000, 12, 5, 3, 0},
        {"up_ppoki_maker", "up_table_ppoki_maker", 85, 20, 30000, 18, 5, 4, 0},
        {"up_ppoki_maker", "up_table_ppoki_maker", 86, 30, 50000, 36, 5, 5, 0},
        {"up_ppoki_maker", "up_table_ppoki_maker", 87, 0, 0, 60, 5, 5, 0},
    }}, 6},
    {&GameManager::upgrade_fishcake_speed, {{
        {"up_fish_cake_maker", "up_table_fish_cake_maker", 82, 5, 5000, 3, 5, 1, 0},
        {"up_fish_cake_maker", "up_table_fish_cake_maker", 83, 10, 10000, 6, 5, 2, 0},
        {"up_fish_cake_maker", "up_table_fish_cake_maker", 84, 15, 20000, 12, 5, 3, 0},
        {"up_fish_cake_maker", "up_table_fish_cake_maker", 85, 20, 30000, 18, 5, 4, 0},
        {"up_fish_cake_maker", "up_table_fish_cake_maker", 86, 30, 50000, 36, 5, 5, 0},
        {"up_fish_cake_maker", "up_fish_cake_maker", 87, 0, 0, 60, 5, 5, 0},
    }}, 6},
    {&GameManager::upgrade_mixer, {{
        {"up_mixer_1", "up_table_mixer_1", 82, 5, 3000, 3, 5, 1, 0},
        {"up_mixer_1", "up_table_mixer_1", 83, 10, 5000, 6, 5, 2, 0},
        {"up_mixer_1", "up_table_mixer_1", 84, 15, 10000, 12, 5, 3, 0},
        {"up_mixer_1", "up_table_mixer_1", 85, 20, 20000, 18, 5, 4, 0},
        {"up_mixer_1", "up_table_mixer_1", 86, 30, 30000, 36, 5, 5, 0},
        {"up_mixer_1", "up_table_mixer_1", 87, 0, 0, 60, 5, 5, 0},
    }}, 6},
    {&GameManager::upgrade_fry, {{
        {"up_fry_maker_1_2", "up_table_fry_maker_1_2", 82, 5, 5000, 6, 5, 2, 0},
        {"up_fry_maker_1_2", "up_table_fry_maker_1_2", 83, 10, 10000, 12, 5, 3, 0},
        {"up_fry_maker_1_2", "up_table_fry_maker_1_2", 84, 20, 20000, 18, 5, 4, 0},
        {"up_fry_maker_1_2", "up_table_fry_maker_1_2", 85, 30, 30000, 36, 5, 5, 0},
        {"up_fry_maker_1_2", "up_table_fry_maker_1_2", 86, 50, 50000, 72, 5, 6, 0},
        {"up_fry_maker_1_2", "up_table_fry_maker_1_2", 87, 0, 0, 60, 5, 6, 0},
    }}, 6},
    {&GameManager::upgrade_boil, {{
        {"up_boil_maker_1_1", "up_table_boil_maker_1_1", 82, 5, 5000, 6, 5, 2, 0},
        {"up_boil_maker_1_1", "up_table_boil_maker_1_1", 83, 10, 10000, 12, 5, 3, 0},
        {"up_boil_maker_1_1", "up_table_boil_maker_1_1", 84, 20, 20000, 18, 5, 4, 0},
        {"up_boil_maker_1_1", "up_table_boil_maker_1_1", 85, 30, 30000, 36, 5, 5, 0},
        {"up_boil_maker_1_1", "up_table_boil_maker_1_1", 86, 50, 50000, 72, 5, 6, 0},
        {"up_boil_maker_1_1", "up_table_boil_maker_1_1", 87, 0, 0, 60, 5, 6, 0},
    }}, 6},
    {&GameManager::upgrade_bingsu, {{
        {"up_ice_blender_2", "up_table_ice_blender_2", 82, 5, 5000, 6, 5, 2, 0},
        {"up_ice_blender_2", "up_table_ice_blender_2", 83, 10, 10000, 12, 5, 3, 0},
        {"up_ice_blender_2", "up_table_ice_blender_2", 84, 20, 20000, 18, 5, 4, 0},
        {"up_ice_blender_2", "up_table_ice_blender_2", 85, 30, 30000, 36, 5, 5, 0},
        {"up_ice_blender_2", "up_table_ice_blender_2", 86, 50, 50000, 72, 5, 6, 0},
        {"up_ice_blender_2", "up_table_ice_blender_2", 87, 0, 0, 60, 5, 6, 0},
    }}, 6},
    {&GameManager::upgrade_chair, {{
        {"up_chair_1_1", "up_table_chair_1_1_2", 88, 30, 50000, 72, 3, 0, 0},
        {"up_chair_1_1_2", "up_table_chair_1_1_3", 89, 50, 100000, 144, 3, 0, 0},
        {"up_chair_1_1_3", "up_table_chair_1_1_4", 90, 100, 200000, 288, 3, 0, 0},
        {"up_chair_1_1_4", "up_table_chair_1_1_4", 91, 0, 0, 60, 3, 0, 0},
    }}, 4},
    {&GameManager::upgrade_chef, {{
        {"up_chef", "up_table_chef", 82, 5, 10000, 6, 5, 1, 0},
        {"up_chef", "up_table_chef", 83, 10, 20000, 12, 5, 2, 0},
        {"up_chef", "up_table_chef", 84, 20, 30000, 18, 5, 3, 0},
        {"up_chef", "up_table_chef", 85, 30, 40000, 36, 5, 4, 0},
        {"up_chef", "up_table_chef", 86, 50, 50000, 72, 5, 5, 0},
        {"up_chef", "up_table_chef", 87, 0, 0, 60, 5, 5, 0},
    }}, 6},
}};
// clang-format on

}  // namespace

// Returns pointers into this manager, so they are valid only while it lives, and a write through
// them changes its own records. Index 0 is upgrade_ppoki and index 30 is upgrade_chef; moving a
// family within kCatalogue changes the index that callers see. The records need not be built yet,
// as only addresses are taken. The 31 here, in the declaration and in kCatalogue must change
// together.
std::array<GameManager::UpgradeFamily*, 31> GameManager::UpgradeFamilies() {
  std::array<UpgradeFamily*, 31> out{};
  // The parentheses are needed because & binds tighter than ->*. The loop is bounded by
  // kCatalogue, so out must be at least as long.
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) out[i] = &(this->*kCatalogue[i].family);
  return out;
}

// Refills the records in place, so a second call replaces the old values and any pointer from
// UpgradeFamilies still fits. Texts for GetUpStr have to be ready before the call.
void GameManager::BuildUpgradFood() {
  for (const CatalogueFamily& family : kCatalogue) {
    // The reference reaches the manager's own family; a copy would be filled and then dropped.
    UpgradeFamily& records = this->*family.family;
    // Stops at count and not at the six rows of the array. For upgrade_add_fry k runs 0 to 2, and
    // the blank rows 3 to 5 are never handed to Init.
    for (int k = 0; k < family.count; ++k) {
      const CatalogueRow& row = family.rows[k];
      // The views are turned into strings explicitly, since string_view does not convert to
      // std::string by itself. The ints must keep Init's order. For upgrade_ppoki with k = 1,
      // records[1] gets text 1, 30 diamonds, 50000 gold, 60 minutes, 3 stars, step 0 and bonus 18.
      records[k].Init(std::string(row.item), std::string(row.upgrade_item),
                      GetUpStr(static_cast<UpgradeStringData::ID>(row.description)), row.dia, row.gold, row.minutes,
                      row.stars, row.cooking_speed, row.score_plus);
    }
  }
}
