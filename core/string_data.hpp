// General messages of dialog boxes and notices (errors, confirmations, purchases, device transfer,
// cloud save, the reminder notification), in the built-in languages and the selected one.
#pragma once
#include <array>

#include "core/st_string_data.hpp"

class StringData {
 public:
  enum ID {
    kStringApplicationQuit,
    kStringErrorBuyCash,
    kStringErrorNetwork,
    kStringErrorUnknown,
    kStringTransfer,
    kStringNotEnoughDiamond,
    kStringNotEnoughGold,
    kStringPurchaseDiamond,
    kStringRankingStageLocked,
    kStringReviewPlease,
    kStringServiceNotAvailable,
    kStringStageRestricted,
    kStringUnlockStageConfirm,
    kStringUnlockStageGoldConfirm,
    kStringUnlockStageCardConfirm,
    kStringVersionRestricted,
    kStringBillingNotSupported,
    kStringNetworkError,
    kStringMissionStageErrorMessage,
    kStringWarningBoughtItemMessage,
    kStringResetMessage,
    kStringFullHealthMessage,
    kStringFullChargeRequestMessage,
    kStringFullChargeRequestWithNoticeMessage,
    kStringNotEnoughCardGoldMessage,
    kStringNotEnoughCashGoldMessage,
    kStringWarningHealthMessage,
    kStringMailDelivered,
    kStringMailClaim,
    kStringUnlockStagePopupMessage,
    kStringFreeDiaLimit,
    kStringFreeDiaCharging,
    kStringNotiGameName,
    kStringNotiTitle,
    kStringNotiSubTitle,
    kStringInputTRCode,
    kStringNotRegisteredTRCode,
    kStringDeviceTransferNotActivated,
    kStringAskSave,
    kStringAskLoad,
    kStringSaveComplete,
    kStringLoadComplete,
    kStringCloudError,
  };

  static constexpr int Count = 43;

  static const std::array<stStringData, Count> data;     // English
  static const std::array<stStringData, Count> korData;  // Korean
  static const std::array<stStringData, Count> japData;  // Japanese
  // The selected language: English until the language set-up refills it from "StringData".
  static std::array<stStringData, Count> multi_data;
};
