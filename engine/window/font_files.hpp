// Where the window's text comes from: the font files (and faces inside collections) tried in order for
// each character, so that one label can mix scripts. Found through fontconfig for each script the game's
// languages use, or read from the "fonts" setting, or taken from Debian's Noto paths.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::window {

struct FontFile {
  std::string path;
  int face = 0;  // index of the face in a font collection (.ttc)
  friend bool operator==(const FontFile&, const FontFile&) = default;
};

// The "fonts" setting: files separated by ':' (a file may end in "#N" to pick face N of a collection).
// Files that do not exist are left out with a warning.
std::vector<FontFile> ParseFontList(std::string_view setting);

// The fonts to draw with: the setting when it names any, else fontconfig's best match for each script
// (Latin, Cyrillic, Hangul, kana, both Chinese scripts, Thai, Devanagari), else Debian's fixed paths.
// Empty when none of them exists (text is then not drawn; a warning says so).
std::vector<FontFile> FindFontFiles(std::string_view setting);

}  // namespace engine::window
