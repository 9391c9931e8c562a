// Parsing JSON from outside input (server answers, resources, saved games) without ever throwing:
// text that is not JSON, truncated, empty, too large or nested too deeply gives none.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Larger texts are refused before parsing; no answer or resource of the game comes near it.
inline constexpr std::size_t kMaxJsonBytes = 4 * 1024 * 1024;
// Deeper nesting is refused, so that a hostile text cannot make destruction or printing recurse deeply.
inline constexpr std::size_t kMaxJsonDepth = 256;

// The parsed node, or none with a warning saying why the text was refused (never the text itself).
std::optional<nlohmann::json> ParseJson(std::string_view text, std::size_t max_bytes = kMaxJsonBytes);
// The same, keeping the members of objects in the order they were written.
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text,
                                                       std::size_t max_bytes = kMaxJsonBytes);

}  // namespace engine
