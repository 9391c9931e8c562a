// The language set-up: multiLang from the stored language, and the CSV refill of the selected-language
// arrays with its fallbacks for rows the CSV cannot give.
#include <gtest/gtest.h>

#include "core/constants.hpp"
#include "tests/core/text_test_support.hpp"

namespace {

using dorvana::testing::Csv;
using dorvana::testing::TextWorld;

class TextLoader : public TextWorld {
 protected:
  // Loads a three-row table from "t" for `language` into `multi`, starting from `multi`'s texts.
  void Load(int language, std::array<stStringData, 3>& multi, bool preset = true) {
    SetLanguage(language);
    gm().ResetMultiLang("t", multi, kEnglish, preset, BuiltIn(language));
  }
  std::span<const stStringData> BuiltIn(int language) {
    if (language == Constants::LANG_KOREAN) return kKorean;
    if (language == Constants::LANG_JA) return kJapanese;
    return kEnglish;
  }
  static std::array<stStringData, 3> Rows(const char* a, const char* b, const char* c) {
    return {stStringData(a), stStringData(b), stStringData(c)};
  }
  const std::array<stStringData, 3> kEnglish = Rows("en0", "en1", "en2");
  const std::array<stStringData, 3> kKorean = Rows("ko0", "ko1", "ko2");
  const std::array<stStringData, 3> kJapanese = Rows("ja0", "ja1", "ja2");
  std::array<stStringData, 3> previous_ = Rows("old0", "old1", "old2");
};

TEST_F(TextLoader, MultiLangFollowsTheStoredLanguage) {
  struct Case {
    int stored;
    int multiLang;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 2}, Case{3, 3}, Case{6, 6}, Case{15, 15}, Case{42, 0}}) {
    SetLanguage(c.stored);
    gm().setGameLanguage();
    EXPECT_EQ(gm().multiLang, c.multiLang) << "language " << c.stored;
  }
  EXPECT_TRUE(log_->Contains("language id 42 refused: not a language of the game; English is used"));
  EXPECT_EQ(engine::prefs().GetInt("MURVlanguage"), 42);  // the record keeps what it holds

  engine::device().SetSystemLanguage("German");
  SetLanguage(-1);
  gm().setGameLanguage();
  EXPECT_EQ(gm().multiLang, Constants::LANG_DE);
  EXPECT_EQ(engine::prefs().GetInt("MURVlanguage"), Constants::LANG_DE);
  EXPECT_TRUE(log_->Contains("German = 5"));
  engine::device().SetSystemLanguage("Chinese");
  SetLanguage(-1);
  gm().setGameLanguage();
  EXPECT_EQ(gm().multiLang, GameManager::AMERICAN_LANG);
}

TEST_F(TextLoader, CellsFillTheRowsByTheirOwnColumnWithTheirFallbacks) {
  // Row 0 is filled everywhere; row 1 has no Korean text but an English and an Italian one;
  // row 2 has Korean only.
  UseOwnResources();
  WriteResource("t", Csv({"k0,e0,j0,,,,i0", ",e1,,,,,i1", "k2,,,,,,"}));
  struct Case {
    int language;
    std::array<std::string, 3> texts;
  };
  const std::vector<Case> cases = {
      {Constants::LANG_KOREAN, {"k0", "ko1", "k2"}},  // an empty Korean cell keeps the built-in Korean text
      {Constants::LANG_ENGLISH, {"e0", "e1", ""}},    // an empty English cell beside a Korean text is empty
      {Constants::LANG_JA, {"j0", "ja1", ""}},
      {Constants::LANG_IT, {"i0", "i1", "en2"}},      // an empty cell of ids 3 to 15 falls back to English
  };
  for (const Case& c : cases) {
    auto multi = previous_;
    Load(c.language, multi);
    EXPECT_EQ((std::array<std::string, 3>{multi[0].text, multi[1].text, multi[2].text}), c.texts)
        << "language " << c.language;
  }
  EXPECT_TRUE(log_->Contains("SKIP--- = 1"));
  EXPECT_TRUE(log_->Contains("***[2] en2"));
  EXPECT_TRUE(log_->Contains("*** Lang Start *** = 6 3 lines"));
  EXPECT_TRUE(log_->Contains("*** Lang End *** = 6"));
}

