/*
 * Resolves settings by name from one table of defaults. values_ holds only what was given
 * explicitly or taken from the locale, and Get falls back to the table for the rest.
 * FromEnvironment fills it in rising priority, environment then command line, and looks at the
 * locale last, only if no language was given. Values stay text until a typed getter parses them,
 * so a malformed number gives the caller's fallback, not the table's default.
 */
#include "engine/settings.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/log.hpp"

#ifndef DORVANA_RESOURCES_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define DORVANA_RESOURCES_DIR "resources"
#endif

namespace engine {
namespace {

// Every setting a user can change. A row whose default is empty but that needs one computed at
// run time (the data folder) is resolved in DefaultOf.
constexpr std::array<SettingInfo, 20> kSettings = {{
    {"data_dir", "DORVANA_DATA_DIR", "--data-dir", "",
     "folder for preferences, the device identifier and saved games "
     "(default $XDG_DATA_HOME/dorvana or $HOME/.local/share/dorvana)"},
    {"server_url", "DORVANA_SERVER_URL", "--server", "http://127.0.0.1:8913/MURV/",
     "base address of the game server"},
    {"access_token", "DORVANA_ACCESS_TOKEN", "--access-token", "plonk", "access token sent to the game server"},
    {"resources_dir", "DORVANA_RESOURCES_DIR", "--resources", DORVANA_RESOURCES_DIR,
     "folder of the game's text resources"},
    {"http_connect_timeout", "DORVANA_HTTP_CONNECT_TIMEOUT", "--http-connect-timeout", "10",
     "seconds allowed to connect to a server"},
    {"http_timeout", "DORVANA_HTTP_TIMEOUT", "--http-timeout", "15", "seconds allowed for a whole request"},
    {"internet", "DORVANA_INTERNET", "--internet", "1", "whether the internet counts as reachable (1 or 0)"},
    {"language", "DORVANA_LANGUAGE", "--language", "", "system language, such as English or Korean (unset: the language of the locale, LC_ALL, LC_MESSAGES or LANG)"},
    {"platform", "DORVANA_PLATFORM", "--platform", "Android", "platform name reported to the server"},
    {"seed", "DORVANA_SEED", "--seed", "12345", "seed of the random number streams"},
    {"ads_outcome", "DORVANA_ADS_OUTCOME", "--ads-outcome", "completed",
     "outcome of the stand-in ads (completed, cancelled, failed, not_loaded)"},
    {"purchase_outcome", "DORVANA_PURCHASE_OUTCOME", "--purchase-outcome", "succeeded",
     "outcome of the stand-in store purchases (succeeded, cancelled, failed, not_loaded)"},
    {"games_outcome", "DORVANA_GAMES_OUTCOME", "--games-outcome", "succeeded",
     "outcome of the stand-in games service (succeeded, cancelled, failed, commit_failed, read_failed, no_data)"},
    {"store_url", "DORVANA_STORE_URL", "--store-url", "", "address of the game's store page"},
    {"forum_url", "DORVANA_FORUM_URL", "--forum-url", "", "address of the game's forum"},
    {"privacy_url", "DORVANA_PRIVACY_URL", "--privacy-url", "", "address of the privacy policy"},
    {"weather_url", "DORVANA_WEATHER_URL", "--weather-url", "", "address of the weather service"},
    {"mute", "DORVANA_MUTE", "--mute", "0", "1: the window plays no sound (headless runs are always silent)"},
    {"log_level", "DORVANA_LOG_LEVEL", "--log-level", "warning",
     "lowest level of the log lines the game prints: debug, info, warning or error (scene changes always show)"},
    {"fonts", "DORVANA_FONTS", "--fonts", "",
     "font files the window draws text with, separated by ':', tried in order for each character "
     "(unset: found through fontconfig, else Debian's Noto fonts)"},
}};

// Returns null for unknown names. The rows are static, so the pointer stays valid.
const SettingInfo* FindByName(std::string_view name) {
  for (const SettingInfo& row : kSettings) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

const SettingInfo* FindByOption(std::string_view option) {
  for (const SettingInfo& row : kSettings) {
    if (!row.option.empty() && row.option == option) return &row;
  }
  return nullptr;
}

std::string DefaultDataDir() {
  // XDG: a relative XDG_DATA_HOME is invalid and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::string(xdg) + "/dorvana";
  }
  // Any non-empty HOME is taken: /root gives /root/.local/share/dorvana. Without it the folder is
  // relative to the working directory.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/dorvana";
  }
  return "dorvana-data";
}

std::string DefaultOf(const SettingInfo& row) {
  // The table leaves this default empty because it depends on the environment at the time of the
  // call.
  if (row.name == "data_dir") return DefaultDataDir();
  return std::string(row.fallback);
}

// tolower is undefined for negative values other than EOF, hence the unsigned char parameter for
// bytes above 0x7F.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Language codes of POSIX locales and the device language names the game knows them by.
struct LocaleLanguage {
  std::string_view code;
  std::string_view name;
};
// Two codes may share a name, as "nb" and "no" do. Chinese is absent because its name depends on
// the region, which LanguageOfLocale handles itself.
constexpr std::array<LocaleLanguage, 30> kLocaleLanguages = {{
    {"ar", "Arabic"},     {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},
    {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},    {"fi", "Finnish"},    {"fr", "French"},     {"he", "Hebrew"},
    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},     {"nl", "Dutch"},      {"nb", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};

// The language part of the process locale, in the order the C library consults the variables.
std::string LocaleOfProcess() {
  // The first variable that is not empty decides, even if it names no language: LC_ALL=C with
  // LANG=ko_KR.UTF-8 gives "C", and so no language.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name); value != nullptr && value[0] != '\0') return value;
  }
  return "";
}

}  // namespace

