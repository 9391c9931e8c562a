// The reward popup: its text and icons, the delayed opening and the voice by reward.
#include <gtest/gtest.h>

#include "core/sound_data.hpp"
#include "engine/audio/audio_system.hpp"
#include "frontend/gamble_result_popup.hpp"
#include "tests/frontend/menu_test_fixture.hpp"

namespace dorvana::testing {
namespace {

// The id itself is the index into SoundData::data, so it has to name an entry of that table; the
// file name is what the audio backend counts plays by.
std::string_view Clip(SoundData::ID id) { return SoundData::data[static_cast<std::size_t>(id)].filename; }

class RewardPopupTest : public MenuTest {
 protected:
  // Opens the popup before filling it. The reference is to the menu's own popup, so a later call
  // refills the object an earlier caller still holds.
  GambleResultPopup& Show(const std::string& kind, int value, bool delivered = false) {
    menu->Popup(menu->kPopupGambleResult, true);
    auto* popup = menu->GetPopup<GambleResultPopup>(menu->kPopupGambleResult);
    GiftItem item;
    item.Init(kind, value, 1);
    if (delivered) popup->Init3(item, GambleResultPopup::LoginEventItem, "msg");
    else popup->Init2(item, GambleResultPopup::LoginEventItem, "msg");
    return *popup;
  }
};

TEST_F(RewardPopupTest, TheVoiceFollowsTheKindAndTheAmount) {
  struct Case {
    const char* kind;
    int value;
    std::optional<SoundData::ID> voice;
  };
  // The pairs sit on either side of a threshold: capsules change voice from 9 to 10, cash gains
  // one from 2 to 3. Gold stays silent even at 100000.
  const Case cases[] = {
      {"magic_capsule", 9, SoundData::kVoiceLucky}, {"magic_capsule", 10, SoundData::kVoiceSuperLucky},
      {"cash", 2, std::nullopt},                    {"cash", 3, SoundData::kVoiceLucky},
      {"chocolate", 3, SoundData::kVoiceLucky},     {"coupon", 1, SoundData::kVoiceSuperLucky},
      {"gold", 100000, std::nullopt},
  };
  auto& audio = engine::audio::Backend();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value));
    // Without this the plays of earlier cases would add up and the exact counts below would fail.
    audio.ClearEvents();
    Show(c.kind, c.value);
    h.StepSeconds(0.4);
    EXPECT_EQ(audio.CountPlays(Clip(SoundData::kRouletteGift)), 0u) << "the opening waits half a second";
    h.StepSeconds(0.2);
    EXPECT_EQ(audio.CountPlays(Clip(SoundData::kRouletteGift)), 1u);
    const std::size_t lucky = audio.CountPlays(Clip(SoundData::kVoiceLucky));
    const std::size_t super = audio.CountPlays(Clip(SoundData::kVoiceSuperLucky));
    // An empty optional equals neither id, so a case without a voice expects zero plays of both.
    EXPECT_EQ(lucky, c.voice == SoundData::kVoiceLucky ? 1u : 0u);
    EXPECT_EQ(super, c.voice == SoundData::kVoiceSuperLucky ? 1u : 0u);
    menu->ClosePopup(menu->kPopupGambleResult, false);
  }
}

TEST_F(RewardPopupTest, ADeliveredUpgradeShowsItsIconApartAndClosingKeepsTheDimming) {
  // Opened first so that it lies under the reward popup and is still up after that one closes.
  OpenAndSettle(menu->kPopupOption);
  GambleResultPopup& popup = Show("item", 5, true);
  EXPECT_EQ(popup.sprite_icon_->spriteName(), "");
  EXPECT_EQ(popup.delivered_icon_->spriteName(), GiftItem(popup.item_).GetSpriteIconName());
  EXPECT_EQ(popup.label_->text(), "msg  " + popup.item_.ToLabelString());
  h.StepSeconds(1.2);
  popup.ButtonClose();
  h.StepSeconds(0.5);
  EXPECT_FALSE(menu->IsOnGambleResultPopup());
  EXPECT_FALSE(Find("MenuScene/Camera")->GetComponent<engine::Camera>()->touch_enabled)
      << "the options popup under it keeps the map dimmed";
  // Refills the same popup through Init2, which has to empty the delivered icon that Init3 set.
  Show("item", 5, false);
  EXPECT_EQ(popup.delivered_icon_->spriteName(), "");
  EXPECT_NE(popup.sprite_icon_->spriteName(), "");
}

}  // namespace
}  // namespace dorvana::testing
