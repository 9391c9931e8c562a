// Text look-ups in the built-in and the CSV languages, the mission and failure captions, the stage name,
// labels, and the shipped tables themselves.
#include <gtest/gtest.h>

#include <functional>

#include "core/constants.hpp"
#include "engine/ui/label.hpp"
#include "tests/core/text_test_support.hpp"

namespace {

using dorvana::testing::TextWorld;
using Brasswick::MissionType;

// Checks the texts that GameManager hands out once a language is loaded, and the tables behind
// them. Most cases load a language and then call the static look-ups, which answer from a built-in
// array or from rows filled from the CSV. The stage name depends on fields of the manager instead,
// and the caption helpers write into a label found on a scene object. The last tests compare the
// shipped CSV columns with the built-in arrays and pin single rows whose blanks and line breaks
// matter.
class TextLookup : public TextWorld {};

TEST_F(TextLookup, EachLanguageReadsItsOwnArray) {
  using G = GameManager;
  struct Case {
    int language;
    // Holds a call and not a string, because the text must be read after the case's language is
    // loaded. Evaluated while the list is built, each row would read English.
    std::function<std::string()> lookup;
    std::string expected;
  };
  // The failure look-up returns a name, not a translated text: Korean gets the bare failed_text02,
  // while English, Japanese and Italian get the form with en_ in front.
  const std::vector<Case> cases = {
      // Korean: general texts built in, game texts from CSV column 0.
      {0, [] { return G::GetString(StringData::kStringApplicationQuit); }, "정말 종료하시겠습니까?"},
      {0, [] { return G::GetGameString(GameStringData::kString_Stage); }, "스테이지 클리어 "},
      {0, [] { return G::GetMissionFailed(_Mission_Failed_Type::TIME_OVER); }, "failed_text02"},
      {0, [] { return G::GetUpStr(G::UpgradeStringData::ppoki_0); }, "모밀소바 업그레이드 1"},
      // English.
      {1, [] { return G::GetUiString(UiStringData::kStringOkButton); }, "Ok"},
      {1, [] { return G::GetMissionFailed(_Mission_Failed_Type::TIME_OVER); }, "en_failed_text02"},
      {1, [] { return G::GetGameString(GameStringData::kString_Mission_Reward_Gold); }, "\nGold     "},
      {1, [] { return G::GetFoodPetString(FoodPetStringData::kString_Second); }, " SEC"},
      {1, [] { return G::GetUpStr(G::UpgradeStringData::ppoki_0); }, "Soba Upgrade 1"},
      // Japanese.
      {2, [] { return G::GetUiString(UiStringData::kStringCancelButton); }, "キャンセル"},
      {2, [] { return G::GetMissionFailed(_Mission_Failed_Type::DONOT_DROP); }, "en_failed_text01"},
      {2, [] { return G::GetMissionString(MissionStringData::kString_1_1); },
       "こんにちは。店長のために一生懸命働くアルバイトです。"},
      {2, [] { return G::GetUpStr(G::UpgradeStringData::ppoki_0); }, "そば アップグレード 1"},
      // German and Italian: every table from its CSV column.
      {5, [] { return G::GetString(StringData::kStringApplicationQuit); }, "Möchtest du das Spiel wirklich beenden?"},
      {5, [] { return G::GetGameString(GameStringData::kString_Stage); }, "Stufe geschafft "},
      {5, [] { return G::GetUpStr(G::UpgradeStringData::ppoki_0); }, "Soba Upgrade 1"},
      {6, [] { return G::GetUiString(UiStringData::kStringMissionFail_text02); }, "TEMPO SCADUTO"},
      {6, [] { return G::GetString(StringData::kStringFullChargeRequestMessage); },
       "Puoi recuperare del tutto la tua forma.\n[Oro] -"},
      {6, [] { return G::GetFoodPetString(FoodPetStringData::kString_Pet_Skill_0); }, "Abilità Ghiaccio"},
      {6, [] { return G::GetMissionFailed(_Mission_Failed_Type::GAUGE_OVER); }, "en_failed_text03"},
  };
  for (const Case& c : cases) {
    // Each case loads its language anew over the tables the previous case left, so texts that
    // stayed behind from another language would show up here.
    LoadLanguage(c.language);
    EXPECT_EQ(c.lookup(), c.expected) << "language " << c.language;
  }
}

TEST_F(TextLookup, BeforeTheLanguageSetUpEveryLookUpReadsEnglish) {
  // This stores the language id without running the set-up, so the Korean choice has no effect on
  // the look-ups yet.
  SetLanguage(Constants::LANG_KOREAN);
  EXPECT_EQ(GameManager::GetString(StringData::kStringNotiGameName), "Dorvana");
  EXPECT_EQ(GameManager::GetGameString(GameStringData::kString_Continue_Title), "Peaceful Melody");
  EXPECT_EQ(GameManager::GetMissionString(MissionStringData::kString_3_1),
            "A few customers\nwill order takoyaki\nand okonomiyaki.");
}

TEST_F(TextLookup, AnIdOutsideItsTableReadsAsNoText) {
  // Count is one past the last id. StringData has 43 rows, so this asks for 43 where 42 is the
  // last valid row.
  EXPECT_EQ(GameManager::GetString(static_cast<StringData::ID>(StringData::Count)), "");
  // Covers the lower bound. The log line below expects the id as -1, so it must be reported as a
  // signed number.
  EXPECT_EQ(GameManager::GetMissionString(static_cast<MissionStringData::ID>(-1)), "");
  EXPECT_TRUE(log_->Contains("text 43 of StringData refused: the table has rows 0 to 42"));
  EXPECT_TRUE(log_->Contains("text -1 of MissionStringData refused: the table has rows 0 to 136"));
}

TEST_F(TextLookup, MissionAndFailureCaptions) {
  LoadLanguage(Constants::LANG_ENGLISH);
  // The last entry is a value outside the listed types; it gets the same caption as MISSION_NONE.
  const std::vector<std::pair<MissionType, std::string>> subjects = {
      {Brasswick::MISSION_NONE, "PERFECT PLAY"},
      {Brasswick::MISSION_DONOT_DROP, "DO NOT THROW AWAY FOOD"},
      {Brasswick::MISSION_TIME, "CLEAR WITHIN TIME"},
      {Brasswick::MISSION_NO_GAMEOVER, "REACH THE SCORE GOAL"},
      {Brasswick::MISSION_FIXED_CHAIR, "[Mission] Fixed Chairs"},
      {Brasswick::MISSION_FIXED_CHAIR_TIME, "Fixed Chairs + Limited Time"},
      {static_cast<MissionType>(9), "PERFECT PLAY"},
  };
  for (const auto& [type, text] : subjects) EXPECT_EQ(GameManager::GetMissionSubject(type), text) << type;
  EXPECT_EQ(GameManager::GetSubMissionSubject(Brasswick::MISSION_NO_GAMEOVER), "");
  EXPECT_EQ(GameManager::GetSubMissionSubject(Brasswick::MISSION_TIME), "No Guest Missed");

  // Each entry holds the type, its English label and the bare name used for Korean. The value 7 is
  // not a listed type and falls back to the answers for GAUGE_OVER.
  const std::vector<std::tuple<_Mission_Failed_Type, std::string, std::string>> failures = {
      {_Mission_Failed_Type::SHORTFALL_SCORE, "SHORT ON SCORE", "failed_text04"},
      {_Mission_Failed_Type::DONOT_DROP, "WASTED FOOD", "failed_text01"},
      {_Mission_Failed_Type::TIME_OVER, "TIME OVER", "failed_text02"},
      {_Mission_Failed_Type::GAUGE_OVER, "A GUEST HAS LEFT...", "failed_text03"},
      {static_cast<_Mission_Failed_Type>(7), "A GUEST HAS LEFT...", "failed_text03"},
  };
  for (const auto& [type, label, sprite] : failures) {
    EXPECT_EQ(GameManager::GetMissionFailedLabel(type), label);
    EXPECT_EQ(GameManager::GetMissionFailed(type), "en_" + sprite);
  }
  // The same list serves again without the prefix. The labels are left out here because the list
  // holds their English wording.
  LoadLanguage(Constants::LANG_KOREAN);
  for (const auto& [type, label, sprite] : failures) EXPECT_EQ(GameManager::GetMissionFailed(type), sprite);
}

TEST_F(TextLookup, StageNamesAndStageCaptions) {
  struct Name {
    Brasswick::StageType type;
    int stage;
    std::string text;
  };
  // Stage numbers count from zero, so 599 reads as "Stage 600". From 100000 on the name counts
  // missions instead: 100007 gives 100007 - 100000 + 1 = 8. Both kinds use kNormal, so the number
  // decides between them, while the ranking and time limit stages have no name.
  for (const Name& n : {Name{Brasswick::kNormal, 0, "Stage 1"}, Name{Brasswick::kNormal, 599, "Stage 600"},
                        Name{Brasswick::kNormal, 100000, "Mission 1"}, Name{Brasswick::kNormal, 100007, "Mission 8"},
                        Name{Brasswick::kRanking, 10000, ""}, Name{Brasswick::kTimeLimit, 20000, ""}}) {
    // stageName() takes no arguments and reads these two fields, so both must be set before each
    // call.
    gm().stageType = n.type;
    gm().game_stage = n.stage;
    EXPECT_EQ(gm().stageName(), n.text) << n.stage;
  }

  engine::SceneObject& object = world_->CreateObject("caption");
  auto& label_ref = object.AddComponent<engine::ui::Label>();
  auto* label = &label_ref;
  struct Caption {
    int stage;
    bool show_stage, show_sector;
    std::string text;
  };
  // Stage 14 still belongs to store 1 and stage 15 opens store 2. The order of the cases matters:
  // the last one writes nothing, so it expects the "Store #1" left by the case before it.
  for (const Caption& c : {Caption{15, false, true, "Store #2"}, Caption{0, true, true, "Stage 1 (Store #1)"},
                           Caption{29, true, false, "Stage 30"}, Caption{14, false, true, "Store #1"},
                           Caption{44, false, false, "Store #1"}}) {  // neither flag: the label keeps its text
    GameManager::SetStageString(&object, c.stage, c.show_stage, c.show_sector);
    EXPECT_EQ(label->text(), c.text) << c.stage;
  }
  // This form takes a transform and a number, and writes the number as plain digits without
  // grouping.
  GameManager::SetLabel(&object.transform(), 1234);
  EXPECT_EQ(label->text(), "1234");

  engine::SceneObject& bare = world_->CreateObject("no label");
  GameManager::SetLabel(&bare, "ignored");
  // The cast selects the form that takes a scene object; a plain nullptr would not say which
  // pointer type is meant.
  GameManager::SetLabel(static_cast<engine::SceneObject*>(nullptr), "ignored");
  // Setting a text on an object without a label must not add one.
  EXPECT_EQ(bare.GetComponent<engine::ui::Label>(), nullptr);
}

// The shipped CSV columns 0 to 2 carry exactly the built-in arrays (line breaks and blanks included).
TEST_F(TextLookup, ShippedColumnsMatchTheBuiltInArrays) {
  for (int language : {Constants::LANG_KOREAN, Constants::LANG_ENGLISH, Constants::LANG_JA}) {
    SetLanguage(language);
    // The table object is passed just for its type, which gives access to the static arrays.
    // Working through a generic lambda lets one check serve all five tables.
    auto check = [&](auto table, std::string_view file) {
      // Refills a local copy that starts as English, so the shared multi_data arrays are not
      // touched.
      auto rows = table.data;
      // The final true is needed: with false, Korean, English and Japanese skip the CSV and the
      // rows would stay English.
      gm().ResetMultiLang(file, rows, table.data, true);
      const auto& built_in = language == 0 ? table.korData : language == 2 ? table.japData : table.data;
      for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].text, built_in[i].text) << file << " row " << i << " language " << language;
    };
    check(StringData{}, "StringData");
    check(UiStringData{}, "UiStringData");
    check(GameStringData{}, "MURV_GameStringData");
    check(FoodPetStringData{}, "MURV_FoodPetStringData");
    check(MissionStringData{}, "MURV_MissionStringData");
  }
  // Equal texts alone do not prove that the CSV was read, since rows keep their built-in text when
  // a resource is missing. The log therefore has to be free of warnings too.
  EXPECT_EQ(log_->Count(engine::LogLevel::Warning), 0u);
}

