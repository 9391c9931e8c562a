// Maps a place of the shop and a state to the object template to load and the clip to play, for the current
// store theme and the player's upgrade levels. Used by the kitchen and by the upgrade store window.
#pragma once
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "core/color_type.hpp"
#include "kitchen/kitchen_clips.hpp"
#include "kitchen/kitchen_types.hpp"
#include "kitchen/prefab.hpp"

class Load_Store_Texture : public engine::Component {
 public:
  // The template path of a fixed piece, or "" for a cell without one.
  static std::string TexturePath(_Cell_Type cell);
  // The template path of a station place, or "" for a cell without one.
  static std::string TouchTexturePath(_Cell_Type cell, _Timer_Type timerType);

  Prefab loadTexture(_Cell_Type cell) const { return Prefab::Load(TexturePath(cell)); }
  Prefab loadTouchTexture(_Cell_Type cell, _Timer_Type timerType) const {
    return Prefab::Load(TouchTexturePath(cell, timerType));
  }
  static std::string GetUpgradeString(int productId);

  static void SetGrandmaAni(engine::SceneObject& grandma, Brasswick::GrandmaAni ani);
  static void SetFoodAni(engine::SceneObject& food, int ani, int upgrade);
  static void SetCookingAni(engine::SceneObject& cook, Brasswick::CookAni ani);
  // Table and chair clips for a colour; the chair's clip follows that table's chair level.
  static void SetTable(engine::SceneObject* table, engine::SceneObject* chair, int index, Brasswick::ColorType color);

  // The clip name of the current theme ("steak_" in front for the steak-house theme).
  static std::string ThemeClip(std::string_view name);
};
