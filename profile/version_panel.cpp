/*
 * Copies the version string into the label once, leaving it untouched when either is missing.
 */
#include "profile/version_panel.hpp"

#include "core/bwk_version.hpp"

void VersionPanel::Start() {
  const Brasswick::BWKVersion* version = Singleton<Brasswick::BWKVersion>::Instance();
  if (version == nullptr || !labelVersion) return;
  labelVersion->set_text(version->GetVersionString());
}
