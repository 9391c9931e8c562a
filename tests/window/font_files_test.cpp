/*
 * Checks how fonts are found and how text is shared out among them. A setting is parsed into files
 * with face numbers; the fonts found for an empty setting are then opened and asked for the
 * letters of sixteen languages, and a painter given the same list splits mixed text into runs. The
 * last two tests depend on the fonts installed on the machine, and they let go of every font
 * before TTF_Quit.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/log.hpp"
#include "engine/ui/utf.hpp"
#include "engine/window/font_files.hpp"
#include "engine/window/text_painter.hpp"

namespace {

using engine::window::FindFontFiles;
using engine::window::FontFile;
using engine::window::ParseFontList;

TEST(FontListTest, TheSettingNamesFilesAndFacesAndLeavesOutMissingOnes) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("dorvana-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string a = (dir / "a.ttf").string(), b = (dir / "b.ttc").string();
  // The content is no font at all; parsing the list only needs the files to exist.
  std::ofstream(a) << "x";
  std::ofstream(b) << "x";
  engine::LogCapture log;
  // Entries are split at colons and "#2" picks a face, with 0 as the default. The empty entry, the
  // missing file and the second mention of a.ttf all drop out, which leaves two of five.
  EXPECT_EQ(ParseFontList(a + "::" + b + "#2:" + (dir / "gone.ttf").string() + ":" + a),
            (std::vector<FontFile>{{a, 0}, {b, 2}}));
  EXPECT_EQ(log.CountOf("font file \"" + (dir / "gone.ttf").string() + "\" does not exist; left out"), 1u);
  EXPECT_EQ(ParseFontList(b + "#x"), std::vector<FontFile>{}) << "\"#x\" is part of a file name that is not there";
  EXPECT_EQ(ParseFontList(""), std::vector<FontFile>{});
  std::filesystem::remove_all(dir);
}

// Words of each of the game's sixteen languages, with the letters that need more than a basic Latin font.
constexpr const char* kLanguages[] = {
    "한국어 게임",        "English",          "日本語 ひらがな カタカナ", "简体中文 设置", "繁體中文 設定",
    "ภาษาไทย ร้านอาหาร",  "हिन्दी भाषा",       "Русский язык",            "Tiếng Việt đẹp", "Français œuvre",
    "Deutsch Größe",      "Español ¿Cómo?",   "Português ação",          "Italiano è",     "Bahasa Indonesia",
    "Türkçe ığşİ",
};

TEST(FontListTest, TheFoundFontsWriteEveryLetterOfTheSixteenLanguages) {
  const std::vector<FontFile> fonts = FindFontFiles("");
  ASSERT_FALSE(fonts.empty()) << "scripts/setup installs fonts-noto-core and fonts-noto-cjk";
  ASSERT_EQ(TTF_Init(), 0);
  std::vector<TTF_Font*> open;
  // A font that fails to open stays in the list as null, so the loops below test each pointer
  // before using it.
  for (const FontFile& f : fonts) open.push_back(TTF_OpenFontIndex(f.path.c_str(), 16, f.face));
  for (const char* text : kLanguages) {
    // Each UTF-16 unit is looked up as a whole code point. That holds for these samples, whose
    // letters all fit in one unit; a letter needing a surrogate pair would be looked up as two
    // halves.
    for (char16_t unit : engine::ui::Utf8ToUtf16(text)) {
      if (unit == u' ') continue;
      bool provided = false;
      for (TTF_Font* f : open) provided = provided || (f && TTF_GlyphIsProvided32(f, unit));
      EXPECT_TRUE(provided) << "no font has U+" << std::hex << static_cast<int>(unit) << " of \"" << text << "\"";
    }
  }
  for (TTF_Font* f : open)
    if (f) TTF_CloseFont(f);
  TTF_Quit();
}

TEST(FontListTest, MixedTextIsSplitIntoRunsOfOneFontEachWithMarksKeptInTheirRun) {
  const std::vector<FontFile> fonts = FindFontFiles("");
  ASSERT_FALSE(fonts.empty());
  ASSERT_EQ(TTF_Init(), 0);
  {
    // The painter lives in its own block so that it is destroyed before TTF_Quit.
    engine::window::TextPainter painter(nullptr, fonts);  // runs need no renderer
    const std::string text = "Score 한국어 ภาษาไทย हिन्दी";
    const auto runs = painter.Runs(text, 16);
    std::string joined;
    std::set<std::size_t> used;
    for (const auto& r : runs) {
      // Offsets and lengths count bytes of the UTF-8 text, so joining the pieces reveals any gap,
      // overlap or change of order.
      joined += text.substr(r.offset, r.length);
      used.insert(r.font);
    }
    EXPECT_EQ(joined, text) << "the runs cover the text in order";
    EXPECT_GE(used.size(), 3u) << "Latin, Hangul, Thai and Devanagari do not all come from one font";
    // The Devanagari word, vowel signs and the virama included, is one run.
    const std::size_t hindi = text.find("हिन्दी");
    bool whole = false;
    // The word stands last in the text, so a run that starts at or before it and reaches the end
    // holds all of it. The run may also take in the space in front.
    for (const auto& r : runs) whole = whole || (r.offset <= hindi && r.offset + r.length == text.size());
    EXPECT_TRUE(whole);
  }
  TTF_Quit();
}

}  // namespace
