// Colour tweens of sprite objects and their sprite children, from a fixed pool of 30 slots, on game time.
#pragma once
#include <array>

#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine::sprite2d {
class Sprite;
}
namespace engine::ui {
class Widget;
}

enum class _Tween_Color_Type : int { COLOR_SET = 0, COLOR_LINEAR, COLOR_FADEOUT, COLOR_FADEIN, COLOR_PINGPONG };

class Tween_Color : public engine::Component {
 public:
  static constexpr int MAX_COLOR_TWEEN = 30;

  class Color_Class {
   public:
    bool exist = false;
    bool ping = false;
    engine::Color fromColor{};
    _Tween_Color_Type tweenType = _Tween_Color_Type::COLOR_SET;
    float startMakingTime = 0;
    float delayTime = 0;
    engine::Ref<engine::SceneObject> addressGameObject;
    // The target's sprite (or widget), found when it is first coloured rather than on every frame.
    engine::Ref<engine::sprite2d::Sprite> sprite;
    engine::Ref<engine::ui::Widget> widget;
  };

  // The slot now holding `object` (the one it already had, else the first free one); -1 when all are busy.
  // Direct children with a sprite get slots of their own with the same arguments.
  int SetTweenColor(engine::SceneObject& object, engine::Color fromColor, _Tween_Color_Type tweenType,
                    float delayTime);

  void Update() override;

  const std::array<Color_Class, MAX_COLOR_TWEEN>& slots() const { return colorTween; }

  float currentTime = 0;
  std::array<Color_Class, MAX_COLOR_TWEEN> colorTween{};

 private:
  void Advance(Color_Class& slot);
  static void SetSlotColor(Color_Class& slot, engine::SceneObject& target, engine::Color color);
};

// The colour of an object's sprite (a 2D sprite or a UI widget); white when it has none.
engine::Color SpriteColorOf(const engine::SceneObject& object);
// Sets it; false when the object has no sprite.
bool SetSpriteColor(engine::SceneObject& object, engine::Color color);
