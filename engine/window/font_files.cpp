/*
 * Builds the ordered list of font files for drawing text. FindFontFiles tries three sources and
 * stops at the first that yields an entry: the setting through ParseFontList, fontconfig's match
 * for each language, then the fixed paths. The order of the list is the order of preference. Every
 * entry was seen as a regular file, but none has been opened as a font here.
 */
#include "engine/window/font_files.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

#include "engine/log.hpp"

namespace engine::window {
namespace {

// One language for each script the game's sixteen languages are written in, Latin first so that digits
// and punctuation come from it.
constexpr std::array<const char*, 9> kScriptLanguages = {"en", "vi", "ru", "ko", "ja", "zh-cn", "zh-tw", "th", "hi"};

// Debian's packages for the same scripts (fonts-noto-core, fonts-noto-cjk), for systems whose
// fontconfig finds none of them.
struct FixedFont {
  const char* path;
  int face;
};
constexpr std::array<FixedFont, 4> kDebianFonts = {{
    {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1},  // the Korean face; covers kana and Han
    {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0},
    {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf", 0},
}};

bool Exists(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes a failing lookup answer false instead of throwing.
  return std::filesystem::is_regular_file(path, ec);
}

// Equality covers path and face: two faces of one collection both stay, while a font matched for
// several languages enters once, at its first place.
void AddOnce(std::vector<FontFile>& out, FontFile f) {
  if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(std::move(f));
}

std::vector<FontFile> FromFontconfig() {
  std::vector<FontFile> out;
  FcConfig* config = FcInitLoadConfigAndFonts();
  // Without a configuration the list is empty, which sends FindFontFiles on to the fixed paths.
  if (!config) return out;
  for (const char* lang : kScriptLanguages) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcLangSet* wanted = FcLangSetCreate();
    FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddLangSet(pattern, FC_LANG, wanted);
    // The pattern holds its own copy of the set, so this one can go at once.
    FcLangSetDestroy(wanted);
    // Both substitutions must come before FcFontMatch, which expects a pattern with the
    // configuration's rules and the defaults filled in.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      // file and langs will point into match, so the path is copied to a string before match is
      // destroyed.
      FcChar8* file = nullptr;
      int face = 0;
      FcLangSet* langs = nullptr;
      // fontconfig always answers with some font; keep it only when it really writes the language.
      const bool covers = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                          FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) != FcLangDifferentLang;
      if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The result is not checked: without an index, face keeps its 0.
        FcPatternGetInteger(match, FC_INDEX, 0, &face);
        std::string path(reinterpret_cast<const char*>(file));
        if (Exists(path)) AddOnce(out, {std::move(path), face});
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return out;
}

}  // namespace

std::vector<FontFile> ParseFontList(std::string_view setting) {
  std::vector<FontFile> out;
  std::size_t pos = 0;
  // With <= a last pass may start right at the end; it sees an empty item and is skipped, as are
  // doubled colons.
  while (pos <= setting.size()) {
    const std::size_t end = std::min(setting.find(':', pos), setting.size());
    std::string_view item = setting.substr(pos, end - pos);
    pos = end + 1;
    if (item.empty()) continue;
    FontFile f{std::string(item), 0};
    if (const std::size_t hash = item.rfind('#'); hash != std::string_view::npos) {
      int face = 0;
      const std::string_view digits = item.substr(hash + 1);
      auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), face);
      // The suffix counts only when all that follows the last '#' is a number from 0 up. "b.ttc#1"
      // gives face 1 of "b.ttc"; "b#x.ttf" stays a whole file name with face 0.
      if (ec == std::errc() && p == digits.data() + digits.size() && !digits.empty() && face >= 0) {
        f = {std::string(item.substr(0, hash)), face};
      }
    }
    if (!Exists(f.path)) {
      Log::Warning("font file \"" + f.path + "\" does not exist; left out");
      continue;
    }
    AddOnce(out, std::move(f));
  }
  return out;
}

std::vector<FontFile> FindFontFiles(std::string_view setting) {
  std::vector<FontFile> out = ParseFontList(setting);
  // Also reached when the setting names files but none of them exists.
  if (out.empty()) out = FromFontconfig();
  if (out.empty()) {
    for (const FixedFont& f : kDebianFonts)
      if (Exists(f.path)) out.push_back({f.path, f.face});
  }
  if (out.empty()) Log::Warning("no font file found (install fonts-noto-core and fonts-noto-cjk); text is not drawn");
  return out;
}

}  // namespace engine::window
