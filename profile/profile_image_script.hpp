// Shows a player's picture on the child "Face" of a row or panel, or hides "Face" without one.
#pragma once
#include "engine/object.hpp"
#include "engine/ui/texture.hpp"
#include "profile/profile_image_cache.hpp"

class ProfileImageScript : public engine::Component {
 public:
  engine::Ref<engine::ui::Texture> face_;

  void Init(ProfileImageCache::Picture texture);

  void Awake() override;
};
