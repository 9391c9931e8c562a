// Reads the game's CSV text resources: the language tables (ReadNeoCSV, column j = language id j,
// after 14 header lines) and header-keyed tables (Read).
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CSVReader {
 public:
  using Row = std::map<int, std::string>;
  using Value = std::variant<std::string, int, float>;
  using Record = std::map<std::string, Value>;

  // A comma splits only outside double quotes: the rest of the line holds an even number of them.
  static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
  // Matched in this order, so CR LF and LF CR are one break each.
  static constexpr std::string_view LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
  static constexpr char TRIM_CHARS = '"';
  static constexpr int kHeaderLines = 14;

  // Rows from line 14 on, one per line, each mapping the column to its cell. A quoted cell loses its
  // first and last character. A cell of one lone quote is refused (left out of its row) with a warning.
  // A missing resource, or one with fewer than 15 lines, gives no rows.
  static std::vector<Row> ReadNeoCSV(std::string_view file);

  // Records keyed by the names of line 0; each cell read as an int, else a float, else a text.
  static std::vector<Record> Read(std::string_view file);

  static std::vector<std::string> SplitLines(std::string_view text);
  static std::vector<std::string> SplitCells(std::string_view line);
};