TEST_F(TextLoader, BrokenResourcesKeepTheBuiltInTextOfThePlayersLanguage) {
  UseOwnResources();
  WriteResource("short", Csv({"k0,e0,j0,c0"}));
  WriteResource("narrow", Csv({"k0,e0", "k1", "k2,e2,j2"}));
  WriteResource("blank", Csv({"k0,e0,j0", "", "k2,e2,j2"}));
  // A lone quote can only stand first on a line: any later one leaves an odd count after its comma.
  WriteResource("quote", Csv({"\",e0,j0", "k1,e1,j1", "k2,e2,j2"}));
  struct Case {
    std::string file;
    int language;
    std::array<std::string, 3> texts;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"missing", Constants::LANG_JA, {"ja0", "ja1", "ja2"}, "CSV text \"missing\" refused: the resource is missing"},
      {"missing", Constants::LANG_ZH_HANS, {"en0", "en1", "en2"}, "CSV text \"missing\" has 0 of its 3 rows; "
                                                                  "the missing rows keep their built-in text"},
      {"short", Constants::LANG_KOREAN, {"k0", "ko1", "ko2"}, "CSV text \"short\" has 1 of its 3 rows; "
                                                              "the missing rows keep their built-in text"},
      {"short", Constants::LANG_ZH_HANS, {"c0", "en1", "en2"}, ""},
      {"narrow", Constants::LANG_ENGLISH, {"e0", "en1", "e2"}, "CSV text \"narrow\": 1 rows have no column 1; "
                                                               "they keep their built-in text"},
      {"narrow", Constants::LANG_JA, {"ja0", "ja1", "j2"}, "CSV text \"narrow\": 2 rows have no column 2; "
                                                          "they keep their built-in text"},
      // An empty line is a skipped row, not a row without the player's column.
      {"blank", Constants::LANG_ENGLISH, {"e0", "en1", "e2"}, "SKIP--- = 1"},
      {"quote", Constants::LANG_KOREAN, {"ko0", "k1", "k2"}, "CSV text \"quote\" line 14 column 0 refused: "
                                                             "a lone double quote"},
      {"quote", Constants::LANG_ENGLISH, {"e0", "e1", "e2"}, ""},
  };
  for (const Case& c : cases) {
    auto multi = previous_;
    SetLanguage(c.language);
    gm().ResetMultiLang(c.file, multi, kEnglish, true, BuiltIn(c.language));
    EXPECT_EQ((std::array<std::string, 3>{multi[0].text, multi[1].text, multi[2].text}), c.texts)
        << c.file << " in language " << c.language;
    if (!c.warning.empty()) {
      EXPECT_TRUE(log_->Contains(c.warning)) << c.warning;
    }
  }
  EXPECT_FALSE(log_->Contains("CSV text \"blank\": "));
}

TEST_F(TextLoader, LineBreaksComeBackAndLongerFilesAreCutToTheTable) {
  UseOwnResources();
  WriteResource("t", Csv({"a\\nb,x", "k1", "\"c, d\\n\"", "extra row"}));
  auto multi = previous_;
  Load(Constants::LANG_KOREAN, multi);
  EXPECT_EQ(multi[0].text, "a\nb");
  EXPECT_EQ(multi[2].text, "c, d\n");
  EXPECT_TRUE(log_->Contains("*** Lang Start *** = 0 4 lines"));
}

TEST_F(TextLoader, TheGeneralTablesAreReadOnlyForLanguagesWithoutBuiltInTexts) {
  UseOwnResources();
  WriteResource("t", Csv({"k0,e0,j0,c0", "k1,e1,j1,c1", "k2,e2,j2,c2"}));
  for (int language : {Constants::LANG_KOREAN, Constants::LANG_ENGLISH, Constants::LANG_JA}) {
    auto multi = previous_;
    Load(language, multi, /*preset=*/false);
    EXPECT_EQ(multi, previous_) << "language " << language;
  }
  EXPECT_FALSE(log_->Contains("t"));  // the resource was not even opened
  auto multi = previous_;
  Load(Constants::LANG_ZH_HANS, multi, false);
  EXPECT_EQ(multi[1].text, "c1");
}

// The game's own resources: every table refilled on a change of language, the flags as the look-ups
// need them, and nothing left over from the previous language.
TEST_F(TextLoader, ALanguageSwitchRefillsEveryTable) {
  LoadLanguage(Constants::LANG_IT);
  EXPECT_EQ(gm().multiLang, Constants::LANG_IT);
  EXPECT_TRUE(gm().PreSet_GameStringData && gm().PreSet_FoodPetStringData && gm().PreSet_MissionStringData);
  EXPECT_FALSE(gm().PreSet_StringData || gm().PreSet_UiStringData || gm().PreSet_UpgradeStringData);
  const auto italian_general = StringData::multi_data;
  const auto italian_ui = UiStringData::multi_data;
  EXPECT_NE(GameStringData::multi_data, GameStringData::data);
  EXPECT_NE(FoodPetStringData::multi_data, FoodPetStringData::data);
  EXPECT_NE(MissionStringData::multi_data, MissionStringData::data);
  EXPECT_NE(italian_general, StringData::data);
  EXPECT_NE(italian_ui, UiStringData::data);

  LoadLanguage(Constants::LANG_KOREAN);
  EXPECT_EQ(gm().multiLang, GameManager::KOREAN_LANG);
  EXPECT_EQ(GameStringData::multi_data, GameStringData::korData);
  EXPECT_EQ(FoodPetStringData::multi_data, FoodPetStringData::korData);
  EXPECT_EQ(MissionStringData::multi_data, MissionStringData::korData);
  // The general tables are not read for Korean: their CSV rows stay, but the look-ups read korData.
  EXPECT_EQ(StringData::multi_data, italian_general);
  EXPECT_EQ(GameManager::GetString(StringData::kStringApplicationQuit),
            StringData::korData[StringData::kStringApplicationQuit].text);

  LoadLanguage(Constants::LANG_ENGLISH);
  EXPECT_EQ(GameStringData::multi_data, GameStringData::data);
  EXPECT_EQ(FoodPetStringData::multi_data, FoodPetStringData::data);
  EXPECT_EQ(MissionStringData::multi_data, MissionStringData::data);
  LoadLanguage(Constants::LANG_JA);
  EXPECT_EQ(GameStringData::multi_data, GameStringData::japData);
  EXPECT_EQ(FoodPetStringData::multi_data, FoodPetStringData::japData);
  EXPECT_EQ(MissionStringData::multi_data, MissionStringData::japData);

  // A stored id out of range reads as English and is reported once per refill, not once per table.
  log_->Clear();
  LoadLanguage(42);
  EXPECT_EQ(GameStringData::multi_data, GameStringData::data);
  EXPECT_EQ(log_->CountOf("language id 42 refused: not a language of the game; English is used"), 1u);
}

}  // namespace
