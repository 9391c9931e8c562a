// The kitchen's templates, clip libraries and sprite names, registered from the game's own data:
// "Kitchen/templates" (every kitchen template with its children, components and clips) and
// "Store_Pos/store_pos" (the layout's child positions). Both are written by tools/make_kitchen_content.py.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/world.hpp"

// Registers everything once per world (later calls do nothing); false with an error line when the data is
// missing or malformed.
bool RegisterKitchenContent(engine::World& world);

// A component named in the template data, added to a node being built (game components register theirs).
using KitchenComponentFactory = std::function<void(engine::SceneObject& node, const nlohmann::json& spec)>;
void RegisterKitchenComponent(std::string name, KitchenComponentFactory factory);

// A scene node of the content data ("GameUI"), or none before the content is registered.
const nlohmann::json* KitchenNode(std::string_view name);

// Builds one node of template data (components and children) onto `node`.
void BuildKitchenNode(engine::SceneObject& node, const nlohmann::json& spec);
