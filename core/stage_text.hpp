// Small text helpers shared by the stage, index and food-statistics readers.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brasswick::stage_text {

// Lines ending at LF, CR or CR LF; a final line break adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);
// A plain split at every comma (no quoting); an empty text gives one empty field.
std::vector<std::string_view> SplitPlain(std::string_view text, char separator = ',');
// A decimal int with optional sign and surrounding white space; nothing for any other text or overflow.
std::optional<int> ParseInt(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace Brasswick::stage_text
