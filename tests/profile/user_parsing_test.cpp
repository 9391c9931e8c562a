// Server answers applied to a fresh player record.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/constants.hpp"
#include "core/game_manager.hpp"
#include "core/json_util.hpp"
#include "engine/log.hpp"
#include "profile/user_manager.hpp"
#include "tests/support/harness.hpp"

namespace {

using dorvana::testing::Harness;

// Feeds server answers, written as JSON text, to a player record and checks what ends up in its
// getters, public fields, stored keys and log. Tests seed the record first, apply an answer, then
// read back, so a seeded value that survives shows that a member was left alone. Most answers go
// through Apply; the tests for refused and unreadable ones call the text overload of
// ParsingUserData directly. Later tests skip the answer and check the bonus and local start steps
// on values set by hand.
class UserParsingTest : public ::testing::Test {
 protected:
  Harness h;
  // Members are built in declaration order, so the harness exists before the singleton is fetched.
  // Keep this below h.
  UserManager& user = *Singleton<UserManager>::Instance();

  // ASSERT_TRUE leaves this helper alone, not the test that called it: after text that does not
  // parse, the failure is recorded, the record stays untouched and the caller's next lines still
  // run.
  void Apply(std::string_view text) {
    auto root = json_util::Parse(text);
    ASSERT_TRUE(root.has_value()) << text;
    user.ParsingUserData(*root);
  }
};

// Every field is seeded with a value other than its cleared one, so the checks can tell "kept"
// from "reset". The answer then carries a single member.
TEST_F(UserParsingTest, AnAnswerChangesOnlyWhatItCarriesBesidesCharactersAndMailbox) {
  user.set_cash(12);
  user.set_nick("Dana");
  user.ui_gold = 40;
  user.ui_cash = 7;
  user.characters[2].level = 3;
  user.characters[2].equip = 1;
  user.characters[6].level = 2;
  user.gm_dia = 9;
  user.gm_item = 2;
  user.event_join = 1;
  user.gm_item_index = 4;
  user.gift_count = 3;

  Apply(R"({"gold": 500})");

  EXPECT_EQ(user.gold(), 500);
  // A gold member also zeroes ui_gold, while ui_cash keeps its 7 because the answer has no cash.
  EXPECT_EQ(user.ui_gold, 0);
  EXPECT_EQ(user.ui_cash, 7);
  EXPECT_EQ(user.cash(), 12);
  EXPECT_EQ(user.nick(), "Dana");
  EXPECT_EQ(user.gift_count, 3);
  // An answer without characters still clears slot 2, yet slot 6 keeps its level: the reset covers
  // some slots, not the whole array.
  EXPECT_EQ(user.characters[2].level, 0);
  EXPECT_EQ(user.characters[2].equip, 0);
  EXPECT_EQ(user.characters[6].level, 2);
  // The mail values fall to zero when the answer omits them. gm_item_index is the exception and
  // keeps its 4.
  EXPECT_EQ(user.gm_dia, 0);
  EXPECT_EQ(user.gm_item, 0);
  EXPECT_EQ(user.event_join, 0);
  EXPECT_EQ(user.gm_item_index, 4);
  EXPECT_EQ(user.stage_progress(), 0);
}

TEST_F(UserParsingTest, MembersAreReadByTheLenientRules) {
  // A row has one int to compare, so some readers pack several fields into decimal places: 440 for
  // pcash 4 means daily_free_cash 4, daily_free_item 4 and pcash 0.
  struct Case {
    const char* answer;
    std::function<int()> read;
    int expected;
  };
  // Some results are derived. tomorrow_starts_at is read as HHMM and subtracted from 1441 minutes:
  // 2130 is 21 * 60 + 30 = 1290, giving 151, and 45 gives 1396. fri_stage_id 305 splits into 305 %
  // 100 = 5 for invite and 305 / 100 = 3 for get_invite_bonus. ranking_score2 9 and product_2 "7"
  // both come out as 5, whereas mission_lock 999 is kept as sent. With gm_join "0", the gm_dia and
  // event_join sent beside it have no effect.
  const Case cases[] = {
      {R"({"level": "12"})", [&] { return user.level(); }, 12},
      {R"({"level": "abc"})", [&] { return user.level(); }, 0},
      {R"({"level": null})", [&] { return user.level(); }, 0},
      {R"({"exp": 2.0})", [&] { return user.exp(); }, 2},
      {R"({"ranking_score2": 9})", [&] { return user.stage_mission_progress(); }, 5},
      {R"({"ranking_score2": 4})", [&] { return user.stage_mission_progress(); }, 4},
      {R"({"tomorrow_starts_at": 2130})", [&] { return user.tomorrow_starts_at; }, 151},
      {R"({"tomorrow_starts_at": 45})", [&] { return user.tomorrow_starts_at; }, 1396},
      {R"({"fri_stage_id": 305})", [&] { return user.invite * 1000 + user.get_invite_bonus; }, 5003},
      {R"({"pcash": 4})",
       [&] { return user.daily_free_cash() * 100 + user.daily_free_item() * 10 + user.pcash(); }, 440},
      {R"({"char_2": 1})", [&] { return user.get_app_open_bonus() * 10 + user.characters[2].status(); }, 12},
      {R"({"char_2": 0})", [&] { return user.get_app_open_bonus(); }, 0},
      {R"({"char_4": 1})", [&] { return int(user.review_reward()); }, 1},
      {R"({"char_3": 1})", [&] { return int(user.device_transfer_request); }, 1},
      {R"({"char_equip": 1})", [&] { return user.first_order(); }, 1},
      {R"({"gm_join": 1, "gm_cash": 30})", [&] { return user.event_join * 100 + user.gm_dia; }, 130},
      {R"({"gm_join": "0", "gm_dia": 30, "event_join": 1})", [&] { return user.event_join * 100 + user.gm_dia; }, 0},
      {R"({"review_reward": "yes"})", [&] { return int(user.review_reward()); }, 1},
      {R"({"review_reward": "False"})", [&] { return int(user.review_reward()); }, 0},
      {R"({"review_reward": ""})", [&] { return int(user.review_reward()); }, 0},
      {R"({"tutorial_skill": 0})", [&] { return int(user.tutorial_skill); }, 1},
      {R"({"ranking_reward": false})", [&] { return int(user.ranking_reward); }, 0},
      {R"({"freeGift": "true"})", [&] { return int(user.freeGift); }, 1},
      {R"({"product_7": 3})", [&] { return user.GetProductId(7) * 10 + user.upgradeSignboard; }, 33},
      {R"({"product_2": "7"})", [&] { return user.upgradeChairCount; }, 5},
      {R"({"item_4": 11, "item_10": 5})", [&] { return user.GetItemId(4); }, 11},
      {R"({"pet_2": 1, "upgrade_pet_2": 9})", [&] { return user.GetPet(2) * 100 + user.GetUpgradePet(2); }, 109},
      {R"({"mission_lock": 999})", [&] { return user.mission_lock(); }, 999},
      {R"({"mon_stage_id": 2, "tue_stage_id": 3})",
       [&] { return user.item_gift_box * 10 + user.item_energy_drink; }, 23},
      {R"({"award_income": 50, "award_stage_gold": 300})", [&] { return user.income() + user.award_stage_gold; }, 350},
      {R"({"sun_stage_id": 6})", [&] { return user.events_stage_progress(); }, 6},
      {R"({"stage_lock": 90})", [&] { return user.stage_lock(); }, 90},
  };
  for (const Case& c : cases) {
    // The store is emptied before Awake and both run before each answer, so a value saved by one
    // row cannot reach the next through the store.
    engine::prefs().DeleteAll();
    user.Awake();
    Apply(c.answer);
    EXPECT_EQ(c.read(), c.expected) << c.answer;
  }
}

// The scores are saved first, and the answer's stage_id decides how much of the saved table is
// read back.
TEST_F(UserParsingTest, StageIdReloadsTheScoreTable) {
  user.SetStageScore(0, 4, 3);
  user.SetStageScore(0, 9, 2);
  user.SetStageScore(0, 10, 1);
  Apply(R"({"stage_id": 9})");
  EXPECT_EQ(user.stage_scores[4], 3);
  EXPECT_EQ(user.stage_scores[9], 2);
  // Stage 10 has a saved score of 1, but stage_id 9 reloads stages 0 to 9 and sets the progress to
  // 9 + 1 = 10.
  EXPECT_EQ(user.stage_scores[10], 0);
  EXPECT_EQ(user.stage_progress(), 10);

  // A stage_id of -1 gives progress -1 + 1 = 0 and writes zeros over the saved scores. The default
  // of -1 in the reads below tells a stored 0 from a missing key, and the last check shows that
  // the writing stops at stage 4999.
  Apply(R"({"stage_id": -1})");
  EXPECT_EQ(user.stage_progress(), 0);
  EXPECT_EQ(engine::prefs().GetInt("0MURVsu_stage_scores_04", -1), 0);
  EXPECT_EQ(engine::prefs().GetInt("0MURVsu_stage_scores_4999", -1), 0);
  EXPECT_FALSE(engine::prefs().HasKey("0MURVsu_stage_scores_5000"));

  // A stage beyond the table reloads the whole table and nothing past it.
  user.SetStageScore(0, 4999, 3);
  // The score for 4999 has to be saved after the -1 answer, which zeroed it. The progress is not
  // cut to the table: 7000 + 1 = 7001.
  Apply(R"({"stage_id": 7000})");
  EXPECT_EQ(user.stage_scores[4999], 3);
  EXPECT_EQ(user.stage_progress(), 7001);
}

// The list is the whole truth for the live table: the seeded stage 20 is not listed and drops to
// 0.
TEST_F(UserParsingTest, StageScoresListRebuildsTheTableOnly) {
  user.stage_scores[20] = 3;
  Apply(R"({"stage_scores": [{"stage_id": 3, "score": 2}, {"stage_id": 7, "score": 1},
                             {"stage_id": 6000, "score": 3}, {"stage_id": -2, "score": 3}]})");
  EXPECT_EQ(user.stage_scores[3], 2);
  EXPECT_EQ(user.stage_scores[7], 1);
  EXPECT_EQ(user.stage_scores[20], 0);
  // Stage 7 is the highest accepted entry, so the progress is 7 + 1 = 8. The skipped stage 6000
  // does not raise it.
  EXPECT_EQ(user.stage_progress(), 8);
  // Scores from this list go to the live table and not to the store, unlike those set through
  // SetStageScore.
  EXPECT_FALSE(engine::prefs().HasKey("0MURVsu_stage_scores_03"));
  EXPECT_TRUE(h.log().ContainsSubstring("stage score of stage 6000 skipped"));

  // An empty list still counts as present, so it clears the table and the progress instead of
  // leaving them.
  Apply(R"({"stage_scores": []})");
  EXPECT_EQ(user.stage_scores[3], 0);
  EXPECT_EQ(user.stage_progress(), 0);
}

