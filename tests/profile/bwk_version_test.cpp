// The version record read from the resource "version" when the service is made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/bwk_version.hpp"
#include "profile/version_panel.hpp"
#include "tests/support/harness.hpp"

namespace {

using Brasswick::BWKVersion;
using dorvana::testing::Harness;

// The resource root is moved to a folder inside the harness's data folder. The service reads its
// file when it is made, so a test must write the file before its first call to Instance().
class BWKVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::path(h.settings().Get("data_dir")) / "res";
    std::filesystem::create_directories(root);
    h.world().resources() = engine::Resources(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything reads it.
  void WriteVersion(const std::string& text) { std::ofstream(root / "version.json") << text; }

  Harness h;
  std::filesystem::path root;
};

TEST_F(BWKVersionTest, ReadsNameAndCodeAtOnceWhenMade) {
  WriteVersion(BWKVersion::VersionFileText("2.1", 30));
  const BWKVersion* version = Singleton<BWKVersion>::Instance();
  ASSERT_NE(version, nullptr);
  // No frame has run: the first request of the run already sees the code.
  EXPECT_EQ(version->version_code, 30);
  EXPECT_EQ(version->GetVersionString(), "Version: 2.1 (30)");
  EXPECT_TRUE(h.log().Contains("---------version.json--------"));
  EXPECT_TRUE(h.log().Contains("version_code : 30"));
}

TEST_F(BWKVersionTest, MissingOrBrokenResourceKeepsTheDefaults) {
  // Null means no file at all; the others are a cut-off object and valid JSON that is not an
  // object. The cast gives the list one element type, which a bare nullptr beside string literals
  // would not.
  for (const char* text : {static_cast<const char*>(nullptr), "{\"version_name\": ", "[]"}) {
    SCOPED_TRACE(text ? text : "missing");
    // A new harness per case lets the service be made again, instead of answering with the record
    // of the case before.
    Harness fresh;
    fresh.world().resources() = engine::Resources(root);
    std::filesystem::remove(root / "version.json");
    if (text) WriteVersion(text);
    const BWKVersion* version = Singleton<BWKVersion>::Instance();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->version_name, "unknown");
    EXPECT_EQ(version->version_code, 0);
    // Checked in both directions: the line must appear for the missing file and must not appear
    // for a broken one.
    EXPECT_EQ(fresh.log().Contains("version.json file doesn't exists"), text == nullptr);
  }
}

TEST_F(BWKVersionTest, TheShippedResourceHasANameAndAPositiveCode) {
  h.world().resources() = engine::Resources(DORVANA_RESOURCES_DIR);
  const BWKVersion* version = Singleton<BWKVersion>::Instance();
  EXPECT_NE(version->version_name, "unknown");
  EXPECT_GT(version->version_code, 0);
  const auto text = h.world().resources().LoadText("version");
  ASSERT_TRUE(text);
  // Rebuilding the text from the parsed values holds the shipped file to the exact format that
  // VersionFileText writes, spacing included.
  EXPECT_EQ(*text, BWKVersion::VersionFileText(version->version_name, version->version_code));
}

TEST_F(BWKVersionTest, SaveWritesTheOneLineTextUnderTheDataFolder) {
  // The quotes in the name must come out escaped, or the file would not be valid JSON.
  BWKVersion::SaveVersionFile("3.0 \"beta\"", 41);
  const auto path = std::filesystem::path(h.settings().Get("data_dir")) / "Resources" / "version.json";
  std::ifstream in(path);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, R"({"version_name": "3.0 \"beta\"", "version_code": 41})");
  EXPECT_TRUE(h.log().Contains(text));
}

TEST_F(BWKVersionTest, PanelShowsTheVersionOnItsFirstFrame) {
  WriteVersion(BWKVersion::VersionFileText("2.1", 30));
  auto& object = h.world().CreateObject("VersionPanel");
  auto& label = object.AddComponent<engine::ui::Label>();
  auto& panel = object.AddComponent<VersionPanel>();
  panel.labelVersion = label.ref_as<engine::ui::Label>();
  h.Step();
  EXPECT_EQ(label.text(), "Version: 2.1 (30)");
}

}  // namespace
