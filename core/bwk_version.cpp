/*
 * Holds the build's name and code and turns them into text for display and for the resource file.
 * Awake fills the fields; until then, the getters give the defaults. The static writer produces
 * the same two JSON keys that the loader looks up.
 */
#include "core/bwk_version.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/json_util.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"

namespace Brasswick {

void BWKVersion::Awake() { LoadVersion(); }

void BWKVersion::LoadVersion() {
  const auto text = engine::resources().LoadText("version");
  // Without the resource the defaults stay, and GetVersionString gives "Version: unknown (0)".
  if (!text) {
    engine::Log::Warning("version.json file doesn't exists");
    return;
  }
  if (const auto root = engine::ParseJson(*text)) {
    json_util::ReadString(*root, "version_name", version_name);
    json_util::ReadInt(*root, "version_code", version_code);
  }
  engine::Log::Info("---------version.json--------");
  engine::Log::Info("version_code : " + std::to_string(version_code));
}

std::string BWKVersion::GetVersionString() const {
  return "Version: " + version_name + " (" + std::to_string(version_code) + ")";
}

std::string BWKVersion::VersionFileText(std::string_view version_name, int version_code) {
  // dump() adds the quotes and escapes the name, so a quote mark in it cannot break the JSON.
  return "{\"version_name\": " + nlohmann::json(std::string(version_name)).dump() +
         ", \"version_code\": " + std::to_string(version_code) + "}";
}

void BWKVersion::SaveVersionFile(std::string_view version_name, int version_code) {
  const std::string text = VersionFileText(version_name, version_code);
  const std::filesystem::path path =
      std::filesystem::path(engine::settings().Get("data_dir")) / "Resources" / "version.json";
  // With an error code this call does not throw; a folder that cannot be made shows up as a failed
  // open in the stream check below.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    engine::Log::Warning("version file not written: cannot write " + path.string());
    return;
  }
  engine::Log::Info(text);
}

}  // namespace Brasswick
