// The game state that lives across scenes: the stage being played and its definition, boosters and
// presets, the last stage's results, rankings, shop and roulette lists, the upgrade catalogue, language
// flags and the flags by which platform services hand results to screens; plus the server address,
// the server-corrected clock, the pet skill formulas and the text look-ups.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cash_shop_item.hpp"
#include "core/food_pet_string_data.hpp"
#include "core/gamble_type.hpp"
#include "core/game_info.hpp"
#include "core/game_string_data.hpp"
#include "core/json_util.hpp"
#include "core/mission_failed_type.hpp"
#include "core/mission_string_data.hpp"
#include "core/shop_item.hpp"
#include "core/singleton.hpp"
#include "core/st_string_data.hpp"
#include "core/store_type.hpp"
#include "core/string_data.hpp"
#include "core/ui_string_data.hpp"
#include "core/upgrade_food.hpp"
#include "engine/clock.hpp"
#include "engine/math.hpp"
#include "core/bwk_stage.hpp"
#include "core/char_info.hpp"
#include "core/gift_item.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class GameManager : public Singleton<GameManager> {
 public:
  using OnRequestComplete = std::function<void(int status)>;

  // ---------------------------------------------------------------- stage being played
  static constexpr int MAX_STAGES = 5000;
  int game_stage = 0;
  Brasswick::StageType stageType = Brasswick::kNormal;
  Brasswick::BWKStage stageData;
  int free_stage = -1;
  bool free_game_on = false;
  int nextStage = -1;  // the stage the menu reserves; -1 for none
  bool hardStage = false;
  StoreType storeType = StoreType::kPPoki;
  int game_random_index = 0;
  std::array<int, Game_Info::MAX_GAME_STAGE> score2{};
  std::map<int, GiftItem> stageRewards;

  // ---------------------------------------------------------------- boosters and presets
  int booster_moving_speed_flag = 0;
  int booster_grandma_space = 0;
  int booster_skip_level = 0;
  int booster_fast_magic_sauce = 0;
  int booster_fast_service_food = 0;
  int booster_equip_upgrade = 0;
  int booster_equip_upgrade_2 = 0;
  int booster_blender_upgrade = 0;
  int booster_one_time_trashbin = 0;
  int booster_one_time_magic_sauce = 0;
  int booster_alarm = 0;
  static constexpr int MAX_PRESET_ITEM = 5;
  std::array<bool, MAX_PRESET_ITEM> preset_item{};
  int main_serve = 0;
  int sub_serve = 1;
  int continue_count = 1;
  std::string friend_id;
  std::optional<CharInfo> friend_char_info;
  bool is_friend_human = true;

  // ---------------------------------------------------------------- results of the last stage
  int score = 0;
  float score_float = 0;
  bool isBestScore = false;
  int old_level = 0;
  int old_percentage = 0;
  _Mission_Failed_Type mission_failed_type = _Mission_Failed_Type::SHORTFALL_SCORE;
  int get_cards = 0;
  std::vector<GiftItem> treasures;
  int ranking_get_gold = 0;
  int stage_gamble_result = -1;  // winning slot named by this stage's settlement answer; -1 for none
  bool show_gacha = false;
  int treasureType = 0;
  int treasure = 0;
  int old_rank = 0;
  int new_rank = 0;
  int change_rank_id = 0;

  // ---------------------------------------------------------------- rankings
  static constexpr int kRankingRows = 11;
  std::array<std::string, kRankingRows> rankingListNick{};
  std::array<int, kRankingRows> rankingListScore{};
  std::array<int, kRankingRows> rankingListChar{};
  int myRanking = 0;
  bool rankingShowUpdated = false;
  int rankingLoadedStage = -1;
  StoreType rankingLoadedStore = StoreType::kPPoki;

  // ---------------------------------------------------------------- shops, roulettes and rewards
  std::vector<CashShopItem> shop_cash;
  std::vector<CashShopItem> shop_gold;
  std::vector<CashShopItem> shop_ticket;
  std::vector<CashShopItem> shop_item;
  std::vector<ShopItem> shopItems;
  engine::DateTime event_bonus_cash_end = kSmallestDate();
  engine::DateTime event_bonus_gold_end = kSmallestDate();
  bool event_double_on = false;
  static constexpr int kGambleSlots = 8;
  // An empty slot holds no reward at all (the roulette builders tell "empty" from "a reward").
  std::array<std::optional<GiftItem>, kGambleSlots> cash_gamble_items{};
  std::array<std::optional<GiftItem>, kGambleSlots> point_gamble_items{};
  std::array<std::optional<GiftItem>, kGambleSlots> stage_gamble_items{};
  bool successfulBuy = false;
  bool cancelBuy = false;
  std::optional<GiftItem> attendace_event_item;
  std::optional<GiftItem> login_event_item;
  int last_gift_count = 0;
  bool isShowTimeSpecialPopup = false;

  // ---------------------------------------------------------------- upgrade catalogue (core/upgrade_food.cpp)
  using UpgradeFamily = std::array<UpgradeFood, 7>;
  UpgradeFamily upgrade_ppoki{};
  UpgradeFamily upgrade_fishcake{};
  UpgradeFamily upgrade_hotdog{};
  UpgradeFamily upgrade_skewer{};
  UpgradeFamily upgrade_icecream{};
  UpgradeFamily upgrade_redbean{};
  UpgradeFamily upgrade_kimbap{};
  UpgradeFamily upgrade_soondae{};
  UpgradeFamily upgrade_fruit_0{};
  UpgradeFamily upgrade_fruit_1{};
  UpgradeFamily upgrade_fry_food_0{};
  UpgradeFamily upgrade_fry_food_1{};
  UpgradeFamily upgrade_boil_food_0{};
  UpgradeFamily upgrade_boil_food_1{};
  UpgradeFamily upgrade_add_ppoki_plate{};
  UpgradeFamily upgrade_add_kimbap_plate{};
  UpgradeFamily upgrade_add_fry{};
  UpgradeFamily upgrade_add_special_fry{};
  UpgradeFamily upgrade_add_boil{};
  UpgradeFamily upgrade_add_special_boil{};
  UpgradeFamily upgrade_add_special_blender{};
  UpgradeFamily upgrade_add_mixer{};
  UpgradeFamily upgrade_add_chair{};
  UpgradeFamily upgrade_ppoki_speed{};
  UpgradeFamily upgrade_fishcake_speed{};
  UpgradeFamily upgrade_mixer{};
  UpgradeFamily upgrade_fry{};
  UpgradeFamily upgrade_boil{};
  UpgradeFamily upgrade_bingsu{};
  UpgradeFamily upgrade_chair{};
  UpgradeFamily upgrade_chef{};
  UpgradeFoodSlotId UpgradeFoodIndex = UpgradeFoodSlotId::kPpoki;
  int upgradePopupTab = 1;
  int foodUpgradeSelectedIndex = 0;
  int cookingSelectedIndex = 0;
  int cookingUpgradeSelectedIndex = 0;
  bool upgraded = false;
  engine::Vec3 save_upgrade_position{};

  // The 31 families in catalogue order, for code that walks them all.
  std::array<UpgradeFamily*, 31> UpgradeFamilies();
  void BuildUpgradFood();

  // ---------------------------------------------------------------- language
  static constexpr int AMERICAN_LANG = 0;
  static constexpr int KOREAN_LANG = 1;
  static constexpr int JAPANESE_LANG = 2;
  int multiLang = 0;
  bool PreSet_StringData = false;
  bool PreSet_UiStringData = false;
  bool PreSet_GameStringData = false;
  bool PreSet_FoodPetStringData = false;
  bool PreSet_MissionStringData = false;
  bool PreSet_UpgradeStringData = false;
  bool EULang = false;

  // ---------------------------------------------------------------- launch, configuration and platform flags
  bool passStartScene = false;
  bool passLoginServer = false;
  bool isGuestLogin = false;
  bool NewVersion = false;
  bool StageDownloadSystem = false;
  bool AdmobOn = true;
  bool AppOpenBonusOn = false;
  std::string AppOpenPage;
  int AppOpenBonusId = 0;
  bool CloudError = false;
  bool CloudSaveCompleted = false;
  bool CloudLoadCompleted = false;
  int guestListIndex = 0;
  static constexpr int ICE_MAN_INDEX = 8;

  // ---------------------------------------------------------------- server address and clock
  // The game server's base address (setting "server_url"); it ends with "MURV/".
  static std::string kServerUrl();
  // Device time corrected by the configuration's server offset.
  engine::DateTime Now() const;
  engine::DateTime UtcNow() const;

  // ---------------------------------------------------------------- pets
  static constexpr int kPetSkillLevels = 49;  // pet upgrade levels 0 to 48
  static constexpr int kPetCount = 3;
  static constexpr float MAX_CHARGING_TIME = 60.0f;
  std::array<float, kPetSkillLevels> ice_skill = PetSkillTable();
  std::array<float, kPetSkillLevels> eating_skill = PetSkillTable();
  std::array<float, kPetSkillLevels> alarm_skill = PetSkillTable();

  float GetPetIceTime() const;
  float GetPetEatingSpeedUpTime() const;
  float GetPetAlarmTime() const;
  float GetChargingTime(int k) const;
  int GetPetGold(int k) const;
  // The same formulas at a given pet level (clamped to 0..48, as stored levels come from outside).
  float PetIceTimeAt(int level) const;
  float PetEatingSpeedUpTimeAt(int level) const;
  float PetAlarmTimeAt(int level) const;
  static float ChargingTimeAt(int level);
  static int PetGoldAt(int level);
  static int ClampPetLevel(int level);

  // ---------------------------------------------------------------- stage preparation (core/game_manager_stage.cpp)
  // Makes `stage` the stage to play and loads its definition into stageData: ready, still downloading
  // (the caller waits) or failed (the caller must not start it).
  Brasswick::StageLoadState Init(int stage);

  // ---------------------------------------------------------------- catalogue (core/game_manager_shop.cpp)
  void Parse3(const json_util::json& catalogue);
  void Parse2(const json_util::json& answer);
  void ParseGambleList(const json_util::json& list, GambleType type);
  void BuildStageGamble();

  // ---------------------------------------------------------------- text look-ups (core/game_manager_texts.cpp)
  // The upgrade descriptions: built-in arrays only, no CSV.
  class UpgradeStringData {
   public:
    UpgradeStringData() = delete;
    enum ID {
      ppoki_0, ppoki_1, ppoki_2, ppoki_3,
      fishcake_0, fishcake_1, fishcake_2, fishcake_3,
      hotdog_0, hotdog_1, hotdog_2, hotdog_3,
      skewer_0, skewer_1, skewer_2, skewer_3,
      icecream_0, icecream_1, icecream_2, icecream_3,
      redbean_0, redbean_1, redbean_2, redbean_3,
      kimbap_0, kimbap_1, kimbap_2, kimbap_3,
      soondae_0, soondae_1, soondae_2, soondae_3,
      fruit_0_0, fruit_0_1, fruit_0_2, fruit_0_3,
      fruit_1_0, fruit_1_1, fruit_1_2, fruit_1_3,
      fry_food_0_0, fry_food_0_1, fry_food_0_2, fry_food_0_3,
      fry_food_1_0, fry_food_1_1, fry_food_1_2, fry_food_1_3,
      boil_food_0_0, boil_food_0_1, boil_food_0_2, boil_food_0_3,
      boil_food_1_0, boil_food_1_1, boil_food_1_2, boil_food_1_3,
      ppoki_plate_0, ppoki_plate_1, ppoki_plate_2, ppoki_plate_3,
      kimbap_plate_0, kimbap_plate_1, kimbap_plate_2, kimbap_plate_3,
      add_fry_0, add_fry_1, add_fry_2,
      add_special_fry_0, add_special_fry_1,
      add_boil_0, add_boil_1, add_boil_2,
      add_special_boil_0, add_special_boil_1,
      add_special_blender_0, add_special_blender_1,
      add_mixer_0, add_mixer_1,
      add_chair_0, add_chair_1, add_chair_2, add_chair_3,
      upgrade_0, upgrade_1, upgrade_2, upgrade_3, upgrade_4, upgrade_5,
      chair_0, chair_1, chair_2, chair_3,
    };
    static constexpr int Count = 92;
    static const std::array<stStringData, Count> korData;
    static const std::array<stStringData, Count> japData;
    static const std::array<stStringData, Count> data;
    static const std::array<stStringData, Count> multi_data;
  };
  static_assert(UpgradeStringData::chair_3 == UpgradeStringData::Count - 1);

  static std::string GetString(StringData::ID id);
  static std::string GetUiString(UiStringData::ID id);
  static std::string GetGameString(GameStringData::ID id);
  static std::string GetFoodPetString(FoodPetStringData::ID id);
  static std::string GetMissionString(MissionStringData::ID id);
  static std::string GetUpStr(UpgradeStringData::ID id);

  static std::string GetMissionSubject(Brasswick::MissionType type);
  static std::string GetSubMissionSubject(Brasswick::MissionType type);
  static std::string GetMissionFailed(_Mission_Failed_Type type);
  static std::string GetMissionFailedLabel(_Mission_Failed_Type type);
  // "Stage 1", "Mission 1", or empty for ranking and time-limit stages.
  std::string stageName() const;

  static void SetLabel(engine::SceneObject* object, std::string_view text);
  static void SetLabel(engine::Transform* transform, std::string_view text);
  static void SetLabel(engine::SceneObject* object, int number);
  static void SetLabel(engine::Transform* transform, int number);
  static void SetStageString(engine::SceneObject* object, int stage, bool show_stage, bool show_sector);

  // Language set-up: multiLang from the stored language id, and the selected-language arrays from CSV.
  void setGameLanguage();
  void InitMultiLang();
  // `language_data` is the table's built-in array of the player's language (English for ids 3 to 15):
  // rows that the CSV cannot give start from it, never from the previous language's text.
  void ResetMultiLang(std::string_view file, std::span<stStringData> multi_data,
                      std::span<const stStringData> default_data, bool presetString,
                      std::span<const stStringData> language_data = {});

 private:
  static engine::DateTime kSmallestDate() { return engine::DateTime::FromCivil(1, 1, 1); }
  // Entry i is the whole part of (i + 1) / 3.
  static constexpr std::array<float, kPetSkillLevels> PetSkillTable() {
    std::array<float, kPetSkillLevels> table{};
    for (int i = 0; i < kPetSkillLevels; ++i) table[i] = static_cast<float>((i + 1) / 3);
    return table;
  }
  static int PetUpgradeLevel(int pet);
};
