// Builds "MenuScene": the controller object tagged "GameController" with its camera, stage map, status
// bar, side buttons, the 27 popup objects and the two dialog boxes, the busy spinner and "AdManager".
#pragma once
#include "engine/object.hpp"
#include "profile/popup_index.hpp"

namespace engine {
class World;
}

void BuildMenuScene(engine::World& world);

// Builds the popup object at an index: its "Panel" exists already; the builder adds the popup's
// component and its content. One function per popup class, named in the menu builder's table.
using PopupBuilder = void (*)(engine::SceneObject& popup);
// The base popup with an empty panel: the class of every popup until its own class is built.
void BuildBasePopup(engine::SceneObject& popup);
// The object that carries no popup class (the guest list, which nothing opens).
void BuildNoPopup(engine::SceneObject& popup);