Settings::Settings() = default;

std::string Settings::LanguageOfLocale(std::string_view locale) {
  // "ll_RR.charset@modifier" (also "ll-RR"); only the language and region matter.
  const std::size_t cut = locale.find_first_of(".@");
  // "zh_TW.UTF-8" is cut to "zh_tw", then split into code "zh" and region "tw". Without a '.' or
  // '@', cut is npos and the whole text is kept.
  const std::string base = Lower(locale.substr(0, cut));
  const std::size_t sep = base.find_first_of("_-");
  const std::string code = base.substr(0, sep);
  // The npos test is needed because npos + 1 wraps to 0 and would make the whole text the region.
  const std::string region = sep == std::string::npos ? "" : base.substr(sep + 1);
  if (code == "zh") {
    // The prefix test covers script tags: "zh-Hant-TW" has the region "hant-tw". Anything else,
    // plain "zh" included, counts as simplified.
    const bool traditional = region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant");
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const LocaleLanguage& row : kLocaleLanguages) {
    if (row.code == code) return std::string(row.name);
  }
  return "";
}

const std::vector<SettingInfo>& Settings::Known() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<SettingInfo> known(kSettings.begin(), kSettings.end());
  return known;
}

Settings Settings::FromEnvironment(int argc, const char* const* argv) {
  Settings settings;
  // An empty variable counts as unset, as is usual for environment settings.
  for (const SettingInfo& row : kSettings) {
    if (row.env.empty()) continue;
    const char* value = std::getenv(std::string(row.env).c_str());
    if (value != nullptr && value[0] != '\0') settings.values_[std::string(row.name)] = value;
  }
  // Starts at 1 to skip the program's name. Later arguments overwrite earlier ones and the
  // environment.
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) continue;
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after a help request, so the other options still take effect.
      settings.help_ = true;
      continue;
    }
    const std::size_t eq = arg.find('=');
    // "--seed=7" splits into "--seed" and "7"; without '=', eq is npos and option is the whole
    // argument.
    const std::string_view option = arg.substr(0, eq);
    const SettingInfo* row = arg.starts_with("--") ? FindByOption(option) : nullptr;
    if (row == nullptr) {
      // Kept in order, and a separate value follows its option: "--frames 10" leaves both words
      // here.
      settings.rest_.emplace_back(arg);
      continue;
    }
    // A default of "0" or "1" is what marks a switch, so giving a new row such a default also lets
    // its option stand alone.
    const bool switch_setting = row->fallback == "0" || row->fallback == "1";
    // Matters for switches: "--mute --headless" turns mute on and leaves --headless to be parsed,
    // while "--mute 0" takes the 0.
    const bool value_follows =
        i + 1 < argc && argv[i + 1] != nullptr && !std::string_view(argv[i + 1]).starts_with("--");
    if (eq != std::string_view::npos) {
      // An empty value is stored too: "--fonts=" overrides a DORVANA_FONTS from the environment
      // with "".
      settings.values_[std::string(row->name)] = std::string(arg.substr(eq + 1));
    } else if (switch_setting && !value_follows) {
      settings.values_[std::string(row->name)] = "1";  // a switch given alone ("--mute") is on
    } else if (i + 1 < argc && argv[i + 1] != nullptr) {
      // Takes the next argument whatever it looks like and steps past it, so it is not parsed as
      // an option itself.
      settings.values_[std::string(row->name)] = argv[++i];
    } else {
      // Happens when the option is the last argument; an earlier value or the default stays in
      // force.
      Log::Warning("Settings: the option " + std::string(row->option) + " needs a value; ignored it");
    }
  }
  // Unset, the system language is the process locale's (the device's own default when it names none).
  if (settings.values_.find("language") == settings.values_.end()) {
    // Tests for presence, not for an empty value, so "--language=" keeps the locale from being
    // used. A locale that names no language stores nothing.
    if (std::string language = LanguageOfLocale(LocaleOfProcess()); !language.empty())
      settings.values_["language"] = std::move(language);
  }
  return settings;
}

