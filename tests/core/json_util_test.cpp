// The lenient reading rules for server answers and resources.
#include <gtest/gtest.h>

#include <string>

#include "core/json_util.hpp"

namespace {

using json_util::json;

// Parses short literal documents and reads their members back to fix the lenient reading rules.
// The Read functions write into a target and report whether the member was there, while the Get
// functions return the value or a fallback. A member that is present but unreadable as a number
// gives zero, not the fallback. Doc dereferences the parse result without a check, so it must be
// given well-formed text; malformed text goes straight to Parse in the last test.
json Doc(const char* text) { return *json_util::Parse(text); }

TEST(JsonUtilTest, IntegersFromTextThatIsNotAnIntegerReadZero) {
  const json doc = Doc(R"({"a": 12, "b": "34", "c": "abc", "d": "", "e": 2.5, "f": 3.0, "g": true, "h": null,
                           "i": " -7 ", "j": "12abc", "k": 99999999999, "l": [1], "m": "+5"})");
  struct Case {
    const char* key;
    int value;
  };
  // A fraction is not cut down, so 2.5 reads 0 while 3.0 reads 3. The value of "k" does not fit a
  // 32-bit int and also reads 0.
  const Case cases[] = {{"a", 12}, {"b", 34}, {"c", 0}, {"d", 0}, {"e", 0}, {"f", 3}, {"g", 0},
                        {"h", 0},  {"i", -7}, {"j", 0}, {"k", 0}, {"l", 0}, {"m", 5}};
  for (const Case& c : cases) {
    // No case expects 123, so a target left unwritten fails the comparison.
    int target = 123;
    // The result tells presence, not readability: it is true even for null and for "abc".
    EXPECT_TRUE(json_util::ReadInt(doc, c.key, target)) << c.key;
    EXPECT_EQ(target, c.value) << c.key;
  }
}

TEST(JsonUtilTest, AbsentMembersLeaveTheTargetAsItWas) {
  const json doc = Doc(R"({"present": 1})");
  // The targets start away from zero, false and empty, so that a stray overwrite would show.
  int i = 7;
  float f = 1.5f;
  bool b = true;
  std::string s = "keep";
  EXPECT_FALSE(json_util::ReadInt(doc, "absent", i));
  EXPECT_FALSE(json_util::ReadFloat(doc, "absent", f));
  EXPECT_FALSE(json_util::ReadBool(doc, "absent", b));
  EXPECT_FALSE(json_util::ReadString(doc, "absent", s));
  EXPECT_EQ(i, 7);
  EXPECT_EQ(f, 1.5f);
  EXPECT_TRUE(b);
  EXPECT_EQ(s, "keep");
  // Not an object at all: nothing is there to read.
  EXPECT_FALSE(json_util::ReadInt(Doc("[1, 2]"), "present", i));
  EXPECT_EQ(json_util::GetInt(doc, "absent", 60), 60);
  EXPECT_EQ(json_util::GetString(doc, "absent", "KRW"), "KRW");
}

TEST(JsonUtilTest, TruthValuesParseOrElseMeanTheTextIsNotEmpty) {
  const json doc = Doc(R"({"t": true, "f": false, "ts": "True", "fs": "false", "zero": 0, "one": 1, "word": "no",
                           "empty": "", "null": null})");
  struct Case {
    const char* key;
    bool value;
  };
  const Case cases[] = {{"t", true},     {"f", false},   {"ts", true},     {"fs", false}, {"zero", true},
                        {"one", true},   {"word", true}, {"empty", false}, {"null", false}};
  // The fallback is the opposite of the expected value, so a member wrongly treated as absent
  // fails. For "null" the fallback is true and the answer must still be false.
  for (const Case& c : cases) EXPECT_EQ(json_util::GetBool(doc, c.key, !c.value), c.value) << c.key;
}

TEST(JsonUtilTest, TextsFloatsAndLists) {
  const json doc = Doc(R"({"s": "KRW", "n": 2, "x": 1.25, "xs": "0.5", "bad": "one", "list": [1, 2], "obj": {}})");
  EXPECT_EQ(json_util::GetString(doc, "s"), "KRW");
  EXPECT_EQ(json_util::GetString(doc, "n"), "2");  // a number read as text keeps its spelling
  EXPECT_FLOAT_EQ(json_util::GetFloat(doc, "x"), 1.25f);
  EXPECT_FLOAT_EQ(json_util::GetFloat(doc, "xs"), 0.5f);
  // The member is present, so its unreadable text gives 0 and the fallback of 9 is not used.
  EXPECT_FLOAT_EQ(json_util::GetFloat(doc, "bad", 9.0f), 0.0f);

  EXPECT_EQ(json_util::GetArray(doc, "list").size(), 2u);
  EXPECT_TRUE(json_util::GetArray(doc, "absent").empty());
  EXPECT_TRUE(json_util::GetArray(doc, "obj").empty());  // not a list: counts as empty
  EXPECT_TRUE(json_util::GetObject(doc, "obj").is_object());
  EXPECT_TRUE(json_util::GetObject(doc, "list").empty());
}

TEST(JsonUtilTest, TextThatIsNotJsonParsesToNothing) {
  EXPECT_FALSE(json_util::Parse("{\"a\": ").has_value());
  // Empty text fails like the cut-off text above, while an empty object parses, so a missing
  // result means malformed text and not an empty document.
  EXPECT_FALSE(json_util::Parse("").has_value());
  EXPECT_TRUE(json_util::Parse("{}").has_value());
}

}  // namespace
