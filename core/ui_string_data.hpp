// Popup titles, button captions and short labels, in the built-in languages and the selected one.
#pragma once
#include <array>

#include "core/st_string_data.hpp"

class UiStringData {
 public:
  enum ID {
    kStringCongraGoldPopupTitle,
    kStringOkButton,
    kStringMessageBoxTitle,
    kStringRetry,
    kStringMissionFailTitle,
    kStringHome,
    kStringMissionFail_text01,
    kStringMissionFail_text02,
    kStringMissionFail_text03,
    kStringMissionFail_text04,
    kStringMissionNoti,
    kStringMissionSuccess,
    kStringClose,
    kStringPause,
    kStringResume,
    kStringExit,
    kStringRankingResult,
    kStringReview,
    kStringCancelButton,
    kStringRankingChange,
    kStringRankingBoardTitle,
    kStringRankingReadyButton,
    kStringSpinButton,
    kStringGambleFreeTitle,
    kStringUnlockStageTitle,
    kStringHistoryTitle,
    kStringNickTitle,
    kStringMissionTitle,
    kStringCharacterTitle,
    kStringLevelupButton,
    kStringPetTitle,
    kStringPetBuyButton,
    kStringTouchToStart,
  };

  static constexpr int Count = 33;

  static const std::array<stStringData, Count> data;     // English
  static const std::array<stStringData, Count> korData;  // Korean
  static const std::array<stStringData, Count> japData;  // Japanese
  // The selected language: English until the language set-up refills it from "UiStringData".
  static std::array<stStringData, Count> multi_data;
};
