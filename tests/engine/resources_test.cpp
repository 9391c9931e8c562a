/*
 * Checks how Resources turns a name without an extension into the text of a file below its root
 * folder, and which names it refuses. IsSafePath is tested by itself on a table of paths. The
 * fixture then builds a throwaway root where one name can match several files, or a folder, which
 * shows the order of the search. The root sits one level inside the temporary folder, so a file
 * can be placed just outside it.
 */
#include "engine/resources.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/log.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using engine::Resources;

TEST(ResourcesTest, PathSafety) {
  struct Case {
    std::string path;
    bool safe;
  };
  // The last row gives its length, 6 + 1 + 4 = 11, because a plain literal would end at the NUL
  // and read as the allowed name "config".
  const Case cases[] = {
      {"config", true},
      {"Stages/stage_12", true},
      {"Store_Data/fetchShops", true},
      {"a..b", true},  // dots inside a name are an ordinary name
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../secret", false},
      {"Stages/../../secret", false},
      {"Stages/..", false},
      {"Stages\\stage_1", false},
      {std::string("config\0.txt", 11), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Resources::IsSafePath(c.path), c.safe) << '"' << c.path << '"';
  }
}

class ResourcesFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    std::string pattern = (fs::temp_directory_path() / "dorvana-res-XXXXXX").string();
    // mkdtemp writes the final name over the Xs, so it needs a buffer it can change.
    base_ = ::mkdtemp(pattern.data());
    root_ = base_ / "resources";
    fs::create_directories(root_ / "Stages");
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(base_, ec);
    engine::Log::SetEcho(true);
  }
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  fs::path base_;
  fs::path root_;
};

TEST_F(ResourcesFolderTest, FindsTheFirstExtensionThatIsAFile) {
  Write(root_ / "config.json", "json");
  Write(root_ / "config.txt", "txt");
  Write(root_ / "Stages/stage_1.csv", "csv");
  Write(root_ / "Stages/stage_2.bytes", "bytes");
  Write(root_ / "version", "bare");
  fs::create_directories(root_ / "Stages/index.txt");  // a folder is not a resource
  Write(root_ / "Stages/index.json", "{}");

  Resources r(root_);
  // Both config.txt and config.json exist, and txt is tried first.
  EXPECT_EQ(r.LoadText("config"), "txt");
  EXPECT_EQ(r.LoadText("Stages/stage_1"), "csv");
  EXPECT_EQ(r.LoadText("Stages/stage_2"), "bytes");
  EXPECT_EQ(r.LoadText("version"), "bare");
  // The folder index.txt is passed over and the search goes on to index.json.
  EXPECT_EQ(r.LoadText("Stages/index"), "{}");
  EXPECT_TRUE(r.Exists("Stages/stage_1"));
  EXPECT_EQ(r.LoadText("Stages/stage_3"), std::nullopt);
  EXPECT_FALSE(r.Exists("Stages/stage_3"));
  EXPECT_FALSE(r.Exists("Stages"));
}

TEST_F(ResourcesFolderTest, UnsafePathsReachNothingOutsideTheRoot) {
  Write(base_ / "secret.txt", "secret");
  Resources r(root_);
  engine::LogCapture log;
  EXPECT_EQ(r.LoadText("../secret"), std::nullopt);
  EXPECT_FALSE(r.Exists("../secret"));
  // Left without its extension on purpose: the search would find secret.txt if the absolute path
  // were let through.
  EXPECT_EQ(r.LoadText((base_ / "secret").string()), std::nullopt);
  EXPECT_TRUE(log.Contains("Resources: refused the path \"../secret\" (not a plain relative resource path)"));
  // One warning for each refused call: two loads and one Exists.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

TEST_F(ResourcesFolderTest, TextIsReadByteForByte) {
  // The s suffix keeps the text whole past the NUL. Reading in text mode or as a C string would
  // change the line ending on some platforms or cut off the tail.
  const std::string text = "a,b\r\n\xEC\x9E\xA5,\0x\n"s;
  Write(root_ / "table.csv", text);
  EXPECT_EQ(Resources(root_).LoadText("table"), text);
}

}  // namespace
