// A floating score text: pops in at a place, squashes after half a second and is gone after one.
#pragma once
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "engine/sprite2d/text_mesh.hpp"
#include "kitchen/prefab.hpp"

class HP_Text_control : public engine::CloneableComponent<HP_Text_control> {
 public:
  // sameAction -1: no combo badge.
  void printf(const Prefab& combo_bonus, float x, float y, int sameAction, std::string_view text);

  void Awake() override;
  void Update() override;

  engine::sprite2d::TextMesh* textMesh = nullptr;
  bool timeCheck = false;
  bool fadeOut = false;
  float lastTime = 0;
};
