// The build's version name and code, read from the text resource "version" when the service is made,
// so that the very first server request already carries the right "X-bwk-version".
#pragma once
#include <string>
#include <string_view>

#include "core/singleton.hpp"

namespace Brasswick {

class BWKVersion : public Singleton<BWKVersion> {
 public:
  std::string version_name = "unknown";
  int version_code = 0;

  // "Version: {name} ({code})"
  std::string GetVersionString() const;
  const std::string& GetVersionName() const { return version_name; }
  int GetVersionCode() const { return version_code; }
  // Writes the one-line resource text to "Resources/version.json" under the data folder (a build step;
  // the game never calls it) and logs the text.
  static void SaveVersionFile(std::string_view version_name, int version_code);
  // The resource text for a name and code: {"version_name": "1.0", "version_code": 3}
  static std::string VersionFileText(std::string_view version_name, int version_code);

  void Awake() override;

 private:
  void LoadVersion();
};

}  // namespace Brasswick