TEST_F(UserParsingTest, CharactersListReplacesEveryRecord) {
  user.characters[7].level = 4;
  // Each entry probes one rule: 3 has levels above the limits and one skill too many, 5 a loan
  // date far ahead, 6 a date that does not read, and 12 an id with no slot. Character 7 is missing
  // from the list on purpose.
  Apply(R"({"characters": [
      {"char_id": 3, "equip": 0, "level": 99, "skill_levels": [99, 2, 1, 0, 4, 7]},
      {"char_id": 5, "equip": 0, "level": 2, "expire": "2099-01-01 00:00:00"},
      {"char_id": 6, "level": 1, "expire": "not a date"},
      {"char_id": 12, "equip": 1, "level": 1}]})");
  const CharInfo& c3 = user.characters[3];
  EXPECT_EQ(c3.level, CharacterData::data[3].max_level);
  // Five skill levels are taken: the leading 99 is cut to the character's maximum and the sixth
  // value, 7, is dropped.
  EXPECT_EQ(c3.skill_levels, (std::array<int, 5>{CharacterData::data[3].max_skill_level, 2, 1, 0, 4}));
  EXPECT_EQ(c3.status(), CharInfo::kBuy);
  EXPECT_EQ(user.characters[5].status(), CharInfo::kBorrow);
  EXPECT_EQ(user.characters[6].status(), CharInfo::kNotUsable);
  EXPECT_EQ(user.characters[7].level, 0);
  // Nobody equipped: the first character serves.
  EXPECT_EQ(user.characters[0].equip, 1);
  // Character 12 was the one entry with equip 1, and since it was skipped its flag does not count.
  EXPECT_EQ(user.GetEquipCharacter(1), &user.characters[0]);
  EXPECT_TRUE(h.log().ContainsSubstring("character 12 skipped"));

  Apply(R"({"characters": [{"char_id": 4, "equip": 1, "level": 3}]})");
  EXPECT_EQ(user.GetEquipCharacter(1), &user.characters[4]);
  EXPECT_EQ(user.characters[0].equip, 0);
}

