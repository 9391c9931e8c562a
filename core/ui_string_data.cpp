// Written by tools/make_texts.py from the tables in tools/texts; edit them there and run it again.
#include "core/ui_string_data.hpp"

#include <string_view>

namespace {

constexpr std::array<std::string_view, UiStringData::Count> kEnglish = {
    "Congratulation",  // kStringCongraGoldPopupTitle
    "Ok",  // kStringOkButton
    "NOTICE",  // kStringMessageBoxTitle
    "RETRY",  // kStringRetry
    "Mission Failed",  // kStringMissionFailTitle
    "HOME",  // kStringHome
    "WASTED FOOD",  // kStringMissionFail_text01
    "TIME OVER",  // kStringMissionFail_text02
    "A GUEST HAS LEFT...",  // kStringMissionFail_text03
    "SHORT ON SCORE",  // kStringMissionFail_text04
    "Stage Objective",  // kStringMissionNoti
    "GAME RESULT",  // kStringMissionSuccess
    "CLOSE",  // kStringClose
    "Pause",  // kStringPause
    "Resume",  // kStringResume
    "Exit",  // kStringExit
    "VS RESULT",  // kStringRankingResult
    "Review",  // kStringReview
    "CANCEL",  // kStringCancelButton
    "Ranking Change",  // kStringRankingChange
    "START",  // kStringRankingBoardTitle
    "START",  // kStringRankingReadyButton
    "SPIN",  // kStringSpinButton
    "Great Fortune",  // kStringGambleFreeTitle
    "Open Restaurant",  // kStringUnlockStageTitle
    "Achievement",  // kStringHistoryTitle
    "Nick Name",  // kStringNickTitle
    "Stages Mission",  // kStringMissionTitle
    "Character",  // kStringCharacterTitle
    "Level Up",  // kStringLevelupButton
    "Pet Character",  // kStringPetTitle
    "BUY",  // kStringPetBuyButton
    "Touch the Screen",  // kStringTouchToStart
};

constexpr std::array<std::string_view, UiStringData::Count> kKorean = {
    "축하합니다",  // kStringCongraGoldPopupTitle
    "확인",  // kStringOkButton
    "알림",  // kStringMessageBoxTitle
    "다시하기",  // kStringRetry
    "미션 실패",  // kStringMissionFailTitle
    "홈",  // kStringHome
    "버린 음식",  // kStringMissionFail_text01
    "시간 초과",  // kStringMissionFail_text02
    "손님이 떠났어요...",  // kStringMissionFail_text03
    "점수 부족",  // kStringMissionFail_text04
    "스테이지 목표",  // kStringMissionNoti
    "게임 결과",  // kStringMissionSuccess
    "닫기",  // kStringClose
    "일시정지",  // kStringPause
    "계속하기",  // kStringResume
    "나가기",  // kStringExit
    "대결 결과",  // kStringRankingResult
    "리뷰",  // kStringReview
    "취소",  // kStringCancelButton
    "랭킹 변동",  // kStringRankingChange
    "시작",  // kStringRankingBoardTitle
    "시작",  // kStringRankingReadyButton
    "돌리기",  // kStringSpinButton
    "대박 행운",  // kStringGambleFreeTitle
    "가게 열기",  // kStringUnlockStageTitle
    "업적",  // kStringHistoryTitle
    "닉네임",  // kStringNickTitle
    "스테이지 미션",  // kStringMissionTitle
    "캐릭터",  // kStringCharacterTitle
    "레벨 업",  // kStringLevelupButton
    "펫 캐릭터",  // kStringPetTitle
    "구매",  // kStringPetBuyButton
    "화면을 터치하세요",  // kStringTouchToStart
};

constexpr std::array<std::string_view, UiStringData::Count> kJapanese = {
    "おめでとう",  // kStringCongraGoldPopupTitle
    "OK",  // kStringOkButton
    "お知らせ",  // kStringMessageBoxTitle
    "リトライ",  // kStringRetry
    "ミッション失敗",  // kStringMissionFailTitle
    "ホーム",  // kStringHome
    "捨てた料理",  // kStringMissionFail_text01
    "タイムオーバー",  // kStringMissionFail_text02
    "お客さんが帰りました...",  // kStringMissionFail_text03
    "スコア不足",  // kStringMissionFail_text04
    "ステージ目標",  // kStringMissionNoti
    "ゲーム結果",  // kStringMissionSuccess
    "閉じる",  // kStringClose
    "一時停止",  // kStringPause
    "再開",  // kStringResume
    "終了",  // kStringExit
    "対戦結果",  // kStringRankingResult
    "レビュー",  // kStringReview
    "キャンセル",  // kStringCancelButton
    "ランキング変動",  // kStringRankingChange
    "スタート",  // kStringRankingBoardTitle
    "スタート",  // kStringRankingReadyButton
    "スピン",  // kStringSpinButton
    "大当たり",  // kStringGambleFreeTitle
    "お店を開く",  // kStringUnlockStageTitle
    "実績",  // kStringHistoryTitle
    "ニックネーム",  // kStringNickTitle
    "ステージミッション",  // kStringMissionTitle
    "キャラクター",  // kStringCharacterTitle
    "レベルアップ",  // kStringLevelupButton
    "ペットキャラクター",  // kStringPetTitle
    "購入",  // kStringPetBuyButton
    "画面をタッチしてください",  // kStringTouchToStart
};

}  // namespace

const std::array<stStringData, UiStringData::Count> UiStringData::data = MakeTextRows(kEnglish);
const std::array<stStringData, UiStringData::Count> UiStringData::korData = MakeTextRows(kKorean);
const std::array<stStringData, UiStringData::Count> UiStringData::japData = MakeTextRows(kJapanese);
std::array<stStringData, UiStringData::Count> UiStringData::multi_data = MakeTextRows(kEnglish);
