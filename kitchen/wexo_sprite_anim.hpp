// Flips a UI sprite through the pictures NamePrefix + 1, 2, 3 ..., wrapping after the last one present.
#pragma once
#include <string>

#include "engine/object.hpp"

class WexoSpriteAnim : public engine::CloneableComponent<WexoSpriteAnim> {
 public:
  void Start() override;
  void Update() override;
  void CopyFrom(const WexoSpriteAnim& other);

  std::string NamePrefix;
  float showTimePerPicture = 1.0f;
  float startTime = 0;
  float lastTime = 0;
  int start_cut = -1;
  int end_cut = -1;
  int current_cut = -1;

 private:
  bool Show(int cut);  // false when that picture does not exist
  bool running_ = false;
};
