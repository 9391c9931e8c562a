// Which objects of the game's scenes are popups, for the screens saved with --screenshot-dir.
#pragma once

namespace engine {
class SceneObject;
}

namespace screen_popups {

// An object that carries a popup of the menu, the upgrades or the kitchen (the script that runs it).
bool IsPopup(const engine::SceneObject& object);

}  // namespace screen_popups
