/*
 * Walks pattern and name side by side, returning to the latest star whenever two characters fail
 * to match.
 */
#include "engine/glob.hpp"

#include <cctype>

namespace engine {

bool GlobMatch(std::string_view pattern, std::string_view name, GlobCase letters) {
  auto same = [letters](char a, char b) {
    if (letters == GlobCase::Exact) return a == b;
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p, ++n;
    } else if (star != std::string_view::npos) {
      // The star takes one more character and matching restarts behind it: "*ab" on "aab" fails at
      // n = 1, then succeeds from resume = 1.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace engine
