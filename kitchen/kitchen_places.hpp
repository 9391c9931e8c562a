// The places of the shop as data: each _Cell_Type's member name, the layout child that gives its position,
// and the rule for the serve point of a station made there.
#pragma once
#include <array>
#include <string_view>

#include "kitchen/kitchen_types.hpp"

// Only names a rule; the parts of a name give x first, then y. Centre means the centre of the
// station's own touch rectangle, while the capital names are values shared between stations.
enum class ServeRule : int {
  kNone,                // not a station (queue places, chairs, tables)
  kCentre,              // the centre of the touch rectangle
  kCentreXHighY,        // centre x, HIGH_SERVE_Y
  // Takes nothing from the station itself, so the four CENTER_FOOD_READY places share one serve
  // point.
  kHighXHighY,          // HIGH_SERVE_X, HIGH_SERVE_Y
  // The limit is a lower one on x: were LOW_SERVE_X 10, a centre at 4 would give 10 and one at 15
  // would stay 15.
  kMaxCentreLowXLowY,   // the larger of centre x and LOW_SERVE_X, LOW_SERVE_Y
  // The limit is an upper one on y: were HIGH_SERVE_Y 10, a centre at 15 would give 10 and one at
  // 4 would stay 4.
  kHighXMinCentreHighY, // HIGH_SERVE_X, the smaller of centre y and HIGH_SERVE_Y
  kCentreXCentreY,      // centre x, CENTER_SERVE_Y
  // Both parts are fixed, so the mixers, the fruit places and the coke and sprite makers share one
  // serve point.
  kLowXHighestY,        // LOW_SERVE_X, HIGHEST_SERVE_Y
  kHighXLowY,           // HIGH_SERVE_X, LOW_SERVE_Y
};

// The views do not own their text; the table fills them from string literals, which live for the
// whole program.
struct KitchenPlace {
  std::string_view name;         // the _Cell_Type member name
  // Empty does not imply kNone: CHEER_UP_DJ and SLOW_MOTION have no layout child, yet use kCentre.
  // Places may also share a child, as RED_BEANS, RED_SAUCE and BLUE_SAUCE do with red_beans_pos.
  std::string_view layoutChild;  // "" for places without one
  ServeRule serve;
};

