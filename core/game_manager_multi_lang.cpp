// Language selection and the CSV refill of the selected-language text arrays.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/constants.hpp"
#include "core/csv_reader.hpp"
#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "core/player_record.hpp"

using engine::Log;

namespace {

// Stored in place of a language id to ask for the device's language.
constexpr int kDeviceLanguage = -1;

// The player record's language, read on every access. While the game quits the record may be gone;
// its preference still holds the language then.
int StoredLanguage() {
  if (const PlayerRecord* user = PlayerRecord::Current()) return user->language();
  return engine::prefs().GetInt(GameKey("language"), Constants::LANG_KOREAN);
}

void StoreLanguage(int id) {
  if (PlayerRecord* user = PlayerRecord::Current()) {
    user->set_language(id);
  } else {
    engine::prefs().SetInt(GameKey("language"), id);
  }
}

bool IsLanguageId(int id) { return id >= Constants::LANG_KOREAN && id <= Constants::LANG_HI; }

// A stored id outside the sixteen languages is read as English; the stored value stays as it is. The
// language selection says so once; the table refills that follow read the same id quietly.
int UsableLanguage(int stored) { return IsLanguageId(stored) ? stored : Constants::LANG_ENGLISH; }

int UsableLanguageWarned(int stored) {
  if (!IsLanguageId(stored)) {
    Log::Warning("language id " + std::to_string(stored) + " refused: not a language of the game; English is used");
  }
  return UsableLanguage(stored);
}

struct DeviceLanguage {
  std::string_view name;
  int id;
};
constexpr std::array<DeviceLanguage, 15> kDeviceLanguages = {{
    {"French", Constants::LANG_FR},
    {"German", Constants::LANG_DE},
    {"Indonesian", Constants::LANG_ID},
    {"Italian", Constants::LANG_IT},
    {"Japanese", Constants::LANG_JA},
    {"Korean", Constants::LANG_KOREAN},
    {"Portuguese", Constants::LANG_PT},
    {"Russian", Constants::LANG_RU},
    {"Spanish", Constants::LANG_ES},
    {"Thai", Constants::LANG_TH},
    {"Turkish", Constants::LANG_TR},
    {"Vietnamese", Constants::LANG_VI},
    {"ChineseSimplified", Constants::LANG_ZH_HANS},
    {"ChineseTraditional", Constants::LANG_ZH_HANT},
    {"English", Constants::LANG_ENGLISH},
}};

int LanguageOfDevice(std::string_view name) {
  for (const auto& entry : kDeviceLanguages)
    if (entry.name == name) return entry.id;
  return Constants::LANG_ENGLISH;
}

// A CSV line cannot hold a line break, so the tables write it as backslash-n.
std::string WithLineBreaks(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(cell[i]);
    }
  }
  return out;
}

}  // namespace

void GameManager::setGameLanguage() {
  int language = StoredLanguage();
  if (language == kDeviceLanguage) {
    const std::string device = engine::device().SystemLanguage();
    language = LanguageOfDevice(device);
    StoreLanguage(language);
    Log::Info(device + " = " + std::to_string(language));
  }
  language = UsableLanguageWarned(language);
  if (language == Constants::LANG_KOREAN) {
    multiLang = KOREAN_LANG;
  } else if (language == Constants::LANG_ENGLISH) {
    multiLang = AMERICAN_LANG;
  } else {
    multiLang = language;
  }
}

void GameManager::ResetMultiLang(std::string_view file, std::span<stStringData> multi_data,
                                 std::span<const stStringData> default_data, bool presetString,
                                 std::span<const stStringData> language_data) {
  const int k = UsableLanguage(StoredLanguage());
  if (k <= Constants::LANG_JA && !presetString) return;

  const std::size_t count = std::min(multi_data.size(), default_data.size());
  const std::span<const stStringData> own = language_data.size() >= count ? language_data : default_data;
  const auto rows = CSVReader::ReadNeoCSV(file);
  if (rows.size() < count) {
    Log::Warning("CSV text \"" + std::string(file) + "\" has " + std::to_string(rows.size()) + " of its " +
                 std::to_string(count) + " rows; the missing rows keep their built-in text");
  }

  std::size_t without_cell = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i >= rows.size()) {
      multi_data[i] = own[i];
      continue;
    }
    const CSVReader::Row& row = rows[i];
    const auto cell = row.find(k);
    if (cell == row.end()) {
      // A row left empty in Korean (an empty line, say) is one the table means to skip, not a broken one.
      const auto korean = row.find(Constants::LANG_KOREAN);
      if (korean == row.end() || korean->second.empty()) {
        Log::Debug("SKIP--- = " + std::to_string(i));
      } else {
        ++without_cell;
      }
      multi_data[i] = own[i];
    } else if (!cell->second.empty()) {
      multi_data[i].text = WithLineBreaks(cell->second);
    } else if (k > Constants::LANG_JA) {
      multi_data[i] = default_data[i];
      Log::Debug("***[" + std::to_string(i) + "] " + default_data[i].text);
    } else if (const auto korean = row.find(Constants::LANG_KOREAN); korean != row.end() && !korean->second.empty()) {
      // A row filled in Korean but left empty in English or Japanese is meant to show nothing.
      multi_data[i].text.clear();
    } else {
      Log::Info("SKIP--- = " + std::to_string(i));
      multi_data[i] = own[i];
    }
  }
  if (without_cell > 0) {
    Log::Warning("CSV text \"" + std::string(file) + "\": " + std::to_string(without_cell) +
                 " rows have no column " + std::to_string(k) + "; they keep their built-in text");
  }

  Log::Info("*** Lang Start *** = " + std::to_string(k) + " " + std::to_string(rows.size()) + " lines");
  for (const stStringData& row : multi_data) Log::Debug(row.text);
  Log::Info("*** Lang End *** = " + std::to_string(k));
}

namespace {

template <class Table>
std::span<const stStringData> BuiltInOf(int language) {
  switch (language) {
    case Constants::LANG_KOREAN:
      return Table::korData;
    case Constants::LANG_JA:
      return Table::japData;
    default:
      return Table::data;
  }
}

}  // namespace

void GameManager::InitMultiLang() {
  setGameLanguage();
  const int language = UsableLanguage(StoredLanguage());

  PreSet_FoodPetStringData = true;
  ResetMultiLang("MURV_FoodPetStringData", FoodPetStringData::multi_data, FoodPetStringData::data,
                 PreSet_FoodPetStringData, BuiltInOf<FoodPetStringData>(language));
  PreSet_GameStringData = true;
  ResetMultiLang("MURV_GameStringData", GameStringData::multi_data, GameStringData::data, PreSet_GameStringData,
                 BuiltInOf<GameStringData>(language));
  PreSet_MissionStringData = true;
  ResetMultiLang("MURV_MissionStringData", MissionStringData::multi_data, MissionStringData::data,
                 PreSet_MissionStringData, BuiltInOf<MissionStringData>(language));
  PreSet_StringData = false;
  ResetMultiLang("StringData", StringData::multi_data, StringData::data, PreSet_StringData,
                 BuiltInOf<StringData>(language));
  PreSet_UiStringData = false;
  ResetMultiLang("UiStringData", UiStringData::multi_data, UiStringData::data, PreSet_UiStringData,
                 BuiltInOf<UiStringData>(language));

  PreSet_UpgradeStringData = false;
}
