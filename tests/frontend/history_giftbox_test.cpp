// The milestone list: 48 rows by stage, level and income, captions, clear marks and gauges, the rebuild
// at every opening, the Get button, a coupon row, the expiry text, the title skins and the tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui_string_data.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "frontend/history_gift_slot.hpp"
#include "frontend/history_giftbox_popup.hpp"
#include "tests/frontend/menu_test_fixture.hpp"

namespace dorvana::testing {
namespace {

const std::string kPanel = "MenuScene/Popup/HistoryGiftboxPopup/Panel";

// Opens the list from the menu and reads its rows by child name. The helpers use what FindChild
// returns without a check, so a renamed child stops the test there instead of failing an
// expectation.
class MilestoneTest : public MenuTest {
 protected:
  // Stage, level and income have to be set before this call, because the rows take the player's
  // progress while the list is being opened.
  void Open() {
    menu->ButtonHistoryGiftbox();
    h.StepSeconds(BasePopup::kOpenDuration + 0.1);
  }
  // A snapshot in list order, where row 36 is the first level row and row 47 the last income row.
  // The pointers belong to the current build of the list, so fetch them again after it is
  // reopened.
  std::vector<engine::SceneObject*> Rows() {
    std::vector<engine::SceneObject*> rows;
    for (engine::SceneObject* row : Find(kPanel + "/ScrollView/Grid")->children()) rows.push_back(row);
    return rows;
  }
  static std::string Text(engine::SceneObject* row, std::string_view child) {
    return row->FindChild(child)->GetComponent<engine::ui::Label>()->text();
  }
  static std::string SpriteOf(engine::SceneObject* row, std::string_view child) {
    return row->FindChild(child)->GetComponent<engine::ui::Sprite>()->spriteName();
  }
  static bool Clear(engine::SceneObject* row) { return row->FindChild("Clear")->activeSelf(); }
  // Meant for rows not yet cleared: a cleared row hides its bar, and the expectation then fails
  // before the fill is read.
  static float Gauge(engine::SceneObject* row) {
    EXPECT_TRUE(row->FindChild("AwardBar")->activeSelf());
    return row->Find("AwardBar/Gauge")->GetComponent<engine::ui::Sprite>()->fillAmount();
  }
  static UserManager* user() { return UserManager::Instance(); }
};

TEST_F(MilestoneTest, ANewPlayerHasNothingClearAndEmptyGauges) {
  user()->set_stage_progress(0);
  user()->set_level(1);
  user()->set_income(0);
  Open();
  const auto rows = Rows();
  // Fatal, since the checks below index rows up to 47.
  ASSERT_EQ(rows.size(), 48u);
  for (engine::SceneObject* row : rows) EXPECT_FALSE(Clear(row)) << row->Path();
  EXPECT_FLOAT_EQ(Gauge(rows[0]), 0.0f);
  // The gauge counts from zero and not from the starting level, so level 1 of 5 already fills a
  // fifth.
  EXPECT_FLOAT_EQ(Gauge(rows[36]), 1.0f / 5.0f) << "the level-5 row";
  EXPECT_FLOAT_EQ(Gauge(rows[42]), 0.0f);
  EXPECT_EQ(Text(rows[0], "GiftValue"), "x2,000");
  EXPECT_EQ(SpriteOf(rows[0], "GiftIcon"), "gold");
  EXPECT_EQ(SpriteOf(rows[0], "GetGift"), "get_gift");
  EXPECT_EQ(Text(rows[0], "LabelExpire"), "");
  EXPECT_EQ(Text(rows[0], "LabelName"), "");
  EXPECT_FALSE(rows[0]->FindChild("ProfileImage")->activeSelf());
  EXPECT_EQ(Text(rows[36], "LabelSubject"), GameManager::GetGameString(GameStringData::kString_ReachLevel) + "5");
  // Thresholds in captions are written plainly, while gift values get a thousands separator.
  EXPECT_EQ(Text(rows[47], "LabelSubject"), GameManager::GetGameString(GameStringData::kString_Revenue) + "100000");
  EXPECT_EQ(Text(rows[47], "GiftValue"), "x15,000");
  // Rows hang downwards 80 apart: row 0 at 0, row 2 at -160. Multiples of 80 are exact in a float,
  // so plain equality is enough.
  for (std::size_t k = 0; k < rows.size(); ++k)
    EXPECT_EQ(rows[k]->transform().localPosition().y, -80.0f * static_cast<float>(k)) << k;
}

TEST_F(MilestoneTest, ProgressClearsRowsAndFillsTheNext) {
  user()->set_stage_progress(5);
  user()->set_level(30);
  user()->set_income(100000);
  Open();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 48u);
  // Reaching a threshold is enough: progress 5 clears the stage-5 row, and its bar goes away.
  EXPECT_TRUE(Clear(rows[0]));
  EXPECT_FALSE(rows[0]->FindChild("AwardBar")->activeSelf());
  EXPECT_FALSE(Clear(rows[1]));
  // The next threshold is 9 and the gauge runs from zero, not from the row before, which gives
  // 5/9.
  EXPECT_FLOAT_EQ(Gauge(rows[1]), 5.0f / 9.0f);
  for (int k = 36; k < 48; ++k) EXPECT_TRUE(Clear(rows[static_cast<std::size_t>(k)])) << k;
}

TEST_F(MilestoneTest, StageCaptionsNameRoundThresholds) {
  Open();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 48u);
  const std::string stage = GameManager::GetGameString(GameStringData::kString_Stage);
  const std::string guest = GameManager::GetGameString(GameStringData::kString_NewGuestAward);
  struct Case {
    std::size_t row;
    std::string caption;
  };
  // Some thresholds are named by their stage number, others by the new-guest text. Row 20 stands
  // at stage 65, a multiple of five, and still has the guest text, so divisibility by five does
  // not settle it.
  for (const Case& c : {Case{0, stage + "5"}, Case{1, guest}, Case{2, stage + "10"}, Case{4, stage + "15"},
                        Case{10, stage + "30"}, Case{20, guest}, Case{27, guest}, Case{35, stage + "450"}})
    EXPECT_EQ(Text(rows[c.row], "LabelSubject"), c.caption) << c.row;
  auto* list = menu->GetPopup<HistoryGiftboxPopup>(MenuScene::kPopupHistoryGiftbox);
  EXPECT_EQ(list->award_stage[20], 65);
  EXPECT_EQ(list->award_stage[27], 101);
}

