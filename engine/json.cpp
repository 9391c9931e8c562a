/*
 * Passes a text through three gates, cheapest first: its size, its bracket depth, then the real
 * parser with exceptions off. A refusal at one of them logs the reason and gives none. Both public
 * functions share this path and differ only in the node type.
 */
#include "engine/json.hpp"

#include <string>

#include "engine/log.hpp"

namespace engine {
namespace {

// Depth of brackets outside strings; a cheap linear scan that runs before the parser.
std::size_t NestingDepth(std::string_view text) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      // An escaped quote does not end the string, so in "a\"[" the bracket is not counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A stray closing bracket at depth 0 is skipped, as the unsigned depth would wrap; the
      // parser refuses such a text later.
      --depth;
    }
  }
  return deepest;
}

template <class Json>
std::optional<Json> ParseAs(std::string_view text, std::size_t max_bytes) {
  if (text.size() > max_bytes) {
    Log::Warning("JSON refused: " + std::to_string(text.size()) + " bytes is more than the limit of " +
                 std::to_string(max_bytes));
    return std::nullopt;
  }
  if (NestingDepth(text) > kMaxJsonDepth) {
    Log::Warning("JSON refused: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return std::nullopt;
  }
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error comes back as a discarded value.
  if (parsed.is_discarded()) {
    Log::Warning("JSON refused: not a JSON text (" + std::to_string(text.size()) + " bytes)");
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::size_t max_bytes) {
  return ParseAs<nlohmann::json>(text, max_bytes);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::size_t max_bytes) {
  return ParseAs<nlohmann::ordered_json>(text, max_bytes);
}

}  // namespace engine
