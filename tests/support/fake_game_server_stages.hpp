// The game's own stages in the compact form that the game server delivers for "downloadStage.php".
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace dorvana::testing {

// The compact downloaded form of the committed stage file "Stages/stage_<stage_id>" under
// resources_root; none when there is no such file or it does not load.
std::optional<std::string> CompactStageData(int stage_id, const std::filesystem::path& resources_root);

}  // namespace dorvana::testing
