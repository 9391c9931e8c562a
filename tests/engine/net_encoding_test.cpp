// Percent-encoding, forms and Base64 by their standards, and JSON parsing of hostile texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/net/encoding.hpp"

namespace {

using namespace engine::net;

TEST(NetEncodingTest, PercentAndFormEncoding) {
  struct Case {
    std::string text, percent, form;
  };
  // In these rows the two encodings differ only in the space. Multi-byte characters are encoded
  // byte by byte, and the last row passes its length because the string would otherwise end at the
  // zero byte.
  const std::vector<Case> cases = {
      {"", "", ""},
      {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b", "a+b"},
      {"&=+%/?#", "%26%3D%2B%25%2F%3F%23", "%26%3D%2B%25%2F%3F%23"},
      {"김", "%EA%B9%80", "%EA%B9%80"},
      {std::string("\0\n", 2), "%00%0A", "%00%0A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PercentEncode(c.text), c.percent);
    EXPECT_EQ(FormEncode(c.text), c.form);
    // By default a '+' decodes to a space, which the form column needs.
    EXPECT_EQ(PercentDecode(c.form), c.text);
    EXPECT_EQ(PercentDecode(c.percent, false), c.text);
  }
  // Fields keep their order, a repeated name is sent twice, and an empty value keeps its equals
  // sign.
  EXPECT_EQ(EncodeForm({{"a b", "1"}, {"items[]", "x&y"}, {"items[]", ""}}), "a+b=1&items%5B%5D=x%26y&items%5B%5D=");
  // A percent sign needs two hex digits after it; these have none, one, and a character that isn't
  // hex.
  EXPECT_FALSE(PercentDecode("%").has_value());
  EXPECT_FALSE(PercentDecode("abc%4").has_value());
  EXPECT_FALSE(PercentDecode("%G0").has_value());
}

TEST(NetEncodingTest, Base64ByRfc4648) {
  // One leftover byte ends in two padding signs, two leftover bytes in one, and a full group of
  // three in none. The last pair checks the '/' of the standard alphabet with bytes that aren't
  // valid text.
  const std::vector<std::pair<std::string, std::string>> vectors = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    EXPECT_EQ(Base64Decode(encoded), plain);
  }
  EXPECT_EQ(Base64Encode("초밥"), "7LSI67Cl");
  // In order: a group that is too short, a single symbol holding just 6 bits, data after padding,
  // a character outside the alphabet, and padding at the front.
  for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9"}) {
    EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
  }
}

TEST(NetJsonTest, HostileTextsGiveNoneAndALogLine) {
  engine::LogCapture log;
  // Valid JSON apart from its size, which is two bytes over the limit because of the brackets.
  const std::string huge = "[" + std::string(engine::kMaxJsonBytes, ' ') + "]";
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& text : {std::string(), std::string("not json"), std::string(R"({"status":0,"na)"),
                                  std::string("{\"a\":1}}"), huge, deep}) {
    EXPECT_FALSE(engine::ParseJson(text).has_value()) << text.substr(0, 20);
  }
  // Six texts, one warning each, the empty text included.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);
  EXPECT_TRUE(log.ContainsSubstring("more than the limit"));
  EXPECT_TRUE(log.ContainsSubstring("nested deeper"));
}

TEST(NetJsonTest, ParsesObjectsAndKeepsOrderWhenAsked) {
  const auto parsed = engine::ParseJson(R"({"status": 0, "nick": "초밥", "list": [1, 2]})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)["nick"], "초밥");
  // Brackets inside strings do not count as nesting.
  EXPECT_TRUE(engine::ParseJson("\"" + std::string(1000, '[') + "\"").has_value());
  const auto ordered = engine::ParseOrderedJson(R"({"z": 1, "a": 2})");
  ASSERT_TRUE(ordered);
  // The plain json type of this library sorts its keys and would put "a" first.
  EXPECT_EQ(ordered->dump(), R"({"z":1,"a":2})");
}

}  // namespace
