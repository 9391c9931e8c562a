// The title's word to the player about the device's saved data: once when the store was found unusable and
// started afresh, once when what the game writes cannot be kept. Each shows in its own box over the title,
// which goes on behind it.
#pragma once
#include <string_view>

#include "engine/object.hpp"

class StoreNotice : public engine::Component {
 public:
  static constexpr std::string_view kStartedAfreshText =
      "The saved data on this device could not be read, so it was reset. Your record comes back from the "
      "server when you log in.";
  static constexpr std::string_view kCannotSaveText =
      "Your progress cannot be saved on this device: its saved data cannot be written. You can play on, but "
      "what you do now is not kept.";

  // The box it shows, with a "Message" label and an "OK" button (inactive while nothing is told).
  engine::Ref<engine::SceneObject> box;

  void Start() override;
  void Update() override;
  // The box's OK: closes it; a notice still due shows next.
  void ButtonOK();

 private:
  void ShowDue();
};
