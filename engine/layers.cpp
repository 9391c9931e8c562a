/*
 * Searches the layer table by name or number and folds named layers into a bit mask at run time.
 */
#include "engine/layers.hpp"

#include <string>

#include "engine/log.hpp"

namespace engine {

std::optional<int> LayerFromName(std::string_view name) {
  for (const NamedLayer& l : kNamedLayers)
    if (l.name == name) return l.number;
  return std::nullopt;
}

std::string_view LayerName(int layer) {
  for (const NamedLayer& l : kNamedLayers)
    if (l.number == layer) return l.name;
  return {};
}

int LayerMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    // "UI" and "Popup" give 2 | 256 = 258; a repeated name changes nothing.
    if (auto layer = LayerFromName(name)) mask |= 1u << *layer;
    else Log::Warning("layer mask: no layer named \"" + std::string(name) + "\"");
  }
  return static_cast<int>(mask);
}

}  // namespace engine
