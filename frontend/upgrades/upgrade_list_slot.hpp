// One row of the dish and station upgrade popup's list: title, icon, stars, its badges and the values
// that a touch hands to the popup's detail area.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/ui/label.hpp"

class MenuScene;
class UpgradeFoodCookingPopup;

class UpgradeListSlot : public engine::Component {
 public:
  static constexpr int kMaxStars = 5;
  // The option of a row: locked, plain, recommended, or with the delivery badge (no list passes it).
  static constexpr int kLocked = -1;
  static constexpr int kPlain = 0;
  static constexpr int kRecommended = 1;
  static constexpr int kDelivery = 2;

  engine::Ref<engine::SceneObject> CookingPopupObject;
  engine::Ref<UpgradeFoodCookingPopup> cookingPopup_;
  engine::Ref<MenuScene> menu_scene_;
  engine::Ref<engine::ui::Label> label_message_;
  int itemIndex = 0;
  int product_index = 0;
  int need_dia = 0;
  int need_gold = 0;
  std::string detailFile;
  std::string detailText;
  int delivery_minutes = 0;
  int cooking_speed = 0;
  int score_plus = 0;
  int score_gap = 0;
  bool locked = false;

  void Awake() override;
  void Init(const std::string& title, int item_index, int product_id, const std::string& icon_file,
            const std::string& detail_file, const std::string& detail_text, int max_star, int star, int delivery_time,
            int c_speed, int s_plus, int s_gap, int dia, int gold, bool selected, int option);
  void SetSelected(bool selected);
  void OnClick();
};
