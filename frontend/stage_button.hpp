// One stage marker of the stage map: number, stars, mission balloon, reward icon and a waiting guest for
// stages not yet played; a touch starts the pre-stage flow through flags of the player record that the
// menu polls every frame.
#pragma once
#include <array>
#include <string>

#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween_position.hpp"

class MenuScene;

class StageButton : public engine::Component {
 public:
  static constexpr int kGuestKinds = 23;
  static constexpr std::string_view kGuestToken = "plonk";

  engine::Ref<MenuScene> menuScene_;
  int stage_id_ = -1;
  engine::Ref<engine::ui::Sprite> point;
  engine::Ref<engine::SceneObject> guest_holder_;
  engine::Ref<engine::SceneObject> guestobj;
  engine::Ref<engine::ui::Sprite> balloon;
  engine::Ref<engine::ui::TweenPosition> balloon_tween_;
  engine::Ref<engine::ui::Label> stage_number;
  engine::Ref<engine::SceneObject> stars;
  std::array<engine::Ref<engine::SceneObject>, 5> star{};  // star1 .. star5
  engine::Ref<engine::SceneObject> stage_clear_reward;
  // Guest templates by guest number - 1, set by the scene.
  std::array<std::string, kGuestKinds> GuestPrefabs{};

  void Init(int stage);
  void Button();

  void Awake() override;
  void Start() override;
};