// Offsets are taken off to reach UTC: 04:00 at +09:00 is 19:00 the day before, and 04:00 at -0530
// is 09:30. A fraction of a second is dropped. An impossible day, hour 24, a one-digit offset or
// trailing text refuses the whole date.
TEST_F(UserParsingTest, LoanExpiriesReadInTheServersIsoFormsToo) {
  using engine::DateTime;
  struct Case {
    const char* expire;
    std::optional<DateTime> read;  // none: not a date, the loan is over
  };
  // The device's clock runs on UTC here, so a zone moves the date by its offset alone.
  const Case cases[] = {
      {"2026-12-27 04:00:00", DateTime::FromCivil(2026, 12, 27, 4)},
      {"Dec 27, 2026", DateTime::FromCivil(2026, 12, 27)},
      {"2026-12-27T04:00:00", DateTime::FromCivil(2026, 12, 27, 4)},
      {"2026-12-27T04:00:00Z", DateTime::FromCivil(2026, 12, 27, 4)},
      {"2026-12-27T04:00:00.250Z", DateTime::FromCivil(2026, 12, 27, 4)},
      {"2026-12-27T04:00:00+09:00", DateTime::FromCivil(2026, 12, 26, 19)},
      {"2026-12-27T04:00-0530", DateTime::FromCivil(2026, 12, 27, 9, 30)},
      {"2026-12-27", DateTime::FromCivil(2026, 12, 27)},
      {"2026-02-30", std::nullopt},
      {"2026-12-27T24:00:00", std::nullopt},
      {"2026-12-27T04:00:00+9", std::nullopt},
      {"2026-12-27T04:00:00Zx", std::nullopt},
      {"27.12.2026", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expire);
    Apply(std::string(R"({"characters": [{"char_id": 5, "level": 1, "expire": ")") + c.expire + R"("}]})");
    // A refused date is stored as MinDate, which lies in the past and so ends the loan.
    EXPECT_EQ(user.characters[5].expire, c.read.value_or(CharInfo::MinDate()));
    // The clock stands at 2026-01-01 12:00: every date that reads keeps the loan on.
    EXPECT_EQ(user.characters[5].status(), c.read ? CharInfo::kBorrow : CharInfo::kNotUsable);
  }
  // Entries of stage_unlock_self go by the same date rules, here with the T and Z form.
  Apply(R"({"stage_unlock_self": ["2026-01-02T03:04:05Z"]})");
  EXPECT_EQ(user.stage_unlock_self, (std::vector<DateTime>{DateTime::FromCivil(2026, 1, 2, 3, 4, 5)}));
}

TEST_F(UserParsingTest, ListsAreReplacedWhenPresentAndKeptWhenAbsent) {
  user.attendances = {"kept"};
  Apply(R"({"items": [0, 0, 17, 18, -1, "3"], "decorations": [1, 3, 9],
            "stage_unlock_self": ["2026-01-02 03:04:05", "soon"],
            "stage_unlock_social": [{"status": 0, "user_id": "a"}, {"status": 2, "user_id": "b"}],
            "help_game_friends": ["x", "y"], "send_point_friends": "not a list"})");
  // items lists ids and the record keeps how many times each occurs: 0 comes twice, and the text
  // "3" counts as id 3.
  EXPECT_EQ(user.items[0], 2);
  EXPECT_EQ(user.items[3], 1);
  EXPECT_EQ(user.items[17], 1);
  EXPECT_EQ(user.decorations, (std::array<bool, 4>{false, true, false, true}));
  ASSERT_EQ(user.stage_unlock_self.size(), 2u);
  EXPECT_EQ(user.stage_unlock_self[0], engine::DateTime::FromCivil(2026, 1, 2, 3, 4, 5));
  // An unreadable date keeps its place as MinDate, so the size still matches the number of entries
  // sent.
  EXPECT_EQ(user.stage_unlock_self[1], CharInfo::MinDate());
  // Entries are split by status: 0 goes to the first list, 2 to the _ok list.
  EXPECT_EQ(user.stage_unlock_social, (std::vector<std::string>{"a"}));
  EXPECT_EQ(user.stage_unlock_social_ok, (std::vector<std::string>{"b"}));
  EXPECT_EQ(user.help_game_friends, (std::vector<std::string>{"x", "y"}));
  // A member of the wrong type counts as present and leaves an empty list, while the absent
  // attendances keep theirs.
  EXPECT_TRUE(user.send_point_friends.empty());
  EXPECT_EQ(user.attendances, (std::vector<std::string>{"kept"}));
}

