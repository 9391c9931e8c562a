// Written by tools/make_texts.py from the tables in tools/texts; edit them there and run it again.
#include "core/string_data.hpp"

#include <string_view>

namespace {

// Rows are matched to StringData::ID by position alone; the trailing names are comments that the
// compiler does not check. The first text is ID 0, kStringApplicationQuit, and the last is ID 42,
// kStringCloudError, which makes the 43 of Count. One text too many fails to compile, but one too
// few leaves an empty last row, and a lost comma joins two neighbouring literals and moves each
// later message to the wrong ID. A new message therefore needs its ID, its place in all three
// tables and a higher Count together.
constexpr std::array<std::string_view, StringData::Count> kEnglish = {
    "Do you really want to quit?",  // kStringApplicationQuit
    "There was an error during a diamond payment.\nPlease restart the game and then open the store.",  // kStringErrorBuyCash
    "An error occurred because the network is unstable.\nDo you want to retry?",  // kStringErrorNetwork
    "Sorry.\nAn unknown problem has occurred.",  // kStringErrorUnknown
    "All Game data will transfer to your new\ndevice. Please note your TR Code\nand Recover your all game data\nto your new device.",  // kStringTransfer
    "There is not enough Diamonds.",  // kStringNotEnoughDiamond
    "There is not enough Gold.",  // kStringNotEnoughGold
    "Your purchase is complete.",  // kStringPurchaseDiamond
    "If you clear up to 20 stages,\nyou can challenge the rankings.",  // kStringRankingStageLocked
    "Have you enjoyed Dorvana?\nIf you leave a review now,\nit will be a great help to future updates!!",  // kStringReviewPlease
    "The Server is undergoing maintenance.",  // kStringServiceNotAvailable
    "More stages will open soon.",  // kStringStageRestricted
    "Open immediately\nusing Diamonds.\nWould you like to open it?",  // kStringUnlockStageConfirm
    "Open immediately\nusing Gold.\nWould you like to open it?",  // kStringUnlockStageGoldConfirm
    "Open immediately\nusing Card.\nWould you like to open it?",  // kStringUnlockStageCardConfirm
    "A new version is available.\nPlease update now.",  // kStringVersionRestricted
    "There was an error during purchase.\nYour payment will not be charged.",  // kStringBillingNotSupported
    "Network error.",  // kStringNetworkError
    "Step by step please.",  // kStringMissionStageErrorMessage
    "Are you sure?\nYou bought a item.",  // kStringWarningBoughtItemMessage
    "Reset game data include \ndiamonds and golds.\nDo you really want to reset?",  // kStringResetMessage
    "Wow, I am super today.",  // kStringFullHealthMessage
    "You can full recover your condition.\n[Gold] -",  // kStringFullChargeRequestMessage
    "Your HP is below 10%.\nYou can full recover your condition.\n[Gold] -",  // kStringFullChargeRequestWithNoticeMessage
    "There is not enough Cards or Golds.",  // kStringNotEnoughCardGoldMessage
    "There is not enough Diamonds or Golds.",  // kStringNotEnoughCashGoldMessage
    "You have less than 60% health.\nIf your health drops during the game,\n your character may take a break.\n Please restore your stamina\n with the [Charge] button.",  // kStringWarningHealthMessage
    "The gift has arrived.",  // kStringMailDelivered
    "Claim",  // kStringMailClaim
    "Unlock stages immediately.",  // kStringUnlockStagePopupMessage
    "Only five times a day.\nPlease try tomorrow.",  // kStringFreeDiaLimit
    "Charging Rewards.",  // kStringFreeDiaCharging
    "Dorvana",  // kStringNotiGameName
    "Boss, please help. It's hard to deal with alone.",  // kStringNotiTitle
    "Guests are waiting.",  // kStringNotiSubTitle
    "Please Input TR Code to recover game data.",  // kStringInputTRCode
    "Invalid TR Code.",  // kStringNotRegisteredTRCode
    "Device Transfer is not activated.",  // kStringDeviceTransferNotActivated
    "Do you want to store game data on cloud servers? Previously saved game data will be deleted.",  // kStringAskSave
    "In case of import, it is replaced with the last synchronized data. Would you like to though?",  // kStringAskLoad
    "Data is stored on the cloud server.",  // kStringSaveComplete
    "The import was successful. Restart Game.",  // kStringLoadComplete
    "An error occurred while accessing the cloud server.",  // kStringCloudError
};

// Korean texts in the same ID order as kEnglish, so one index gives the same message in either
// table. The literals are not ASCII, so size() and substr count bytes and not characters: with
// UTF-8 literals 받기 is 2 syllables but 6 bytes, and a cut at an arbitrary byte can split a
// syllable. Line breaks are part of the text and sit where each language needs them;
// kStringTransfer takes four lines here as in English.
constexpr std::array<std::string_view, StringData::Count> kKorean = {
    "정말 종료하시겠습니까?",  // kStringApplicationQuit
    "다이아 결제 중 오류가 발생했습니다.\n게임을 다시 시작한 후 상점을 열어 주세요.",  // kStringErrorBuyCash
    "네트워크가 불안정하여 오류가 발생했습니다.\n다시 시도하시겠습니까?",  // kStringErrorNetwork
    "죄송합니다.\n알 수 없는 문제가 발생했습니다.",  // kStringErrorUnknown
    "모든 게임 데이터가 새 기기로\n이전됩니다. TR 코드를 기록해 두었다가\n새 기기에서 모든 게임 데이터를\n복구해 주세요.",  // kStringTransfer
    "다이아가 부족합니다.",  // kStringNotEnoughDiamond
    "골드가 부족합니다.",  // kStringNotEnoughGold
    "구매가 완료되었습니다.",  // kStringPurchaseDiamond
    "20 스테이지까지 클리어하면\n랭킹에 도전할 수 있습니다.",  // kStringRankingStageLocked
    "Dorvana 재미있게 즐기고 계신가요?\n지금 리뷰를 남겨 주시면\n앞으로의 업데이트에 큰 힘이 됩니다!!",  // kStringReviewPlease
    "서버 점검 중입니다.",  // kStringServiceNotAvailable
    "곧 더 많은 스테이지가 열립니다.",  // kStringStageRestricted
    "다이아를 사용하여\n바로 열 수 있습니다.\n여시겠습니까?",  // kStringUnlockStageConfirm
    "골드를 사용하여\n바로 열 수 있습니다.\n여시겠습니까?",  // kStringUnlockStageGoldConfirm
    "카드를 사용하여\n바로 열 수 있습니다.\n여시겠습니까?",  // kStringUnlockStageCardConfirm
    "새 버전이 나왔습니다.\n지금 업데이트해 주세요.",  // kStringVersionRestricted
    "구매 중 오류가 발생했습니다.\n결제 금액은 청구되지 않습니다.",  // kStringBillingNotSupported
    "네트워크 오류입니다.",  // kStringNetworkError
    "차근차근 진행해 주세요.",  // kStringMissionStageErrorMessage
    "정말이세요?\n이미 아이템을 구매하셨습니다.",  // kStringWarningBoughtItemMessage
    "다이아와 골드를 포함한 \n게임 데이터가 초기화됩니다.\n정말 초기화하시겠습니까?",  // kStringResetMessage
    "와, 오늘 컨디션 최고예요.",  // kStringFullHealthMessage
    "컨디션을 완전히 회복할 수 있습니다.\n[골드] -",  // kStringFullChargeRequestMessage
    "체력이 10% 미만입니다.\n컨디션을 완전히 회복할 수 있습니다.\n[골드] -",  // kStringFullChargeRequestWithNoticeMessage
    "카드 또는 골드가 부족합니다.",  // kStringNotEnoughCardGoldMessage
    "다이아 또는 골드가 부족합니다.",  // kStringNotEnoughCashGoldMessage
    "체력이 60% 미만입니다.\n게임 중 체력이 떨어지면\n 캐릭터가 쉬어 갈 수 있습니다.\n [충전] 버튼으로\n 체력을 회복해 주세요.",  // kStringWarningHealthMessage
    "선물이 도착했습니다.",  // kStringMailDelivered
    "받기",  // kStringMailClaim
    "스테이지를 바로 엽니다.",  // kStringUnlockStagePopupMessage
    "하루에 다섯 번만 가능합니다.\n내일 다시 시도해 주세요.",  // kStringFreeDiaLimit
    "보상을 충전하고 있습니다.",  // kStringFreeDiaCharging
    "Dorvana",  // kStringNotiGameName
    "사장님, 도와주세요. 혼자서는 감당하기 힘들어요.",  // kStringNotiTitle
    "손님들이 기다리고 있어요.",  // kStringNotiSubTitle
    "게임 데이터를 복구하려면 TR 코드를 입력해 주세요.",  // kStringInputTRCode
    "잘못된 TR 코드입니다.",  // kStringNotRegisteredTRCode
    "기기 이전이 활성화되지 않았습니다.",  // kStringDeviceTransferNotActivated
    "게임 데이터를 클라우드 서버에 저장하시겠습니까? 이전에 저장된 게임 데이터는 삭제됩니다.",  // kStringAskSave
    "불러오기를 하면 마지막으로 동기화된 데이터로 바뀝니다. 그래도 불러오시겠습니까?",  // kStringAskLoad
    "데이터가 클라우드 서버에 저장되었습니다.",  // kStringSaveComplete
    "불러오기에 성공했습니다. 게임을 다시 시작해 주세요.",  // kStringLoadComplete
    "클라우드 서버에 접속하는 중 오류가 발생했습니다.",  // kStringCloudError
};

// Japanese texts, again in the shared ID order. kStringFullChargeRequestWithNoticeMessage and
// kStringWarningHealthMessage hold a bare percent sign, here as in the other two tables, so a row
// is plain text and must not be passed as a printf format, which would take the sign as the start
// of a conversion. No text has a placeholder either, so a number has to be joined on outside the
// table.
constexpr std::array<std::string_view, StringData::Count> kJapanese = {
    "本当に終了しますか?",  // kStringApplicationQuit
    "ダイヤの決済中にエラーが発生しました。\nゲームを再起動してからショップを開いてください。",  // kStringErrorBuyCash
    "ネットワークが不安定なためエラーが発生しました。\nもう一度試しますか?",  // kStringErrorNetwork
    "申し訳ありません。\n不明な問題が発生しました。",  // kStringErrorUnknown
    "すべてのゲームデータが新しい\n端末に引き継がれます。TRコードを控えて\n新しい端末ですべてのゲームデータを\n復元してください。",  // kStringTransfer
    "ダイヤが足りません。",  // kStringNotEnoughDiamond
    "ゴールドが足りません。",  // kStringNotEnoughGold
    "購入が完了しました。",  // kStringPurchaseDiamond
    "20ステージまでクリアすると\nランキングに挑戦できます。",  // kStringRankingStageLocked
    "Dorvanaを楽しんでいますか?\n今レビューを書いていただくと\n今後のアップデートの大きな力になります!!",  // kStringReviewPlease
    "サーバーはメンテナンス中です。",  // kStringServiceNotAvailable
    "もうすぐ新しいステージが開きます。",  // kStringStageRestricted
    "ダイヤを使って\nすぐに開けます。\n開きますか?",  // kStringUnlockStageConfirm
    "ゴールドを使って\nすぐに開けます。\n開きますか?",  // kStringUnlockStageGoldConfirm
    "カードを使って\nすぐに開けます。\n開きますか?",  // kStringUnlockStageCardConfirm
    "新しいバージョンがあります。\n今すぐアップデートしてください。",  // kStringVersionRestricted
    "購入中にエラーが発生しました。\n料金は請求されません。",  // kStringBillingNotSupported
    "ネットワークエラーです。",  // kStringNetworkError
    "一歩ずつ進めてください。",  // kStringMissionStageErrorMessage
    "よろしいですか?\nアイテムはすでに購入済みです。",  // kStringWarningBoughtItemMessage
    "ダイヤとゴールドを含む \nゲームデータをリセットします。\n本当にリセットしますか?",  // kStringResetMessage
    "わあ、今日は絶好調です。",  // kStringFullHealthMessage
    "コンディションを全回復できます。\n[ゴールド] -",  // kStringFullChargeRequestMessage
    "体力が10%未満です。\nコンディションを全回復できます。\n[ゴールド] -",  // kStringFullChargeRequestWithNoticeMessage
    "カードまたはゴールドが足りません。",  // kStringNotEnoughCardGoldMessage
    "ダイヤまたはゴールドが足りません。",  // kStringNotEnoughCashGoldMessage
    "体力が60%未満です。\nゲーム中に体力が下がると\n キャラクターが休憩することがあります。\n [チャージ]ボタンで\n 体力を回復してください。",  // kStringWarningHealthMessage
    "プレゼントが届きました。",  // kStringMailDelivered
    "受け取る",  // kStringMailClaim
    "ステージをすぐに開放します。",  // kStringUnlockStagePopupMessage
    "1日5回までです。\n明日また試してください。",  // kStringFreeDiaLimit
    "報酬をチャージしています。",  // kStringFreeDiaCharging
    "Dorvana",  // kStringNotiGameName
    "店長、助けてください。一人では大変です。",  // kStringNotiTitle
    "お客さんが待っています。",  // kStringNotiSubTitle
    "ゲームデータを復元するにはTRコードを入力してください。",  // kStringInputTRCode
    "無効なTRコードです。",  // kStringNotRegisteredTRCode
    "端末の引き継ぎが有効になっていません。",  // kStringDeviceTransferNotActivated
    "ゲームデータをクラウドサーバーに保存しますか?以前に保存したゲームデータは削除されます。",  // kStringAskSave
    "読み込むと最後に同期したデータに置き換わります。それでも読み込みますか?",  // kStringAskLoad
    "データをクラウドサーバーに保存しました。",  // kStringSaveComplete
    "読み込みに成功しました。ゲームを再起動してください。",  // kStringLoadComplete
    "クラウドサーバーへの接続中にエラーが発生しました。",  // kStringCloudError
};

}  // namespace

// MakeTextRows copies each view into a std::string of its own, so these rows are built at program
// start and not by the compiler. The constexpr tables above need no start-up code and are ready
// before it runs. That does not hold for the rows: the order of start-up between source files is
// not fixed, so a global object in another source file must not read them from its constructor.
const std::array<stStringData, StringData::Count> StringData::data = MakeTextRows(kEnglish);
// The template takes N from the table and returns an array of that size, so a table of another
// length than Count would not compile here. For each i from 0 to 42, data[i] and korData[i] are
// thus the same message.
const std::array<stStringData, StringData::Count> StringData::korData = MakeTextRows(kKorean);
// Const like the two above, so a change of language can copy these rows but not overwrite them.
const std::array<stStringData, StringData::Count> StringData::japData = MakeTextRows(kJapanese);
// Built from kEnglish a second time and not bound to data, so a write to a row here leaves the
// English originals as they were. There is no lock, so refilling the array while another thread
// reads it is a data race. Rows keep their addresses, but assigning to text can free the old
// characters, so a c_str() pointer or string_view taken from a row must not be kept across a
// refill.
std::array<stStringData, StringData::Count> StringData::multi_data = MakeTextRows(kEnglish);
