/*
 * Fills one row of a gift list from a Gift and answers its button. Bind looks up the row's
 * children once, Init writes the gift's texts, icon and clear or progress state into them, and
 * ButtonGet later acts on the copy of the gift that Init kept. A child that was not found is
 * skipped, so a row with fewer parts still shows the rest.
 */
#include "frontend/history_gift_slot.hpp"

#include <array>
#include <cstdio>
#include <string>

#include "core/game_manager.hpp"
#include "core/sound_manager.hpp"
#include "engine/ui/tween_alpha.hpp"
#include "engine/world.hpp"
#include "frontend/menu_scene.hpp"
#include "screens/scene_build.hpp"
#include "frontend/tteokbokki_coupon_popup.hpp"
#include "profile/profile_image_script.hpp"
#include "core/server_date.hpp"

using engine::SceneObject;
using scene_build::ComponentAtPath;
using scene_build::SetSpriteName;

void HistoryGiftSlot::Awake() { Bind(); }

// Called from both Awake and Init, so the references are in place whichever runs first. bound_
// makes later calls return at once, which also means that children added after the first call are
// not picked up.
void HistoryGiftSlot::Bind() {
  if (bound_) return;
  bound_ = true;
  if (SceneObject* controller = world().FindWithTag("GameController"))
    if (auto* menu = controller->GetComponent<MenuScene>()) menu_scene_ = menu->ref_as<MenuScene>();
  SceneObject& row = gameObject();
  if (SceneObject* o = row.FindChild("Mark")) mark_ = o->ref();
  if (SceneObject* o = row.FindChild("ProfileImage")) {
    o->transform().set_localScale({0.7f, 0.7f, 0.7f});
    if (auto* picture = o->GetComponent<ProfileImageScript>()) profileImage_ = picture->ref_as<ProfileImageScript>();
  }
  label_message_ = ComponentAtPath<engine::ui::Label>(&row, "LabelSubject");
  gift_icon_ = ComponentAtPath<engine::ui::Sprite>(&row, "GiftIcon");
  gift_value_ = ComponentAtPath<engine::ui::Label>(&row, "GiftValue");
  label_expire_ = ComponentAtPath<engine::ui::Label>(&row, "LabelExpire");
  label_name = ComponentAtPath<engine::ui::Label>(&row, "LabelName");
  if (SceneObject* o = row.FindChild("Clear")) clear_mark = o->ref();
  if (SceneObject* o = row.FindChild("AwardBar")) awardBar = o->ref();
  gauge = ComponentAtPath<engine::ui::Sprite>(&row, "AwardBar/Gauge");
}

void HistoryGiftSlot::Init(const Gift& gift, bool clear, float fillAmount) {
  Bind();
  gift_ = gift;
  if (auto* l = label_message_.get()) l->set_text(gift.message);
  if (auto* s = gift_icon_.get()) s->set_spriteName(gift.item.GetSpriteIconName());
  if (auto* l = gift_value_.get()) l->set_text(gift.item.GetValueText());
  if (ProfileImageScript* picture = profileImage_.get()) picture->gameObject().SetActive(false);
  if (auto* l = label_name.get()) l->set_text({});
  if (auto* l = label_expire_.get()) {
    std::string text;
    if (!gift.expire.empty()) {
      // A date that does not parse leaves the text empty, just like a gift without an expiry.
      if (const auto expire = server_date::Parse(gift.expire)) {
        const auto* game = GameManager::Instance();
        const engine::TimeSpan left = *expire - (game ? game->Now() : engine::clock().Now());
        std::array<char, 48> buffer{};
        // With 5 hours and 7 minutes left the label reads "5 H 07 M"; with 1 day and 5 hours it
        // reads "1 D 5 H", without minutes.
        if (left.Days() <= 0) std::snprintf(buffer.data(), buffer.size(), "%d H %02d M", left.Hours(), left.Minutes());
        else std::snprintf(buffer.data(), buffer.size(), "%d D %d H", left.Days(), left.Hours());
        text = buffer.data();
      }
    }
    l->set_text(text);
  }
  SetSpriteName(gameObject().FindChild("GetGift"), gift.is_coupon ? "view_gift" : "get_gift");
  if (SceneObject* bar = awardBar.get()) bar->SetActive(!clear);
  if (SceneObject* mark = clear_mark.get()) mark->SetActive(clear);
  // A cleared row has its bar hidden, so the gauge needs a value only when the milestone is still
  // open.
  if (!clear)
    if (auto* g = gauge.get()) g->set_fillAmount(fillAmount);
}

void HistoryGiftSlot::ButtonGet() {
  if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundData::kSoundButton);
  if (gift_.is_coupon) {
    MenuScene* menu = menu_scene_.get();
    if (menu == nullptr) return;
    // A coupon gift carries its code in the message field. The popup gets code and expiry before
    // it is started, and the row is not greyed, so the coupon can be viewed again.
    if (auto* coupon = menu->GetPopup<TteokbokkiCouponPopup>(MenuScene::kPopupTteokbokkiCoupon))
      coupon->SetCouponCode(gift_.message, gift_.expire);
    menu->StartPopup(MenuScene::kPopupTteokbokkiCoupon);
    return;
  }
  SetDisable();
}

// Disabling the collider stops further presses. The blinking tween has to be switched off too, or
// it would go on overwriting the full alpha set below.
void HistoryGiftSlot::SetDisable() {
  if (SceneObject* get = gameObject().FindChild("GetGift")) {
    SetSpriteName(get, "get_gift_gray");
    if (auto* area = get->GetComponent<engine::BoxCollider>()) area->set_enabled(false);
  }
  if (SceneObject* status = gameObject().FindChild("Status")) {
    if (auto* tween = status->GetComponent<engine::ui::TweenAlpha>()) tween->set_enabled(false);
    if (auto* sprite = status->GetComponent<engine::ui::Sprite>()) {
      sprite->set_alpha(1.0f);
      sprite->set_spriteName("gift_open_blue");
      sprite->MakePixelPerfect();
    }
  }
  SetSpriteName(gameObject().FindChild("Background"), "gift_slot_bg_gray");
}