TEST_F(UserParsingTest, ARefusedOrUnreadableAnswerLeavesTheRecordUnchanged) {
  // A refused login: the server's error answer carries none of the record, so applying it would empty
  // the mailbox and take away the first characters.
  const char* refused[] = {
      R"({"status": -1})",
      R"({"status": 401, "gold": 5, "gm_gold": 0})",
      R"({"status": "-13"})",
      "[1, 2, 3]",
      R"("<html>Bad gateway</html>")",
      "{\"gold\": 5",
      "<html><body>502 Bad Gateway</body></html>",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    // The seeds are set again for each text, so a change made by one cannot hide behind another.
    // The log is cleared after them to make the count of one warning belong to this answer.
    user.set_gold(77);
    user.characters[1].equip = 1;
    user.characters[1].level = 5;
    user.gm_dia = 30;
    user.gm_gold = 100;
    user.event_join = 1;
    h.log().Clear();
    // Apply would fail on the last two texts, which do not parse, so the text overload is called
    // directly.
    user.ParsingUserData(std::string_view(text));
    EXPECT_EQ(user.gold(), 77);
    EXPECT_EQ(user.characters[1].level, 5);
    EXPECT_EQ(user.gm_dia, 30);
    EXPECT_EQ(user.gm_gold, 100);
    EXPECT_EQ(user.event_join, 1);
    EXPECT_EQ(h.log().Count(engine::LogLevel::Warning), 1u);
    // The start marker is missing, so the refusal comes before any member is read.
    EXPECT_FALSE(h.log().Contains("!!!Parse User Data"));
  }

  // Accepted: "status" 0 or absent.
  user.ParsingUserData(std::string_view(R"({"status": 0, "gold": 5})"));
  EXPECT_EQ(user.gold(), 5);
  // An accepted answer without gm_gold clears the 100 seeded above, which shows the difference
  // from a refusal.
  EXPECT_EQ(user.gm_gold, 0);
  user.ParsingUserData(std::string_view(R"({"gold": 6})"));
  EXPECT_EQ(user.gold(), 6);
}

