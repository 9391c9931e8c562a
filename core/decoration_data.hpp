// The four decorations a player can own; a decoration reward shows the name of its row.
#pragma once
#include <array>
#include <string_view>

struct stDecorationData {
  std::string_view name;

  constexpr stDecorationData() = default;
  constexpr explicit stDecorationData(std::string_view name) : name(name) {}
};

class DecorationData {
 public:
  DecorationData() = delete;

  static constexpr int Count = 4;
  static constexpr std::array<stDecorationData, Count> data = {
      stDecorationData("Christmas Tree"),
      stDecorationData("Pretty Hat"),
      stDecorationData("Pretty Nose"),
      stDecorationData("3 Stars"),
  };
};
