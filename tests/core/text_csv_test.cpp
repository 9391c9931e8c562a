// The CSV reader of the language tables: line breaks, the comma rule outside quotes, quote trimming,
// and the header-keyed reader.
#include <gtest/gtest.h>

#include <regex>

#include "core/csv_reader.hpp"
#include "tests/core/text_test_support.hpp"

namespace {

using dorvana::testing::Csv;
using dorvana::testing::TextWorld;
using Strings = std::vector<std::string>;

// Tests the CSV reader from the bottom up: splitting text into lines, splitting a line into cells,
// then reading whole resources by column number or by header name. The split cases are plain
// tables of input and expected output. The reader cases write small resources first and check both
// the rows and the log.
TEST(TextCsvSplit, LineBreaksAreCrLfLfCrLfOrCr) {
  struct Case {
    std::string text;
    Strings lines;
  };
  const std::vector<Case> cases = {
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n", {"a", ""}},
      {"", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(CSVReader::SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(TextCsvSplit, CommasSplitOnlyOutsideQuotesAndAgreeWithTheRule) {
  struct Case {
    std::string line;
    Strings cells;
  };
  // A comma splits when an even number of quotes follows it. In a,"b,c the first comma has one
  // quote after it and stays, the second has none and splits, giving a,"b and c. Quotes are still
  // part of the cells at this stage.
  const std::vector<Case> cases = {
      {R"(x,"a,b",y)", {"x", R"("a,b")", "y"}},
      {"a,,b", {"a", "", "b"}},
      {",", {"", ""}},
      {R"("abc)", {R"("abc)"}},
      {R"(a,"b,c)", {R"(a,"b)", "c"}},   // an unclosed quote holds the commas before it together
      {R"("a""b",c)", {R"("a""b")", "c"}},
      {"plain", {"plain"}},
  };
  const std::regex rule{std::string(CSVReader::SPLIT_RE)};
  for (const auto& c : cases) {
    EXPECT_EQ(CSVReader::SplitCells(c.line), c.cells) << c.line;
    // Index -1 yields the text between matches. For a lone comma that is one empty cell, and the
    // next line adds the second.
    Strings by_rule(std::sregex_token_iterator(c.line.begin(), c.line.end(), rule, -1), std::sregex_token_iterator());
    if (!c.line.empty() && c.line.back() == ',') by_rule.emplace_back();  // the iterator drops a trailing empty cell
    EXPECT_EQ(by_rule, c.cells) << "SPLIT_RE on " << c.line;
  }
}

class TextCsvRead : public TextWorld {};

TEST_F(TextCsvRead, CellsAreTrimmedOfTheirQuotesAndKeptAsText) {
  UseOwnResources();
  WriteResource("t", Csv({R"(x,"a,b",y)", R"("abc,"",100,3.5, blank )", "", R"(a""b,"x""y")"}));
  const auto rows = CSVReader::ReadNeoCSV("t");
  ASSERT_EQ(rows.size(), 4u);
  // Trimming comes after splitting, so the comma inside the quotes survives in column 1.
  EXPECT_EQ(rows[0], (CSVReader::Row{{0, "x"}, {1, "a,b"}, {2, "y"}}));
  // An unclosed quote loses its first and last character whatever they are.
  EXPECT_EQ(rows[1], (CSVReader::Row{{0, "ab"}, {1, ""}, {2, "100"}, {3, "3.5"}, {4, " blank "}}));
  // An empty line still gives a row, with one empty cell, so later rows keep their position.
  EXPECT_EQ(rows[2], (CSVReader::Row{{0, ""}}));
  // Only the outer quotes go; doubled quotes inside a cell are not merged.
  EXPECT_EQ(rows[3], (CSVReader::Row{{0, R"(a""b)"}, {1, R"(x""y)"}}));
  EXPECT_TRUE(log_->Contains("t"));
  EXPECT_TRUE(log_->Contains("(18) LINE = 14"));
  EXPECT_TRUE(log_->Contains("Column = 1 \"a,b\""));
}

TEST_F(TextCsvRead, BadResourcesGiveNoRowsOrLeaveTheBadCellOut) {
  UseOwnResources();
  WriteResource("header_only", Csv({}).substr(0, Csv({}).size() - 1));  // exactly 14 lines
  WriteResource("lone_quote", Csv({"\",b,c"}));
  EXPECT_TRUE(CSVReader::ReadNeoCSV("header_only").empty());

  EXPECT_TRUE(CSVReader::ReadNeoCSV("missing").empty());
  EXPECT_TRUE(log_->Contains("CSV text \"missing\" refused: the resource is missing"));

  const auto rows = CSVReader::ReadNeoCSV("lone_quote");
  ASSERT_EQ(rows.size(), 1u);
  // The refused cell has no key at all, and its neighbours keep their own column numbers.
  EXPECT_EQ(rows[0], (CSVReader::Row{{1, "b"}, {2, "c"}}));
  EXPECT_TRUE(log_->Contains("CSV text \"lone_quote\" line 14 column 0 refused: a lone double quote"));
}

TEST_F(TextCsvRead, HeaderKeyedTablesReadNumbersAndTexts) {
  UseOwnResources();
  // The second data line has an empty first cell and is dropped, as is the empty line after the
  // last break, which leaves two records.
  WriteResource("keyed", "\"id\",name,rate,note\n1,\"Soba\",2.5,a\\b\n,skipped,1,x\n-7,Udon,x\n");
  const auto records = CSVReader::Read("keyed");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].at("id"), CSVReader::Value(1));
  EXPECT_EQ(records[0].at("name"), CSVReader::Value(std::string("Soba")));
  EXPECT_EQ(records[0].at("rate"), CSVReader::Value(2.5f));
  EXPECT_EQ(records[0].at("note"), CSVReader::Value(std::string("ab")));
  EXPECT_EQ(records[1].at("id"), CSVReader::Value(-7));
  EXPECT_EQ(records[1].count("note"), 0u);  // the line has fewer cells than names
  WriteResource("one_line", "id,name");
  EXPECT_TRUE(CSVReader::Read("one_line").empty());
}

}  // namespace
