// Fixed names and numbers shared by every screen: scene names, limits, language ids, feature switches,
// the upgrade product ids that key the player's upgrade levels, and the store's product ids.
#pragma once
#include <array>
#include <string>
#include <string_view>

// Gathers compile-time values that other code refers to by name, plus two page addresses that are
// looked up at run time. The class is only a namespace for static members and holds no state. The
// numbers fall into two kinds: limits and scores, which can be tuned alone, and ids, which act as
// keys or indexes and must keep their value wherever data is stored under them.
class Constants {
 public:
  // No object can be made; use the members through the class name.
  Constants() = delete;

  static constexpr std::string_view SCENE_START = "StartScene";
  static constexpr std::string_view SCENE_MAP = "MenuScene";
  static constexpr std::string_view SCENE_LOADING = "LoadingScene";
  static constexpr std::string_view SCENE_GAME = "GameScene";
  static constexpr std::string_view SCENE_SELECT_STORE = "SelectStoreScene";

  // Declared apart from CharInfo::kSkillSlots, which is also 5; changing one does not change the
  // other.
  static constexpr int kMaxSkill = 5;
  static constexpr int kMaxHeart = 5;
  static constexpr int kSendPoint = 20;
  static constexpr int kMaxRandomNPC = 3;
  static constexpr int kGiftLimit = 100;
  static constexpr int kGambleItemCount = 8;
  static constexpr int kMapWidth = 1900;

  // Language ids run from 0 to 15 without a gap, so a table indexed by them needs 16 entries.
  static constexpr int LANG_KOREAN = 0;
  static constexpr int LANG_ENGLISH = 1;
  static constexpr int LANG_JA = 2;
  static constexpr int LANG_ZH_HANS = 3;
  static constexpr int LANG_ZH_HANT = 4;
  static constexpr int LANG_DE = 5;
  static constexpr int LANG_IT = 6;
  static constexpr int LANG_ES = 7;
  static constexpr int LANG_FR = 8;
  static constexpr int LANG_ID = 9;
  static constexpr int LANG_PT = 10;
  static constexpr int LANG_VI = 11;
  static constexpr int LANG_TR = 12;
  static constexpr int LANG_TH = 13;
  static constexpr int LANG_RU = 14;
  static constexpr int LANG_HI = 15;

  static constexpr int kComboScore = 100;
  static constexpr int kResetTableScore = 100;
  static constexpr int kTrashFoodScore = 0;
  // Not the number of upgrade ids below, which run up to 33.
  static constexpr int kMaxUpgradeItem = 7;

  // The switches are compile-time constants, so changing one takes a rebuild, unlike the page
  // addresses, which come from settings.
  static constexpr bool kFeaturesReviewReward = true;
  static constexpr bool kFeaturesCoupon = true;
  static constexpr bool kFeatureInviteReward = true;
  static constexpr bool kFeatureChargeCharacter = true;
  static constexpr bool kFeatureUseHeartSend = true;
  static constexpr bool kFeatureInviteActive = true;

  static constexpr std::string_view kStore = "google";

  // Page addresses are settings ("store_url", "forum_url"), so that a build can point them elsewhere.
  static std::string StoreUrl();
  static std::string ForumUrl();

  // Upgrade product ids: index of the player's upgrade levels. Id 14 (the magic sauce) has no constant.
  static constexpr int UPGRADE_FRY = 0;
  // These values select a slot in the player's upgrade levels, so renumbering one would make it
  // read another product's level.
  static constexpr int UPGRADE_BOIL = 1;
  static constexpr int UPGRADE_CHAIR = 2;
  static constexpr int UPGRADE_BOTTOM_SPACE = 3;
  static constexpr int UPGRADE_KIMSOON_SPACE = 4;
  static constexpr int UPGRADE_BLENDER = 5;
  static constexpr int UPGRADE_MIXER = 6;
  static constexpr int UPGRADE_SIGNBOARD = 7;
  static constexpr int UPGRADE_TREE = 8;
  static constexpr int UPGRADE_CHEF = 9;
  static constexpr int UPGRADE_ALARM = 10;
  static constexpr int UPGRADE_CLOCK = 11;
  static constexpr int UPGRADE_PPOKI_SPEED = 12;
  static constexpr int UPGRADE_FISHCAKE_SPEED = 13;
  // Continues at 15 because 14 is taken by the product without a constant; do not reuse the gap.
  static constexpr int UPGRADE_PPOKI = 15;
  static constexpr int UPGRADE_FISHCAKE = 16;
  static constexpr int UPGRADE_HOTDOG = 17;
  static constexpr int UPGRADE_SKEWER = 18;
  static constexpr int UPGRADE_ICECREAM = 19;
  static constexpr int UPGRADE_REDBEAN = 20;
  static constexpr int UPGRADE_KIMBAP = 21;
  static constexpr int UPGRADE_SOONDAE = 22;
  static constexpr int UPGRADE_FRUIT_0 = 23;
  static constexpr int UPGRADE_FRUIT_1 = 24;
  static constexpr int UPGRADE_FRY_FOOD_0 = 25;
  static constexpr int UPGRADE_FRY_FOOD_1 = 26;
  static constexpr int UPGRADE_BOIL_FOOD_0 = 27;
  static constexpr int UPGRADE_BOIL_FOOD_1 = 28;
  // Ids with a trailing number are not next to their base id: UPGRADE_MIXER is 6 and
  // UPGRADE_MIXER_1 is 29, while UPGRADE_FRY is 0 and its followers are 30 and 31. Use the
  // constants, since adding a step to the base id gives another product.
  static constexpr int UPGRADE_MIXER_1 = 29;
  static constexpr int UPGRADE_FRY_1 = 30;
  static constexpr int UPGRADE_FRY_2 = 31;
  static constexpr int UPGRADE_BOIL_1 = 32;
  // The highest id here; an array indexed by these ids needs at least 34 entries.
  static constexpr int UPGRADE_BOIL_2 = 33;

  // Store product ids that the shop catalogue and the store use.
  static constexpr std::array<std::string_view, 30> skus = {
      "cooking.murv.diamond5",   "cooking.murv.diamond15",  "cooking.murv.diamond50",
      "cooking.murv.diamond150", "cooking.murv.diamond250", "cooking.murv.diamond500",
      "cooking.murv.diamond1000", "cooking.murv.gold5",     "cooking.murv.gold15",
      "cooking.murv.gold50",     "cooking.murv.gold150",    "cooking.murv.gold250",
      "cooking.murv.gold500",    "cooking.murv.start",      "cooking.murv.ticket1",
      "cooking.murv.ticket2",    "cooking.murv.ticket3",    "cooking.murv.ticket4",
      "cooking.murv.ticket5",    "cooking.murv.ticket6",    "cooking.murv.item1",
      "cooking.murv.item2",      "cooking.murv.item3",      "cooking.murv.item4",
      "cooking.murv.item5",      "cooking.murv.item6",      "cooking.murv.item7",
      "cooking.murv.item8",      "cooking.murv.very.special", "cooking.murv.special",
  };
};
