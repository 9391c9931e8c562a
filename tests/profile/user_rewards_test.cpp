// Rewards, mail entries and serving-character records.
#include <gtest/gtest.h>

#include "core/game_config_manager.hpp"
#include "core/json_util.hpp"
#include "engine/log.hpp"
#include "core/char_info.hpp"
#include "core/currency.hpp"
#include "profile/gift.hpp"
#include "core/gift_item.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;
using json_util::json;

// value() throws when the text does not parse, so a mistyped literal ends the test instead of
// passing an empty node on.
json J(std::string_view text) { return json_util::Parse(text).value(); }

// Gives every test its own harness, and with it the clock that the loan test moves.
class UserRewardsTest : public ::testing::Test {
 protected:
  Harness h;
};

// The count comes from quantity for an item and from value for the other kinds, and a count of 1
// or 0 shows no text. Large numbers get thousands separators: 12000 becomes "x12,000". An entry
// without quantity is not read at all, so its three texts are empty.
TEST_F(UserRewardsTest, RewardTexts) {
  struct Case {
    const char* node;
    const char* label;
    const char* icon;
    const char* count;
  };
  const Case cases[] = {
      {R"({"type": "gold", "value": 12000, "quantity": 1})", "12,000 Gold", "gold", "x12,000"},
      {R"({"type": "cash", "value": 30, "quantity": 1})", "Diamond x30", "cash", "x30"},
      {R"({"type": "item", "value": 3, "quantity": 5})", "", "item03", "x5"},
      {R"({"type": "item", "value": 3, "quantity": 1})", "", "item03", ""},
      {R"({"type": "heart", "value": 2, "quantity": 1})", "Meat x2", "heart", "x2"},
      {R"({"type": "point", "value": 1500, "quantity": 1})", "1,500 S-Pts", "point", "x1,500"},
      {R"({"type": "exp", "value": 50, "quantity": 1})", "50 EXP", "exp", "x50"},
      {R"({"type": "chocolate", "value": 3, "quantity": 1})", "Choco x3", "chocolate", "x3"},
      {R"({"type": "point_gamble_ticket", "value": 1, "quantity": 1})", "N-Board x1", "point_gamble_ticket", ""},
      {R"({"type": "cash_gamble_ticket", "value": 2, "quantity": 1})", "A-Board x2", "cash_gamble_ticket", "x2"},
      {R"({"type": "magic_capsule", "value": 4, "quantity": 1})", "S-Recipe x4", "magic_capsule", "x4"},
      {R"({"type": "coupon", "value": 0, "quantity": 1})", "Coupon", "coupon", ""},
      {R"({"type": "decoration", "value": 2, "quantity": 1})", "Pretty Nose", "decoration", "x2"},
      {R"({"type": "decoration", "value": 9, "quantity": 1})", "", "decoration", "x9"},
      {R"({"type": "speed", "value": 1, "quantity": 1})", "", "speed", ""},
      {R"({"type": "gold", "value": "lots", "quantity": 1})", "0 Gold", "gold", ""},
      // A kind that names no sprite of the game gets no icon, whatever it spells.
      {R"({"type": "../../etc/passwd", "value": 5, "quantity": 1})", "", "", "x5"},
      {R"({"type": "cash", "value": 1})", "", "", ""},
  };
  for (const Case& c : cases) {
    GiftItem item(J(c.node));
    EXPECT_EQ(item.ToLabelString(), c.label) << c.node;
    EXPECT_EQ(item.GetSpriteIconName(), c.icon) << c.node;
    EXPECT_EQ(item.GetValueText(), c.count) << c.node;
  }
}

TEST_F(UserRewardsTest, ParseNeedsAllThreeMembers) {
  GiftItem item(J(R"({"type": "cash", "value": 1})"));
  // A failed constructor leaves no type, while a default item below has the text "null" as its
  // type. Code that tests for an empty reward meets both.
  EXPECT_FALSE(item.type.has_value());
  EXPECT_EQ(item.value, 0);

  GiftItem reward;
  EXPECT_EQ(reward.type, "null");
  EXPECT_EQ(reward.GetSpriteIconName(), "null");
  EXPECT_EQ(reward.ToLabelString(), "");
  EXPECT_EQ(reward.GetValueText(), "");
  reward.Init("gold", 10, 1);
  // A failed Parse leaves the earlier type in place, so the caller must look at the result to know
  // whether the item is new.
  EXPECT_FALSE(reward.Parse(J(R"({"value": 1, "quantity": 1})")));
  EXPECT_EQ(reward.type, "gold");
  EXPECT_TRUE(reward.Parse(J(R"({"type": "exp", "value": "7", "quantity": 2})")));
  EXPECT_EQ(reward.type, "exp");
  EXPECT_EQ(reward.value, 7);
  EXPECT_EQ(reward.quantity, 2);
  reward.Clear();
  EXPECT_EQ(reward, GiftItem());
}

