// The scene data of the kitchen's retry panel for the stage result ("Message", "Title"/"TitleLabel",
// "RetryButton"/"ButtonLabel", its NetworkRetryPopup bound to the button), and its opening with a message.
#pragma once
#include <string>

#include "engine/object.hpp"

void BuildNetworkRetryPopup(engine::SceneObject& popup);
// Shows the panel with a message: the network error after a failed exchange, the refusal text after a
// refused answer.
void OpenNetworkRetryPopup(const engine::Ref<engine::SceneObject>& popup, const std::string& message);
