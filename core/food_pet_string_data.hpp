// Texts of the dish, cooking-station and pet upgrades. Players see the CSV-filled rows.
#pragma once
#include <array>

#include "core/st_string_data.hpp"

// Holds one text table per language, all indexed by the same ID, so a text is looked up as
// table[id]. The three fixed tables are const, while multi_data starts as English and can be
// overwritten.
class FoodPetStringData {
 public:
  // The order is the row order of every table, so moving an ID means moving its row in each
  // language.
  enum ID {
    kString_ReduceTime,
    kString_Second,
    kString_BonusGold,
    kString_Gold,
    kString_DeliveryTime,
    kString_Buy,
    kString_Instant,
    kString_Soba,
    kString_Udon,
    kString_Okon,
    kString_Tako,
    kString_Mochi,
    kString_RedBean,
    kString_Sushi,
    kString_Nori_Sushi,
    kString_Fruit_1,
    kString_Fruit_2,
    kString_Fry_1,
    kString_Fry_2,
    kString_Noodle_1,
    kString_Noodle_2,
    kString_Soba_Plate,
    kString_Sushi_Plate,
    kString_Add_Fry,
    kString_Special_Fry_1,
    kString_Special_Fry_2,
    kString_Special_Fry_3,
    kString_Add_Range,
    kString_Special_Range_1,
    kString_Special_Range_2,
    kString_Special_Range_3,
    kString_Special_Blender,
    kString_Add_Mixer,
    kString_Add_Chair,
    kString_Soba_Speed,
    kString_Sushi_Speed,
    kString_Upgrade_Mixer_1,
    kString_Upgrade_Mixer_2,
    kString_Upgrade_Fry_1,
    kString_Upgrade_Fry_2,
    kString_Upgrade_Fry_3,
    kString_Upgrade_Range_1,
    kString_Upgrade_Range_2,
    kString_Upgrade_Range_3,
    kString_Upgrade_Blender,
    kString_Upgrade_Chef,
    kString_Upgrade_Chair,
    kString_GetForFree,
    kString_DoubleTheSpeed,
    // Three upgrades per pet in sequence: pet p, upgrade u is this ID + 3 * p + u, so pet 2,
    // upgrade 1 is 49 + 7 = 56.
    kString_Pet_0_Upgrade_0,
    kString_Pet_0_Upgrade_1,
    kString_Pet_0_Upgrade_2,
    kString_Pet_1_Upgrade_0,
    kString_Pet_1_Upgrade_1,
    kString_Pet_1_Upgrade_2,
    kString_Pet_2_Upgrade_0,
    kString_Pet_2_Upgrade_1,
    kString_Pet_2_Upgrade_2,
    kString_Buy_Pet_0,
    kString_Buy_Pet_1,
    kString_Buy_Pet_2,
    kStirng_Pet_ChargingSpeed,
    kString_Pet_GoldMining,
    kString_Pet_Skill_0,
    kString_Pet_Skill_1,
    kString_Pet_Skill_2,
  };

  // Sizes every table; a language list with fewer texts still compiles and ends in empty ones.
  static constexpr int Count = 66;

  static const std::array<stStringData, Count> data;     // English, also the fallback of the CSV load
  static const std::array<stStringData, Count> korData;  // Korean
  static const std::array<stStringData, Count> japData;  // Japanese
  // The selected language, refilled from "MURV_FoodPetStringData" at every start of the title scene.
  static std::array<stStringData, Count> multi_data;
};

// Stops the build when an ID is added without raising Count.
static_assert(FoodPetStringData::kString_Pet_Skill_2 == FoodPetStringData::Count - 1);
// Pins this ID to row 61, so inserting or removing one before it also stops the build.
static_assert(FoodPetStringData::kStirng_Pet_ChargingSpeed == 61);