// Row order must follow the _Cell_Type values, because PlaceOf uses the value as an index: BACK,
// after 14 rows of queue places, seats and tables, is at index 14. A new member needs its row at
// the matching position and a larger array size; with too few rows the compiler fills the end with
// empty names and kNone, without an error.
inline constexpr std::array<KitchenPlace, 63> kKitchenPlaces = {{
    {"IN_LINE_1", "", ServeRule::kNone},
    {"IN_LINE_2", "", ServeRule::kNone},
    {"SEAT_1", "", ServeRule::kNone},
    {"SEAT_2", "", ServeRule::kNone},
    {"SEAT_3", "", ServeRule::kNone},
    {"SEAT_4", "", ServeRule::kNone},
    {"SEAT_5", "", ServeRule::kNone},
    {"SEAT_6", "", ServeRule::kNone},
    {"TABLE_1", "", ServeRule::kNone},
    {"TABLE_2", "", ServeRule::kNone},
    {"TABLE_3", "", ServeRule::kNone},
    {"TABLE_4", "", ServeRule::kNone},
    {"TABLE_5", "", ServeRule::kNone},
    {"TABLE_6", "", ServeRule::kNone},
    {"BACK", "back_pos", ServeRule::kCentre},
    {"BACK_DOWN", "back_down_pos", ServeRule::kCentre},
    {"BACK_MID", "back_mid_pos", ServeRule::kCentre},
    {"CENTER_TABLE", "center_table_pos", ServeRule::kCentre},
    {"CENTER_FOOD_LEFT", "center_food_left_pos", ServeRule::kCentreXHighY},
    {"CENTER_FOOD_RIGHT", "center_food_right_pos", ServeRule::kCentreXHighY},
    {"CENTER_FOOD_READY", "center_table_ready_pos_1", ServeRule::kHighXHighY},
    {"CENTER_FOOD_READY_2", "center_table_ready_pos_2", ServeRule::kHighXHighY},
    {"CENTER_FOOD_READY_3", "center_table_ready_pos_3", ServeRule::kHighXHighY},
    {"CENTER_FOOD_READY_4", "center_table_ready_pos_4", ServeRule::kHighXHighY},
    {"BOTTOM_FOOD_READY", "bottom_table_ready_pos_1", ServeRule::kMaxCentreLowXLowY},
    {"BOTTOM_FOOD_READY_2", "bottom_table_ready_pos_2", ServeRule::kMaxCentreLowXLowY},
    {"BOTTOM_FOOD_READY_3", "bottom_table_ready_pos_3", ServeRule::kMaxCentreLowXLowY},
    {"BOTTOM_FOOD_READY_4", "bottom_table_ready_pos_4", ServeRule::kMaxCentreLowXLowY},
    {"LEFTSIDE_FOOD_TABLE_1", "leftside_food_table_pos_1", ServeRule::kHighXMinCentreHighY},
    {"LEFTSIDE_FOOD_TABLE_2", "leftside_food_table_pos_2", ServeRule::kHighXMinCentreHighY},
    {"LEFTSIDE_FOOD_TABLE_3", "leftside_food_table_pos_3", ServeRule::kHighXMinCentreHighY},
    {"LEFTSIDE_COOK_LEFT", "leftside_cook_pos_1", ServeRule::kCentreXCentreY},
    {"LEFTSIDE_COOK_RIGHT", "leftside_cook_pos_2", ServeRule::kCentreXCentreY},
    {"LEFTSIDE_COOK_EXTRA", "leftside_cook_pos_3", ServeRule::kCentreXCentreY},
    {"RIGHTSIDE_FOOD_TABLE_1", "rightside_food_table_pos_1", ServeRule::kCentreXHighY},
    {"RIGHTSIDE_FOOD_TABLE_2", "rightside_food_table_pos_2", ServeRule::kCentreXHighY},
    {"RIGHTSIDE_FOOD_TABLE_3", "rightside_food_table_pos_3", ServeRule::kCentreXHighY},
    {"RIGHTSIDE_COOK_LEFT", "rightside_cook_pos_1", ServeRule::kMaxCentreLowXLowY},
    {"RIGHTSIDE_COOK_RIGHT", "rightside_cook_pos_2", ServeRule::kMaxCentreLowXLowY},
    {"RIGHTSIDE_COOK_EXTRA", "rightside_cook_pos_3", ServeRule::kMaxCentreLowXLowY},
    {"CENTER_FOOD_BINGSU", "center_food_bingsu_pos", ServeRule::kCentreXHighY},
    {"PPOKI_MAKER", "ppoki_maker_pos", ServeRule::kMaxCentreLowXLowY},
    {"FISH_CAKE_MAKER", "fish_cake_maker_pos", ServeRule::kMaxCentreLowXLowY},
    {"RICE_MAKER", "rice_maker_pos", ServeRule::kCentreXHighY},
    {"SERVICE_FOOD_MAKER", "service_food_maker_pos", ServeRule::kCentreXCentreY},
    {"MIXER_1", "mixer_pos_1", ServeRule::kLowXHighestY},
    {"MIXER_2", "mixer_pos_2", ServeRule::kLowXHighestY},
    {"FRUIT_1", "fruit_pos_1", ServeRule::kLowXHighestY},
    {"FRUIT_2", "fruit_pos_2", ServeRule::kLowXHighestY},
    {"RED_BEANS", "red_beans_pos", ServeRule::kCentreXCentreY},
    {"RED_SAUCE", "red_beans_pos", ServeRule::kCentreXCentreY},
    {"BLUE_SAUCE", "red_beans_pos", ServeRule::kCentreXCentreY},
    {"MAGIC_SAUCE", "magic_sauce_pos", ServeRule::kCentreXCentreY},
    {"ICECREAM_MAKER", "icecream_maker_pos", ServeRule::kCentreXCentreY},
    {"COKE_MAKER", "coke_maker_pos", ServeRule::kLowXHighestY},
    {"SPRITE_MAKER", "sprite_maker_pos", ServeRule::kLowXHighestY},
    {"HOTDOG_MAKER", "hotdog_maker_pos", ServeRule::kCentreXHighY},
    {"SKEWER_MAKER", "skewer_maker_pos", ServeRule::kCentreXHighY},
    {"TRASHBIN", "trashbin_pos", ServeRule::kHighXLowY},
    {"ALARM", "alarm_pos", ServeRule::kCentre},
    {"CHEER_UP_DJ", "", ServeRule::kCentre},
    {"SIGN_BOARD", "sign_board_pos", ServeRule::kCentre},
    {"SLOW_MOTION", "", ServeRule::kCentre},
}};

// There is no bounds check, so the cell's value must be 0 to 62. The reference is into the
// constant table and stays valid.
constexpr const KitchenPlace& PlaceOf(_Cell_Type cell) { return kKitchenPlaces[EnumValue(cell)]; }
