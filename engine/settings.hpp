// Settings a user can change: environment variables and command-line options, read in one place.
// Every known setting is one row of the table in settings.cpp (name, environment variable, option, default, help).
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SettingInfo {
  std::string_view name;     // "server_url"
  std::string_view env;      // "DORVANA_SERVER_URL" (may be empty)
  std::string_view option;   // "--server" (may be empty)
  std::string_view fallback; // default text; "" when none
  std::string_view help;
};

class Settings {
 public:
  // Defaults only.
  Settings();
  // Environment first, then command-line options over it. Unknown options are kept in rest().
  static Settings FromEnvironment(int argc, const char* const* argv);

  static const std::vector<SettingInfo>& Known();
  // The device language name ("English", "Korean", "ChineseTraditional", ...) of a POSIX locale such as
  // "en_US.UTF-8" or "zh_TW"; "" when the locale names no language ("C", "POSIX", empty, unknown).
  static std::string LanguageOfLocale(std::string_view locale);
  // The options of the settings, one block each, to go under the program's usage line.
  static std::string HelpText();

  // The value of a known setting (its default when unset). Unknown names give "".
  std::string Get(std::string_view name) const;
  double GetDouble(std::string_view name, double fallback = 0) const;
  int GetInt(std::string_view name, int fallback = 0) const;
  bool GetBool(std::string_view name) const;  // "1", "true", "yes", "on"
  void Set(std::string_view name, std::string value);

  // Options left over for the app's driver (--headless, --frames N ...).
  const std::vector<std::string>& rest() const { return rest_; }
  bool help_requested() const { return help_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  std::vector<std::string> rest_;
  bool help_ = false;
};

}  // namespace engine