std::string Settings::HelpText() {
  std::string text = "  --help, -h\n      show this text\n";
  for (const SettingInfo& row : kSettings) {
    text += "  ";
    text += row.option;
    text += " VALUE";
    if (!row.env.empty()) {
      text += "  (";
      text += row.env;
      text += ")";
    }
    text += "\n      ";
    text += row.help;
    if (row.name == "data_dir") {
      // Shows the folder computed from this environment; a --data-dir on the command line is not
      // reflected.
      text += "; here: " + DefaultDataDir();
    } else if (row.name == "access_token") {
      text += "; default: the built-in token";  // a credential is not printed
    } else {
      text += "; default: ";
      // The explicit string_view gives both branches of the conditional the same type.
      text += row.fallback.empty() ? std::string_view("(empty)") : row.fallback;
    }
    text += "\n";
  }
  return text;
}

std::string Settings::Get(std::string_view name) const {
  // A stored empty value is returned as it is and does not bring back the default.
  if (auto it = values_.find(name); it != values_.end()) return it->second;
  if (const SettingInfo* row = FindByName(name)) return DefaultOf(*row);
  return "";
}

double Settings::GetDouble(std::string_view name, double fallback) const {
  const std::string text = Get(name);
  if (text.empty()) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "15" gives 15, but "15s" stops at the 's' and gives the
  // fallback.
  if (end != text.c_str() + text.size()) return fallback;
  return value;
}

int Settings::GetInt(std::string_view name, int fallback) const {
  const std::string text = Get(name);
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars accepts no leading '+', so it is skipped here: "+7" reads as 7.
  if (first != last && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Rejects trailing text, as in "12.5", a lone "+", and values outside int, such as "3000000000".
  if (ec != std::errc() || ptr != last || first == last) return fallback;
  return value;
}

bool Settings::GetBool(std::string_view name) const {
  // Case does not matter, so "ON" is true; any other text, including "" and "2", is false.
  const std::string value = Lower(Get(name));
  return value == "1" || value == "true" || value == "yes" || value == "on";
}

void Settings::Set(std::string_view name, std::string value) {
  // Refusing unknown names keeps values_ limited to the table's settings, so a misspelt name is
  // logged and not stored.
  if (FindByName(name) == nullptr) {
    Log::Warning("Settings: no setting named \"" + std::string(name) + "\"; ignored it");
    return;
  }
  values_.insert_or_assign(std::string(name), std::move(value));
}

}  // namespace engine
