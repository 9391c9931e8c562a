// Text look-ups, mission captions, the stage name and the label setters of GameManager.
#include <string>
#include <string_view>

#include "core/game_manager.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/ui/label.hpp"

namespace {

// Looks up display text by row id and language, builds mission captions and stage names, and
// writes text or numbers into UI labels. The text getters go through Lookup, which reads the
// language settings from the GameManager singleton through FlagsOf and lets Pick choose one of
// four parallel tables. The captions for mission types and failures reuse those getters, so they
// follow the same language rules. The label setters all end in the Transform overload of SetLabel,
// which does the actual write.
struct LanguageFlags {
  int multiLang = 0;
  bool preset = false;
};

// Without the game state (the game is quitting) every look-up reads English, as before the language set-up.
template <class Flag>
LanguageFlags FlagsOf(Flag flag) {
  // The flag argument is a pointer to member, so each text table can be tested against its own
  // preset switch while multiLang is shared by all of them.
  const GameManager* gm = Singleton<GameManager>::Instance();
  if (gm == nullptr) return {};
  return {gm->multiLang, gm->*flag};
}

// N is deduced from all four arrays, so tables of different lengths fail to compile and a single
// range check covers every one of them.
template <std::size_t N>
std::string Pick(LanguageFlags flags, int id, std::string_view table, const std::array<stStringData, N>& english,
                 const std::array<stStringData, N>& korean, const std::array<stStringData, N>& japanese,
                 const std::array<stStringData, N>& selected) {
  // The check must come before any indexing, because operator[] on std::array does not check
  // bounds. A refused id logs a warning and gives an empty string.
  if (id < 0 || id >= static_cast<int>(N)) {
    engine::Log::Warning("text " + std::to_string(id) + " of " + std::string(table) +
                         " refused: the table has rows 0 to " + std::to_string(N - 1));
    return {};
  }
  // The preset flag outranks the language: when it is set, the selected table answers even if
  // multiLang is Korean.
  if (flags.preset) return selected[id].text;
  switch (flags.multiLang) {
    case GameManager::KOREAN_LANG:
      return korean[id].text;
    case GameManager::JAPANESE_LANG:
      return japanese[id].text;
    case GameManager::AMERICAN_LANG:
      return english[id].text;
    default:
      return selected[id].text;
  }
}

// Table must offer data, korData, japData and multi_data as static arrays; multi_data is the one
// Pick uses for presets and for languages without a case.
template <class Table, class Flag>
std::string Lookup(int id, std::string_view table, Flag flag) {
  return Pick(FlagsOf(flag), id, table, Table::data, Table::korData, Table::japData, Table::multi_data);
}

}  // namespace

std::string GameManager::GetString(StringData::ID id) {
  return Lookup<StringData>(id, "StringData", &GameManager::PreSet_StringData);
}

std::string GameManager::GetUiString(UiStringData::ID id) {
  return Lookup<UiStringData>(id, "UiStringData", &GameManager::PreSet_UiStringData);
}

std::string GameManager::GetGameString(GameStringData::ID id) {
  return Lookup<GameStringData>(id, "GameStringData", &GameManager::PreSet_GameStringData);
}

std::string GameManager::GetFoodPetString(FoodPetStringData::ID id) {
  return Lookup<FoodPetStringData>(id, "FoodPetStringData", &GameManager::PreSet_FoodPetStringData);
}

std::string GameManager::GetMissionString(MissionStringData::ID id) {
  return Lookup<MissionStringData>(id, "MissionStringData", &GameManager::PreSet_MissionStringData);
}

std::string GameManager::GetUpStr(UpgradeStringData::ID id) {
  return Lookup<UpgradeStringData>(id, "UpgradeStringData", &GameManager::PreSet_UpgradeStringData);
}

// ---------------------------------------------------------------- mission captions

std::string GameManager::GetMissionSubject(Brasswick::MissionType type) {
  switch (type) {
    case Brasswick::MISSION_DONOT_DROP:
      return GetGameString(GameStringData::kString_Mission_DoNot_Drop);
    case Brasswick::MISSION_TIME:
      return GetGameString(GameStringData::kString_Mission_Time);
    case Brasswick::MISSION_NO_GAMEOVER:
      return GetGameString(GameStringData::kString_Mission_No_Gameover);
    case Brasswick::MISSION_FIXED_CHAIR:
      return GetGameString(GameStringData::kString_Mission_Fixed_Chair);
    case Brasswick::MISSION_FIXED_CHAIR_TIME:
      return GetGameString(GameStringData::kString_Mission_Fixed_Chair_Time);
    default:
      return GetGameString(GameStringData::kString_Mission_Sub_Goal);
  }
}

