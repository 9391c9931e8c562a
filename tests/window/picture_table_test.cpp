/*
 * Tests the table that turns a picture's name, and optionally the name of the object showing it,
 * into a shape, a colour and a glyph. The wildcard matcher is tried alone first, then small tables
 * are parsed and searched, and last the game's own table is read. That last test also decodes the
 * glyphs' UTF-8 and asks the emoji font for them, a half that is skipped when the font file is
 * absent.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/window/glyph_painter.hpp"
#include "engine/window/picture_table.hpp"

namespace {

using engine::window::PictureShape;
using engine::window::PictureTable;

TEST(PictureTable, PatternsMatchWholeNamesWithStarsAndQuestionMarksIgnoringCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A pattern has to cover the name from first to last character: gold_bar* misses old_gold_bar@,
  // and a*b*c misses aXbYc_ because of the character after the c. A ? stands for exactly one
  // character, so map_?@* refuses map_12.
  const Case cases[] = {
      {"gold_bar*", "gold_bar@Gold", true},     {"gold_bar*", "old_gold_bar@", false},
      {"*cancel*", "messagebox_cancel_brown@X", true}, {"guest_*", "GUEST_police/idle_0@g", true},
      {"plate/*@*ppoki*", "plate/mid_0_0@ppoki_0_top", true}, {"plate/*@*ppoki*", "plate/mid_0_0@fish_cake_0", false},
      {"map_?@*", "map_1@MapPicture1", true},   {"map_?@*", "map_12@MapPicture1", false},
      {"a*b*c", "aXbYbZc", true},               {"a*b*c", "aXbYc_", false},
      {"*", "", true},                          {"x", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureTable::Matches(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

TEST(PictureTable, TheFirstMatchingRowGivesShapeFamilyColourAndGlyphAndBadRowsAreRefusedByLine) {
  std::string error;
  // hud_star/star_2 fits both hud rows, so the gold star below shows that the earlier row wins;
  // with the rows swapped it would be a dark box.
  auto table = PictureTable::Parse("# comment\n\nhud_star/*  round gold  ⭐  # trailing\nhud_*  box dark\n"
                                   "btn_*@Play  button green\n", error);
  ASSERT_TRUE(table) << error;
  const auto star = table->Look("hud_star/star_2", "Star");
  EXPECT_EQ(star.shape, PictureShape::Round);
  EXPECT_EQ(star.glyph, "⭐");
  EXPECT_EQ(star.colour, engine::window::FamilyColour("gold", "hud_star/star_2"));
  EXPECT_TRUE(star.listed);
  EXPECT_EQ(table->Look("hud_bar").shape, PictureShape::Box);
  EXPECT_TRUE(table->Look("hud_bar").glyph.empty());
  // The lookup matches against picture and object joined by an @, here btn_go@Play.
  EXPECT_EQ(table->Look("btn_go", "Play").shape, PictureShape::Button) << "rows can name the object";
  EXPECT_FALSE(table->Look("btn_go", "Stop").listed);
  // Names of one family stay apart, and keep to the family's hue.
  EXPECT_NE(engine::window::FamilyColour("gold", "a"), engine::window::FamilyColour("gold", "b"));
  const engine::Color gold = engine::window::FamilyColour("gold", "coin");
  EXPECT_GT(gold.r, gold.b + 0.3f);

  // Too few fields, an unknown shape, an unknown colour family, a field too many. A good row
  // stands before the bad one, so the error has to count lines to say 2.
  for (const char* bad : {"onlypattern box", "x oval red", "x box mauve", "x box red g extra"}) {
    EXPECT_FALSE(PictureTable::Parse(std::string("ok box red\n") + bad, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// The game's own table: the pictures the scenes draw get the looks meant for them, and every glyph in it
// is one the emoji font has.
TEST(PictureTable, TheGameTableGivesTheScenesPicturesTheirGlyphs) {
  const PictureTable& table = PictureTable::Game();
  ASSERT_FALSE(table.rows().empty());
  struct Case {
    const char* name;
    const char* object;
    const char* glyph;
  };
  const Case cases[] = {
      {"gold_bar", "Gold", "🪙"},           {"cash_bar", "Cash", "💎"},         {"heart_bar", "Heart", "❤️"},
      {"timer/timer_3_0", "timer", "⏰"},   {"buttons/pause", "pause", "⏸️"},   {"hud_star/star_2", "Star", "⭐"},
      {"plate/mid_0_0", "ppoki_0_top", "🍲"}, {"plate/end_0", "fish_cake_0", "🍢"},
      {"ppoki_panel/on_0", "ppoki_panel", "🍲"}, {"guest_police/in_line_waiting_0", "guest_6", "👮"},
      {"pet_ice/ice_idle_0", "pet", "🐧"},  {"table_color/desk_smell_0", "table_color", "🧽"},
      {"table_color/desk_0", "table_color", ""}, {"chair/chair_0", "chair", "🪑"},
      {"speech_bubble/on_0", "speech_bubble", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(table.Look(c.name, c.object).glyph, c.glyph) << c.name << "@" << c.object;
  // Guests of different kinds differ in colour.
  EXPECT_NE(table.Look("guest_police/idle_0", "g").colour, table.Look("guest_prin/idle_0", "g").colour);

  std::ifstream font(engine::window::GlyphPainter::kDefaultFont);
  if (!font) GTEST_SKIP() << "the emoji font is not installed (scripts/setup installs it)";
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* emoji = TTF_OpenFont(engine::window::GlyphPainter::kDefaultFont, engine::window::GlyphPainter::kFontSize);
  ASSERT_NE(emoji, nullptr);
  for (const PictureTable::Row& row : table.rows()) {
    if (row.glyph.empty()) continue;
    std::uint32_t cp = 0;
    const auto* b = reinterpret_cast<const unsigned char*>(row.glyph.data());
    // The lead byte of a UTF-8 character tells how many bytes follow: ⭐ begins with 0xE2, whose
    // top four bits are 1110, so two follow.
    const int extra = b[0] < 0x80 ? 0 : (b[0] >> 5) == 0x6 ? 1 : (b[0] >> 4) == 0xE ? 2 : 3;
    // The mask drops the length bits. For ⭐ (E2 AD 90) it is 0x0F, which leaves 2, and the loop
    // then makes 0xAD and 0x2B50. Only the first code point is decoded, so a variation selector
    // after it is not looked up.
    cp = extra == 0 ? b[0] : b[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) cp = (cp << 6) | (b[i] & 0x3F);
    EXPECT_TRUE(TTF_GlyphIsProvided32(emoji, cp)) << row.pattern << " " << row.glyph;
  }
  TTF_CloseFont(emoji);
  TTF_Quit();
}

}  // namespace
