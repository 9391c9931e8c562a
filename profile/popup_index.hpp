// The 27 menu popups by index. MenuScene takes these in as MenuScene::PopupIndex; the server client
// names the same type for the shop fetch it hands through.
#pragma once

namespace menu {

enum PopupIndex : int {
  kPopupOption = 0,
  kPopupCoupon = 1,
  kPopupNickName = 2,
  kPopupInviteCode = 3,
  kPopupDeviceChange = 4,
  kPopupHistoryGiftbox = 5,
  kPopupTteokbokkiCoupon = 6,
  kPopupDiamond = 7,
  kPopupGold = 8,
  kPopupItemShop = 9,
  kPopupTicket = 10,
  kPopupGambleCash = 11,
  kPopupGambleFree = 12,
  kPopupGambleFreeItem = 13,
  kPopupGambleResult = 14,
  kPopupRankingBoard = 15,
  kPopupStageRankingBoard = 16,
  kPopupUnlockStageOpen = 17,
  kPopupAttendance = 18,
  kPopupMissionList = 19,
  kPopupGuestList = 20,
  kPopupLanguageList = 21,
  kPopupUpgradeFoodCooking = 22,
  kPopupUpgradeCharacter = 23,
  kPopupUpgradePet = 24,
  kPopupSpecialShop = 25,
  kPopupMailbox = 26,
  kMaxPopupIndex = 27,
};

}  // namespace menu
