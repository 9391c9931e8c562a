// The menu's player panel: nickname, level, experience, the serving character's icon with the countdown
// of a borrowed character, the free-gift mark and the store-page button.
#pragma once
#include <string>

#include "engine/object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"

class MenuScene;

class UserInterface : public engine::Component {
 public:
  static constexpr float kRefreshSeconds = 0.5f;

  engine::Ref<engine::ui::Sprite> charIcon;
  engine::Ref<engine::ui::Label> charTimer;
  engine::Ref<engine::ui::Sprite> timeProgress;
  engine::Ref<engine::ui::Label> userName;
  engine::Ref<engine::ui::Label> level;
  engine::Ref<engine::ui::Label> exp;
  engine::Ref<engine::ui::Sprite> expBar;
  engine::Ref<engine::SceneObject> gift;
  engine::Ref<engine::SceneObject> updateButton;
  engine::Ref<MenuScene> menuScene;
  float timer_ = 0;

  void RefreshTimer();
  void ButtonUpdate();
  void OnRequestFreeGiftComplete(const std::string& www);
  void OnRequestFreeGiftError();

  void Awake() override;
  void Start() override;
  void Update() override;
};
