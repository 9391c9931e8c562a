/*
 * Keeps pictures in a map by user id, where lookups never insert and adding an id again replaces
 * its picture.
 */
#include "profile/profile_image_cache.hpp"

ProfileImageCache::Picture ProfileImageCache::GetTexture(const std::optional<std::string>& user_id) const {
  if (!user_id) return nullptr;
  const auto it = texture_list_.find(*user_id);
  return it == texture_list_.end() ? nullptr : it->second;
}

void ProfileImageCache::AddTexture(const std::string& user_id, Picture texture) {
  texture_list_[user_id] = std::move(texture);
}
