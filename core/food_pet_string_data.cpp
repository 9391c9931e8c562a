// Written by tools/make_texts.py from the tables in tools/texts; edit them there and run it again.
#include "core/food_pet_string_data.hpp"

#include <string_view>

namespace {

constexpr std::array<std::string_view, FoodPetStringData::Count> kEnglish = {
    "Reduce Time",  // kString_ReduceTime
    " SEC",  // kString_Second
    "Bonus Gold",  // kString_BonusGold
    " GOLD",  // kString_Gold
    "Delivery Time",  // kString_DeliveryTime
    "B U Y",  // kString_Buy
    "INSTANT",  // kString_Instant
    "Soba",  // kString_Soba
    "Udon",  // kString_Udon
    "Okonomiyaki",  // kString_Okon
    "Takoyaki",  // kString_Tako
    "Mochi",  // kString_Mochi
    "RedBean Icecream",  // kString_RedBean
    "Sushi",  // kString_Sushi
    "Nori Sushi",  // kString_Nori_Sushi
    "Fruit Juice 1",  // kString_Fruit_1
    "Fruit Juice 2",  // kString_Fruit_2
    "Fried Food 1",  // kString_Fry_1
    "Fried Food 2",  // kString_Fry_2
    "Noodle 1",  // kString_Noodle_1
    "Noodle 2",  // kString_Noodle_2
    "Soba Tray",  // kString_Soba_Plate
    "Sushi Tray",  // kString_Sushi_Plate
    "Flyer +1 ",  // kString_Add_Fry
    "High-class Fryer 1",  // kString_Special_Fry_1
    "High-class Fryer 2",  // kString_Special_Fry_2
    "High-class Fryer 3",  // kString_Special_Fry_3
    "Gas Stove +1 ",  // kString_Add_Range
    "High-grade Gas Stove 1",  // kString_Special_Range_1
    "High-grade Gas Stove 2",  // kString_Special_Range_2
    "High-grade Gas Stove 3",  // kString_Special_Range_3
    "High-class Shaved Ice Machine",  // kString_Special_Blender
    "Mixer +1 ",  // kString_Add_Mixer
    "Chair +1 ",  // kString_Add_Chair
    "Soba Cooking Speed",  // kString_Soba_Speed
    "Sushi Cooking Speed",  // kString_Sushi_Speed
    "Mixer Upgrade 1",  // kString_Upgrade_Mixer_1
    "Mixer Upgrade 2",  // kString_Upgrade_Mixer_2
    "Fryer Upgrade 1",  // kString_Upgrade_Fry_1
    "Fryer Upgrade 2",  // kString_Upgrade_Fry_2
    "Fryer Upgrade 3",  // kString_Upgrade_Fry_3
    "Gas Stove Upgrade 1",  // kString_Upgrade_Range_1
    "Gas Stove Upgrade 2",  // kString_Upgrade_Range_2
    "Gas Stove Upgrade 3",  // kString_Upgrade_Range_3
    "Shaved Ice Machine Upgrade",  // kString_Upgrade_Blender
    "Chef Upgrade",  // kString_Upgrade_Chef
    "Luxury Chair Upgrade",  // kString_Upgrade_Chair
    "Get for\nfree",  // kString_GetForFree
    "Double\nthe speed",  // kString_DoubleTheSpeed
    "[Charging Speed]\n\nSkill charging time\n\nDecrease 1 Sec",  // kString_Pet_0_Upgrade_0
    "[Ice Skill]\n\nCustomers' patience freezes\n\nIncrease 0.5 Sec",  // kString_Pet_0_Upgrade_1
    "[Gold Mining]\n\nEvery time charging is complete\n\nIncrease 1 Gold",  // kString_Pet_0_Upgrade_2
    "[Charging Speed]\n\nSkill charging time\n\nDecrease 1 Sec",  // kString_Pet_1_Upgrade_0
    "[Magic Sauce Skill]\n\nOld man's eating speed\n\nIncrease 2%",  // kString_Pet_1_Upgrade_1
    "[Gold Mining]\n\nEvery time charging is complete\n\nIncrease 1 Gold",  // kString_Pet_1_Upgrade_2
    "[Charging Speed]\n\nSkill charging time\n\nDecrease 1 Sec",  // kString_Pet_2_Upgrade_0
    "[Alarm Skill]\n\nAutomatic Alarm System\n\nIncrease 0.5 Sec",  // kString_Pet_2_Upgrade_1
    "[Gold Mining]\n\nEvery time charging is complete\n\nIncrease 1 Gold",  // kString_Pet_2_Upgrade_2
    "[Ice Pet]\n\nFreezes the patience of every customer for a moment.",  // kString_Buy_Pet_0
    "[Magic Sauce Pet]\n\nPours magic sauce so that customers eat faster.",  // kString_Buy_Pet_1
    "[Alarm Pet]\n\nRings the alarm so that waiting customers stay calm.",  // kString_Buy_Pet_2
    "Charging Speed",  // kStirng_Pet_ChargingSpeed
    "Gold Mining",  // kString_Pet_GoldMining
    "Ice Skill",  // kString_Pet_Skill_0
    "Magic Sauce Skill",  // kString_Pet_Skill_1
    "Alarm Skill",  // kString_Pet_Skill_2
};

constexpr std::array<std::string_view, FoodPetStringData::Count> kKorean = {
    "시간 단축",  // kString_ReduceTime
    " 초",  // kString_Second
    "보너스 골드",  // kString_BonusGold
    " 골드",  // kString_Gold
    "배달 시간",  // kString_DeliveryTime
    "구 매",  // kString_Buy
    "즉시",  // kString_Instant
    "모밀소바",  // kString_Soba
    "우동",  // kString_Udon
    "오코노미야끼",  // kString_Okon
    "타코야끼",  // kString_Tako
    "모찌",  // kString_Mochi
    "팥빙수",  // kString_RedBean
    "스시",  // kString_Sushi
    "초밥",  // kString_Nori_Sushi
    "과일쥬스 1",  // kString_Fruit_1
    "과일쥬스 2",  // kString_Fruit_2
    "튀김 1",  // kString_Fry_1
    "튀김 2",  // kString_Fry_2
    "면류 1",  // kString_Noodle_1
    "면류 2",  // kString_Noodle_2
    "소바 쟁반",  // kString_Soba_Plate
    "스시 쟁반",  // kString_Sushi_Plate
    "튀김기 +1 ",  // kString_Add_Fry
    "고급튀김기 1",  // kString_Special_Fry_1
    "고급튀김기 2",  // kString_Special_Fry_2
    "고급튀김기 3",  // kString_Special_Fry_3
    "가스레인지 +1 ",  // kString_Add_Range
    "고급 가스레인지 1",  // kString_Special_Range_1
    "고급 가스레인지 2",  // kString_Special_Range_2
    "고급 가스레인지 3",  // kString_Special_Range_3
    "고급빙수기",  // kString_Special_Blender
    "믹서기 +1 ",  // kString_Add_Mixer
    "의자 +1 ",  // kString_Add_Chair
    "소바 요리 속도",  // kString_Soba_Speed
    "스시 요리 속도",  // kString_Sushi_Speed
    "믹서기 업그레이드 1",  // kString_Upgrade_Mixer_1
    "믹서기 업그레이드 2",  // kString_Upgrade_Mixer_2
    "튀김기 업그레이드 1",  // kString_Upgrade_Fry_1
    "튀김기 업그레이드 2",  // kString_Upgrade_Fry_2
    "튀김기 업그레이드 3",  // kString_Upgrade_Fry_3
    "가스레인지 업그레이드 1",  // kString_Upgrade_Range_1
    "가스레인지 업그레이드 2",  // kString_Upgrade_Range_2
    "가스레인지 업그레이드 3",  // kString_Upgrade_Range_3
    "빙수기 업그레이드",  // kString_Upgrade_Blender
    "셰프 업그레이드",  // kString_Upgrade_Chef
    "고급의자 업그레이드",  // kString_Upgrade_Chair
    "무료로\n받기",  // kString_GetForFree
    "속도\n두 배",  // kString_DoubleTheSpeed
    "[충전 속도]\n\n스킬 충전 시간\n\n1초 감소",  // kString_Pet_0_Upgrade_0
    "[얼음 스킬]\n\n손님 인내심 정지 시간\n\n0.5초 증가",  // kString_Pet_0_Upgrade_1
    "[골드 채굴]\n\n충전이 끝날 때마다\n\n1 골드 증가",  // kString_Pet_0_Upgrade_2
    "[충전 속도]\n\n스킬 충전 시간\n\n1초 감소",  // kString_Pet_1_Upgrade_0
    "[매직 소스 스킬]\n\n할아버지 식사 속도\n\n2% 증가",  // kString_Pet_1_Upgrade_1
    "[골드 채굴]\n\n충전이 끝날 때마다\n\n1 골드 증가",  // kString_Pet_1_Upgrade_2
    "[충전 속도]\n\n스킬 충전 시간\n\n1초 감소",  // kString_Pet_2_Upgrade_0
    "[알람 스킬]\n\n자동 알람 시스템\n\n0.5초 증가",  // kString_Pet_2_Upgrade_1
    "[골드 채굴]\n\n충전이 끝날 때마다\n\n1 골드 증가",  // kString_Pet_2_Upgrade_2
    "[얼음 펫]\n\n잠시 동안 모든 손님의 인내심을 얼려 둡니다.",  // kString_Buy_Pet_0
    "[매직 소스 펫]\n\n매직 소스를 뿌려 손님이 더 빨리 먹게 합니다.",  // kString_Buy_Pet_1
    "[알람 펫]\n\n알람을 울려 기다리는 손님을 진정시킵니다.",  // kString_Buy_Pet_2
    "충전 속도",  // kStirng_Pet_ChargingSpeed
    "골드 채굴",  // kString_Pet_GoldMining
    "얼음 스킬",  // kString_Pet_Skill_0
    "매직 소스 스킬",  // kString_Pet_Skill_1
    "알람 스킬",  // kString_Pet_Skill_2
};

constexpr std::array<std::string_view, FoodPetStringData::Count> kJapanese = {
    "時間短縮",  // kString_ReduceTime
    " 秒",  // kString_Second
    "ボーナスゴールド",  // kString_BonusGold
    " ゴールド",  // kString_Gold
    "配達時間",  // kString_DeliveryTime
    "購 入",  // kString_Buy
    "即時",  // kString_Instant
    "そば",  // kString_Soba
    "うどん",  // kString_Udon
    "お好み焼き",  // kString_Okon
    "たこ焼き",  // kString_Tako
    "もち",  // kString_Mochi
    "かき氷",  // kString_RedBean
    "すし",  // kString_Sushi
    "のりすし",  // kString_Nori_Sushi
    "フルーツジュース 1",  // kString_Fruit_1
    "フルーツジュース 2",  // kString_Fruit_2
    "天ぷら 1",  // kString_Fry_1
    "天ぷら 2",  // kString_Fry_2
    "麺類 1",  // kString_Noodle_1
    "麺類 2",  // kString_Noodle_2
    "そばのトレイ",  // kString_Soba_Plate
    "すしのトレイ",  // kString_Sushi_Plate
    "フライヤー +1 ",  // kString_Add_Fry
    "高級フライヤー 1",  // kString_Special_Fry_1
    "高級フライヤー 2",  // kString_Special_Fry_2
    "高級フライヤー 3",  // kString_Special_Fry_3
    "ガスコンロ +1 ",  // kString_Add_Range
    "高級ガスコンロ 1",  // kString_Special_Range_1
    "高級ガスコンロ 2",  // kString_Special_Range_2
    "高級ガスコンロ 3",  // kString_Special_Range_3
    "高級かき氷機",  // kString_Special_Blender
    "ミキサー +1 ",  // kString_Add_Mixer
    "いす +1 ",  // kString_Add_Chair
    "そばの調理スピード",  // kString_Soba_Speed
    "すしの調理スピード",  // kString_Sushi_Speed
    "ミキサー アップグレード 1",  // kString_Upgrade_Mixer_1
    "ミキサー アップグレード 2",  // kString_Upgrade_Mixer_2
    "フライヤー アップグレード 1",  // kString_Upgrade_Fry_1
    "フライヤー アップグレード 2",  // kString_Upgrade_Fry_2
    "フライヤー アップグレード 3",  // kString_Upgrade_Fry_3
    "ガスコンロ アップグレード 1",  // kString_Upgrade_Range_1
    "ガスコンロ アップグレード 2",  // kString_Upgrade_Range_2
    "ガスコンロ アップグレード 3",  // kString_Upgrade_Range_3
    "かき氷機 アップグレード",  // kString_Upgrade_Blender
    "シェフ アップグレード",  // kString_Upgrade_Chef
    "高級いす アップグレード",  // kString_Upgrade_Chair
    "無料で\nもらう",  // kString_GetForFree
    "スピード\n2倍",  // kString_DoubleTheSpeed
    "[チャージスピード]\n\nスキルのチャージ時間\n\n1秒短縮",  // kString_Pet_0_Upgrade_0
    "[氷スキル]\n\nお客さんの忍耐心が止まる時間\n\n0.5秒アップ",  // kString_Pet_0_Upgrade_1
    "[ゴールド採掘]\n\nチャージが終わるたびに\n\n1ゴールドアップ",  // kString_Pet_0_Upgrade_2
    "[チャージスピード]\n\nスキルのチャージ時間\n\n1秒短縮",  // kString_Pet_1_Upgrade_0
    "[マジックソーススキル]\n\nおじいさんの食事スピード\n\n2%アップ",  // kString_Pet_1_Upgrade_1
    "[ゴールド採掘]\n\nチャージが終わるたびに\n\n1ゴールドアップ",  // kString_Pet_1_Upgrade_2
    "[チャージスピード]\n\nスキルのチャージ時間\n\n1秒短縮",  // kString_Pet_2_Upgrade_0
    "[アラームスキル]\n\n自動アラームシステム\n\n0.5秒アップ",  // kString_Pet_2_Upgrade_1
    "[ゴールド採掘]\n\nチャージが終わるたびに\n\n1ゴールドアップ",  // kString_Pet_2_Upgrade_2
    "[氷のペット]\n\nしばらくの間すべてのお客さんの忍耐心を凍らせます。",  // kString_Buy_Pet_0
    "[マジックソースのペット]\n\nマジックソースをかけてお客さんを早く食べさせます。",  // kString_Buy_Pet_1
    "[アラームのペット]\n\nアラームを鳴らして待っているお客さんを落ち着かせます。",  // kString_Buy_Pet_2
    "チャージスピード",  // kStirng_Pet_ChargingSpeed
    "ゴールド採掘",  // kString_Pet_GoldMining
    "氷スキル",  // kString_Pet_Skill_0
    "マジックソーススキル",  // kString_Pet_Skill_1
    "アラームスキル",  // kString_Pet_Skill_2
};

}  // namespace

const std::array<stStringData, FoodPetStringData::Count> FoodPetStringData::data = MakeTextRows(kEnglish);
const std::array<stStringData, FoodPetStringData::Count> FoodPetStringData::korData = MakeTextRows(kKorean);
const std::array<stStringData, FoodPetStringData::Count> FoodPetStringData::japData = MakeTextRows(kJapanese);
std::array<stStringData, FoodPetStringData::Count> FoodPetStringData::multi_data = MakeTextRows(kEnglish);
