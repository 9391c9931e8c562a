/*
 * Runs colour tweens from a fixed pool. SetTweenColor files a request in a slot; on each frame
 * Update passes the slots in use to Advance, which works out the colour from the time since the
 * slot's start, and SetSlotColor paints it. Since elapsed time is measured from the stored start,
 * a colour never builds on the one painted before. A slot is emptied when its run ends or its
 * target is gone; a ping-pong has no end of its own.
 */
#include "kitchen/tween_color.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/sprite2d/sprite.hpp"
#include "engine/ui/widget.hpp"
#include "engine/world.hpp"

namespace {

bool HasSprite(const engine::SceneObject& o) {
  return o.GetComponent<engine::sprite2d::Sprite>() != nullptr || o.GetComponent<engine::ui::Widget>() != nullptr;
}

constexpr engine::Color kWhite{1, 1, 1, 1};

// Channels that are not 1 move from c towards white over d; channels at 1 stay there.
float TowardsWhite(float c, float t, float d) { return c == 1.0f ? 1.0f : c + t * (1.0f - c) / d; }

}  // namespace

engine::Color SpriteColorOf(const engine::SceneObject& object) {
  if (auto* s = object.GetComponent<engine::sprite2d::Sprite>()) return s->color();
  if (auto* w = object.GetComponent<engine::ui::Widget>()) return w->color();
  return kWhite;
}

bool SetSpriteColor(engine::SceneObject& object, engine::Color color) {
  if (auto* s = object.GetComponent<engine::sprite2d::Sprite>()) {
    s->set_color(color);
    return true;
  }
  if (auto* w = object.GetComponent<engine::ui::Widget>()) {
    w->set_color(color);
    return true;
  }
  return false;
}

// A child with a sprite goes through this same call, so the descent continues below it but stops
// at a child without one. Only the top object's index is returned; a child that finds the pool
// full is logged and left out.
int Tween_Color::SetTweenColor(engine::SceneObject& object, engine::Color fromColor, _Tween_Color_Type tweenType,
                               float delayTime) {
  // The whole pool is searched for the object's own slot before a free one is taken. With slot 0
  // free and the object in slot 4, a single pass would pick slot 0, and two tweens would then
  // paint one object.
  int index = -1;
  for (int i = 0; i < MAX_COLOR_TWEEN && index < 0; ++i)
    if (colorTween[i].exist && colorTween[i].addressGameObject.get() == &object) index = i;
  // A slot whose target has gone is free, even before the next frame frees it.
  for (int i = 0; i < MAX_COLOR_TWEEN && index < 0; ++i)
    if (!colorTween[i].exist || !colorTween[i].addressGameObject) index = i;
  if (index < 0) {
    engine::Log::Info("Overflow Max Tween Color Size : " + std::to_string(MAX_COLOR_TWEEN));
    return -1;
  }
  // The game time of this frame (the same value Update takes when it runs).
  currentTime = static_cast<float>(world().time().time);
  Color_Class& slot = colorTween[index];
  slot.exist = true;
  slot.addressGameObject = object.ref();
  slot.fromColor = fromColor;
  slot.tweenType = tweenType;
  slot.ping = tweenType == _Tween_Color_Type::COLOR_PINGPONG;
  slot.startMakingTime = currentTime;
  slot.delayTime = delayTime;
  for (engine::SceneObject* child : object.children())
    if (HasSprite(*child)) SetTweenColor(*child, fromColor, tweenType, delayTime);
  return index;
}

void Tween_Color::Update() {
  currentTime = static_cast<float>(world().time().time);
  for (Color_Class& slot : colorTween)
    if (slot.exist) Advance(slot);
}

void Tween_Color::Advance(Color_Class& slot) {
  engine::SceneObject* target = slot.addressGameObject.get();
  if (!target) {
    slot = Color_Class{};
    return;
  }
  const float d = slot.delayTime;
  float t = currentTime - slot.startMakingTime;
  const engine::Color c = slot.fromColor;
  auto finish = [&](engine::Color end) {
    SetSlotColor(slot, *target, end);
    slot = Color_Class{};
  };

  if (slot.tweenType == _Tween_Color_Type::COLOR_SET) return finish(c);
  // A run of no length cannot be divided by: it ends at once on its end colour.
  if (d <= 0) {
    if (slot.tweenType == _Tween_Color_Type::COLOR_FADEOUT) return finish({1, 1, 1, 0});
    return finish(kWhite);
  }

  engine::Color out{};
  switch (slot.tweenType) {
    case _Tween_Color_Type::COLOR_LINEAR:
      if (t > d) {
        slot = Color_Class{};
        return;
      }
      // A red of 0.2 with d = 2 is 0.2 + 1 * 0.8 / 2 = 0.6 after one second.
      out = {TowardsWhite(c.r, t, d), TowardsWhite(c.g, t, d), TowardsWhite(c.b, t, d), TowardsWhite(c.a, t, d)};
      break;
    case _Tween_Color_Type::COLOR_FADEOUT:
      if (t > d) return finish({1, 1, 1, 0});
      // Here fromColor is the amount each channel loses over d: {0, 0, 0, 1} fades the alpha
      // alone, to 0.5 half-way.
      out = {1 - t * c.r / d, 1 - t * c.g / d, 1 - t * c.b / d, 1 - t * c.a / d};
      break;
    case _Tween_Color_Type::COLOR_FADEIN:
      if (t > d) return finish(kWhite);
      out = {1, 1, 1, c.a + t * (1 - c.a) / d};
      break;
    case _Tween_Color_Type::COLOR_PINGPONG: {
      if (t > d) {
        // Moving the start by d, not to the present, keeps the overrun: started at 10 with d =
        // 0.5, a frame at 10.6 continues the next leg at t = 0.1.
        slot.startMakingTime += d;
        slot.ping = !slot.ping;
        t = currentTime - slot.startMakingTime;
      }
      auto channel = [&](float v) {
        if (v == 1.0f) return 1.0f;
        // With v = 0.4, d = 2 and t = 0.5 the way up gives 0.55 and the way back 0.85.
        return slot.ping ? v + (1 - v) / d * t : 1 - (1 - v) / d * t;
      };
      out = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
      break;
    }
    case _Tween_Color_Type::COLOR_SET:
      break;
  }
  SetSlotColor(slot, *target, out);
}

void Tween_Color::SetSlotColor(Color_Class& slot, engine::SceneObject& target, engine::Color color) {
  // SetSpriteColor's choice (the 2D sprite first, else the widget), found once and kept while it lives.
  auto kept = [&](auto& ref) {
    auto* c = ref.get();
    // The owner is compared because a slot taken over from a vanished target still holds that
    // target's references.
    return c && !c->destroyed() && &c->gameObject() == &target ? c : nullptr;
  };
  // Both kept references are tried before either lookup, so an object with only a widget does not
  // search for a sprite on every frame.
  if (auto* s = kept(slot.sprite)) return s->set_color(color);
  if (auto* w = kept(slot.widget)) return w->set_color(color);
  if (auto* s = engine::GetComponentCached(slot.sprite, target)) return s->set_color(color);
  if (auto* w = engine::GetComponentCached(slot.widget, target)) w->set_color(color);
}
