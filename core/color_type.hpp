// Colours of tables, chairs and guests. SMELL is a dirtied table, V the VIP table, T the telephone table.
#pragma once
#include <array>
#include <string_view>

namespace Brasswick {

enum class ColorType : int { P = 0, G, R, Y, B, GRAY, SMELL, V, T, NONE };

inline constexpr std::array<std::string_view, 10> kColorTypeNames = {"P",     "G", "R", "Y", "B",
                                                                     "GRAY", "SMELL", "V", "T", "NONE"};

constexpr std::string_view ColorTypeName(ColorType c) {
  const int v = static_cast<int>(c);
  return v >= 0 && v < static_cast<int>(kColorTypeNames.size()) ? kColorTypeNames[v] : std::string_view{};
}

}  // namespace Brasswick
