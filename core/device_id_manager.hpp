// Hands the device's unique identifier to the handlers registered on its event (the title scene takes
// it as the player's id). A handler tied to an owner never runs once that owner is gone.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/event.hpp"

class DeviceIDManager {
 public:
  DeviceIDManager() = delete;

  using DeviceIDHandler = std::function<void(const std::string& deviceID)>;
  using HandlerId = engine::Event<const std::string&>::Id;

  static inline engine::Event<const std::string&> deviceIDHandler;
  static constexpr std::string_view UnsupportMacAddress = "02:00:00:00:00:00";

  // Registration and removal; the owner form drops the handler once its owner has been destroyed.
  static HandlerId AddHandler(DeviceIDHandler handler);
  static HandlerId AddHandler(DeviceIDHandler handler, std::weak_ptr<const void> owner);
  static void RemoveHandler(HandlerId id);

  // Reads the identifier and passes it, within this call, to every handler registered now.
  static void GetDeviceID();

  // MD5 of the text's bytes as 32 lower-case hexadecimal digits.
  static std::string calcMd5(std::string_view text);
};
