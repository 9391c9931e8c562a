/*
 * Exercises Device in its two jobs: keeping an identifier in a file below its data folder, and
 * deciding which addresses may be opened. The fixture gives each test a new temporary directory,
 * so a stored identifier is met only by Device objects of the same test. Echo is off while a test
 * runs, and the tests read warnings through LogCapture instead.
 */
#include "engine/device.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/log.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Device;
using engine::LogCapture;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    std::string pattern = (fs::temp_directory_path() / "dorvana-device-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer of a non-const
    // string. It returns a pointer into that buffer, which dir_ copies before pattern is
    // destroyed.
    dir_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::error_code ec;
    // With an error_code, remove_all reports a failure there instead of throwing out of the
    // teardown.
    fs::remove_all(dir_, ec);
    engine::Log::SetEcho(true);
  }
  // Gives the first line without its newline, or an empty string when the file can't be opened.
  std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::string line;
    std::getline(in, line);
    return line;
  }

  fs::path dir_;
};

TEST_F(DeviceTest, IdentifierIsMadeOnceAndKept) {
  const fs::path data = dir_ / "data";  // not there yet: made on demand
  std::string first;
  {
    // The scope ends this object before the file is read, so the later match comes from a new
    // Device on the same folder.
    Device device(data);
    first = device.Identifier();
    EXPECT_THAT(first, MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(device.Identifier(), first);
  }
  EXPECT_EQ(ReadFile(data / "device_id"), first);
  EXPECT_EQ(Device(data).Identifier(), first);
  EXPECT_NE(Device(dir_ / "other").Identifier(), first);
}

TEST_F(DeviceTest, UnwritableDataFolderGivesAnIdentifierForThisRun) {
  // A regular file in the middle of the path makes creating the folder fail whatever rights the
  // user has.
  std::ofstream(dir_ / "blocker") << "a file where a folder should be";
  LogCapture log;
  Device device(dir_ / "blocker" / "data");
  const std::string id = device.Identifier();
  EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(device.Identifier(), id);
  // Identifier() ran twice, yet there is one warning: the second call repeats neither the
  // attempt's message nor the choice of identifier.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring("Device: could not keep the device identifier in " +
                                    (dir_ / "blocker" / "data" / "device_id").string()));
}

TEST_F(DeviceTest, StoredIdentifierThatIsNotPlainIsReplaced) {
  std::ofstream(dir_ / "device_id") << "bad id\x01!";
  LogCapture log;
  const std::string id = Device(dir_).Identifier();
  EXPECT_THAT(id, MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(ReadFile(dir_ / "device_id"), id);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(DeviceTest, OnlyWebAddressesAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  };
  // Four rows are accepted and ten refused, which the two level counts at the end rely on; change
  // them together with the table.
  const Case cases[] = {
      {"http://example.com/page", true},
      {"https://example.com/?q=a%20b", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"HtTp://example.com", true},
      {"", false},
      {"http://", false},
      {"example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {" http://example.com", false},
      {"http://example.com/\nX", false},
      {"https:example.com", false},
  };
  Device device(dir_);
  LogCapture log;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(device.OpenURL(c.url), c.opened) << '"' << c.url << '"';
    if (c.opened) expected.push_back(c.url);
  }
  EXPECT_EQ(device.opened_urls(), expected);
  EXPECT_TRUE(log.Contains("Device: opening http://example.com/page"));
  EXPECT_TRUE(log.Contains(
      "Device: refused to open \"file:///etc/passwd\" (only http and https addresses are opened)"));
  // The newline in the refused address is logged as '?', so one address can't spread over two log
  // lines.
  EXPECT_TRUE(log.Contains(
      "Device: refused to open \"http://example.com/?X\" (only http and https addresses are opened)"));
  EXPECT_EQ(log.Count(LogLevel::Info), 4u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 10u);
}

}  // namespace
