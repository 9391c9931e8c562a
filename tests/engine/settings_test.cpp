/*
 * Checks how a setting gets its value: a built-in default, an environment variable over it, a
 * command-line option over both, and then the typed reads, the help text and the language taken
 * from the locale. Most tests fix the process environment with ScopedEnv, build a Settings through
 * Parse and compare the text that Get returns. The environment belongs to the whole process, so a
 * guard has to live while the Settings is built and read. Warnings are looked up in a LogCapture
 * created before the calls that raise them.
 */
#include "engine/settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace {

using engine::Settings;
using ::testing::ElementsAre;

// Sets (or unsets) an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old text is copied before the change, because setenv or unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // A variable that did not exist before is removed again rather than left behind as an empty
    // one. Guards on the same name may nest, since inner ones are destroyed first and hand back
    // the outer value.
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  // A copy would restore the variable a second time, at the end of its own lifetime.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // An owned copy, because the caller's pointer may die early: the table test below passes c_str()
  // of a temporary string that is gone after the declaration.
  std::string name_;
  std::optional<std::string> old_;
};

// Puts a program name at index 0, as argv has it, so Parse({}) passes a count of 1. The vector is
// taken by value, which leaves the caller's case row unchanged.
Settings Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "dorvana");
  return Settings::FromEnvironment(static_cast<int>(args.size()), args.data());
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override { engine::Log::SetEcho(true); }
};

TEST_F(SettingsTest, CommandLineWinsOverEnvironmentWhichWinsOverDefault) {
  struct Case {
    const char* env;                // DORVANA_SERVER_URL, or unset
    std::vector<const char*> args;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {nullptr, {}, "http://127.0.0.1:8913/MURV/"},
      {"", {}, "http://127.0.0.1:8913/MURV/"},  // an empty variable counts as unset
      {"http://env/", {}, "http://env/"},
      {"http://env/", {"--server", "http://cli/"}, "http://cli/"},
      {"http://env/", {"--server=http://cli/"}, "http://cli/"},
      {nullptr, {"--server=http://a/?x=1"}, "http://a/?x=1"},  // only the first '=' splits
      {"http://env/", {"--server="}, ""},                       // explicitly empty on the command line
      {nullptr, {"--server", "http://one/", "--server", "http://two/"}, "http://two/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env == nullptr ? "(unset)" : c.env);
    // Declared inside the loop, so the variable is restored before the next case sets its own
    // value.
    ScopedEnv env("DORVANA_SERVER_URL", c.env);
    EXPECT_EQ(Parse(c.args).Get("server_url"), c.expected);
  }
}

// Walks the table itself, so a new row is covered without touching this test. It also fixes two
// rules for rows: a variable name is required, and the option starts with two dashes.
TEST_F(SettingsTest, EveryRowIsReadFromItsVariableAndItsOption) {
  for (const engine::SettingInfo& row : Settings::Known()) {
    SCOPED_TRACE(std::string(row.name));
    ASSERT_FALSE(row.env.empty());
    ASSERT_TRUE(row.option.starts_with("--"));
    ScopedEnv env(std::string(row.env).c_str(), "from-env");
    EXPECT_EQ(Parse({}).Get(row.name), "from-env");
    // A named string, because Parse receives a bare pointer into it. For the option --server the
    // text is "--server=from-cli".
    const std::string option = std::string(row.option) + "=from-cli";
    EXPECT_EQ(Parse({option.c_str()}).Get(row.name), "from-cli");
  }
}

// "--seed" is known and takes "7" with it. "--frames" is unknown, so both it and the "120" after
// it stay in rest(), in their original order.
TEST_F(SettingsTest, UnknownArgumentsAreKeptInOrderForTheDriver) {
  ScopedEnv seed("DORVANA_SEED", nullptr);
  const Settings s = Parse({"--headless", "--frames", "120", "--seed", "7", "--until-scene", "MenuScene",
                            "--input=script.txt", "extra"});
  EXPECT_EQ(s.GetInt("seed"), 7);
  EXPECT_THAT(s.rest(), ElementsAre("--headless", "--frames", "120", "--until-scene", "MenuScene",
                                    "--input=script.txt", "extra"));
  EXPECT_FALSE(s.help_requested());
  EXPECT_TRUE(Parse({"--help"}).help_requested());
  EXPECT_TRUE(Parse({"--frames", "3", "-h"}).help_requested());
}

// "--server" is the last argument, so there is no text to take as its value. It is dropped with a
// warning: the default stays in force and the option does not reach rest() either.
TEST_F(SettingsTest, OptionWithoutValueIsIgnoredWithAWarning) {
  ScopedEnv env("DORVANA_SERVER_URL", nullptr);
  engine::LogCapture log;
  const Settings s = Parse({"--headless", "--server"});
  EXPECT_EQ(s.Get("server_url"), "http://127.0.0.1:8913/MURV/");
  EXPECT_THAT(s.rest(), ElementsAre("--headless"));
  EXPECT_TRUE(log.Contains("Settings: the option --server needs a value; ignored it"));
}

TEST_F(SettingsTest, DataDirDefaultFollowsXdgThenHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv home("HOME", "/home/cook");
    EXPECT_EQ(Settings().Get("data_dir"), "/xdg/data/dorvana");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/cook");
    EXPECT_EQ(Settings().Get("data_dir"), "/home/cook/.local/share/dorvana");
  }
  {
    // A relative path in XDG_DATA_HOME counts as invalid, so the result is the same as with the
    // variable unset.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/not/allowed");
    ScopedEnv home("HOME", "/home/cook");
    EXPECT_EQ(Settings().Get("data_dir"), "/home/cook/.local/share/dorvana");
  }
}

