/*
 * Turns CSV text resources into rows keyed by column number or into records keyed by header name.
 * Both readers load the whole text, cut it with SplitLines and pass each line they use to
 * SplitCells, which leaves the quotes in place for the reader to remove. A line break always ends
 * a row, even between quotes, because lines are cut before quotes are looked at. No state is kept
 * between calls, and a missing resource is logged and gives an empty result.
 */
#include "core/csv_reader.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/log.hpp"
#include "engine/world.hpp"

using engine::Log;

// Empty lines are kept so that line numbers stay true to the text: "a\n\nb" gives "a", "" and "b".
std::vector<std::string> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    const char other = c == '\r' ? '\n' : '\r';
    // The opposite break character directly after this one belongs to the same break, while a
    // repeated one starts another: "\r\n" is one break, "\n\n" is two.
    i += (i + 1 < text.size() && text[i + 1] == other) ? 2 : 1;
    start = i;
  }
  // The rest after the last break is a line too, so text ending in a break yields a final empty
  // line and empty text yields one empty line.
  lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::string> CSVReader::SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  // Counting all quotes first lets one pass know how many remain. In a,"b,c",d the commas see 2, 1
  // and 0 quotes ahead, so only the middle one stays inside its cell.
  auto quotes_after = std::count(line.begin(), line.end(), TRIM_CHARS);
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == TRIM_CHARS) {
      --quotes_after;
    } else if (line[i] == ',' && quotes_after % 2 == 0) {
      cells.emplace_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  cells.emplace_back(line.substr(start));
  return cells;
}

std::vector<CSVReader::Row> CSVReader::ReadNeoCSV(std::string_view file) {
  std::vector<Row> rows;
  const auto text = engine::resources().LoadText(file);
  Log::Debug(file);
  if (!text) {
    Log::Warning("CSV text \"" + std::string(file) + "\" refused: the resource is missing");
    return rows;
  }
  const auto lines = SplitLines(*text);
  if (lines.size() < static_cast<std::size_t>(kHeaderLines) + 1) return rows;

  const std::string count_prefix = "(" + std::to_string(lines.size()) + ") LINE = ";
  for (std::size_t i = kHeaderLines; i < lines.size(); ++i) {
    Log::Debug(count_prefix + std::to_string(i));
    const auto cells = SplitCells(lines[i]);
    Row row;
    for (std::size_t j = 0; j < cells.size(); ++j) {
      const std::string& cell = cells[j];
      Log::Debug("Column = " + std::to_string(j) + " " + cell);
      if (cell.empty()) {
        // An empty cell still gets an entry, which tells it apart from a refused or absent column.
        row[static_cast<int>(j)] = std::string();
      } else if (cell.front() == TRIM_CHARS) {
        // A lone quote has no first and last character to drop; its text is unknown, not empty.
        if (cell.size() < 2) {
          Log::Warning("CSV text \"" + std::string(file) + "\" line " + std::to_string(i) + " column " +
                       std::to_string(j) + " refused: a lone double quote");
          continue;
        }
        row[static_cast<int>(j)] = cell.substr(1, cell.size() - 2);
      } else {
        row[static_cast<int>(j)] = cell;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

std::optional<int> ParseInt(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  // The number must fill the whole cell: "12a" fails, and so does 3000000000, which overflows int
  // and is then read as a float.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Removes every quote at both ends and every backslash inside, so a quoted "12" still becomes the
// int 12.
std::string StripQuotesAndBackslashes(std::string_view cell) {
  while (!cell.empty() && cell.front() == CSVReader::TRIM_CHARS) cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == CSVReader::TRIM_CHARS) cell.remove_suffix(1);
  std::string out;
  out.reserve(cell.size());
  for (char c : cell)
    if (c != '\\') out.push_back(c);
  return out;
}

}  // namespace

std::vector<CSVReader::Record> CSVReader::Read(std::string_view file) {
  std::vector<Record> records;
  const auto text = engine::resources().LoadText(file);
  if (!text) {
    Log::Warning("CSV table \"" + std::string(file) + "\" refused: the resource is missing");
    return records;
  }
  const auto lines = SplitLines(*text);
  if (lines.size() < 2) return records;

  std::vector<std::string> names = SplitCells(lines[0]);
  for (auto& name : names)
    if (!name.empty() && name.front() == TRIM_CHARS) name = name.size() < 2 ? std::string() : name.substr(1, name.size() - 2);

  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto cells = SplitCells(lines[i]);
    // Skips blank lines, including the one after a final break, and any row whose first cell is
    // empty.
    if (cells.empty() || cells[0].empty()) continue;
    Record record;
    // The shorter side sets the limit: cells beyond the header are ignored, and names beyond the
    // row's cells get no entry.
    for (std::size_t j = 0; j < names.size() && j < cells.size(); ++j) {
      std::string value = StripQuotesAndBackslashes(cells[j]);
      if (const auto n = ParseInt(value)) {
        record[names[j]] = *n;
      } else if (const auto f = ParseFloat(value)) {
        record[names[j]] = *f;
      } else {
        record[names[j]] = std::move(value);
      }
    }
    records.push_back(std::move(record));
  }
  return records;
}