TEST_F(MilestoneTest, ReopeningRebuildsTheListWithoutDuplicates) {
  // Opening the list counts as seeing the gifts and must bring this to 0.
  user()->gift_count = 3;
  Open();
  EXPECT_EQ(user()->gift_count, 0);
  // Nine is exactly the threshold of row 1, so a list that kept its first reading would leave that
  // row unclear.
  user()->set_stage_progress(9);
  menu->ClosePopup(MenuScene::kPopupHistoryGiftbox, false);
  menu->StartPopup(MenuScene::kPopupHistoryGiftbox);  // the same frame: the old rows are on their way out
  auto rows = Rows();
  // No frame has passed since the rebuild, so leftovers from the first opening would already show
  // here as more than 48.
  ASSERT_EQ(rows.size(), 48u);
  EXPECT_TRUE(Clear(rows[1])) << "progress is read at opening time";
  // A frame lets the removal of the old rows finish; it must not take new ones along.
  h.Step();
  EXPECT_EQ(Rows().size(), 48u);
}

TEST_F(MilestoneTest, GetGreysTheRowAndCreditsNothing) {
  user()->set_gold(1234);
  user()->set_cash(5);
  Open();
  engine::SceneObject* row = Rows()[3];
  const std::string get = row->FindChild("GetGift")->Path();
  TapNextFrame(get);
  EXPECT_EQ(SpriteOf(row, "GetGift"), "get_gift_gray");
  // With the collider off, the greyed button can no longer be tapped.
  EXPECT_FALSE(row->FindChild("GetGift")->GetComponent<engine::BoxCollider>()->enabled());
  engine::SceneObject* status = row->FindChild("Status");
  EXPECT_EQ(status->GetComponent<engine::ui::Sprite>()->spriteName(), "gift_open_blue");
  // The status mark must stop fading and stay fully opaque; a tween switched off halfway would
  // leave it partly transparent.
  EXPECT_FLOAT_EQ(status->GetComponent<engine::ui::Sprite>()->alpha(), 1.0f);
  EXPECT_FALSE(status->GetComponent<engine::ui::TweenAlpha>()->enabled());
  EXPECT_EQ(SpriteOf(row, "Background"), "gift_slot_bg_gray");
  EXPECT_EQ(user()->gold(), 1234);
  EXPECT_EQ(user()->cash(), 5);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupTteokbokkiCoupon));
}

