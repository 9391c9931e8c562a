// What the core services read and write of the player record. The record itself (UserManager) sits above
// core; it answers through this interface, and the profile folder tells core how to reach it.
#pragma once
#include <string>
#include <string_view>

// The prefix of every preference key the game writes ("MURV" + name).
inline constexpr std::string_view kGameName = "MURV";
inline std::string GameKey(std::string_view name) { return std::string(kGameName) + std::string(name); }

class PlayerRecord {
 public:
  virtual int heart() const = 0;
  virtual int language() const = 0;
  virtual void set_language(int v) = 0;
  virtual bool optionMusic() const = 0;
  virtual bool optionSound() const = 0;
  virtual int GetUpgradePet(int i) const = 0;
  // The switches the configuration sets on the record.
  virtual void set_daily_free_cash_button_on(bool on) = 0;
  virtual void set_showInterAd(int every) = 0;
  virtual void set_showRewardAd(int every) = 0;

  // The record, made on first use as every service is; none before a source is set or once the game has
  // begun to quit.
  static PlayerRecord* Current();
  static void SetSource(PlayerRecord* (*source)());

 protected:
  ~PlayerRecord() = default;
};
