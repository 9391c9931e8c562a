// Lenient reads of JSON answers and resources, the one place where the game's reading rules live:
// an absent member leaves the target as it was, a member read as an integer whose text is not an
// integer reads 0, a truth value is the parsed value or else "the text is not empty", and an absent
// list counts as empty. Nothing here throws.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace json_util {

using json = nlohmann::json;

// The parsed text, or none when it is not JSON.
std::optional<json> Parse(std::string_view text);

// The member, or none when `j` is not an object or has no such member.
const json* Find(const json& j, std::string_view key);
bool Has(const json& j, std::string_view key);

// Conversions of one node by the rules above.
int AsInt(const json& node);
std::int64_t AsInt64(const json& node);
double AsDouble(const json& node);
float AsFloat(const json& node);
bool AsBool(const json& node);
// Texts as they are; numbers and truth values in their JSON spelling; null, objects and arrays empty.
std::string AsString(const json& node);

// Each writes the member into target when it is present and returns whether it was.
bool ReadInt(const json& j, std::string_view key, int& target);
bool ReadInt64(const json& j, std::string_view key, std::int64_t& target);
bool ReadFloat(const json& j, std::string_view key, float& target);
bool ReadDouble(const json& j, std::string_view key, double& target);
bool ReadBool(const json& j, std::string_view key, bool& target);
bool ReadString(const json& j, std::string_view key, std::string& target);

// The member read by the rules, or the fallback when it is absent.
int GetInt(const json& j, std::string_view key, int fallback = 0);
float GetFloat(const json& j, std::string_view key, float fallback = 0);
bool GetBool(const json& j, std::string_view key, bool fallback = false);
std::string GetString(const json& j, std::string_view key, std::string fallback = {});

// The member when it is an array (an object), else an empty one.
const json& GetArray(const json& j, std::string_view key);
const json& GetObject(const json& j, std::string_view key);

}  // namespace json_util
