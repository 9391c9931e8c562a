// The device: identifier (made once and kept in the data folder), platform, language,
// internet reachability (a setting, switchable by tests), opening web pages (recorded), quitting.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Device {
 public:
  explicit Device(std::filesystem::path data_dir);

  const std::string& Identifier();  // non-empty; made on first use and kept in data_dir/device_id
  std::string PlatformName() const { return platform_; }
  void SetPlatformName(std::string name) { platform_ = std::move(name); }
  std::string SystemLanguage() const { return language_; }  // "Korean", "English", ... 
  void SetSystemLanguage(std::string language) { language_ = std::move(language); }
  bool InternetReachable() const { return reachable_; }
  void SetInternetReachable(bool reachable) { reachable_ = reachable; }

  // Only http and https addresses are opened (recorded); anything else is refused with a warning.
  bool OpenURL(std::string_view url);
  const std::vector<std::string>& opened_urls() const { return opened_; }

  void Quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  int ScreenWidth() const { return screen_width_; }
  int ScreenHeight() const { return screen_height_; }
  void SetScreenSize(int w, int h) { screen_width_ = w; screen_height_ = h; }

 private:
  std::filesystem::path data_dir_;
  std::string id_;
  std::string platform_ = "Android";
  std::string language_ = "Korean";
  bool reachable_ = true;
  bool quit_requested_ = false;
  std::vector<std::string> opened_;
  int screen_width_ = 1280;
  int screen_height_ = 720;
};

}  // namespace engine