TEST_F(MilestoneTest, ACouponRowOpensTheCouponViewAndTheExpiryCountsDown) {
  Open();
  auto* slot = Rows()[0]->GetComponent<HistoryGiftSlot>();
  ASSERT_NE(slot, nullptr);
  Gift coupon;
  coupon.id = "c1";
  coupon.message = "TTEOK-777";
  coupon.item.Init("coupon", 1, 1);
  coupon.is_coupon = true;
  // The 30 seconds are slack, so the text still reads 05 minutes if the clock moves on. Minutes
  // are padded to two digits, hours are not.
  coupon.expire = GameManager::Instance()->Now().AddHours(2).AddMinutes(5).AddSeconds(30).ToString();
  slot->Init(coupon, false, 0.5f);
  EXPECT_TRUE(slot->IsCoupon());
  EXPECT_EQ(SpriteOf(&slot->gameObject(), "GetGift"), "view_gift");
  EXPECT_EQ(Text(&slot->gameObject(), "LabelExpire"), "2 H 05 M");
  // From a day upwards the text shows days and hours and drops the minutes; the added minute only
  // keeps the hour from slipping to 3.
  coupon.expire = GameManager::Instance()->Now().AddDays(3).AddHours(4).AddMinutes(1).ToString();
  slot->Init(coupon, false, 0.5f);
  EXPECT_EQ(Text(&slot->gameObject(), "LabelExpire"), "3 D 4 H");
  // A fixed date, because the coupon view prints the date itself; month and day lose their leading
  // zeros there.
  coupon.expire = "2026-03-05 00:00:00";
  slot->Init(coupon, false, 0.5f);
  slot->ButtonGet();
  h.StepSeconds(BasePopup::kOpenDuration + 0.1);
  ASSERT_TRUE(PopupActive(MenuScene::kPopupTteokbokkiCoupon));
  const std::string view = "MenuScene/Popup/TteokbokkiCouponPopup/Panel";
  EXPECT_EQ(Find(view + "/Code")->GetComponent<engine::ui::Label>()->text(), "TTEOK-777");
  EXPECT_EQ(Find(view + "/ExpireDate")->GetComponent<engine::ui::Label>()->text(), "2026년 3월 5일");
  EXPECT_EQ(SpriteOf(&slot->gameObject(), "GetGift"), "view_gift") << "a coupon row is not greyed";
  // The view closes to the list under it, which keeps the map dimmed.
  h.Back();
  h.StepSeconds(BasePopup::kCloseDuration + 0.2);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupTteokbokkiCoupon));
  EXPECT_TRUE(PopupActive(MenuScene::kPopupHistoryGiftbox));
  // The map's camera must keep ignoring touches, since the list is still open above it.
  EXPECT_FALSE(Find("MenuScene/Camera")->GetComponent<engine::Camera>()->touch_enabled);
}

TEST_F(MilestoneTest, TheTitleFollowsTheLanguage) {
  auto* game = GameManager::Instance();
  const std::string title = kPanel + "/Title";
  struct Case {
    int lang;
    std::string sprite;
    bool sliced;
  };
  // Korean and American have their title drawn into the sprite and leave the label empty. Any
  // other value, here 2, gets a sliced plain title with the text in the label.
  for (const Case& c : {Case{GameManager::KOREAN_LANG, "title_giftbox", false},
                        Case{GameManager::AMERICAN_LANG, "en_title_giftbox", false},
                        Case{2, "none_blue_title_nox_630x80", true}}) {
    // The language must be set before the popup starts, as the skin is chosen on opening.
    game->multiLang = c.lang;
    menu->StartPopup(MenuScene::kPopupHistoryGiftbox);
    auto* sprite = Find(title)->GetComponent<engine::ui::Sprite>();
    EXPECT_EQ(sprite->spriteName(), c.sprite) << c.lang;
    EXPECT_EQ(sprite->type() == engine::ui::Sprite::Type::Sliced, c.sliced) << c.lang;
    EXPECT_EQ(Find(title + "/TitleLabel")->GetComponent<engine::ui::Label>()->text(),
              c.sliced ? GameManager::GetUiString(UiStringData::kStringHistoryTitle) : std::string())
        << c.lang;
    if (c.sliced) {
      EXPECT_EQ(sprite->border(), (engine::ui::Border{100, 0, 100, 0}));
    }
    // Closes at once so that the next language gets an opening of its own.
    menu->ClosePopup(MenuScene::kPopupHistoryGiftbox, false);
  }
}

TEST_F(MilestoneTest, ATabOpensItsPopupInPlaceAndLeavesTheDimming) {
  Open();
  // Set after Open, because opening brings the count to 0 and the 4 expected below would be lost.
  user()->gift_count = 4;
  auto* list = menu->GetPopup<HistoryGiftboxPopup>(MenuScene::kPopupHistoryGiftbox);
  list->ButtonTab(MenuScene::kPopupMailbox);
  EXPECT_FALSE(PopupActive(MenuScene::kPopupHistoryGiftbox));
  EXPECT_TRUE(PopupActive(MenuScene::kPopupMailbox));
  EXPECT_EQ(GameManager::Instance()->last_gift_count, 4);
  EXPECT_FALSE(Find("MenuScene/Camera")->GetComponent<engine::Camera>()->touch_enabled);
  // Checked without stepping a frame: a popup that slid in would not yet be at 0.
  EXPECT_EQ(Find("MenuScene/Popup/MailBoxPopup/Panel")->transform().localPosition().y, 0.0f) << "no slide";
}

}  // namespace
}  // namespace dorvana::testing
