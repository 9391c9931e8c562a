// One row of the milestone list (and of any gift list): a gift's caption, reward, expiry and clear mark
// or progress gauge, with a Get button that greys the row or, for a coupon, opens the coupon view.
#pragma once
#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "profile/gift.hpp"

class MenuScene;
class ProfileImageScript;

class HistoryGiftSlot : public engine::Component {
 public:
  engine::Ref<MenuScene> menu_scene_;
  Gift gift_;
  engine::Ref<engine::SceneObject> mark_;
  engine::Ref<ProfileImageScript> profileImage_;
  engine::Ref<engine::ui::Label> label_message_, gift_value_, label_expire_, label_name;
  engine::Ref<engine::ui::Sprite> gift_icon_;
  engine::Ref<engine::SceneObject> clear_mark, awardBar;
  engine::Ref<engine::ui::Sprite> gauge;

  void Init(const Gift& gift, bool clear, float fillAmount);
  void ButtonGet();
  void SetDisable();
  bool IsCoupon() const { return gift_.is_coupon; }

  void Awake() override;

 private:
  void Bind();
  bool bound_ = false;
};
