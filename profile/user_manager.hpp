// The player record: identity, currencies, level, stage progress and scores, pets, upgrade levels,
// boost items, options and timers kept in device preferences under "MURV" keys (read and written on
// every access, never cached), plus the live fields that last only while the program runs.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/character_data.hpp"
#include "core/decoration_data.hpp"
#include "core/item_data.hpp"
#include "core/json_util.hpp"
#include "core/player_record.hpp"
#include "core/singleton.hpp"
#include "engine/clock.hpp"
#include "engine/net/request.hpp"
#include "core/char_info.hpp"

class UserManager : public Singleton<UserManager>, public PlayerRecord {
 public:
  UserManager();
  void Awake() override;

  // ---------------------------------------------------------------- key scheme and constant tables
  static constexpr std::string_view GameName = kGameName;
  static constexpr int MAX_PRODUCT_ID = 35;
  static constexpr int MAX_ITEM_ID = 10;
  static constexpr int MAX_PET = 3;
  static constexpr int kStageSlots = 5000;  // GameManager::MAX_STAGES
  static constexpr int kMaxNewHeart = 3;
  static constexpr std::array<int, MAX_PRODUCT_ID> product_value = {
      1, 1, 2, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  static constexpr std::array<int, MAX_ITEM_ID> item_value = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

  // GameName + name.
  static std::string Key(std::string_view name);
  // GameName + name + the slot with at least two digits ("product07", "product34").
  static std::string SlotKey(std::string_view name, int slot);

  // ---------------------------------------------------------------- lasting values (user_manager_prefs.cpp)
  std::string nick() const;
  void set_nick(std::string_view v);
  std::string uid() const;
  void set_uid(std::string_view v);
  int level() const;
  void set_level(int v);
  int exp() const;
  void set_exp(int v);
  int gold() const;
  void set_gold(int v);
  int first_order() const;
  void set_first_order(int v);
  bool review_reward() const;
  void set_review_reward(bool v);
  int income() const;
  void set_income(int v);
  int upgrade_ticket() const;
  void set_upgrade_ticket(int v);
  int upgrade_char() const;
  void set_upgrade_char(int v);
  int slow_motion_gauge() const;
  void set_slow_motion_gauge(int v);
  int cash() const;
  void set_cash(int v);
  int pcash() const;
  void set_pcash(int v);
  int heart() const override;
  void set_heart(int v);
  int stage_progress() const;
  void set_stage_progress(int v);
  int stage_lock() const;
  void set_stage_lock(int v);
  int get_app_open_bonus() const;
  void set_get_app_open_bonus(int v);
  int daily_free_cash() const;
  void set_daily_free_cash(int v);
  int daily_free_item() const;
  void set_daily_free_item(int v);
  int ranking_score() const;
  void set_ranking_score(int v);
  int events_stage_progress() const;
  void set_events_stage_progress(int v);
  int mission_lock() const;
  void set_mission_lock(int v);
  int stage_mission_progress() const;
  void set_stage_mission_progress(int v);
  int language() const override;
  void set_language(int v) override;
  int newHeart() const;
  void set_newHeart(int v);
  int gameMessageRead() const;
  void set_gameMessageRead(int v);
  bool firstAppInstalled() const;
  void set_firstAppInstalled(bool v);
  bool upgradeScreenOn() const;
  void set_upgradeScreenOn(bool v);
  bool accpetPolicy() const;
  void set_accpetPolicy(bool v);
  bool accpetPolicyGDPR() const;
  void set_accpetPolicyGDPR(bool v);
  bool optionMusic() const override;
  void set_optionMusic(bool v);
  bool optionSound() const override;
  void set_optionSound(bool v);
  bool optionVibration() const;
  void set_optionVibration(bool v);
  bool optionGraphicQuality() const;
  void set_optionGraphicQuality(bool v);
  // The stored value, but never past stage_progress.
  int lastPlayStage() const;
  void set_lastPlayStage(int v);
  int lastPlayMusic() const;
  void set_lastPlayMusic(int v);
  int reviewRewardCount() const;
  void set_reviewRewardCount(int v);
  int heartUse() const;
  void set_heartUse(int v);
  int adFreeItem() const;
  void set_adFreeItem(int v);
  std::string lastCheckSpeicalPopup() const;
  void set_lastCheckSpeicalPopup(std::string_view v);
  engine::DateTime free_dia_time_end() const;
  void set_free_dia_time_end(const engine::DateTime& v);
  engine::DateTime free_item_time_end() const;
  void set_free_item_time_end(const engine::DateTime& v);
  engine::DateTime health_time_end() const;
  void set_health_time_end(const engine::DateTime& v);

  int diamond() const { return cash() + pcash(); }
  void add_cash(int n);
  void add_pcash(int n);

  void IncNewHeart();
  void DecNewHeart();
  void SetMaxNewHeart();
  int GetMaxNewHeart() const { return kMaxNewHeart; }

  // Per-slot values. A slot outside its table is refused with a warning: reads give 0, writes do nothing.
  void SetPet(int i, int v);
  int GetPet(int i) const;
  void SetUpgradePet(int i, int v);
  int GetUpgradePet(int i) const override;
  void SetProductId(int i, int v);
  int GetProductId(int i) const;
  void AddProductId(int i, int n);
  void SetItemId(int i, int v);
  int GetItemId(int i) const;
  void AddItemId(int i, int n);
  void SetFavoriteItem(int i, bool flag);
  bool IsFavoriteItem(int i) const;

  // Stored values as indexes: the stored numbers come from answers and stay as they came.
  int ClampedStageProgress() const;  // 0 .. kStageSlots
  int ClampedMissionLock() const;    // 0 .. mission_limit.size() - 1
  int ClampedGmItemIndex() const;    // 0 .. MAX_ITEM_ID - 1

  int GetExpPercentage() const;
  CharInfo* GetEquipCharacter(int equip);
  // Takes the server's user id after a login; an id with a control character is refused.
  bool SetId(std::string_view id);
  void ResetPrefs();
  std::string MakeKakaoPublicData() const;
  void CommitKakaoPublicData() {}
  // The identity headers of every game-server request; defined with the game-server client.
  engine::net::Headers MakeHeaders() const;

  // ---------------------------------------------------------------- health and cool-downs (user_manager_health.cpp)
  static constexpr int kMaxHealth = 100;
  static constexpr int kMinHealthToPlay = 10;
  static constexpr int kHealthCostSuccess = 5;
  static constexpr int kHealthCostFailure = 20;
  // Gold per missing point on top of the base rate, by the serving character's level.
  static constexpr std::array<int, 9> kHealthSurcharge = {0, 5, 10, 15, 20, 25, 25, 25, 25};
  int GetHealth();
  void ReduceHealth(bool success);
  void FullHealth();
  std::string HealthTimeLeftString() const;
  int GetGoldForFullHealth();

  // ---------------------------------------------------- stage scores, tries, deliveries (user_manager_stages.cpp)
  static std::string StageScoreKey(int store, int stage);
  void InitStageScore(int store, int stage, int value);
  void SetStageScore(int store, int stage, int value);
  int GetStageScore(int store, int stage) const;
  int GetTryCount(int stage) const;
  void IncreaseTryCount(int stage);
  void ClearTryCount(int stage);
  void SetDeliveryProductId(int product_id, bool flag);
  bool IsDeliveryProductId(int product_id) const;
  void SetDeliveryTime(int product_id, int delivery_minute);
  engine::DateTime GetDeliveryTime(int product_id) const;
  // An upgrade level and its delivery flag written in one transaction.
  void SetProductIdWithDelivery(int product_id, int level, bool pending);
  // A bought upgrade: its new level, its delivery time (now + minutes) and its pending flag, together.
  void SetProductIdWithDeliveryTime(int product_id, int level, int delivery_minute);

  // ---------------------------------------------------------------- equipment mirrors (user_manager_upgrades.cpp)
  static int GetProductIdFromName(std::string_view upgrade_name);
  void UpgradeEquipMappingFromProductId(int i);
  void ProductIdSetting();

  std::array<int, 3> upgradeFry{};
  std::array<int, 3> upgradeBoil{};
  std::array<int, 2> upgradeMixer{};
  std::array<int, 5> upgradeChair{};
  int upgradeChairCount = 2;
  int upgradeBlender = 1;
  int upgradeBottomFoodSpace = 1;
  int upgradeKimSoonSpace = 1;
  int upgradeTree = 0;
  int upgradeSignboard = 0;
  int upgradeChef = 1;
  int upgradeAlarm = 0;
  int upgradePpoki = 1;
  int upgradeFishCake = 1;
  int upgradeMagicSauce = 1;
  int upgradeFoodPpoki = 0;
  int upgradeFoodFishcake = 0;
  int upgradeFoodHotdog = 0;
  int upgradeFoodSkewer = 0;
  int upgradeFoodIcecream = 0;
  int upgradeFoodRedbean = 0;
  int upgradeFoodKimbap = 0;
  int upgradeFoodSoondae = 0;
  int upgradeFoodFruit_0 = 0;
  int upgradeFoodFruit_1 = 0;
  int upgradeFoodFry_Food_0 = 0;
  int upgradeFoodFry_Food_1 = 0;
  int upgradeFoodBoil_Food_0 = 0;
  int upgradeFoodBoil_Food_1 = 0;

  // ---------------------------------------------------------------- store grants (user_manager_purchase.cpp)
  void userPurchase(std::string_view sku);

  // ---------------------------------------------------------------- server answers (user_manager_parsing.cpp)
  // Applies an accepted answer key by key. An answer that is not a JSON object, or whose "status" is
  // present and not 0, changes nothing (with a warning).
  void ParsingUserData(const json_util::json& root);
  void ParsingUserData(std::string_view text);
  void CharacterStatSetting();
  void SettingUserData();

  // ---------------------------------------------------------------- live state: identity
  std::string userId;
  std::string userName;
  std::string access_token;

  // ---------------------------------------------------------------- live state: from server answers
  int award_stage_event = 0;
  int ad_view_num = 0;
  int award_mission_stage_cash = 0;
  int award_stage_cash = 0;
  int award_stage_gold = 0;
  int award_level_gold = 0;
  int award_income_gold = 0;
  int heart_regen_starts_at = 0;
  int tomorrow_starts_at = 0;
  engine::DateTime start_login_time = CharInfo::MinDate();
  int cash_gamble_ticket = 0;
  int point_gamble_ticket = 0;
  int gift_count = 0;
  int invite = 0;
  int get_invite_bonus = 0;
  int item_gift_box = 0;
  int item_energy_drink = 0;
  std::array<int, ItemData::Count> items{};
  std::array<bool, DecorationData::Count> decorations{};
  std::vector<engine::DateTime> stage_unlock_self;
  std::vector<std::string> stage_unlock_social;
  std::vector<std::string> stage_unlock_social_ok;
  std::vector<std::string> help_game_friends;
  std::vector<std::string> help_game_npcs;
  std::vector<std::string> send_point_friends;
  std::vector<std::string> send_invitation_friends;
  bool device_transfer_request = false;
  bool tutorial_skill = false;
  bool tutorial_gamble = false;
  bool ranking_reward = true;
  bool time_ranking_reward = true;
  int event_join = 0;
  int gm_dia = 0;
  int gm_gold = 0;
  int gm_card = 0;
  int gm_item = 0;
  int gm_item_index = 0;
  std::vector<std::string> attendances;
  bool freeGift = false;
  int attend_index = 0;

  // ---------------------------------------------------------------- live state: stages and missions
  std::array<int, kStageSlots> stage_scores{};
  int stage_mission_start = 100000;
  int limit_stage_for_mission = 55;
  std::array<int, 51> mission_limit = {
      55,   100,  130,  200,  300,  360,  440,  492,  520,  580,  630,  690,  760,  820,  870,  900,  930,
      960,  990,  1020, 1060, 1090, 1120, 1150, 1180, 1210, 1240, 1270, 1300, 1330, 1360, 1390, 1420, 1450,
      1480, 1510, 1540, 1570, 1600, 1630, 1660, 1690, 1720, 1780, 1840, 1900, 1960, 2020, 2080, 2140, 5000};
  int mission_slot_number = 0;
  int saveStageId = 0;
  bool stageClear = true;
  int unlockStageUsingDia = 1;

  // ---------------------------------------------------------------- live state: weekly ranking cache
  int my_rank = 0;
  bool ranking_loaded = false;
  std::array<int, 10> ranking_scores_list{};
  std::array<std::string, 10> ranking_nick_list{};
  int prev_my_rankig_score = 0;
  engine::DateTime prev_ranking_req_time = CharInfo::MinDate();

  // ---------------------------------------------------------------- live state: characters
  std::array<CharInfo, CharacterData::Count> characters{};
  int charinfo_moving_speed = 0;
  int charinfo_magic_sause_chance = 0;
  int charinfo_enery_up_chance = 0;
  int charinfo_bonus_gold = 0;
  int charinfo_slow_motion = 0;
  float CHARINFO_SLOW_MOTION_BASIC = 8.0f;

  // ---------------------------------------------------------------- live state: hand-overs between screens
  int ui_gold = 0;
  int ui_cash = 0;
  int ui_ticket = 0;
  int bonus_cash = 0;
  int bonus_gold = 0;
  bool daily_free_spin = false;
  bool daily_free_cash_button_on = true;
  bool daily_free_item_button_on = true;
  int showInterAd = 5;
  int showRewardAd = 10;
  void set_daily_free_cash_button_on(bool on) override { daily_free_cash_button_on = on; }
  void set_showInterAd(int every) override { showInterAd = every; }
  void set_showRewardAd(int every) override { showRewardAd = every; }
  engine::DateTime last_ad_time;
  engine::DateTime last_login_datetime = CharInfo::MinDate();
  bool showSpinMenu = false;
  bool showStageRankingMenu = false;
  bool rewardPpokiAd = false;
  bool rewardNewHeart = false;
  bool rewardSpin = false;
  int randomGift = -1;
  int buyPrevItem = -1;
  bool DeliveredProductExitButton = false;
  std::array<int, MAX_PRODUCT_ID> upgrade_effect{};

 private:
  int ReadInt(std::string_view name, int fallback) const;
  void WriteInt(std::string_view name, int v);
  bool ReadBool(std::string_view name, bool fallback) const;
  void WriteBool(std::string_view name, bool v);
  std::string ReadText(std::string_view name) const;
  void WriteText(std::string_view name, std::string_view v);
  engine::DateTime ReadDate(std::string_view key) const;
  void WriteDate(std::string_view key, const engine::DateTime& v);
  void DeleteName(std::string_view name);
  void ChairDistribution(int n);
};
