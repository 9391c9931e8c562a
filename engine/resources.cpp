#include "engine/resources.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log.hpp"

namespace engine {
namespace {

// In the order tried: a resource "config" is config.txt before config.json, and a file named
// exactly as asked comes last.
constexpr std::array<std::string_view, 5> kExtensions = {".txt", ".json", ".csv", ".bytes", ""};

// The path as it may appear in a log line: control characters would break the line apart.
std::string Printable(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out;
}

void RefusePath(std::string_view path) {
  Log::Warning("Resources: refused the path \"" + Printable(path) +
               "\" (not a plain relative resource path)");
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  // ".." as any component of the path (not merely a substring: "a..b" is an ordinary name).
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) const {
  for (std::string_view ext : kExtensions) {
    std::string name(path);
    name += ext;
    std::filesystem::path candidate = root_ / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  if (!IsSafePath(path)) {
    RefusePath(path);
    return std::nullopt;
  }
  std::optional<std::filesystem::path> file = Find(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Warning("Resources: could not read " + file->string());
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Warning("Resources: could not read " + file->string());
    return std::nullopt;
  }
  return text;
}

bool Resources::Exists(std::string_view path) const {
  if (!IsSafePath(path)) {
    RefusePath(path);
    return false;
  }
  return Find(path).has_value();
}

}  // namespace engine
