// The upgrade descriptions of the upgrade catalogue, built in for Korean, English and Japanese.
#include <string>
#include <string_view>

#include "core/game_manager.hpp"

namespace {

using Table = GameManager::UpgradeStringData;

// One text in three languages, named by position. The initialisers below must keep the order en,
// ko, ja: a swapped pair still compiles and shows the wrong language.
struct Words {
  std::string_view en, ko, ja;
};

// Rows 0 to 55: fourteen dish groups of three upgrade levels and a maximum-level row.
constexpr std::array<Words, 14> kDishWords = {{
    {"Soba", "모밀소바", "そば"},
    {"Udon", "우동", "うどん"},
    {"Okonomiyaki", "오코노미야끼", "お好み焼き"},
    {"Takoyaki", "타코야끼", "たこ焼き"},
    {"Mochi", "모찌", "もち"},
    {"RedBean Icecream", "팥빙수", "かき氷"},
    {"Sushi", "스시", "すし"},
    {"Nori Sushi", "초밥", "のりすし"},
    {"Fruit Juice 1", "과일쥬스 1", "フルーツジュース 1"},
    {"Fruit Juice 2", "과일쥬스 2", "フルーツジュース 2"},
    {"Fried Food 1", "튀김 1", "天ぷらう 1"},
    {"Fried Food 2", "튀김 2", "天ぷらう 2"},
    {"Noodle 1", "면류 1", "麺類 1"},
    {"Noodle 2", "면류 2", "麺類 2"},
}};
// The spaces on both sides belong to the text, since BuildRows joins dish, word and level without
// adding any: "Soba", " Upgrade " and 1 give "Soba Upgrade 1".
constexpr Words kUpgradeWord = {" Upgrade ", " 업그레이드 ", " アップグレード "};
constexpr Words kMaxLevel = {"Max Level", "최고레벨", "最大レベル"};

constexpr Words kTray = {"[Tray] Add 1", "[쟁반] 1개 추가", "[トレイ] 1個追加"};
constexpr Words kFryer = {"[Fryer] Add 1", "[튀김기] 1개 추가", "[フライヤー] 1個追加"};
constexpr Words kSpecialFryer = {
    "[High-class fryer] Shortening cooking time, automatic temperature control device",
    "[고급튀김기] 요리시간단축, 자동온도 조절 장치", "[高級フライヤー] 調理時間短縮、自動温度調節装置"};
constexpr Words kGasStove = {"[Gas stove] Add 1", "[가스레인지] 1개 추가", "[ガスコンロ] 1個追加"};
constexpr Words kSpecialGasStove = {
    "[High-grade gas stove] Shortening cooking time, automatic temperature control device",
    "[고급 가스레인지] 요리시간단축, 자동온도 조절 장치", "[高級ガスコンロ] 調理時間短縮、自動温度調節装置"};
constexpr Words kSpecialBlender = {
    "[High-class shaved ice machine] Automatically manufactures shaved ice to shorten cooking time",
    "[고급빙수기] 자동으로 빙수를 만들고 요리시간 단축", "[高級かき氷機] 自動でかき氷を製造し調理時間短縮"};
constexpr Words kMixer = {"[Mixer] Add 1", "[믹서기] 1개 추가", "[ミキサー] 1個追加"};
constexpr Words kChair = {"[Chair] Add 1", "[의자] 1개 추가", "[椅子] 1個追加"};
// Shared by the five rows upgrade_0 to upgrade_4, so it names no level.
constexpr Words kCookingUpgrade = {"[Upgrade] Cooking time reduced.", "[업그레이드] 요리시간이 빨라집니다.",
                                   "[アップグレード] 料理時間が短縮されます。"};
constexpr Words kLuxuryChair = {"[Luxury chair] The patience of the customer will increase a little.",
                                "[고급의자] 손님의 인내심이 조금 더 올라갑니다.",
                                "[高級椅子] お客さんの忍耐心が少し上がります。"};

// Rows 56 to 91 as runs of one text, each family closed by its maximum-level row.
struct Run {
  // Both ends are inclusive; a run of a single row names that row twice.
  int first, last;
  const Words* words;
};
// The size must match the list. With fewer runs than 21, the rest would be zeroed, with first and
// last 0 and a null words pointer that BuildRows follows. A row that no run covers keeps its
// default text, and a row covered twice takes the later run's.
constexpr std::array<Run, 21> kEquipmentRuns = {{
    {Table::ppoki_plate_0, Table::ppoki_plate_2, &kTray},
    {Table::ppoki_plate_3, Table::ppoki_plate_3, &kMaxLevel},
    {Table::kimbap_plate_0, Table::kimbap_plate_2, &kTray},
    {Table::kimbap_plate_3, Table::kimbap_plate_3, &kMaxLevel},
    {Table::add_fry_0, Table::add_fry_1, &kFryer},
    {Table::add_fry_2, Table::add_fry_2, &kMaxLevel},
    {Table::add_special_fry_0, Table::add_special_fry_0, &kSpecialFryer},
    {Table::add_special_fry_1, Table::add_special_fry_1, &kMaxLevel},
    {Table::add_boil_0, Table::add_boil_1, &kGasStove},
    {Table::add_boil_2, Table::add_boil_2, &kMaxLevel},
    {Table::add_special_boil_0, Table::add_special_boil_0, &kSpecialGasStove},
    {Table::add_special_boil_1, Table::add_special_boil_1, &kMaxLevel},
    {Table::add_special_blender_0, Table::add_special_blender_0, &kSpecialBlender},
    {Table::add_special_blender_1, Table::add_special_blender_1, &kMaxLevel},
    {Table::add_mixer_0, Table::add_mixer_0, &kMixer},
    {Table::add_mixer_1, Table::add_mixer_1, &kMaxLevel},
    {Table::add_chair_0, Table::add_chair_2, &kChair},
    {Table::add_chair_3, Table::add_chair_3, &kMaxLevel},
    {Table::upgrade_0, Table::upgrade_4, &kCookingUpgrade},
    {Table::upgrade_5, Table::upgrade_5, &kMaxLevel},
    {Table::chair_0, Table::chair_2, &kLuxuryChair},
}};
// chair_3, the last row, is the luxury chair's maximum level.

std::array<stStringData, Table::Count> BuildRows(std::string_view Words::*language) {
  // The member pointer, such as &Words::ko, selects the language for all texts of this call, so
  // one function serves the three languages.
  std::array<stStringData, Table::Count> rows;
  for (std::size_t g = 0; g < kDishWords.size(); ++g) {
    // Four rows a group: Udon is group 1 and starts at row 4, its levels 1 to 3 fill rows 4 to 6,
    // and row 7 is its maximum level.
    const std::size_t first = g * 4;
    for (int level = 1; level <= 3; ++level)
      rows[first + level - 1].text =
          std::string(kDishWords[g].*language) + std::string(kUpgradeWord.*language) + std::to_string(level);
    rows[first + 3].text = std::string(kMaxLevel.*language);
  }
  // The row numbers index the array unchecked, so a run must end below Table::Count.
  for (const Run& run : kEquipmentRuns)
    for (int row = run.first; row <= run.last; ++row) rows[row].text = std::string(run.words->*language);
  rows[Table::chair_3].text = std::string(kMaxLevel.*language);
  return rows;
}

}  // namespace

// Built at program start, not at compile time. The word tables above are constants and therefore
// ready by then, but a static initialiser in another source file may run before these arrays are
// filled.
const std::array<stStringData, Table::Count> GameManager::UpgradeStringData::korData = BuildRows(&Words::ko);
const std::array<stStringData, Table::Count> GameManager::UpgradeStringData::japData = BuildRows(&Words::ja);
const std::array<stStringData, Table::Count> GameManager::UpgradeStringData::data = BuildRows(&Words::en);
// Holds the same English texts as data, in an array of its own.
const std::array<stStringData, Table::Count> GameManager::UpgradeStringData::multi_data = BuildRows(&Words::en);
