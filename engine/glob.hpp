// Name patterns of the engine's tables: "*" stands for any run of characters, "?" for any one.
#pragma once
#include <string_view>

namespace engine {

enum class GlobCase { Exact, Ignore };

// Greedy matching with one point to go back to at the last "*": linear for the short names of a table.
bool GlobMatch(std::string_view pattern, std::string_view name, GlobCase letters = GlobCase::Exact);

}  // namespace engine
