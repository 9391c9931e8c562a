/*
 * Constructs the kitchen with its starting markers and message handlers, and looks up food types
 * by name.
 */
#include "kitchen/sprite_manager.hpp"

#include <cctype>

SpriteManager::SpriteManager() {
  treasureGuestArray.fill(-1);
  for (auto& row : inLineGuest) row.fill(-1);
  Serve_Sprite = Serve_Class{};
  RegisterGuestMessages();
  RegisterEndMessages();
  RegisterServeMessages();
  RegisterPetMessages();
  RegisterItemMessages();
  RegisterPauseMessages();
}

_Food_Type SpriteManager::ParseFoodType(std::string_view text) {
  for (std::size_t i = 0; i < kFoodTypeNames.size(); ++i) {
    const std::string_view name = kFoodTypeNames[i];
    // Equal lengths keep text[k] in range and stop a prefix from matching.
    if (name.size() != text.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k)
      same = std::toupper(static_cast<unsigned char>(name[k])) == std::toupper(static_cast<unsigned char>(text[k]));
    // The table index becomes the enum value, so both must keep one order.
    if (same) return static_cast<_Food_Type>(i);
  }
  return _Food_Type::NONE_FOOD;
}