TEST_F(UserParsingTest, LogsMarkTheAnswerButNeverCarryIt) {
  h.log().Clear();
  Apply(R"({"nick": "SecretNick", "upgrade_char": 2, "product_11": 1, "tomorrow_starts_at": 2130})");
  EXPECT_TRUE(h.log().Contains("!!!Parse User Data"));
  // The 1 is the product_11 value and the 2 is upgrade_char, both from the answer just applied.
  EXPECT_TRUE(h.log().Contains("### CHARACTER = 1 UPGRADE = 2"));
  EXPECT_TRUE(h.log().Contains("TOMORROW TIME LEFT151"));
  EXPECT_TRUE(h.log().Contains("*****((((()))))))))*****False"));
  EXPECT_EQ(h.log().lines().back().text, "!!!Parse User Data End");
  for (const auto& line : h.log().lines()) EXPECT_EQ(line.text.find("SecretNick"), std::string::npos);
}

// The base is {30, 0, 0, 10, 0} and a full level of fifteen steps adds {5, 3, 4, 2, 1}. Level 1
// with 3 steps gives 35, 3, 4, 12, 1 plus one each for speed, gold and sauce: 36, 4, 5, 12, 1. At
// the cap, nine full levels give 30 + 45 = 75 speed. Negative input counts as zero.
TEST_F(UserParsingTest, CharacterBonusesFollowTheServingLevelAndSteps) {
  struct Case {
    int level, steps;
    std::array<int, 5> speed_gold_sauce_slow_energy;
  };
  const Case cases[] = {
      {0, 0, {30, 0, 0, 10, 0}},
      {0, 1, {31, 0, 0, 10, 0}},
      {1, 3, {36, 4, 5, 12, 1}},
      {0, 15, {35, 3, 4, 12, 1}},
      {2, 10, {30 + 10 + 3, 6 + 3, 8 + 2, 10 + 4 + 1, 2 + 1}},
      // Answers beyond the tables: nine levels of fifteen steps at most.
      {40, 99, {75, 27, 36, 28, 9}},
      {-5, -5, {30, 0, 0, 10, 0}},
  };
  for (const Case& c : cases) {
    user.SetProductId(Constants::UPGRADE_CLOCK, c.level);
    user.set_upgrade_char(c.steps);
    // The bonuses are worked out here from the level and steps, so both must be set beforehand.
    user.CharacterStatSetting();
    // The order must match speed_gold_sauce_slow_energy, since the arrays are compared place by
    // place.
    const std::array<int, 5> got = {user.charinfo_moving_speed, user.charinfo_bonus_gold,
                                    user.charinfo_magic_sause_chance, user.charinfo_slow_motion,
                                    user.charinfo_enery_up_chance};
    EXPECT_EQ(got, c.speed_gold_sauce_slow_energy) << "level " << c.level << " steps " << c.steps;
  }
}

