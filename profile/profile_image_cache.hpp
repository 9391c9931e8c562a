// Pictures of players by user id, kept for the whole run (entries are only added or replaced).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/singleton.hpp"
#include "engine/texture2d.hpp"

class ProfileImageCache : public Singleton<ProfileImageCache> {
 public:
  using Picture = std::shared_ptr<const engine::Texture2D>;

  std::map<std::string, Picture, std::less<>> texture_list_;

  // The cached picture, or none when the id is none or not cached.
  Picture GetTexture(const std::optional<std::string>& user_id) const;
  void AddTexture(const std::string& user_id, Picture texture);
};
