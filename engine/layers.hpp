// Named layers: objects sit on a layer (0 to 31), cameras see a set of layers, one bit per layer.
// Scenes use the names of this table; a layer outside 0 to 31 is in no set.
#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr int kLayerCount = 32;

struct NamedLayer {
  std::string_view name;
  int number;
};

inline constexpr std::array<NamedLayer, 4> kNamedLayers{{
    {"Default", 0},
    {"UI", 1},
    {"Popup", 8},        // the menu's popups and dialog boxes, seen by their own camera
    {"StoreWindow", 9},  // the upgrade store window, seen by its own camera
}};

// The number of a named layer, for scene code that names its layers at compile time: a name the
// table lacks does not compile.
consteval int Layer(std::string_view name) {
  for (const NamedLayer& l : kNamedLayers)
    if (l.name == name) return l.number;
  throw "no layer of that name";
}
// The set of the named layers, at compile time.
consteval int Layers(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) mask |= 1u << Layer(name);
  return static_cast<int>(mask);
}

// The number of a named layer; none for a name the table lacks.
std::optional<int> LayerFromName(std::string_view name);
// The name of a layer number; empty for a number without one.
std::string_view LayerName(int layer);
// A set of named layers (a camera's culling mask); unknown names are left out with a warning line.
int LayerMask(std::initializer_list<std::string_view> names);
// Whether the layer is in the set.
constexpr bool LayerInMask(int mask, int layer) {
  return layer >= 0 && layer < kLayerCount && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

}  // namespace engine