// The _id is required: without it Parse fails and even the message that was sent is not taken
// over.
TEST_F(UserRewardsTest, MailEntries) {
  Gift gift;
  EXPECT_FALSE(gift.Parse(J(R"({"message": "hi"})")));
  EXPECT_EQ(gift.message, "");

  ASSERT_TRUE(gift.Parse(J(R"({"_id": "g1", "message": "hello"})")));
  EXPECT_EQ(gift.id, "g1");
  // A mail entry without a gift is still valid and carries the default item.
  EXPECT_EQ(gift.item.type, "null");
  EXPECT_FALSE(gift.is_coupon);

  // The same object is parsed again. is_coupon follows from the type of the nested gift, and
  // expire stays as plain text.
  ASSERT_TRUE(gift.Parse(J(R"({"_id": "g2", "sender_user_id": "u9", "expire": "2026-02-01",
                               "gift": {"type": "coupon", "value": 0, "quantity": 1}})")));
  EXPECT_TRUE(gift.is_coupon);
  EXPECT_EQ(gift.item.ToLabelString(), "Coupon");
  EXPECT_EQ(gift.sender_user_id, "u9");
  EXPECT_EQ(gift.expire, "2026-02-01");
}

// Pins the numbers, so reordering or inserting a currency is caught here.
TEST_F(UserRewardsTest, CurrencyNumbers) {
  EXPECT_EQ(Currency::kCash, 1);
  EXPECT_EQ(Currency::kGold, 2);
  EXPECT_EQ(Currency::kPoint, 3);
  EXPECT_EQ(Currency::kMagicCapsule, 4);
}

TEST_F(UserRewardsTest, CharacterRecords) {
  CharInfo snowman(8);
  EXPECT_EQ(snowman.skill_levels, (std::array<int, 5>{10, 0, 0, 0, 0}));
  EXPECT_EQ(snowman.level, 0);
  EXPECT_EQ(snowman.status(), CharInfo::kNotUsable);
  // Character 8 has a first skill level of 10, yet the skill info is 0.
  EXPECT_EQ(snowman.GetSkillInfo(0), 0);

  CharInfo stranger(42);
  // An id outside the table takes the data of character 0.
  EXPECT_EQ(stranger.data, CharacterData::data[0]);

  CharInfo c3;
  // Both levels are cut to the character's own limits, and the three skill levels that were not
  // sent read as 0.
  ASSERT_TRUE(c3.Parse(J(R"({"char_id": 3, "equip": 1, "level": 99, "skill_levels": [9, 9]})")));
  EXPECT_EQ(c3.charId, 3);
  EXPECT_EQ(c3.level, CharacterData::data[3].max_level);
  EXPECT_EQ(c3.skill_levels[0], std::min(9, CharacterData::data[3].max_skill_level));
  EXPECT_EQ(c3.skill_levels[2], 0);
  EXPECT_EQ(c3.status(), CharInfo::kBuy);
  EXPECT_EQ(c3.icon_sprite_name(), "char03");
  EXPECT_EQ(c3.myIconName(), "my_char03");

  CharInfo c2(2);
  c2.skill_levels = {4, 1, 2, 3, 0};
  // The argument is a skill id and not a position: 20 finds the level 4 in the first place, and an
  // id the character lacks gives 0.
  EXPECT_EQ(c2.GetSkillLevel(20), 4);
  EXPECT_EQ(c2.GetSkillLevel(3), 3);
  EXPECT_EQ(c2.GetSkillLevel(99), 0);
  EXPECT_EQ(CharInfo(7).GetSkillInfo(0), 0);
  EXPECT_EQ(CharInfo(4).GetSkillInfo(4), 22);
}

TEST_F(UserRewardsTest, LoansEndOnTheServerCorrectedClock) {
  Singleton<GameConfigManager>::Instance()->serverTimeDiff = engine::TimeSpan::FromMinutes(10);
  CharInfo c5(5);
  c5.level = 1;
  // The corrected clock runs ten minutes ahead, so eleven minutes leave one minute of loan.
  c5.expire = engine::clock().Now().AddMinutes(11);
  EXPECT_EQ(c5.status(), CharInfo::kBorrow);
  EXPECT_EQ(c5.myIconName(), "my_char05");
  // After 60 seconds the corrected clock equals the expiry exactly, and the loan is already over
  // at that moment.
  h.clock().Advance(60);
  EXPECT_EQ(c5.status(), CharInfo::kNotUsable);
  EXPECT_EQ(c5.myIconName(), "my_char05_gray");
}

TEST_F(UserRewardsTest, StatsGrowWithLevel) {
  CharInfo c(1);
  c.data.moving_speed = 30;
  c.data.moving_speed_lv = 3;
  c.data.moving_speed_lv_offset = 1;
  c.level = 8;
  // Whole steps of three levels count from level 1: (8 - 1) / 3 = 2, each adding 1, so 30 + 2 =
  // 32.
  EXPECT_EQ(c.moving_speed(), 32);
  // A step width of zero means no growth, and it must be caught before it is used as a divisor.
  c.data.moving_speed_lv = 0;
  EXPECT_EQ(c.moving_speed(), 30);
  c.level = 0;
  c.data.cooking_speed = 10;
  c.data.cooking_speed_lv = 2;
  c.data.cooking_speed_lv_offset = 1;
  EXPECT_EQ(c.cooking_speed(), 10);  // (0 - 1) / 2 truncates toward zero
  EXPECT_EQ(c.bonus_gold(), c.data.bonus_gold);
}

}  // namespace
