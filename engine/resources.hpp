// The game's text resources, by path relative to the resources folder, without extension
// ("config", "Stages/stage_12"); the file on disk has one (.txt, .json, .csv, .bytes).
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  explicit Resources(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // The text, or nothing when the resource is missing or the path is not a plain relative resource path.
  std::optional<std::string> LoadText(std::string_view path) const;
  bool Exists(std::string_view path) const;
  // A plain relative path: no "..", no leading "/", no backslash, no NUL.
  static bool IsSafePath(std::string_view path);

 private:
  std::optional<std::filesystem::path> Find(std::string_view path) const;
  std::filesystem::path root_;
};

}  // namespace engine