TEST_F(UserParsingTest, LocalStartRefillsScoresMirrorsAndBonuses) {
  for (int s = 0; s < 4; ++s) user.InitStageScore(0, s, 3);
  // Progress 3 makes the refill cover stages 0 to 2, so stage 3 stays 0 although a score of 3 is
  // saved for it.
  user.set_stage_progress(3);
  user.SetProductId(Constants::UPGRADE_FRY, 4);
  user.SetProductId(Constants::UPGRADE_CLOCK, 1);
  user.set_upgrade_char(3);
  h.log().Clear();
  user.SettingUserData();
  EXPECT_TRUE(h.log().Contains("!!!Setting User Data, DBMoved"));
  EXPECT_EQ(user.stage_scores[2], 3);
  EXPECT_EQ(user.stage_scores[3], 0);
  EXPECT_EQ(user.upgradeFry[0], 4);
  EXPECT_EQ(Singleton<GameManager>::Instance()->main_serve, 1);
  // Level 1 with 3 steps, as in the bonus table: 30 + 5 + 1 = 36.
  EXPECT_EQ(user.charinfo_moving_speed, 36);

  // A progress far past the table must not drive the refill beyond its end. Stage 3 is now within
  // reach and gets its saved score.
  user.set_stage_progress(1 << 30);
  user.SettingUserData();
  EXPECT_EQ(user.stage_scores[3], 3);
}

}  // namespace
