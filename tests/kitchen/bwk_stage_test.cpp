/*
 * Checks the stage record's text readers and the static helpers around them. The line splitters
 * and name lookups are tested alone first, because the file form and the compact downloaded form
 * both rest on them. Whole texts then go through ParseStageText and ParseCompactText, which return
 * nothing on success and an error with a line and a reason on refusal, so ASSERT_FALSE means the
 * text was accepted. The last tests cover clearing a record, its chair and guest counts, and the
 * stage index. That index is static and shared between tests, so its test empties it before and
 * after use.
 */
#include "core/bwk_stage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"

namespace {

using Brasswick::BWKStage;
using Brasswick::ColorType;
using Brasswick::TutorType;
using Fields = std::vector<std::string>;

// One input line and the fields that both splitters must return for it.
struct SplitCase {
  const char* line;
  Fields fields;
};

// A comma closes the field before it, and text left after the last comma counts as a field only if
// there is some. So "a,b," gives two fields, while in "a,b,," the second comma closes an empty
// third one.
TEST(BWKStageSplit, FieldsFollowTheStageGrammar) {
  const SplitCase cases[] = {
      {"", {}},
      {"a,b,c", {"a", "b", "c"}},
      {"a,b,", {"a", "b"}},                       // a trailing comma adds no field
      {"a,b,,", {"a", "b", ""}},                  // two give one empty field
      {",a", {"", "a"}},                          // a leading comma gives an empty field 0
      {"a,,b", {"a", "", "b"}},
      {"\"x,y\",z", {"x,y", "z"}},                // quoted fields keep their commas
      {"\"say \"\"hi\"\"\",z", {"say \"\"hi\"\"", "z"}},  // doubled quotes stay doubled
      {"\"\",z", {"\"\"", "z"}},                  // an empty quoted field is a plain run
      {"\"open,z", {"\"open", "z"}},              // an unclosed quote is a plain run
      {"\"a\"\"", {"a", "\""}},                   // the close falls back to the doubled quote's first half
  };
  for (const SplitCase& c : cases) {
    // Both splitters run over the same table, so their grammars can't drift apart unnoticed. The
    // carriage return below is the one difference pinned here.
    EXPECT_EQ(BWKStage::SplitCsvLine(c.line), c.fields) << c.line;
    EXPECT_EQ(BWKStage::SplitCsvLine2(c.line), c.fields) << c.line;
  }
  // Here the carriage return ends field "a" and leaves an empty field before "b", giving three
  // fields from a text without commas.
  EXPECT_EQ(BWKStage::SplitCsvLine("a\rb"), (Fields{"a", "", "b"}));
  EXPECT_EQ(BWKStage::SplitCsvLine2("a\rb"), (Fields{"a\rb"}));  // CR is ordinary in the compact form
}

// The ids sit on both sides of each border: 9999 is normal and 10000 ranking, 19999 is still
// ranking, and 20000 alone is time limit, since 20001 is normal again. The mission stages from
// 100000 up count as normal too, which decides how their STAR line is read.
TEST(BWKStageTypes, IdRangesAndNames) {
  const std::pair<int, Brasswick::StageType> types[] = {
      {0, Brasswick::kNormal},       {9999, Brasswick::kNormal},     {10000, Brasswick::kRanking},
      {19999, Brasswick::kRanking},  {20000, Brasswick::kTimeLimit}, {20001, Brasswick::kNormal},
      {100000, Brasswick::kNormal},
  };
  for (auto [id, type] : types) EXPECT_EQ(BWKStage::GetStageType(id), type) << id;

  // Names match in either case but must match whole: an unknown or empty colour gives NONE, and
  // "TUTORIAL" isn't taken for TUTOR.
  EXPECT_EQ(BWKStage::ParseColorType("smell"), ColorType::SMELL);
  EXPECT_EQ(BWKStage::ParseColorType("Gray"), ColorType::GRAY);
  EXPECT_EQ(BWKStage::ParseColorType("t"), ColorType::T);
  EXPECT_EQ(BWKStage::ParseColorType(""), ColorType::NONE);
  EXPECT_EQ(BWKStage::ParseColorType("PINK"), ColorType::NONE);
  EXPECT_EQ(BWKStage::GuestWave::GetTutorType("tutor_m_all"), TutorType::TUTOR_M_ALL);
  EXPECT_EQ(BWKStage::GuestWave::GetTutorType("TUTOR_END"), TutorType::TUTOR_END);
  EXPECT_EQ(BWKStage::GuestWave::GetTutorType("TUTORIAL"), TutorType::NONE);
}

// A stage with thresholds already in the record: ranking stages keep them, so it tells "kept" apart.
BWKStage WithThresholds() {
  BWKStage s;
  s.star1 = 1;
  s.star2 = 2;
  s.star3 = 3;
  s.star4 = 4;
  s.star5 = 5;
  return s;
}

// Gathers the thresholds into one array, so a single comparison shows which of the five were kept
// or replaced.
std::array<int, 5> Stars(const BWKStage& s) { return {s.star1, s.star2, s.star3, s.star4, s.star5}; }

TEST(BWKStageFile, KeywordLines) {
  BWKStage s = WithThresholds();
  ASSERT_FALSE(s.ParseStageText("VERSION,3\n"
                                "MISSION,2,75\n"
                                "GUEST,4\n"
                                "STAR,10,20,30,40,50\n"
                                "FIXED_COLOR,1,TUTOR_TEXT,5,7,x,9\n"
                                "CHAIR,3,R,,G,B,,\n"
                                "GGANG\n"
                                "COMMENT,\"anything, at all\"\n"
                                "AUTHOR,someone\n",
                                7));
  EXPECT_EQ(s.version, 3);
  EXPECT_EQ(s.mission, Brasswick::MISSION_TIME);
  EXPECT_EQ(s.mission_time, 75);
  EXPECT_EQ(s.guest, 4);
  EXPECT_EQ(Stars(s), (std::array<int, 5>{10, 20, 30, 40, 50}));
  EXPECT_TRUE(s.fixed_color);
  // The numbers after TUTOR_TEXT are read up to the first that is no integer. The x stops the list
  // after 5 and 7, so the 9 behind it is not stored and the remaining slots stay 0.
  EXPECT_EQ(s.tutor_text, (std::array<int, 7>{5, 7, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.chairs, (Fields{"R", "G", "B"}));  // empty fields between colours are skipped
  EXPECT_TRUE(s.ggang);
  EXPECT_TRUE(s.guests.empty());
  // The record takes its id from the second argument of the load; nothing in the text names it.
  EXPECT_EQ(s.loaded_stage_id, 7);

  // A mission time that is no integer reads 0.
  ASSERT_FALSE(s.ParseStageText("MISSION,3,soon\n", 7));
  EXPECT_EQ(s.mission_time, 0);
  EXPECT_FALSE(s.ggang);  // every load starts from a cleared record
}

// The last field of a CHAIR line is dropped whatever it holds. "R,G,B" therefore loses B, and so
// does "R,G,B,", whose trailing comma adds no field. With "R,G,B,," the dropped field is the empty
// one and all three colours stay. The number in field 1 doesn't set how many are read: it is 3 in
// each row.
TEST(BWKStageFile, ChairLineDropsItsLastField) {
  const std::pair<const char*, Fields> cases[] = {
      {"CHAIR,3,R,G,B", {"R", "G"}},
      {"CHAIR,3,R,G,B,", {"R", "G"}},
      {"CHAIR,3,R,G,B,,", {"R", "G", "B"}},
      {"CHAIR,3", {}},
  };
  for (const auto& [line, chairs] : cases) {
    BWKStage s;
    ASSERT_FALSE(s.ParseStageText(line, 1)) << line;
    EXPECT_EQ(s.chairs, chairs) << line;
  }
}

TEST(BWKStageFile, StarLineByStageRange) {
  BWKStage ranking = WithThresholds();
  ASSERT_FALSE(ranking.ParseStageText("STAR,100,200,300\n", 10050));
  EXPECT_EQ(Stars(ranking), (std::array<int, 5>{1, 2, 3, 4, 5}));

  BWKStage time_limit = WithThresholds();
  // A time-limit stage accepts a STAR line with neither integers nor the usual number of fields,
  // and leaves the thresholds alone.
  ASSERT_FALSE(time_limit.ParseStageText("STAR,a,b\n", 20000));
  EXPECT_EQ(Stars(time_limit), (std::array<int, 5>{1, 2, 3, 4, 5}));

  BWKStage mission = WithThresholds();
  // Id 100003 is a mission stage of normal type, so its five values replace the old ones.
  ASSERT_FALSE(mission.ParseStageText("STAR,6,7,8,9,10\n", 100003));
  EXPECT_EQ(Stars(mission), (std::array<int, 5>{6, 7, 8, 9, 10}));
}

// Field 0 holds the tutor type, field 1 the first guest and fields 2 to 6 its foods. Field 7 is
// passed over, field 8 holds the second guest and fields 9 to 13 its foods, which makes 14 fields
// for a full line.
TEST(BWKStageFile, WaveLineLayouts) {
  BWKStage s;
  ASSERT_FALSE(s.ParseStageText(
      // eight fields: one course, no second guest
      "TUTOR,X3,PK_1,,,,,,\n"
      // an empty spreadsheet row adds no wave
      "NONE,,,,,,,,,,,,,\n"
      // two guests, boss letters in both cases, all five courses of the first
      "NONE,b12,KB_1,KB_2,SD_1,PK_3,FC_1,ignored,x7,R_1,,,,,\n"
      // nine fields: too short for a second guest, so field 8 is never read
      "NONE,5,IC_1,,,,,,9\n"
      // a second guest field that is no integer leaves the second guest absent
      "NONE,6,HD_1,,,,,,later,,,,,,\n",
      2));
  // Five lines make four waves, because the empty row is skipped.
  ASSERT_EQ(s.guests.size(), 4u);
  EXPECT_TRUE(s.tutorial);

  const auto& a = s.guests[0];
  EXPECT_EQ(a.tutorial_type, "TUTOR");
  EXPECT_EQ(a.GetTutorType(), TutorType::TUTOR);
  EXPECT_EQ(a.guest1.guest_id, 3);
  // A letter before the guest number gives the boss grade: X or x is grade 2, b is grade 1. "X3"
  // is thus guest 3 with grade 2.
  EXPECT_EQ(a.guest1.boss, 2);
  EXPECT_EQ(a.guest1.foods, (std::array<std::string, 5>{"PK_1", "", "", "", ""}));
  // An id of -1 marks a guest as absent.
  EXPECT_EQ(a.guest2.guest_id, -1);

  const auto& b = s.guests[1];
  EXPECT_EQ(b.guest1.guest_id, 12);
  EXPECT_EQ(b.guest1.boss, 1);
  EXPECT_EQ(b.guest1.foods, (std::array<std::string, 5>{"KB_1", "KB_2", "SD_1", "PK_3", "FC_1"}));
  EXPECT_EQ(b.guest2.guest_id, 7);
  EXPECT_EQ(b.guest2.boss, 2);
  EXPECT_EQ(b.guest2.foods[0], "R_1");

  EXPECT_EQ(s.guests[2].guest2.guest_id, -1);
  EXPECT_EQ(s.guests[3].guest2.guest_id, -1);
  // Four first guests and one second guest. The count is of guests, not waves.
  EXPECT_EQ(s.guestCount(), 5);
}

// A text to refuse, the line to be blamed, counted from 1, and the exact wording of the reason.
struct BadCase {
  const char* text;
  int line;
  const char* reason;
};

TEST(BWKStageFile, BadLinesRefuseTheWholeStage) {
  // Several rows differ by one detail. A field 8 that starts with a boss letter must go on with a
  // number, so "Bx" and "X" are refused, while the word "later" in the layout test merely leaves
  // the second guest out. Chairs add up over lines: four and then three make seven, above the
  // limit of six, and the second line gets the blame.
  const BadCase cases[] = {
      {"VERSION,1\n\nGUEST,1\n", 2, "empty line"},
      {"MISSION,2\n", 1, "needs at least 3 fields"},
      {"VERSION,one\n", 1, "field 1 is not an integer"},
      {"STAR,1,2,3,4\n", 1, "needs at least 6 fields"},
      {"FIXED_COLOR,yes\n", 1, "field 1 is not an integer"},
      {"NONE,3\n", 1, "needs at least 3 fields"},
      {"NONE,3,PK_1,,,\n", 1, "needs at least 7 fields"},
      {"NONE,Q3,PK_1,,,,,\n", 1, "field 1 is not a guest kind"},
      {"NONE,3,PK_1,,,,,,5,R_1\n", 1, "needs at least 14 fields"},
      {"NONE,3,PK_1,,,,,,Bx,R_1,,,,,\n", 1, "field 8 is not a guest kind"},
      {"NONE,3,PK_1,,,,,,X,R_1,,,,,\n", 1, "field 8 is not a guest kind"},
      {"NONE,24,PK_1,,,,,\n", 1, "first guest kind 24 is out of range (1 to 23)"},
      {"NONE,0,PK_1,,,,,\n", 1, "first guest kind 0 is out of range (1 to 23)"},
      {"NONE,3,PK_1,,,,,,40,R_1,,,,,\n", 1, "second guest kind 40 is out of range (1 to 23)"},
      {"NONE,-1,,,,,,,5,R_1,,,,,\n", 1, "a second guest without a first guest"},
      {"CHAIR,7,Y,Y,Y,Y,Y,Y,Y,,\n", 1, "more than 6 chairs"},
      {"CHAIR,4,Y,Y,Y,Y,,\nCHAIR,3,R,G,B,,\n", 2, "more than 6 chairs"},
      {"STAR,1,2\n", 1, "needs at least 4 fields"},  // read as a ranking stage below
  };
  for (const BadCase& c : cases) {
    BWKStage s = WithThresholds();
    // Loads a good stage first, so that a refused text has something to damage: mission 1 and one
    // wave must still be there afterwards.
    ASSERT_FALSE(s.ParseStageText("MISSION,1,0\nNONE,1,PK_1,,,,,\n", 4));
    // The number of fields STAR needs depends on the stage type. "STAR,1,2" has three fields;
    // under ranking id 10001 the reason asks for 4, while under id 4 it would ask for 6.
    const int stage = std::string(c.text) == "STAR,1,2\n" ? 10001 : 4;
    const auto error = s.ParseStageText(c.text, stage);
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_EQ(error->reason, c.reason) << c.text;
    // The record still holds the stage it held before.
    EXPECT_EQ(s.mission, 1) << c.text;
    EXPECT_EQ(s.guests.size(), 1u) << c.text;
  }
}

// Compact lines use one-letter keywords, and a wave line starts directly with the guest number.
// Foods follow until P2 announces the second guest.
TEST(BWKStageCompact, WaveLinesAndKeywords) {
  BWKStage s;
  s.star1 = 9;
  ASSERT_FALSE(s.ParseCompactText("M,5,90\n"
                                  "G\n"
                                  "S,10,20,30,40,50\n"
                                  "F,1,T,2,1,2\n"
                                  "C,3,R,G,B,,\n"
                                  "3,PK_1,KB_2,P2,5,R_1\n"
                                  "3,PK_1\n"
                                  "3,PK_1,PK_2,PK_3,KB_1,KB_2,P2,7,R_1\n"
                                  "3,PK_1,PK_2,PK_3,KB_1,KB_2,anything,7,R_1\n"
                                  "-1\n",
                                  100001));
  EXPECT_EQ(s.mission, Brasswick::MISSION_FIXED_CHAIR_TIME);
  EXPECT_EQ(s.mission_time, 90);
  EXPECT_TRUE(s.ggang);
  EXPECT_EQ(Stars(s), (std::array<int, 5>{10, 20, 30, 40, 50}));
  EXPECT_TRUE(s.fixed_color);
  EXPECT_EQ(s.tutor_text, (std::array<int, 7>{2, 1, 2, 0, 0, 0, 0}));
  EXPECT_EQ(s.chairs, (Fields{"R", "G", "B"}));
  // The line "-1" still makes a wave, though one without guests, unlike the empty row of the file
  // form.
  ASSERT_EQ(s.guests.size(), 5u);
  EXPECT_EQ(s.guests[0].guest1.foods, (std::array<std::string, 5>{"PK_1", "KB_2", "", "", ""}));
  EXPECT_EQ(s.guests[0].guest2.guest_id, 5);
  EXPECT_EQ(s.guests[0].guest2.foods[0], "R_1");
  EXPECT_EQ(s.guests[1].guest2.guest_id, -1);
  // Once five foods are read, the next field is skipped without a look at its text, so "P2" and
  // "anything" lead to the same second guest 7.
  for (int w : {2, 3}) {
    EXPECT_EQ(s.guests[w].guest1.foods[4], "KB_2");
    EXPECT_EQ(s.guests[w].guest2.guest_id, 7);
    EXPECT_EQ(s.guests[w].guest2.foods, (std::array<std::string, 5>{"R_1", "", "", "", ""}));
  }
  EXPECT_EQ(s.guests[0].guest1.boss, 0);
  // The waves hold 2, 1, 2, 2 and 0 guests.
  EXPECT_EQ(s.guestCount(), 7);

  // The thresholds rule follows the id the download was for.
  BWKStage ranking = WithThresholds();
  ASSERT_FALSE(ranking.ParseCompactText("S,7,8,9\n", 10003));
  EXPECT_EQ(Stars(ranking), (std::array<int, 5>{1, 2, 3, 4, 5}));

  // A line without a known keyword is read as a wave, which is why "PK_1,3" is blamed for field 0
  // not being an integer.
  const BadCase bad[] = {
      {"M,1,0\nPK_1,3\n", 2, "field 0 is not an integer"},
      {"3,PK_1,P2,five\n", 1, "field 3 is not an integer"},
      {"-1,P2,4,R_1\n", 1, "a second guest without a first guest"},
      {"30,PK_1\n", 1, "first guest kind 30 is out of range (1 to 23)"},
      {"M,1\n", 1, "needs at least 3 fields"},
  };
  for (const BadCase& c : bad) {
    BWKStage t;
    const auto error = t.ParseCompactText(c.text, 5);
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_EQ(error->reason, c.reason) << c.text;
    // After a refusal a fresh record still says that no stage is loaded.
    EXPECT_EQ(t.loaded_stage_id, -1) << c.text;
  }
}

TEST(BWKStageRecord, ClearResetAndCount) {
  BWKStage s = WithThresholds();
  s.download_stage_id = 12;
  ASSERT_FALSE(s.ParseStageText("MISSION,4,0\nGGANG\nFIXED_COLOR,1,TUTOR_TEXT,3\nCHAIR,2,R,G,,\n"
                                "TUTOR,1,PK_1,,,,,,2,KB_1,,,,,\nNONE,1,PK_1,,,,,\n",
                                3));
  // Set by hand because the text above has no GUEST or VERSION line, so Clear has something to
  // reset in both fields.
  s.guest = 8;
  s.version = 2;
  EXPECT_EQ(s.guestCount(), 3);
  s.Clear();
  EXPECT_EQ(s.mission, 0);
  EXPECT_EQ(s.mission_time, 0);
  EXPECT_EQ(s.version, 0);
  EXPECT_EQ(s.guest, -1);
  EXPECT_FALSE(s.fixed_color || s.ggang || s.tutorial);
  EXPECT_EQ(s.tutor_text, (std::array<int, 7>{}));
  EXPECT_TRUE(s.chairs.empty() && s.guests.empty());
  EXPECT_EQ(Stars(s), (std::array<int, 5>{1, 2, 3, 4, 5}));  // thresholds and the pending id stay
  EXPECT_EQ(s.download_stage_id, 12);

  s.chairs = {"R", "G", "B", "P"};
  // A list that already has the wanted length keeps its colours. Any other length is replaced as a
  // whole: three colours asked to become four give four Y, not the old three and one more.
  s.ResetChairCount(4);
  EXPECT_EQ(s.chairs, (Fields{"R", "G", "B", "P"}));
  s.chairs = {"R", "G", "B"};
  s.ResetChairCount(4);
  EXPECT_EQ(s.chairs, (Fields{"Y", "Y", "Y", "Y"}));
}

TEST(BWKStageIndex, RowsAndRefusal) {
  engine::LogCapture log;
  BWKStage::kStageIndex.clear();
  // The first line is a header and makes no row, and a field beyond the second is ignored, so four
  // lines give three rows.
  ASSERT_TRUE(BWKStage::LoadStageIndexText("mission,guest\n0,-1\n2,5,extra\n4,-1\n"));
  ASSERT_EQ(BWKStage::kStageIndex.size(), 3u);
  EXPECT_EQ(BWKStage::kStageIndex[1].mission, Brasswick::MISSION_TIME);
  EXPECT_EQ(BWKStage::kStageIndex[1].guest, 5);
  EXPECT_TRUE(log.Contains("Load stage index 3"));

  // The third line lacks its guest, and this is the refusal whose message is looked up below. The
  // next text fails on its second line, since guest 30 is out of range.
  EXPECT_FALSE(BWKStage::LoadStageIndexText("mission,guest\n0,-1\n1\n"));
  EXPECT_FALSE(BWKStage::LoadStageIndexText("mission,guest\n0,30\n"));
  EXPECT_TRUE(log.Contains("LoadStageIndex refused: line 3 needs an integer mission and guest"));
  EXPECT_EQ(BWKStage::kStageIndex.size(), 3u);  // a refused index keeps the rows it had
  BWKStage::kStageIndex.clear();
}

}  // namespace