// Reads the static arrays directly, so it needs no world and no loaded language.
TEST(TextTables, QuotedEnglishRowsKeepTheirBlanks) {
  EXPECT_EQ(GameStringData::data[GameStringData::kString_Mission_Reward_Dia].text, "Diamond  ");
  EXPECT_EQ(GameStringData::data[GameStringData::kString_Nick_Occupied].text, " is not available.");
  EXPECT_EQ(GameStringData::data[GameStringData::kString_Character_Upgrade_14].text,
            "\n[Moving Speed]\nIncrease 1 Moving Speed\n\nCharacter transformation!!! ");
  EXPECT_EQ(GameStringData::data[GameStringData::kString_Item_Set_Detail_5].text, "30 each of 6 items\n (Total : 180)");
  EXPECT_EQ(GameStringData::data[GameStringData::kString_Continue_Owned_Dia].text, "Owned Diamonds");
  // Compares whole rows, not just their text: pets 0 and 1 share the same first upgrade entry.
  EXPECT_EQ(FoodPetStringData::data[FoodPetStringData::kString_Pet_1_Upgrade_0],
            FoodPetStringData::data[FoodPetStringData::kString_Pet_0_Upgrade_0]);
  EXPECT_EQ(FoodPetStringData::data[FoodPetStringData::kString_Pet_2_Upgrade_2].text,
            "[Gold Mining]\n\nEvery time charging is complete\n\nIncrease 1 Gold");
  EXPECT_EQ(StringData::data[StringData::kStringWarningHealthMessage].text,
            "You have less than 60% health.\nIf your health drops during the game,\n your character may take a "
            "break.\n Please restore your stamina\n with the [Charge] button.");
  // The list holds pointers, so the three arrays are visited without being copied.
  for (const auto* rows : {&StringData::data, &StringData::korData, &StringData::japData})
    EXPECT_EQ((*rows)[StringData::kStringNotiGameName].text, "Dorvana");
  // The final steps of three different upgrades all carry the same caption.
  for (int i : {GameManager::UpgradeStringData::ppoki_3, GameManager::UpgradeStringData::add_special_fry_1,
                GameManager::UpgradeStringData::chair_3})
    EXPECT_EQ(GameManager::UpgradeStringData::data[i].text, "Max Level");
  EXPECT_EQ(GameManager::UpgradeStringData::korData[GameManager::UpgradeStringData::upgrade_2].text,
            "[업그레이드] 요리시간이 빨라집니다.");
}

}  // namespace
