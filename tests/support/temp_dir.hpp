// A fresh folder under the system's temporary folder, removed with everything in it when the test ends.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace dorvana::testing {

class TempDir {
 public:
  explicit TempDir(std::string_view prefix = "dorvana") {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace dorvana::testing
