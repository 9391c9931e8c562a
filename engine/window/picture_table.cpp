/*
 * Parses the picture table and turns a picture's name into a shape, a colour and a glyph. Game
 * loads the text once through Parse; Look then joins the picture and object names into a key,
 * takes the first row Match finds and asks FamilyColour for the colour. Colours come from a hash
 * of the name, so a name looks the same on every run. One bad row rejects a whole table, and Game
 * then works with an empty one.
 */
#include "engine/window/picture_table.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log.hpp"
#include "engine/glob.hpp"

#ifndef DORVANA_RESOURCES_DIR
// Applies when the build defines no directory; the path is then relative to the working directory.
#define DORVANA_RESOURCES_DIR "resources"
#endif

namespace engine::window {
namespace {

struct Family {
  std::string_view name;
  float hue, sat, val;
};

// Hues in degrees, saturation and value from 0 to 1: light enough for black names, dark enough for white.
constexpr std::array<Family, 13> kFamilies{{
    {"red", 2, 0.70f, 0.85f},    {"orange", 28, 0.75f, 0.92f}, {"yellow", 50, 0.70f, 0.95f},
    {"gold", 44, 0.80f, 0.85f},  {"green", 120, 0.55f, 0.70f}, {"teal", 172, 0.55f, 0.70f},
    {"blue", 212, 0.60f, 0.85f}, {"purple", 275, 0.50f, 0.75f}, {"pink", 330, 0.45f, 0.92f},
    {"brown", 25, 0.55f, 0.55f}, {"grey", 220, 0.08f, 0.62f},  {"white", 40, 0.06f, 0.93f},
    {"dark", 230, 0.30f, 0.30f},
}};

std::uint32_t Hash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // Reading the bytes as unsigned gives names beyond ASCII the same hash whether char is signed or
  // not.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

Color Hsv(float hue, float sat, float val) {
  // A shifted family hue can be negative: red at 2 moved by -10 is -8, which becomes 352.
  hue = std::fmod(hue + 360.0f, 360.0f);
  // c is the gap between the strongest and weakest channel, x how far the middle channel rises
  // above the weakest, and m the weakest itself, added to all three.
  const float c = val * sat;
  const float x = c * (1 - std::abs(std::fmod(hue / 60.0f, 2.0f) - 1));
  const float m = val - c;
  const int sector = static_cast<int>(hue / 60.0f) % 6;
  static constexpr std::array<std::array<int, 3>, 6> kOrder = {
      {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}}};
  const std::array<float, 3> parts{c, x, 0.0f};
  // The sector says which channel gets c, x or nothing. Hue 120, saturation 0.55, value 0.7: c =
  // 0.385, x = 0, m = 0.315, sector 2, so the result is (0.315, 0.7, 0.315).
  const auto& o = kOrder[static_cast<std::size_t>(sector)];
  return {parts[o[0]] + m, parts[o[1]] + m, parts[o[2]] + m, 1.0f};
}

bool ParseShape(std::string_view word, PictureShape& out) {
  if (word == "box") out = PictureShape::Box;
  else if (word == "button") out = PictureShape::Button;
  else if (word == "round") out = PictureShape::Round;
  else return false;
  return true;
}

}  // namespace

Color FamilyColour(std::string_view family, std::string_view name) {
  const std::uint32_t h = Hash(name);
  for (const Family& f : kFamilies) {
    if (f.name != family) continue;
    // Within a family: the hue moves up to 10 degrees and the value up to 0.08 either way.
    const float hue = f.hue + static_cast<float>(h % 21u) - 10.0f;
    // Higher bits of the hash than the hue's remainder starts from, so that brightness does not
    // simply follow the hue.
    const float val = std::clamp(f.val + (static_cast<float>((h >> 8) % 17u) - 8.0f) / 100.0f, 0.0f, 1.0f);
    return Hsv(hue, f.sat, val);
  }
  // A hue from the hash, at a saturation and value that keep white or black names readable on it.
  const float hue = static_cast<float>(h % 360u);
  // Saturation runs from 0.45 to just under 0.75, and value from 0.55 to just under 0.9.
  const float sat = 0.45f + 0.3f * static_cast<float>((h >> 9) % 100u) / 100.0f;
  const float val = 0.55f + 0.35f * static_cast<float>((h >> 17) % 100u) / 100.0f;
  return Hsv(hue, sat, val);
}

bool PictureTable::KnownFamily(std::string_view family) {
  return std::any_of(kFamilies.begin(), kFamilies.end(), [&](const Family& f) { return f.name == family; });
}

bool PictureTable::Matches(std::string_view pattern, std::string_view name) {
  return GlobMatch(pattern, name, GlobCase::Ignore);
}

std::optional<PictureTable> PictureTable::Parse(std::string_view text, std::string& error) {
  PictureTable table;
  std::istringstream in{std::string(text)};
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank and comment lines are skipped, so the number in an error is the one an
    // editor shows.
    ++line_no;
    // The comment goes before the words are split, so a '#' also ends a row in the middle of a
    // word.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      // error is written on failure only; after a success it keeps what the caller had in it.
      error = "line " + std::to_string(line_no) + ": " + why;
      return std::nullopt;
    };
    if (w.size() < 3 || w.size() > 4) return fail("expected PATTERN SHAPE FAMILY [GLYPH]");
    Row row;
    row.pattern = w[0];
    if (!ParseShape(w[1], row.shape)) return fail("unknown shape \"" + w[1] + "\" (box, button or round)");
    if (!KnownFamily(w[2])) return fail("unknown colour family \"" + w[2] + "\"");
    row.family = w[2];
    if (w.size() == 4) row.glyph = w[3];
    table.rows_.push_back(std::move(row));
  }
  return table;
}

const PictureTable& PictureTable::Game() {
  // A local static is initialised once, even when threads race for it. Edits to the table show
  // after a restart.
  static const PictureTable table = [] {
    const std::string path = std::string(DORVANA_RESOURCES_DIR) + "/placeholder_pictures.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      Log::Warning("the picture table \"" + path + "\" cannot be read: pictures are plain boxes");
      return PictureTable{};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<PictureTable> parsed = Parse(text.str(), error);
    if (!parsed) {
      Log::Warning("the picture table \"" + path + "\" is not used: " + error);
      return PictureTable{};
    }
    return std::move(*parsed);
  }();
  return table;
}

const PictureTable::Row* PictureTable::Match(std::string_view name) const {
  // Row order is priority: a special pattern must stand above a general one that also matches.
  for (const Row& row : rows_)
    if (Matches(row.pattern, name)) return &row;
  return nullptr;
}

PictureLook PictureTable::Look(std::string_view name, std::string_view object) const {
  PictureLook look;
  std::string key(name);
  // The '@' is there even without an object name: "coin*" matches "coin@", plain "coin" does not.
  key.push_back('@');
  key.append(object);
  if (const Row* row = Match(key)) {
    look.shape = row->shape;
    // The colour uses the picture's name alone, so it is the same on every object the same row
    // matches.
    look.colour = FamilyColour(row->family, name);
    look.glyph = row->glyph;
    look.listed = true;
  } else {
    look.colour = FamilyColour({}, name);
  }
  return look;
}

}  // namespace engine::window
