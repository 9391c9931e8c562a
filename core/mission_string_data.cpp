// Written by tools/make_texts.py from the tables in tools/texts; edit them there and run it again.
#include "core/mission_string_data.hpp"

#include <string_view>

namespace {

constexpr std::array<std::string_view, MissionStringData::Count> kEnglish = {
    "Hello. I'm the part time worker that will work hard for you.",  // kString_1_1
    "Welcome to your new restaurant, boss!",  // kString_1_2
    "Guests will come in and order at the tables.",  // kString_1_3
    "Let's cook together and make every guest happy!",  // kString_1_4
    "Here comes our first guest!",  // kString_2_1
    "Guests sit down at an empty table.",  // kString_2_2
    "Look at the speech bubble\nto see what the guest wants.",  // kString_2_3
    "This guest wants soba.",  // kString_2_4
    "Tap the soba on the counter\nto pick it up.",  // kString_2_5
    "Now tap the guest's table\nto serve the soba.",  // kString_2_6
    "Well done!\nThe guest is eating happily.",  // kString_2_7
    "When the guest has finished,\nthe guest pays at the table.",  // kString_2_8
    "Tap the table to collect the money\nand clear the dishes.",  // kString_2_9
    "A clean table is ready\nfor the next guest.",  // kString_2_10
    "Look! More guests are coming.",  // kString_2_11
    "You can carry two dishes at once,\none in each hand.",  // kString_2_12
    "Pick up two dishes\nand serve two tables in one trip.",  // kString_2_13
    "Watch the heart gauge above each guest.",  // kString_2_14
    "The gauge goes down\nwhile the guest is waiting.",  // kString_2_15
    "When the gauge is empty,\nthe guest gets angry and leaves.",  // kString_2_16
    "Serve quickly to keep the guests happy!",  // kString_2_17
    "Serving many guests in a row\ngives you a combo bonus.",  // kString_2_18
    "Udon takes a moment to cook.",  // kString_2_19
    "Tap the udon pot to start cooking.",  // kString_2_20
    "When the udon is ready,\ntap it to pick it up.",  // kString_2_21
    "Don't leave it too long,\nor the udon will get soggy.",  // kString_2_22
    "If you pick up the wrong dish,\ntap the trash can.",  // kString_2_23
    "But throwing food away\nlowers your score.",  // kString_2_24
    "Every stage has a score goal.",  // kString_2_25
    "Reach the goal before\nthe last guest leaves.",  // kString_2_26
    "Reach a high score to earn more stars.",  // kString_2_27
    "Gold you earn can be used\nto upgrade your kitchen.",  // kString_2_28
    "That's all for now, boss.",  // kString_2_29
    "Let's open the restaurant!",  // kString_2_30
    "A few customers\nwill order takoyaki\nand okonomiyaki.",  // kString_3_1
    "Cook them on the grill\nand serve them while they are hot.",  // kString_3_2
    "We have a fryer now!",  // kString_4_1
    "Tap the fryer to fry tempura.",  // kString_4_2
    "Pick it up when it turns golden brown.",  // kString_4_3
    "In this stage you must not\nthrow away any food.",  // kString_5_1
    "Pick up only the dishes\nthat your guests ordered.",  // kString_5_2
    "This stage has a time limit.",  // kString_8_1
    "Serve all the guests\nbefore the clock runs out.",  // kString_8_2
    "Hurry, boss!",  // kString_8_3
    "In this stage the number of chairs is fixed.",  // kString_9_1
    "Clear the tables fast\nso that no guest has to wait.",  // kString_9_2
    "Mochi is on the menu from today.",  // kString_10_1
    "Mochi is ready at once.\nJust pick it up and serve it.",  // kString_10_3
    "Some guests order two dishes.",  // kString_10_4
    "Serve both dishes\nto make them happy.",  // kString_10_5
    "Boss, you have earned some Gold!",  // kString_11_1
    "Let's use it to make\nour restaurant better.",  // kString_11_2
    "Tap the upgrade button on the map.",  // kString_11_3
    "Here you can upgrade dishes,\ncooking stations and chairs.",  // kString_11_4
    "Upgraded dishes earn more Gold.",  // kString_11_5
    "Upgraded stations cook faster.",  // kString_11_6
    "Pick the soba upgrade first.",  // kString_11_7
    "An upgrade needs Gold or Diamonds.",  // kString_11_8
    "It also takes some time to deliver.",  // kString_11_9
    "The delivery time is shown\nunder the upgrade.",  // kString_11_10
    "If you can't wait,\nuse Diamonds to finish it at once.",  // kString_11_11
    "When the delivery is done,\nthe upgrade is ready to use.",  // kString_11_12
    "Now let's look at the serving characters.",  // kString_11_13
    "Each character has five skills.",  // kString_11_14
    "Moving Speed makes the character walk faster.",  // kString_11_15
    "Customers's Patience lets\nthe guests wait longer.",  // kString_11_16
    "Eating Speed makes\nthe guests finish sooner.",  // kString_11_17
    "Bonus Point adds to\nthe score of every dish.",  // kString_11_18
    "Hyper Action speeds up\neverything for a moment.",  // kString_11_19
    "Level up the skills with Gold.",  // kString_11_20
    "Before each stage you can\nchoose boosters and items.",  // kString_11_21
    "Items make a hard stage easier.",  // kString_11_22
    "Spin the roulette for a chance\nat a special item.",  // kString_11_23
    "Keep an eye on your health.\nEvery stage uses some of it.",  // kString_11_24
    "Good luck, boss!\nI'll be right here if you need me.",  // kString_11_25
    "A pet has come to help us!",  // kString_17_4
    "Pets use their skill\nwhen it is fully charged.",  // kString_17_5
    "Tap the pet when its skill is ready.",  // kString_17_6
    "Upgrade the pet to charge faster.",  // kString_17_7
    "A pet also digs up Gold\nevery time it is charged.",  // kString_17_8
    "RedBean icecream is on the menu!",  // kString_20_1
    "Tap the shaved ice machine\nto make it.",  // kString_20_2
    "It takes a while,\nso start it early.",  // kString_20_3
    "Serve it before it melts!",  // kString_20_4
    "We serve sushi from today.",  // kString_22_1
    "Sushi is made at the sushi counter.",  // kString_22_2
    "Tap the counter to make a plate.",  // kString_22_3
    "Each plate holds a few pieces\nfor several guests.",  // kString_22_4
    "Nori sushi is new on the menu.",  // kString_23_1
    "Roll it at the sushi counter.",  // kString_23_2
    "Don't mix it up with sushi!",  // kString_23_3
    "Guests are thirsty today.",  // kString_24_1
    "Tap the mixer to make fruit juice.",  // kString_24_2
    "A cold juice makes any guest smile.",  // kString_24_3
    "An old man has come to visit.",  // kString_25_1
    "He eats very slowly.",  // kString_25_2
    "Magic sauce helps him eat faster.",  // kString_25_3
    "Be patient with him, boss.",  // kString_25_4
    "These guests are very noisy.",  // kString_26_1
    "Their noise makes the guests\nat the next tables angry.",  // kString_26_2
    "Serve them first\nto keep the others calm.",  // kString_26_3
    "A quiet restaurant is a happy restaurant.",  // kString_26_4
    "A food critic is here!",  // kString_27_1
    "The critic gets angry quickly.",  // kString_27_2
    "Serve the critic right away\nfor a big bonus.",  // kString_27_3
    "A guest may change their mind.",  // kString_28_1
    "Check the speech bubble again\nbefore you serve.",  // kString_28_2
    "We have a gas stove now.",  // kString_30_1
    "Noodles are boiled on the gas stove.",  // kString_30_2
    "Tap the stove to start boiling.",  // kString_30_3
    "Don't let the noodles boil over!",  // kString_30_4
    "A group of friends is coming.",  // kString_31_1
    "They sit at tables next to each other.",  // kString_31_2
    "Keep the tables side by side free.",  // kString_31_3
    "Serve them all to earn a group bonus.",  // kString_31_4
    "Something smells strange...",  // kString_32_1
    "A smelly guest makes\nthe neighbours leave sooner.",  // kString_32_2
    "Serve the smelly guest first!",  // kString_32_3
    "Oh no, a scary guest has arrived.",  // kString_33_1
    "The other guests are afraid of him.",  // kString_33_2
    "Afraid guests lose patience faster.",  // kString_33_3
    "Serve him quickly\nand he will leave in peace.",  // kString_33_4
    "You can do it, boss!",  // kString_33_5
    "That guest looks a little strange.",  // kString_34_1
    "Some guests can change\ninto another guest.",  // kString_34_2
    "When a guest changes,\ntheir order changes too.",  // kString_34_3
    "Look at the speech bubble\nbefore you serve.",  // kString_34_4
    "Stay calm and keep serving!",  // kString_34_5
    "Welcome to the ranking stage!",  // kString_35_1
    "Score as high as you can\nto beat the other players.",  // kString_35_2
    "Your best score of the week counts.",  // kString_35_3
    "It's rush hour!",  // kString_36_1
    "Many guests arrive at once.",  // kString_36_2
    "Use all your hands and serve fast!",  // kString_36_3
    "You have come a long way, boss.",  // kString_37_1
    "Our restaurant is famous now.",  // kString_37_2
    "Thank you for working with me!",  // kString_37_3
};

constexpr std::array<std::string_view, MissionStringData::Count> kKorean = {
    "안녕하세요. 사장님을 위해 열심히 일할 아르바이트생이에요.",  // kString_1_1
    "새 가게에 오신 걸 환영해요, 사장님!",  // kString_1_2
    "손님들이 들어와서 테이블에서 주문을 해요.",  // kString_1_3
    "함께 요리해서 모든 손님을 행복하게 해 드려요!",  // kString_1_4
    "첫 손님이 오셨어요!",  // kString_2_1
    "손님은 빈 테이블에 앉아요.",  // kString_2_2
    "말풍선을 보면\n손님이 원하는 걸 알 수 있어요.",  // kString_2_3
    "이 손님은 소바를 원해요.",  // kString_2_4
    "카운터의 소바를 터치해서\n집어 드세요.",  // kString_2_5
    "이제 손님의 테이블을 터치해서\n소바를 서빙하세요.",  // kString_2_6
    "잘했어요!\n손님이 맛있게 먹고 있어요.",  // kString_2_7
    "다 먹은 손님은\n테이블에서 계산을 해요.",  // kString_2_8
    "테이블을 터치해서 돈을 받고\n그릇을 치우세요.",  // kString_2_9
    "깨끗한 테이블은\n다음 손님을 기다려요.",  // kString_2_10
    "보세요! 손님이 더 오고 있어요.",  // kString_2_11
    "양손에 하나씩,\n요리 두 개를 한 번에 들 수 있어요.",  // kString_2_12
    "요리 두 개를 들고\n한 번에 두 테이블에 서빙하세요.",  // kString_2_13
    "손님 위의 하트 게이지를 잘 보세요.",  // kString_2_14
    "손님이 기다리는 동안\n게이지가 줄어들어요.",  // kString_2_15
    "게이지가 다 떨어지면\n손님이 화가 나서 떠나요.",  // kString_2_16
    "빨리 서빙해서 손님을 행복하게 해 주세요!",  // kString_2_17
    "여러 손님을 연달아 서빙하면\n콤보 보너스를 받아요.",  // kString_2_18
    "우동은 요리하는 데 조금 걸려요.",  // kString_2_19
    "우동 냄비를 터치해서 요리를 시작하세요.",  // kString_2_20
    "우동이 다 되면\n터치해서 집어 드세요.",  // kString_2_21
    "너무 오래 두면\n우동이 불어 버려요.",  // kString_2_22
    "요리를 잘못 들었다면\n쓰레기통을 터치하세요.",  // kString_2_23
    "하지만 음식을 버리면\n점수가 깎여요.",  // kString_2_24
    "모든 스테이지에는 목표 점수가 있어요.",  // kString_2_25
    "마지막 손님이 떠나기 전에\n목표를 달성하세요.",  // kString_2_26
    "높은 점수를 내면 별을 더 받아요.",  // kString_2_27
    "번 골드로\n주방을 업그레이드할 수 있어요.",  // kString_2_28
    "지금은 여기까지예요, 사장님.",  // kString_2_29
    "가게 문을 열어 볼까요!",  // kString_2_30
    "몇몇 손님이\n타코야끼와\n오코노미야끼를 주문할 거예요.",  // kString_3_1
    "철판에서 구워서\n뜨거울 때 서빙하세요.",  // kString_3_2
    "이제 튀김기가 생겼어요!",  // kString_4_1
    "튀김기를 터치해서 튀김을 튀기세요.",  // kString_4_2
    "노릇노릇해지면 집어 드세요.",  // kString_4_3
    "이번 스테이지에서는\n음식을 버리면 안 돼요.",  // kString_5_1
    "손님이 주문한 요리만\n집어 드세요.",  // kString_5_2
    "이번 스테이지는 제한 시간이 있어요.",  // kString_8_1
    "시간이 다 되기 전에\n모든 손님에게 서빙하세요.",  // kString_8_2
    "서둘러요, 사장님!",  // kString_8_3
    "이번 스테이지는 의자 수가 정해져 있어요.",  // kString_9_1
    "테이블을 빨리 치워서\n손님이 기다리지 않게 하세요.",  // kString_9_2
    "오늘부터 모찌가 메뉴에 올라요.",  // kString_10_1
    "모찌는 바로 준비돼요.\n집어서 서빙하기만 하면 돼요.",  // kString_10_3
    "요리 두 개를 주문하는 손님도 있어요.",  // kString_10_4
    "두 요리를 모두 서빙해야\n손님이 행복해요.",  // kString_10_5
    "사장님, 골드를 벌었어요!",  // kString_11_1
    "이 골드로\n가게를 더 멋지게 만들어 봐요.",  // kString_11_2
    "지도에서 업그레이드 버튼을 터치하세요.",  // kString_11_3
    "여기서 요리, 요리 기구,\n의자를 업그레이드할 수 있어요.",  // kString_11_4
    "업그레이드한 요리는 골드를 더 벌어요.",  // kString_11_5
    "업그레이드한 기구는 더 빨리 요리해요.",  // kString_11_6
    "먼저 소바 업그레이드를 골라 보세요.",  // kString_11_7
    "업그레이드에는 골드나 다이아가 필요해요.",  // kString_11_8
    "배달에도 시간이 조금 걸려요.",  // kString_11_9
    "배달 시간은\n업그레이드 아래에 나와요.",  // kString_11_10
    "기다릴 수 없다면\n다이아로 바로 끝낼 수 있어요.",  // kString_11_11
    "배달이 끝나면\n업그레이드를 바로 쓸 수 있어요.",  // kString_11_12
    "이제 서빙 캐릭터를 살펴볼까요.",  // kString_11_13
    "캐릭터마다 스킬이 다섯 개 있어요.",  // kString_11_14
    "이동 속도는 캐릭터를 더 빨리 걷게 해요.",  // kString_11_15
    "손님 인내심은\n손님이 더 오래 기다리게 해요.",  // kString_11_16
    "식사 속도는\n손님이 더 빨리 먹게 해요.",  // kString_11_17
    "보너스 점수는\n요리마다 점수를 더해 줘요.",  // kString_11_18
    "하이퍼 액션은 잠시 동안\n모든 것을 빠르게 해요.",  // kString_11_19
    "골드로 스킬 레벨을 올리세요.",  // kString_11_20
    "스테이지 전에\n부스터와 아이템을 고를 수 있어요.",  // kString_11_21
    "아이템이 있으면 어려운 스테이지도 쉬워져요.",  // kString_11_22
    "룰렛을 돌려서\n특별 아이템을 노려 보세요.",  // kString_11_23
    "체력을 잘 살피세요.\n스테이지마다 체력이 조금씩 들어요.",  // kString_11_24
    "행운을 빌어요, 사장님!\n필요하면 언제든 여기 있을게요.",  // kString_11_25
    "펫이 우리를 도와주러 왔어요!",  // kString_17_4
    "펫은 스킬이 다 충전되면\n스킬을 써요.",  // kString_17_5
    "스킬이 준비되면 펫을 터치하세요.",  // kString_17_6
    "펫을 업그레이드하면 더 빨리 충전돼요.",  // kString_17_7
    "펫은 충전될 때마다\n골드도 캐 와요.",  // kString_17_8
    "팥빙수가 메뉴에 올랐어요!",  // kString_20_1
    "빙수기를 터치해서\n만들어 보세요.",  // kString_20_2
    "시간이 좀 걸리니\n미리 시작하세요.",  // kString_20_3
    "녹기 전에 서빙하세요!",  // kString_20_4
    "오늘부터 스시를 팔아요.",  // kString_22_1
    "스시는 스시 카운터에서 만들어요.",  // kString_22_2
    "카운터를 터치해서 한 접시 만드세요.",  // kString_22_3
    "한 접시에 여러 개가 있어서\n여러 손님에게 나눠 줄 수 있어요.",  // kString_22_4
    "초밥이 새로 메뉴에 올랐어요.",  // kString_23_1
    "스시 카운터에서 말아 주세요.",  // kString_23_2
    "스시와 헷갈리지 마세요!",  // kString_23_3
    "오늘은 손님들이 목이 말라요.",  // kString_24_1
    "믹서기를 터치해서 과일쥬스를 만드세요.",  // kString_24_2
    "시원한 쥬스는 모든 손님을 웃게 해요.",  // kString_24_3
    "할아버지 한 분이 오셨어요.",  // kString_25_1
    "할아버지는 아주 천천히 드세요.",  // kString_25_2
    "매직 소스가 있으면 더 빨리 드실 수 있어요.",  // kString_25_3
    "할아버지를 기다려 드려요, 사장님.",  // kString_25_4
    "이 손님들은 아주 시끄러워요.",  // kString_26_1
    "시끄러운 소리에\n옆 테이블 손님이 화를 내요.",  // kString_26_2
    "먼저 서빙해서\n다른 손님을 진정시키세요.",  // kString_26_3
    "조용한 가게가 행복한 가게예요.",  // kString_26_4
    "음식 평론가가 왔어요!",  // kString_27_1
    "평론가는 금방 화를 내요.",  // kString_27_2
    "바로 서빙하면\n큰 보너스를 받아요.",  // kString_27_3
    "손님이 마음을 바꿀 수도 있어요.",  // kString_28_1
    "서빙하기 전에\n말풍선을 다시 확인하세요.",  // kString_28_2
    "이제 가스레인지가 생겼어요.",  // kString_30_1
    "면은 가스레인지에서 삶아요.",  // kString_30_2
    "가스레인지를 터치해서 삶기 시작하세요.",  // kString_30_3
    "면이 넘치지 않게 조심하세요!",  // kString_30_4
    "친구들이 단체로 오고 있어요.",  // kString_31_1
    "친구들은 나란히 붙은 테이블에 앉아요.",  // kString_31_2
    "나란히 붙은 테이블을 비워 두세요.",  // kString_31_3
    "모두 서빙하면 단체 보너스를 받아요.",  // kString_31_4
    "어디서 이상한 냄새가 나요...",  // kString_32_1
    "냄새나는 손님 때문에\n옆 손님이 일찍 떠나요.",  // kString_32_2
    "냄새나는 손님부터 서빙하세요!",  // kString_32_3
    "이런, 무서운 손님이 왔어요.",  // kString_33_1
    "다른 손님들이 무서워해요.",  // kString_33_2
    "겁먹은 손님은 인내심이 더 빨리 줄어요.",  // kString_33_3
    "빨리 서빙하면\n조용히 떠날 거예요.",  // kString_33_4
    "할 수 있어요, 사장님!",  // kString_33_5
    "저 손님 조금 이상해 보여요.",  // kString_34_1
    "어떤 손님은\n다른 손님으로 변신해요.",  // kString_34_2
    "손님이 변신하면\n주문도 바뀌어요.",  // kString_34_3
    "서빙하기 전에\n말풍선을 확인하세요.",  // kString_34_4
    "침착하게 계속 서빙하세요!",  // kString_34_5
    "랭킹 스테이지에 오신 걸 환영해요!",  // kString_35_1
    "최대한 높은 점수를 내서\n다른 플레이어를 이기세요.",  // kString_35_2
    "이번 주 최고 점수가 기록돼요.",  // kString_35_3
    "손님이 몰리는 시간이에요!",  // kString_36_1
    "손님이 한꺼번에 몰려와요.",  // kString_36_2
    "양손을 다 써서 빨리 서빙하세요!",  // kString_36_3
    "정말 먼 길을 오셨네요, 사장님.",  // kString_37_1
    "이제 우리 가게는 유명해졌어요.",  // kString_37_2
    "저와 함께 일해 주셔서 감사해요!",  // kString_37_3
};

constexpr std::array<std::string_view, MissionStringData::Count> kJapanese = {
    "こんにちは。店長のために一生懸命働くアルバイトです。",  // kString_1_1
    "新しいお店へようこそ、店長!",  // kString_1_2
    "お客さんが来てテーブルで注文します。",  // kString_1_3
    "一緒に料理して、お客さんみんなを笑顔にしましょう!",  // kString_1_4
    "最初のお客さんが来ましたよ!",  // kString_2_1
    "お客さんは空いているテーブルに座ります。",  // kString_2_2
    "吹き出しを見ると\nお客さんの注文がわかります。",  // kString_2_3
    "このお客さんはそばが欲しいようです。",  // kString_2_4
    "カウンターのそばをタッチして\n手に取りましょう。",  // kString_2_5
    "次にお客さんのテーブルをタッチして\nそばを出しましょう。",  // kString_2_6
    "よくできました!\nお客さんがおいしそうに食べています。",  // kString_2_7
    "食べ終わったお客さんは\nテーブルで支払いをします。",  // kString_2_8
    "テーブルをタッチしてお金を受け取り\nお皿を片付けましょう。",  // kString_2_9
    "きれいなテーブルは\n次のお客さんを待っています。",  // kString_2_10
    "見て!お客さんがもっと来ます。",  // kString_2_11
    "片手に1つずつ、\n料理を2つ同時に運べます。",  // kString_2_12
    "料理を2つ持って\n一度に2つのテーブルに出しましょう。",  // kString_2_13
    "お客さんの上のハートゲージを見てください。",  // kString_2_14
    "お客さんが待っている間\nゲージが減っていきます。",  // kString_2_15
    "ゲージがなくなると\nお客さんは怒って帰ってしまいます。",  // kString_2_16
    "早く出してお客さんを喜ばせましょう!",  // kString_2_17
    "続けてお客さんに料理を出すと\nコンボボーナスがもらえます。",  // kString_2_18
    "うどんは作るのに少し時間がかかります。",  // kString_2_19
    "うどんの鍋をタッチして調理を始めましょう。",  // kString_2_20
    "うどんができたら\nタッチして手に取りましょう。",  // kString_2_21
    "長く置きすぎると\nうどんがのびてしまいます。",  // kString_2_22
    "違う料理を持ってしまったら\nゴミ箱をタッチしましょう。",  // kString_2_23
    "でも料理を捨てると\nスコアが下がります。",  // kString_2_24
    "どのステージにも目標スコアがあります。",  // kString_2_25
    "最後のお客さんが帰る前に\n目標を達成しましょう。",  // kString_2_26
    "高いスコアを出すと星が増えます。",  // kString_2_27
    "稼いだゴールドで\nキッチンをアップグレードできます。",  // kString_2_28
    "今はここまでです、店長。",  // kString_2_29
    "お店を開けましょう!",  // kString_2_30
    "何人かのお客さんが\nたこ焼きと\nお好み焼きを注文します。",  // kString_3_1
    "鉄板で焼いて\n熱いうちに出しましょう。",  // kString_3_2
    "フライヤーが入りました!",  // kString_4_1
    "フライヤーをタッチして天ぷらを揚げましょう。",  // kString_4_2
    "きつね色になったら手に取りましょう。",  // kString_4_3
    "このステージでは\n料理を捨ててはいけません。",  // kString_5_1
    "お客さんが注文した料理だけを\n手に取りましょう。",  // kString_5_2
    "このステージには制限時間があります。",  // kString_8_1
    "時間切れになる前に\nすべてのお客さんに料理を出しましょう。",  // kString_8_2
    "急いで、店長!",  // kString_8_3
    "このステージではいすの数が決まっています。",  // kString_9_1
    "テーブルを早く片付けて\nお客さんを待たせないようにしましょう。",  // kString_9_2
    "今日からもちがメニューに加わります。",  // kString_10_1
    "もちはすぐに用意できます。\n手に取って出すだけです。",  // kString_10_3
    "料理を2つ注文するお客さんもいます。",  // kString_10_4
    "両方の料理を出すと\nお客さんが喜びます。",  // kString_10_5
    "店長、ゴールドが貯まりました!",  // kString_11_1
    "このゴールドで\nお店をもっと良くしましょう。",  // kString_11_2
    "マップのアップグレードボタンをタッチしてください。",  // kString_11_3
    "ここで料理、調理器具、\nいすをアップグレードできます。",  // kString_11_4
    "アップグレードした料理はゴールドが増えます。",  // kString_11_5
    "アップグレードした器具は早く調理できます。",  // kString_11_6
    "まずはそばのアップグレードを選びましょう。",  // kString_11_7
    "アップグレードにはゴールドかダイヤが必要です。",  // kString_11_8
    "配達にも少し時間がかかります。",  // kString_11_9
    "配達時間は\nアップグレードの下に表示されます。",  // kString_11_10
    "待てないときは\nダイヤですぐに終わらせられます。",  // kString_11_11
    "配達が終わると\nアップグレードがすぐに使えます。",  // kString_11_12
    "次は配膳キャラクターを見てみましょう。",  // kString_11_13
    "キャラクターにはスキルが5つあります。",  // kString_11_14
    "移動スピードでキャラクターが速く歩きます。",  // kString_11_15
    "お客さんの忍耐心で\nお客さんが長く待ってくれます。",  // kString_11_16
    "食事スピードで\nお客さんが早く食べ終わります。",  // kString_11_17
    "ボーナスポイントで\n料理ごとのスコアが増えます。",  // kString_11_18
    "ハイパーアクションで\nしばらくすべてが速くなります。",  // kString_11_19
    "ゴールドでスキルのレベルを上げましょう。",  // kString_11_20
    "ステージの前に\nブースターとアイテムを選べます。",  // kString_11_21
    "アイテムがあれば難しいステージも楽になります。",  // kString_11_22
    "ルーレットを回して\n特別アイテムを狙いましょう。",  // kString_11_23
    "体力に気をつけてください。\nステージごとに少しずつ使います。",  // kString_11_24
    "頑張ってください、店長!\n困ったときはいつでもここにいます。",  // kString_11_25
    "ペットが手伝いに来てくれました!",  // kString_17_4
    "ペットはスキルがチャージされると\nスキルを使います。",  // kString_17_5
    "スキルの準備ができたらペットをタッチしましょう。",  // kString_17_6
    "ペットをアップグレードすると早くチャージされます。",  // kString_17_7
    "ペットはチャージのたびに\nゴールドも掘ってきます。",  // kString_17_8
    "かき氷がメニューに加わりました!",  // kString_20_1
    "かき氷機をタッチして\n作ってみましょう。",  // kString_20_2
    "少し時間がかかるので\n早めに始めましょう。",  // kString_20_3
    "溶ける前に出しましょう!",  // kString_20_4
    "今日からすしを出します。",  // kString_22_1
    "すしはすしカウンターで作ります。",  // kString_22_2
    "カウンターをタッチして一皿作りましょう。",  // kString_22_3
    "一皿に何個かあるので\n何人かのお客さんに出せます。",  // kString_22_4
    "のりすしが新しくメニューに加わりました。",  // kString_23_1
    "すしカウンターで巻きましょう。",  // kString_23_2
    "すしと間違えないでね!",  // kString_23_3
    "今日はお客さんがのどが渇いています。",  // kString_24_1
    "ミキサーをタッチしてフルーツジュースを作りましょう。",  // kString_24_2
    "冷たいジュースでお客さんはみんな笑顔になります。",  // kString_24_3
    "おじいさんがいらっしゃいました。",  // kString_25_1
    "おじいさんはとてもゆっくり食べます。",  // kString_25_2
    "マジックソースがあれば早く食べられます。",  // kString_25_3
    "気長に待ってあげてください、店長。",  // kString_25_4
    "このお客さんたちはとてもにぎやかです。",  // kString_26_1
    "その声で\n隣のテーブルのお客さんが怒ります。",  // kString_26_2
    "先に料理を出して\nほかのお客さんを落ち着かせましょう。",  // kString_26_3
    "静かなお店は幸せなお店です。",  // kString_26_4
    "料理評論家が来ました!",  // kString_27_1
    "評論家はすぐに怒ります。",  // kString_27_2
    "すぐに料理を出すと\n大きなボーナスがもらえます。",  // kString_27_3
    "お客さんは気が変わることがあります。",  // kString_28_1
    "料理を出す前に\nもう一度吹き出しを確認しましょう。",  // kString_28_2
    "ガスコンロが入りました。",  // kString_30_1
    "麺はガスコンロでゆでます。",  // kString_30_2
    "コンロをタッチしてゆで始めましょう。",  // kString_30_3
    "麺をふきこぼさないように!",  // kString_30_4
    "友だちのグループが来ます。",  // kString_31_1
    "みんな隣り合ったテーブルに座ります。",  // kString_31_2
    "隣り合ったテーブルを空けておきましょう。",  // kString_31_3
    "全員に出すとグループボーナスがもらえます。",  // kString_31_4
    "何か変なにおいがします...",  // kString_32_1
    "においのするお客さんのせいで\n隣のお客さんが早く帰ります。",  // kString_32_2
    "においのするお客さんから先に出しましょう!",  // kString_32_3
    "大変、こわいお客さんが来ました。",  // kString_33_1
    "ほかのお客さんがこわがっています。",  // kString_33_2
    "こわがったお客さんは忍耐心が早く減ります。",  // kString_33_3
    "早く料理を出せば\nおとなしく帰ってくれます。",  // kString_33_4
    "店長ならできます!",  // kString_33_5
    "あのお客さん、ちょっと変ですね。",  // kString_34_1
    "お客さんの中には\nほかのお客さんに変身する人もいます。",  // kString_34_2
    "お客さんが変身すると\n注文も変わります。",  // kString_34_3
    "料理を出す前に\n吹き出しを確認しましょう。",  // kString_34_4
    "落ち着いて料理を出し続けましょう!",  // kString_34_5
    "ランキングステージへようこそ!",  // kString_35_1
    "できるだけ高いスコアを出して\nほかのプレイヤーに勝ちましょう。",  // kString_35_2
    "今週のベストスコアが記録されます。",  // kString_35_3
    "ラッシュアワーです!",  // kString_36_1
    "お客さんが一度にたくさん来ます。",  // kString_36_2
    "両手を使って早く出しましょう!",  // kString_36_3
    "ここまで本当に長い道のりでした、店長。",  // kString_37_1
    "私たちのお店は有名になりました。",  // kString_37_2
    "一緒に働いてくれてありがとうございます!",  // kString_37_3
};

}  // namespace

const std::array<stStringData, MissionStringData::Count> MissionStringData::data = MakeTextRows(kEnglish);
const std::array<stStringData, MissionStringData::Count> MissionStringData::korData = MakeTextRows(kKorean);
const std::array<stStringData, MissionStringData::Count> MissionStringData::japData = MakeTextRows(kJapanese);
std::array<stStringData, MissionStringData::Count> MissionStringData::multi_data = MakeTextRows(kEnglish);
