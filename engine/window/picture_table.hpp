// How a picture without art is drawn: a table of name patterns, each giving a shape, a colour family and,
// where a well-known picture fits, a glyph of the colour emoji font. The first row whose pattern matches a
// picture's name decides; a name no row matches is a plain box in a colour of its own.
//
// The table is text, one row a line: PATTERN SHAPE FAMILY [GLYPH], separated by spaces; '#' starts a
// comment. A pattern is matched against the whole name without regard to case; '*' stands for any run of
// characters and '?' for one. World sprites are named "collection/sprite", UI sprites by their sprite name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace engine::window {

enum class PictureShape {
  Box,     // a plain rectangle (panels, backgrounds, decoration)
  Button,  // a rectangle with a raised edge: something to press
  Round,   // an ellipse: coins, faces, icons
};

struct PictureLook {
  PictureShape shape = PictureShape::Box;
  Color colour;       // the fill (before the picture's own tint)
  std::string glyph;  // UTF-8; empty: the name is written instead
  bool listed = false;  // a row of the table matched
};

class PictureTable {
 public:
  struct Row {
    std::string pattern;
    PictureShape shape = PictureShape::Box;
    std::string family;
    std::string glyph;
  };

  // The rows of a table text, or none with the line and reason of the first bad one.
  static std::optional<PictureTable> Parse(std::string_view text, std::string& error);
  // The game's table (resources/placeholder_pictures.txt), read once; empty when it is missing or bad
  // (a warning says so).
  static const PictureTable& Game();

  // The look of a picture name on an object of that name: rows are matched against "name@object", the
  // colour is the name's in the family.
  PictureLook Look(std::string_view name, std::string_view object = {}) const;
  const Row* Match(std::string_view key) const;
  const std::vector<Row>& rows() const { return rows_; }

  // Whether `pattern` ('*', '?') matches the whole of `name`, ignoring case.
  static bool Matches(std::string_view pattern, std::string_view name);
  // The colour families a row may name.
  static bool KnownFamily(std::string_view family);

 private:
  std::vector<Row> rows_;
};

// The colour of a name in a family: the family's colour, shifted a little by the name so that pictures of
// one family stay apart. An unknown family gives the colour of the name alone.
Color FamilyColour(std::string_view family, std::string_view name);

}  // namespace engine::window