TEST_F(SettingsTest, TypedReadsFallBackOnTextsTheyCannotRead) {
  Settings s;
  EXPECT_EQ(s.GetInt("seed"), 12345);
  EXPECT_DOUBLE_EQ(s.GetDouble("http_timeout"), 15.0);
  EXPECT_TRUE(s.GetBool("internet"));

  s.Set("http_timeout", "2.5");
  EXPECT_DOUBLE_EQ(s.GetDouble("http_timeout"), 2.5);
  // The whole text has to be a number. "2.5s" and "12abc" start with one but are refused, and the
  // fallback given as second argument comes back.
  s.Set("http_timeout", "2.5s");
  EXPECT_DOUBLE_EQ(s.GetDouble("http_timeout", -1), -1);
  s.Set("seed", "12abc");
  EXPECT_EQ(s.GetInt("seed", -1), -1);
  // 99999999999 is above 2147483647, the largest 32-bit int. It gives the fallback, not a clamped
  // or wrapped number.
  s.Set("seed", "99999999999");
  EXPECT_EQ(s.GetInt("seed", -1), -1);
  s.Set("seed", "-42");
  EXPECT_EQ(s.GetInt("seed"), -42);

  for (const char* yes : {"1", "true", "TRUE", "yes", "On"}) {
    s.Set("internet", yes);
    EXPECT_TRUE(s.GetBool("internet")) << yes;
  }
  // A fresh Settings reads "internet" as true, so false for "" and "2" shows that an unknown word
  // means off and does not bring the default back.
  for (const char* no : {"0", "false", "no", "off", "", "2"}) {
    s.Set("internet", no);
    EXPECT_FALSE(s.GetBool("internet")) << no;
  }
}

TEST_F(SettingsTest, UnknownNamesReadEmptyAndAreNotStored) {
  engine::LogCapture log;
  Settings s;
  EXPECT_EQ(s.Get("no_such_setting"), "");
  s.Set("no_such_setting", "x");
  EXPECT_EQ(s.Get("no_such_setting"), "");
  // The message is looked for after both reads and the write, so this does not pin down which call
  // logged it.
  EXPECT_TRUE(log.Contains("Settings: no setting named \"no_such_setting\"; ignored it"));
}

TEST_F(SettingsTest, HelpListsEveryRow) {
  const std::string help = Settings::HelpText();
  for (const engine::SettingInfo& row : Settings::Known()) {
    EXPECT_NE(help.find(row.option), std::string::npos) << row.option;
    EXPECT_NE(help.find(row.env), std::string::npos) << row.env;
    EXPECT_NE(help.find(row.help), std::string::npos) << row.help;
    if (row.name == "access_token") {
      EXPECT_EQ(help.find(row.fallback), std::string::npos) << "the built-in token is never printed";
    } else if (!row.fallback.empty()) {
      EXPECT_NE(help.find(row.fallback), std::string::npos) << row.fallback;
    }
  }
  EXPECT_NE(help.find("--help"), std::string::npos);
  // Leaving out the first letter catches both "Usage:" and "usage:".
  EXPECT_EQ(help.find("sage:"), std::string::npos) << "the program prints the one usage line above it";
}

TEST_F(SettingsTest, SystemLanguageComesFromTheLocaleUnlessSet) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // The encoding after the dot and the modifier after the @ do not matter. The region does for
  // Chinese: TW gives the traditional script and CN the simplified one.
  for (Case c : {Case{"en_US.UTF-8", "English"}, Case{"ko_KR.UTF-8", "Korean"}, Case{"zh_TW.UTF-8", "ChineseTraditional"},
                 Case{"zh_CN", "ChineseSimplified"}, Case{"pt_BR@euro", "Portuguese"}, Case{"C.UTF-8", ""},
                 Case{"POSIX", ""}, Case{"", ""}}) {
    EXPECT_EQ(Settings::LanguageOfLocale(c.locale), c.language) << c.locale;
  }
  // LC_ALL outranks the other locale variables by POSIX convention, so a value from the
  // developer's shell could otherwise decide the result.
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv messages("LC_MESSAGES", "de_DE.UTF-8");
  ScopedEnv lang("LANG", "ja_JP.UTF-8");
  ScopedEnv variable("DORVANA_LANGUAGE", nullptr);
  EXPECT_EQ(Parse({}).Get("language"), "German");  // LC_MESSAGES before LANG
  EXPECT_EQ(Parse({"--language", "Thai"}).Get("language"), "Thai");
  {
    ScopedEnv plain("LC_MESSAGES", "C");
    ScopedEnv none("LANG", "C");
    EXPECT_EQ(Parse({}).Get("language"), "");  // the device keeps its own default
  }
}

}  // namespace
