/*
 * Reads members of parsed JSON and converts them without failing on a wrong type. The Read
 * functions look a member up with Find and pass it to the matching As conversion, and most Get
 * functions are a Read into their own fallback. A member that is present but unreadable therefore
 * yields the conversion's zero or empty value, not the fallback. Find and the array and object
 * getters hand out references into the caller's JSON, which must outlive them.
 */
#include "core/json_util.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace json_util {
namespace {

// The casts matter because isspace is undefined for negative char values. The result is a view
// into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  text = Trim(text);
  // from_chars takes neither leading blanks nor a plus sign, so both go first: " +12 " gives 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" gives none, as does a number too large for 64 bits.
  if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", which the finite test turns away.
  if (err != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const json& EmptyArray() {
  // Static, so that GetArray can return a reference that stays valid after the call.
  static const json empty = json::array();
  return empty;
}

const json& EmptyObject() {
  static const json empty = json::object();
  return empty;
}

}  // namespace

std::optional<json> Parse(std::string_view text) {
  json parsed = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

const json* Find(const json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  // A member whose value is null still counts as found.
  return it == j.end() ? nullptr : &*it;
}

bool Has(const json& j, std::string_view key) { return Find(j, key) != nullptr; }

std::int64_t AsInt64(const json& node) {
  if (node.is_number_integer()) {
    // The parser stores non-negative integers as unsigned, so values above the signed maximum can
    // arrive here; they read 0 instead of wrapping negative.
    if (node.is_number_unsigned()) {
      auto u = node.get<std::uint64_t>();
      return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? 0
                                                                                        : static_cast<std::int64_t>(u);
    }
    return node.get<std::int64_t>();
  }
  if (node.is_number_float()) {
    // A number such as 3.0 still spells an integer; 2.5 does not.
    double d = node.get<double>();
    // The bound lies just below 2^63, about 9.22e18, because casting a double beyond the int64
    // range is undefined.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
    return 0;
  }
  if (node.is_string()) return ParseInteger(node.get_ref<const std::string&>()).value_or(0);
  return 0;
}

int AsInt(const json& node) {
  std::int64_t v = AsInt64(node);
  // Out of range reads 0 and is not clamped: 3000000000 gives 0.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(v);
}

double AsDouble(const json& node) {
  if (node.is_number()) return node.get<double>();
  if (node.is_string()) return ParseNumber(node.get_ref<const std::string&>()).value_or(0.0);
  return 0.0;
}

float AsFloat(const json& node) { return static_cast<float>(AsDouble(node)); }

bool AsBool(const json& node) {
  if (node.is_boolean()) return node.get<bool>();
  std::string text = AsString(node);
  std::string_view trimmed = Trim(text);
  if (EqualsNoCase(trimmed, "true")) return true;
  if (EqualsNoCase(trimmed, "false")) return false;
  // Whatever spells neither word is true unless empty, so the number 0 and the text "0" are both
  // true, while null is false.
  return !text.empty();
}

std::string AsString(const json& node) {
  // Texts are returned directly because dump would put quotes around them.
  if (node.is_string()) return node.get<std::string>();
  if (node.is_number() || node.is_boolean()) return node.dump();
  return {};
}

bool ReadInt(const json& j, std::string_view key, int& target) {
  const json* m = Find(j, key);
  // A present member overwrites the target even when unreadable: "abc" sets it to 0 and the result
  // is still true.
  if (m) target = AsInt(*m);
  return m != nullptr;
}

bool ReadInt64(const json& j, std::string_view key, std::int64_t& target) {
  const json* m = Find(j, key);
  if (m) target = AsInt64(*m);
  return m != nullptr;
}

bool ReadFloat(const json& j, std::string_view key, float& target) {
  const json* m = Find(j, key);
  if (m) target = AsFloat(*m);
  return m != nullptr;
}

bool ReadDouble(const json& j, std::string_view key, double& target) {
  const json* m = Find(j, key);
  if (m) target = AsDouble(*m);
  return m != nullptr;
}

bool ReadBool(const json& j, std::string_view key, bool& target) {
  const json* m = Find(j, key);
  if (m) target = AsBool(*m);
  return m != nullptr;
}

bool ReadString(const json& j, std::string_view key, std::string& target) {
  const json* m = Find(j, key);
  if (m) target = AsString(*m);
  return m != nullptr;
}

int GetInt(const json& j, std::string_view key, int fallback) {
  // The fallback is a by-value copy that doubles as the target, so it survives only when the
  // member is absent.
  ReadInt(j, key, fallback);
  return fallback;
}

float GetFloat(const json& j, std::string_view key, float fallback) {
  ReadFloat(j, key, fallback);
  return fallback;
}

bool GetBool(const json& j, std::string_view key, bool fallback) {
  ReadBool(j, key, fallback);
  return fallback;
}

std::string GetString(const json& j, std::string_view key, std::string fallback) {
  ReadString(j, key, fallback);
  return fallback;
}

const json& GetArray(const json& j, std::string_view key) {
  const json* m = Find(j, key);
  // A member of another type is treated like a missing one, so a loop over the result runs zero
  // times.
  return (m && m->is_array()) ? *m : EmptyArray();
}

const json& GetObject(const json& j, std::string_view key) {
  const json* m = Find(j, key);
  return (m && m->is_object()) ? *m : EmptyObject();
}

}  // namespace json_util
