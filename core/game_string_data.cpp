// Written by tools/make_texts.py from the tables in tools/texts; edit them there and run it again.
#include "core/game_string_data.hpp"

#include <string_view>

namespace {

constexpr std::array<std::string_view, GameStringData::Count> kEnglish = {
    "Stage Clear ",  // kString_Stage
    "New Guest Awards ",  // kString_NewGuestAward
    "Reach Level ",  // kString_ReachLevel
    "Revenue ",  // kString_Revenue
    "No Guest Missed",  // kString_Mission_Goal
    "DO NOT THROW AWAY FOOD",  // kString_Mission_DoNot_Drop
    "CLEAR WITHIN TIME",  // kString_Mission_Time
    "REACH THE SCORE GOAL",  // kString_Mission_No_Gameover
    "[Mission] Fixed Chairs",  // kString_Mission_Fixed_Chair
    "Fixed Chairs + Limited Time",  // kString_Mission_Fixed_Chair_Time
    "PERFECT PLAY",  // kString_Mission_Sub_Goal
    "Watch Video Ad or use Gold to get a special item.",  // kString_Gamble_Ad
    "Congratulations! You got a special item.",  // kString_Gamble_Congra_Spin
    "[Income +100] Start the game with a score of 100.",  // kString_Gamble_Item_0
    "[Income +300] Start the game with a score of 300.",  // kString_Gamble_Item_1
    "[Patience Up] Customers wait longer before they get angry.",  // kString_Gamble_Item_2
    "[Speed Up] Your character moves faster during the game.",  // kString_Gamble_Item_3
    "[Bonus Time] You can play 15 seconds more for your game.",  // kString_Gamble_Item_4
    "[The Master of serving] You can serve 3 foods in your hands.",  // kString_Gamble_Item_5
    "[Fast Cooking] All dishes cook faster during the game.",  // kString_Gamble_Item_6
    "[Magic Sauce] Customers eat faster and leave sooner.",  // kString_Gamble_Item_7
    "[Gold Bonus] Get more Gold for every dish you serve.",  // kString_Gamble_Item_8
    "[Free Chair] Start the game with one more chair.",  // kString_Gamble_Item_9
    "[Happy Guests] Angry customers calm down once.",  // kString_Gamble_Item_10
    "[Double Score] Your score doubles for 10 seconds.",  // kString_Gamble_Item_11
    "[Gold +500] You get 500 Gold right away.",  // kString_Gamble_Item_12
    "...",  // kString_Gamble_Item_13
    " Stages Mission",  // kString_Stage_Mission
    "Reward was paid.\n\n",  // kString_Mission_Reward
    "Diamond  ",  // kString_Mission_Reward_Dia
    "\nGold     ",  // kString_Mission_Reward_Gold
    "Please create a nickname.",  // kString_Nick_Create
    "Must be at least 4 character.",  // kString_Nick_Minimum4
    "Must be at most 16 character.",  // kString_Nick_Maximum16
    " is not available.",  // kString_Nick_Occupied
    "\n[Moving Speed]\nIncrease 1 Moving Speed",  // kString_Character_Upgrade_0
    "\n[Customers's Patience]\nIncrease 1 Customers's Patience",  // kString_Character_Upgrade_1
    "\n[Eating Speed]\nIncrease 1 Eating Speed",  // kString_Character_Upgrade_2
    "\n[Bonus Point]\nIncrease 1 Bonus Point",  // kString_Character_Upgrade_3
    "\n[Hyper Action]\nIncrease 1 Hyper Action",  // kString_Character_Upgrade_4
    "\n[Moving Speed]\nIncrease 1 Moving Speed",  // kString_Character_Upgrade_5
    "\n[Customers's Patience]\nIncrease 1 Customers's Patience",  // kString_Character_Upgrade_6
    "\n[Eating Speed]\nIncrease 1 Eating Speed",  // kString_Character_Upgrade_7
    "\n[Bonus Point]\nIncrease 1 Bonus Point",  // kString_Character_Upgrade_8
    "\n[Hyper Action]\nIncrease 1 Hyper Action",  // kString_Character_Upgrade_9
    "\n[Moving Speed]\nIncrease 1 Moving Speed",  // kString_Character_Upgrade_10
    "\n[Customers's Patience]\nIncrease 1 Customers's Patience",  // kString_Character_Upgrade_11
    "\n[Eating Speed]\nIncrease 1 Eating Speed",  // kString_Character_Upgrade_12
    "\n[Bonus Point]\nIncrease 1 Bonus Point",  // kString_Character_Upgrade_13
    "\n[Moving Speed]\nIncrease 1 Moving Speed\n\nCharacter transformation!!! ",  // kString_Character_Upgrade_14
    "Moving Speed",  // kString_Character_Moving_Speed
    "Customers's Patience",  // kString_Character_Energy_Up
    "Eating Speed",  // kString_Character_Magic_Sauce
    "Bonus Point",  // kString_Character_Bonus_Gold
    "Hyper Action",  // kString_Character_Slow_Motion
    "Store Open Bonus ",  // kString_Store_Open_Bonus
    "Mission Clear Bonus ",  // kString_Mission_Clear_Bonus
    "Stage Bonus ",  // kString_Stage_Bonus
    "Level Bonus ",  // kString_Level_Bonus
    "Revenue Bonus ",  // kString_Revenue_Bonus
    "[Congratulation]",  // kString_Congratulation
    "Your order has been\nsuccessfully delivered.",  // kString_DeliveryCompleted
    "Diamond",  // kString_Shop_Dia
    "Gold",  // kString_Shop_Gold
    "Card",  // kString_Shop_Card
    "Starter Set",  // kString_Item_Set_0
    "Speed Set",  // kString_Item_Set_1
    "Patience Set",  // kString_Item_Set_2
    "Gold Set",  // kString_Item_Set_3
    "Chef Set",  // kString_Item_Set_4
    "Big Set",  // kString_Item_Set_5
    "Master Set",  // kString_Item_Set_6
    "Legend Set",  // kString_Item_Set_7
    "10 each of 2 items\n (Total : 20)",  // kString_Item_Set_Detail_0
    "30 each of 2 items\n (Total : 60)",  // kString_Item_Set_Detail_1
    "30 + 40 of 2 items\n (Total : 70)",  // kString_Item_Set_Detail_2
    "30 + 20 of 2 items\n (Total : 50)",  // kString_Item_Set_Detail_3
    "20 + 30 of 2 items\n (Total : 50)",  // kString_Item_Set_Detail_4
    "30 each of 6 items\n (Total : 180)",  // kString_Item_Set_Detail_5
    "35 each of 8 items\n (Total : 280)",  // kString_Item_Set_Detail_6
    "100 each of 8 items\n (Total : 800)",  // kString_Item_Set_Detail_7
    "Serve the dishes that the guests asked for.",  // kString_Tip_0
    "A guest who waits too long gets angry and leaves.",  // kString_Tip_1
    "Tap the trash can to throw away a wrong dish.",  // kString_Tip_2
    "Upgrade your cooking stations to cook faster.",  // kString_Tip_3
    "Add more chairs to seat more guests at once.",  // kString_Tip_4
    "Clear the tables quickly so new guests can sit down.",  // kString_Tip_5
    "Pets help you in the kitchen. Level them up!",  // kString_Tip_6
    "Magic sauce makes guests eat faster.",  // kString_Tip_7
    "Keep your health up: a tired character takes breaks.",  // kString_Tip_8
    "Serve several guests in a row for a combo bonus.",  // kString_Tip_9
    "Check the missions for extra Diamonds and Gold.",  // kString_Tip_10
    "Spin the roulette every day for a free item.",  // kString_Tip_11
    "Watch Video Ad to get free Gold.",  // kString_Get_Gold_Ad
    "Extra Bonus Gold ",  // kString_Extra_Gold_Bonus
    "Level Up Bonus ",  // kString_LevelUp_Dia_Bonus
    "Watch Video Ad to make game money.",  // kString_Gamble_Free_Ad
    "Congratulations! You won a free reward.",  // kString_Gamble_Free_Congra_Spin
    "Peaceful Melody",  // kString_Continue_Title
    "Resets the Rage Gauge for all customers.",  // kString_Continue_Expl
    "Do you want to use the item?",  // kString_Continue_Ask
    "Owned Diamonds",  // kString_Continue_Owned_Dia
};

constexpr std::array<std::string_view, GameStringData::Count> kKorean = {
    "스테이지 클리어 ",  // kString_Stage
    "새 손님 보상 ",  // kString_NewGuestAward
    "레벨 달성 ",  // kString_ReachLevel
    "매출 ",  // kString_Revenue
    "놓친 손님 없음",  // kString_Mission_Goal
    "음식을 버리지 마세요",  // kString_Mission_DoNot_Drop
    "제한 시간 안에 클리어",  // kString_Mission_Time
    "목표 점수 달성",  // kString_Mission_No_Gameover
    "[미션] 고정 의자",  // kString_Mission_Fixed_Chair
    "고정 의자 + 제한 시간",  // kString_Mission_Fixed_Chair_Time
    "퍼펙트 플레이",  // kString_Mission_Sub_Goal
    "동영상 광고를 보거나 골드를 사용해 특별 아이템을 받으세요.",  // kString_Gamble_Ad
    "축하합니다! 특별 아이템을 받았습니다.",  // kString_Gamble_Congra_Spin
    "[수입 +100] 100점을 가지고 게임을 시작합니다.",  // kString_Gamble_Item_0
    "[수입 +300] 300점을 가지고 게임을 시작합니다.",  // kString_Gamble_Item_1
    "[인내심 업] 손님이 화내기 전까지 더 오래 기다립니다.",  // kString_Gamble_Item_2
    "[스피드 업] 게임 중 캐릭터가 더 빨리 움직입니다.",  // kString_Gamble_Item_3
    "[보너스 타임] 게임을 15초 더 할 수 있습니다.",  // kString_Gamble_Item_4
    "[서빙의 달인] 양손에 음식 3개를 들고 서빙할 수 있습니다.",  // kString_Gamble_Item_5
    "[빠른 요리] 게임 중 모든 요리가 더 빨리 됩니다.",  // kString_Gamble_Item_6
    "[매직 소스] 손님이 더 빨리 먹고 일찍 떠납니다.",  // kString_Gamble_Item_7
    "[골드 보너스] 서빙하는 요리마다 골드를 더 받습니다.",  // kString_Gamble_Item_8
    "[무료 의자] 의자 하나를 더 놓고 게임을 시작합니다.",  // kString_Gamble_Item_9
    "[행복한 손님] 화난 손님이 한 번 진정합니다.",  // kString_Gamble_Item_10
    "[점수 두 배] 10초 동안 점수가 두 배가 됩니다.",  // kString_Gamble_Item_11
    "[골드 +500] 바로 500 골드를 받습니다.",  // kString_Gamble_Item_12
    "...",  // kString_Gamble_Item_13
    " 스테이지 미션",  // kString_Stage_Mission
    "보상이 지급되었습니다.\n\n",  // kString_Mission_Reward
    "다이아  ",  // kString_Mission_Reward_Dia
    "\n골드     ",  // kString_Mission_Reward_Gold
    "닉네임을 만들어 주세요.",  // kString_Nick_Create
    "4자 이상이어야 합니다.",  // kString_Nick_Minimum4
    "16자 이하여야 합니다.",  // kString_Nick_Maximum16
    " 은(는) 사용할 수 없습니다.",  // kString_Nick_Occupied
    "\n[이동 속도]\n이동 속도 1 증가",  // kString_Character_Upgrade_0
    "\n[손님 인내심]\n손님 인내심 1 증가",  // kString_Character_Upgrade_1
    "\n[식사 속도]\n식사 속도 1 증가",  // kString_Character_Upgrade_2
    "\n[보너스 점수]\n보너스 점수 1 증가",  // kString_Character_Upgrade_3
    "\n[하이퍼 액션]\n하이퍼 액션 1 증가",  // kString_Character_Upgrade_4
    "\n[이동 속도]\n이동 속도 1 증가",  // kString_Character_Upgrade_5
    "\n[손님 인내심]\n손님 인내심 1 증가",  // kString_Character_Upgrade_6
    "\n[식사 속도]\n식사 속도 1 증가",  // kString_Character_Upgrade_7
    "\n[보너스 점수]\n보너스 점수 1 증가",  // kString_Character_Upgrade_8
    "\n[하이퍼 액션]\n하이퍼 액션 1 증가",  // kString_Character_Upgrade_9
    "\n[이동 속도]\n이동 속도 1 증가",  // kString_Character_Upgrade_10
    "\n[손님 인내심]\n손님 인내심 1 증가",  // kString_Character_Upgrade_11
    "\n[식사 속도]\n식사 속도 1 증가",  // kString_Character_Upgrade_12
    "\n[보너스 점수]\n보너스 점수 1 증가",  // kString_Character_Upgrade_13
    "\n[이동 속도]\n이동 속도 1 증가\n\n캐릭터 변신!!! ",  // kString_Character_Upgrade_14
    "이동 속도",  // kString_Character_Moving_Speed
    "손님 인내심",  // kString_Character_Energy_Up
    "식사 속도",  // kString_Character_Magic_Sauce
    "보너스 점수",  // kString_Character_Bonus_Gold
    "하이퍼 액션",  // kString_Character_Slow_Motion
    "가게 오픈 보너스 ",  // kString_Store_Open_Bonus
    "미션 클리어 보너스 ",  // kString_Mission_Clear_Bonus
    "스테이지 보너스 ",  // kString_Stage_Bonus
    "레벨 보너스 ",  // kString_Level_Bonus
    "매출 보너스 ",  // kString_Revenue_Bonus
    "[축하합니다]",  // kString_Congratulation
    "주문하신 물건이\n배달 완료되었습니다.",  // kString_DeliveryCompleted
    "다이아",  // kString_Shop_Dia
    "골드",  // kString_Shop_Gold
    "카드",  // kString_Shop_Card
    "스타터 세트",  // kString_Item_Set_0
    "스피드 세트",  // kString_Item_Set_1
    "인내심 세트",  // kString_Item_Set_2
    "골드 세트",  // kString_Item_Set_3
    "셰프 세트",  // kString_Item_Set_4
    "빅 세트",  // kString_Item_Set_5
    "마스터 세트",  // kString_Item_Set_6
    "전설 세트",  // kString_Item_Set_7
    "아이템 2종 각 10개\n (총 : 20)",  // kString_Item_Set_Detail_0
    "아이템 2종 각 30개\n (총 : 60)",  // kString_Item_Set_Detail_1
    "아이템 2종 30 + 40개\n (총 : 70)",  // kString_Item_Set_Detail_2
    "아이템 2종 30 + 20개\n (총 : 50)",  // kString_Item_Set_Detail_3
    "아이템 2종 20 + 30개\n (총 : 50)",  // kString_Item_Set_Detail_4
    "아이템 6종 각 30개\n (총 : 180)",  // kString_Item_Set_Detail_5
    "아이템 8종 각 35개\n (총 : 280)",  // kString_Item_Set_Detail_6
    "아이템 8종 각 100개\n (총 : 800)",  // kString_Item_Set_Detail_7
    "손님이 주문한 요리를 서빙하세요.",  // kString_Tip_0
    "너무 오래 기다린 손님은 화가 나서 떠나요.",  // kString_Tip_1
    "잘못 든 요리는 쓰레기통을 터치해 버리세요.",  // kString_Tip_2
    "요리 기구를 업그레이드하면 더 빨리 요리해요.",  // kString_Tip_3
    "의자를 늘리면 더 많은 손님을 한 번에 받을 수 있어요.",  // kString_Tip_4
    "테이블을 빨리 치워야 새 손님이 앉을 수 있어요.",  // kString_Tip_5
    "펫이 주방 일을 도와줘요. 레벨을 올려 주세요!",  // kString_Tip_6
    "매직 소스를 쓰면 손님이 더 빨리 먹어요.",  // kString_Tip_7
    "체력을 챙기세요. 지친 캐릭터는 쉬어 가요.",  // kString_Tip_8
    "여러 손님을 연달아 서빙하면 콤보 보너스!",  // kString_Tip_9
    "미션을 확인하고 다이아와 골드를 더 받으세요.",  // kString_Tip_10
    "매일 룰렛을 돌려 무료 아이템을 받으세요.",  // kString_Tip_11
    "동영상 광고를 보고 무료 골드를 받으세요.",  // kString_Get_Gold_Ad
    "추가 보너스 골드 ",  // kString_Extra_Gold_Bonus
    "레벨 업 보너스 ",  // kString_LevelUp_Dia_Bonus
    "동영상 광고를 보고 게임 머니를 모으세요.",  // kString_Gamble_Free_Ad
    "축하합니다! 무료 보상을 받았습니다.",  // kString_Gamble_Free_Congra_Spin
    "평화의 멜로디",  // kString_Continue_Title
    "모든 손님의 분노 게이지를 초기화합니다.",  // kString_Continue_Expl
    "아이템을 사용하시겠습니까?",  // kString_Continue_Ask
    "보유 다이아",  // kString_Continue_Owned_Dia
};

constexpr std::array<std::string_view, GameStringData::Count> kJapanese = {
    "ステージクリア ",  // kString_Stage
    "新しいお客さん報酬 ",  // kString_NewGuestAward
    "レベル到達 ",  // kString_ReachLevel
    "売上 ",  // kString_Revenue
    "お客さんを逃さない",  // kString_Mission_Goal
    "料理を捨てないで",  // kString_Mission_DoNot_Drop
    "制限時間内にクリア",  // kString_Mission_Time
    "目標スコアを達成",  // kString_Mission_No_Gameover
    "[ミッション] 固定いす",  // kString_Mission_Fixed_Chair
    "固定いす + 制限時間",  // kString_Mission_Fixed_Chair_Time
    "パーフェクトプレイ",  // kString_Mission_Sub_Goal
    "動画広告を見るかゴールドを使って特別アイテムをゲットしよう。",  // kString_Gamble_Ad
    "おめでとう!特別アイテムをゲットしました。",  // kString_Gamble_Congra_Spin
    "[収入 +100] スコア100でゲームを始めます。",  // kString_Gamble_Item_0
    "[収入 +300] スコア300でゲームを始めます。",  // kString_Gamble_Item_1
    "[忍耐アップ] お客さんが怒るまで長く待ってくれます。",  // kString_Gamble_Item_2
    "[スピードアップ] ゲーム中キャラクターが速く動きます。",  // kString_Gamble_Item_3
    "[ボーナスタイム] ゲームを15秒長く遊べます。",  // kString_Gamble_Item_4
    "[配膳の達人] 両手で料理を3つ運べます。",  // kString_Gamble_Item_5
    "[スピード調理] ゲーム中すべての料理が早くできます。",  // kString_Gamble_Item_6
    "[マジックソース] お客さんが早く食べて早く帰ります。",  // kString_Gamble_Item_7
    "[ゴールドボーナス] 料理を出すたびにゴールドが増えます。",  // kString_Gamble_Item_8
    "[無料いす] いすを1つ増やしてゲームを始めます。",  // kString_Gamble_Item_9
    "[ハッピーなお客さん] 怒ったお客さんが1回落ち着きます。",  // kString_Gamble_Item_10
    "[スコア2倍] 10秒間スコアが2倍になります。",  // kString_Gamble_Item_11
    "[ゴールド +500] すぐに500ゴールドをもらえます。",  // kString_Gamble_Item_12
    "...",  // kString_Gamble_Item_13
    " ステージミッション",  // kString_Stage_Mission
    "報酬が支払われました。\n\n",  // kString_Mission_Reward
    "ダイヤ  ",  // kString_Mission_Reward_Dia
    "\nゴールド     ",  // kString_Mission_Reward_Gold
    "ニックネームを作ってください。",  // kString_Nick_Create
    "4文字以上にしてください。",  // kString_Nick_Minimum4
    "16文字以下にしてください。",  // kString_Nick_Maximum16
    " は使用できません。",  // kString_Nick_Occupied
    "\n[移動スピード]\n移動スピード 1 アップ",  // kString_Character_Upgrade_0
    "\n[お客さんの忍耐心]\nお客さんの忍耐心 1 アップ",  // kString_Character_Upgrade_1
    "\n[食事スピード]\n食事スピード 1 アップ",  // kString_Character_Upgrade_2
    "\n[ボーナスポイント]\nボーナスポイント 1 アップ",  // kString_Character_Upgrade_3
    "\n[ハイパーアクション]\nハイパーアクション 1 アップ",  // kString_Character_Upgrade_4
    "\n[移動スピード]\n移動スピード 1 アップ",  // kString_Character_Upgrade_5
    "\n[お客さんの忍耐心]\nお客さんの忍耐心 1 アップ",  // kString_Character_Upgrade_6
    "\n[食事スピード]\n食事スピード 1 アップ",  // kString_Character_Upgrade_7
    "\n[ボーナスポイント]\nボーナスポイント 1 アップ",  // kString_Character_Upgrade_8
    "\n[ハイパーアクション]\nハイパーアクション 1 アップ",  // kString_Character_Upgrade_9
    "\n[移動スピード]\n移動スピード 1 アップ",  // kString_Character_Upgrade_10
    "\n[お客さんの忍耐心]\nお客さんの忍耐心 1 アップ",  // kString_Character_Upgrade_11
    "\n[食事スピード]\n食事スピード 1 アップ",  // kString_Character_Upgrade_12
    "\n[ボーナスポイント]\nボーナスポイント 1 アップ",  // kString_Character_Upgrade_13
    "\n[移動スピード]\n移動スピード 1 アップ\n\nキャラクター変身!!! ",  // kString_Character_Upgrade_14
    "移動スピード",  // kString_Character_Moving_Speed
    "お客さんの忍耐心",  // kString_Character_Energy_Up
    "食事スピード",  // kString_Character_Magic_Sauce
    "ボーナスポイント",  // kString_Character_Bonus_Gold
    "ハイパーアクション",  // kString_Character_Slow_Motion
    "開店ボーナス ",  // kString_Store_Open_Bonus
    "ミッションクリアボーナス ",  // kString_Mission_Clear_Bonus
    "ステージボーナス ",  // kString_Stage_Bonus
    "レベルボーナス ",  // kString_Level_Bonus
    "売上ボーナス ",  // kString_Revenue_Bonus
    "[おめでとう]",  // kString_Congratulation
    "ご注文の品が\n無事に届きました。",  // kString_DeliveryCompleted
    "ダイヤ",  // kString_Shop_Dia
    "ゴールド",  // kString_Shop_Gold
    "カード",  // kString_Shop_Card
    "スターターセット",  // kString_Item_Set_0
    "スピードセット",  // kString_Item_Set_1
    "忍耐セット",  // kString_Item_Set_2
    "ゴールドセット",  // kString_Item_Set_3
    "シェフセット",  // kString_Item_Set_4
    "ビッグセット",  // kString_Item_Set_5
    "マスターセット",  // kString_Item_Set_6
    "レジェンドセット",  // kString_Item_Set_7
    "アイテム2種 各10個\n (合計 : 20)",  // kString_Item_Set_Detail_0
    "アイテム2種 各30個\n (合計 : 60)",  // kString_Item_Set_Detail_1
    "アイテム2種 30 + 40個\n (合計 : 70)",  // kString_Item_Set_Detail_2
    "アイテム2種 30 + 20個\n (合計 : 50)",  // kString_Item_Set_Detail_3
    "アイテム2種 20 + 30個\n (合計 : 50)",  // kString_Item_Set_Detail_4
    "アイテム6種 各30個\n (合計 : 180)",  // kString_Item_Set_Detail_5
    "アイテム8種 各35個\n (合計 : 280)",  // kString_Item_Set_Detail_6
    "アイテム8種 各100個\n (合計 : 800)",  // kString_Item_Set_Detail_7
    "お客さんが注文した料理を出しましょう。",  // kString_Tip_0
    "待たせすぎたお客さんは怒って帰ってしまいます。",  // kString_Tip_1
    "間違えた料理はゴミ箱をタッチして捨てましょう。",  // kString_Tip_2
    "調理器具をアップグレードすると早く作れます。",  // kString_Tip_3
    "いすを増やすと一度にたくさんのお客さんが座れます。",  // kString_Tip_4
    "テーブルを早く片付けると新しいお客さんが座れます。",  // kString_Tip_5
    "ペットがキッチンを手伝ってくれます。レベルを上げよう!",  // kString_Tip_6
    "マジックソースでお客さんが早く食べます。",  // kString_Tip_7
    "体力に気をつけて。疲れたキャラクターは休憩します。",  // kString_Tip_8
    "続けて料理を出すとコンボボーナス!",  // kString_Tip_9
    "ミッションを確認してダイヤとゴールドをもっともらおう。",  // kString_Tip_10
    "毎日ルーレットを回して無料アイテムをゲット。",  // kString_Tip_11
    "動画広告を見て無料ゴールドをゲットしよう。",  // kString_Get_Gold_Ad
    "追加ボーナスゴールド ",  // kString_Extra_Gold_Bonus
    "レベルアップボーナス ",  // kString_LevelUp_Dia_Bonus
    "動画広告を見てゲームマネーを稼ごう。",  // kString_Gamble_Free_Ad
    "おめでとう!無料報酬をゲットしました。",  // kString_Gamble_Free_Congra_Spin
    "平和のメロディー",  // kString_Continue_Title
    "すべてのお客さんの怒りゲージをリセットします。",  // kString_Continue_Expl
    "アイテムを使いますか?",  // kString_Continue_Ask
    "所持ダイヤ",  // kString_Continue_Owned_Dia
};

}  // namespace

const std::array<stStringData, GameStringData::Count> GameStringData::data = MakeTextRows(kEnglish);
const std::array<stStringData, GameStringData::Count> GameStringData::korData = MakeTextRows(kKorean);
const std::array<stStringData, GameStringData::Count> GameStringData::japData = MakeTextRows(kJapanese);
std::array<stStringData, GameStringData::Count> GameStringData::multi_data = MakeTextRows(kEnglish);