std::string GameManager::GetSubMissionSubject(Brasswick::MissionType type) {
  // This type gets an empty caption; every other type shares the one goal text.
  if (type == Brasswick::MISSION_NO_GAMEOVER) return {};
  return GetGameString(GameStringData::kString_Mission_Goal);
}

namespace {

// Failure type -> text number: 0 pairs with 04, 1 with 01, 2 with 02, anything else with 03.
std::string_view FailedTextNumber(_Mission_Failed_Type type) {
  switch (type) {
    case _Mission_Failed_Type::SHORTFALL_SCORE:
      return "04";
    case _Mission_Failed_Type::DONOT_DROP:
      return "01";
    case _Mission_Failed_Type::TIME_OVER:
      return "02";
    default:
      return "03";
  }
}

}  // namespace

// Only Korean goes without the prefix: TIME_OVER gives "failed_text02" in Korean and
// "en_failed_text02" otherwise, Japanese and a missing game state included.
std::string GameManager::GetMissionFailed(_Mission_Failed_Type type) {
  const GameManager* gm = Singleton<GameManager>::Instance();
  const bool korean = gm != nullptr && gm->multiLang == KOREAN_LANG;
  return std::string(korean ? "" : "en_") + "failed_text" + std::string(FailedTextNumber(type));
}

// Repeats the pairing in FailedTextNumber, so change both switches together or the two results
// will disagree on the number.
std::string GameManager::GetMissionFailedLabel(_Mission_Failed_Type type) {
  switch (type) {
    case _Mission_Failed_Type::SHORTFALL_SCORE:
      return GetUiString(UiStringData::kStringMissionFail_text04);
    case _Mission_Failed_Type::DONOT_DROP:
      return GetUiString(UiStringData::kStringMissionFail_text01);
    case _Mission_Failed_Type::TIME_OVER:
      return GetUiString(UiStringData::kStringMissionFail_text02);
    default:
      return GetUiString(UiStringData::kStringMissionFail_text03);
  }
}

std::string GameManager::stageName() const {
  if (stageType != Brasswick::kNormal) return {};
  // Stages count from 0 and missions start at 10000, so 10004 becomes "Mission 5", while 4 becomes
  // "Stage 5".
  if (game_stage >= 10000) return "Mission " + std::to_string(game_stage % 10000 + 1);
  return "Stage " + std::to_string(game_stage + 1);
}

// ---------------------------------------------------------------- labels

void GameManager::SetLabel(engine::SceneObject* object, std::string_view text) {
  if (object == nullptr) return;
  SetLabel(&object->transform(), text);
}

void GameManager::SetLabel(engine::Transform* transform, std::string_view text) {
  if (transform == nullptr) return;
  // An object without a Label component is left alone silently.
  if (auto* label = transform->gameObject().GetComponent<engine::ui::Label>()) label->set_text(std::string(text));
}

void GameManager::SetLabel(engine::SceneObject* object, int number) { SetLabel(object, std::to_string(number)); }

// The temporary string outlives the call, and the text overload makes its own copy for the label.
void GameManager::SetLabel(engine::Transform* transform, int number) { SetLabel(transform, std::to_string(number)); }

void GameManager::SetStageString(engine::SceneObject* object, int stage, bool show_stage, bool show_sector) {
  const std::string s = std::to_string(stage + 1);
  // Fifteen stages share a store: stages 0 to 14 give store 1, and stage 15 reads "Stage 16 (Store
  // #2)". With both flags false the label keeps its old text.
  const std::string n = std::to_string(stage / 15 + 1);
  if (show_stage && show_sector) {
    SetLabel(object, "Stage " + s + " (Store #" + n + ")");
  } else if (show_stage) {
    SetLabel(object, "Stage " + s);
  } else if (show_sector) {
    SetLabel(object, "Store #" + n);
  }
}
