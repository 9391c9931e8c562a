// Game texts: mission captions, roulette and item texts, mission rewards, nickname rules, serving
// character upgrades, shop words, tips and the continue offer. Players see the CSV-filled rows.
#pragma once
#include <array>

#include "core/st_string_data.hpp"

class GameStringData {
 public:
  // Groups (roulette items, character upgrades, item sets, their details, tips) follow each other,
  // so that callers select a row as the group's first member plus an index.
  enum ID {
    kString_Stage,
    kString_NewGuestAward,
    kString_ReachLevel,
    kString_Revenue,
    kString_Mission_Goal,
    kString_Mission_DoNot_Drop,
    kString_Mission_Time,
    kString_Mission_No_Gameover,
    kString_Mission_Fixed_Chair,
    kString_Mission_Fixed_Chair_Time,
    kString_Mission_Sub_Goal,
    kString_Gamble_Ad,
    kString_Gamble_Congra_Spin,
    kString_Gamble_Item_0,
    kString_Gamble_Item_1,
    kString_Gamble_Item_2,
    kString_Gamble_Item_3,
    kString_Gamble_Item_4,
    kString_Gamble_Item_5,
    kString_Gamble_Item_6,
    kString_Gamble_Item_7,
    kString_Gamble_Item_8,
    kString_Gamble_Item_9,
    kString_Gamble_Item_10,
    kString_Gamble_Item_11,
    kString_Gamble_Item_12,
    kString_Gamble_Item_13,
    kString_Stage_Mission,
    kString_Mission_Reward,
    kString_Mission_Reward_Dia,
    kString_Mission_Reward_Gold,
    kString_Nick_Create,
    kString_Nick_Minimum4,
    kString_Nick_Maximum16,
    kString_Nick_Occupied,
    kString_Character_Upgrade_0,
    kString_Character_Upgrade_1,
    kString_Character_Upgrade_2,
    kString_Character_Upgrade_3,
    kString_Character_Upgrade_4,
    kString_Character_Upgrade_5,
    kString_Character_Upgrade_6,
    kString_Character_Upgrade_7,
    kString_Character_Upgrade_8,
    kString_Character_Upgrade_9,
    kString_Character_Upgrade_10,
    kString_Character_Upgrade_11,
    kString_Character_Upgrade_12,
    kString_Character_Upgrade_13,
    kString_Character_Upgrade_14,
    kString_Character_Moving_Speed,
    kString_Character_Energy_Up,
    kString_Character_Magic_Sauce,
    kString_Character_Bonus_Gold,
    kString_Character_Slow_Motion,
    kString_Store_Open_Bonus,
    kString_Mission_Clear_Bonus,
    kString_Stage_Bonus,
    kString_Level_Bonus,
    kString_Revenue_Bonus,
    kString_Congratulation,
    kString_DeliveryCompleted,
    kString_Shop_Dia,
    kString_Shop_Gold,
    kString_Shop_Card,
    kString_Item_Set_0,
    kString_Item_Set_1,
    kString_Item_Set_2,
    kString_Item_Set_3,
    kString_Item_Set_4,
    kString_Item_Set_5,
    kString_Item_Set_6,
    kString_Item_Set_7,
    kString_Item_Set_Detail_0,
    kString_Item_Set_Detail_1,
    kString_Item_Set_Detail_2,
    kString_Item_Set_Detail_3,
    kString_Item_Set_Detail_4,
    kString_Item_Set_Detail_5,
    kString_Item_Set_Detail_6,
    kString_Item_Set_Detail_7,
    kString_Tip_0,
    kString_Tip_1,
    kString_Tip_2,
    kString_Tip_3,
    kString_Tip_4,
    kString_Tip_5,
    kString_Tip_6,
    kString_Tip_7,
    kString_Tip_8,
    kString_Tip_9,
    kString_Tip_10,
    kString_Tip_11,
    kString_Get_Gold_Ad,
    kString_Extra_Gold_Bonus,
    kString_LevelUp_Dia_Bonus,
    kString_Gamble_Free_Ad,
    kString_Gamble_Free_Congra_Spin,
    kString_Continue_Title,
    kString_Continue_Expl,
    kString_Continue_Ask,
    kString_Continue_Owned_Dia,
  };

  static constexpr int Count = 102;

  static const std::array<stStringData, Count> data;     // English, also the fallback of the CSV load
  static const std::array<stStringData, Count> korData;  // Korean
  static const std::array<stStringData, Count> japData;  // Japanese
  // The selected language, refilled from "MURV_GameStringData" at every start of the title scene.
  static std::array<stStringData, Count> multi_data;
};

static_assert(GameStringData::kString_Gamble_Item_13 == 26);
static_assert(GameStringData::kString_Character_Upgrade_14 == 49);
static_assert(GameStringData::kString_Item_Set_Detail_7 == 80);
static_assert(GameStringData::kString_Tip_11 == 92);
static_assert(GameStringData::kString_Continue_Owned_Dia == GameStringData::Count - 1);
