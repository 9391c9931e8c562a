// One level of one upgrade in the upgrade catalogue: icons, description, prices, delivery time and gains.
#pragma once
#include <string>

struct UpgradeFood {
  std::string item;            // icon sprite at this level
  std::string upgrade_item;    // picture after the upgrade
  std::string upgrade_detail;  // description
  int cooking_speed = 0;
  int delivery_time = 0;       // minutes
  int max_star = 0;            // upgrade steps of the family, shown as stars
  int score_plus = 0;          // bonus gold per dish, counted from level 0
  int need_dia = 0;
  int need_gold = 0;

  void Init(std::string item, std::string upgrade_item, std::string upgrade_detail, int dia, int gold, int d_time,
            int m_star, int c_speed, int score_plus);

  friend bool operator==(const UpgradeFood&, const UpgradeFood&) = default;
};

// The upgrade slots that the upgrade popups list.
enum class UpgradeFoodSlotId : int {
  kPpoki = 0,
  kFishcake = 1,
  kHotdog = 2,
  kSkewer = 3,
  kIcecream = 4,
  kRedbean = 5,
  kKimbap = 6,
  kSoondae = 7,
  kFruit_0 = 8,
  kFruit_1 = 9,
  kFry_Food_0 = 10,
  kFry_Food_1 = 11,
  kBoil_Food_0 = 12,
  kBoil_Food_1 = 13,
  kAdd_Ppoki_Plate = 14,
  kAdd_Kimbap_Plate = 15,
  kAdd_Fry = 16,
  kAdd_Special_Fry_0 = 17,
  kAdd_Special_Fry_1 = 18,
  kAdd_Special_Fry_2 = 19,
  kAdd_Boil = 20,
  kAdd_Special_Boil_0 = 21,
  kAdd_Special_Boil_1 = 22,
  kAdd_Special_Boil_2 = 23,
  kAdd_Special_Blender = 24,
  kAdd_Mixer = 25,
  kAdd_Chair = 26,
  kPpoki_Speed = 27,
  kFishcake_Speed = 28,
  kMixer_0 = 29,
  kMixer_1 = 30,
  kFry_0 = 31,
  kFry_1 = 32,
  kFry_2 = 33,
  kBoil_0 = 34,
  kBoil_1 = 35,
  kBoil_2 = 36,
  kBingsu = 37,
  kChair = 38,
  kChef = 39,
};
