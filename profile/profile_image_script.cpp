/*
 * Awake keeps a reference to the texture on "Face", which Init needs to show or hide a picture;
 * while it resolves to null, Init does nothing.
 */
#include "profile/profile_image_script.hpp"

void ProfileImageScript::Awake() {
  if (engine::SceneObject* face = gameObject().FindChild("Face"))
    if (auto* t = face->GetComponent<engine::ui::Texture>()) face_ = t->ref_as<engine::ui::Texture>();
}

void ProfileImageScript::Init(ProfileImageCache::Picture texture) {
  engine::ui::Texture* face = face_.get();
  if (face == nullptr) return;
  if (!texture) {
    face->gameObject().SetActive(false);
    return;
  }
  face->gameObject().SetActive(true);
  face->set_mainTexture(std::move(texture));
}
