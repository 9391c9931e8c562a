// The game executable: reads the settings, opens the device preferences, registers the game's scenes,
// loads "SplashScene" and runs frames through the headless driver.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/headless_driver.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "frontend/game_scenes.hpp"

int main(int argc, char** argv) {
  engine::Settings settings = engine::Settings::FromEnvironment(argc, argv);
  if (settings.help_requested()) {
    std::cout << "Usage: dorvana [options]\n\nDriver options:\n" << engine::DriverHelpText()
              << "\nSettings (each also read from an environment variable):\n" << engine::Settings::HelpText();
    return 0;
  }
  std::string error;
  auto options = engine::ParseDriverOptions(settings.rest(), error);
  if (!options) {
    std::cerr << "dorvana: " << error << "\n";
    return 2;
  }
  std::vector<engine::ScriptEvent> script;
  if (!options->input_file.empty()) {
    std::ifstream in(options->input_file, std::ios::binary);
    if (!in) {
      std::cerr << "dorvana: cannot read the input script \"" << options->input_file << "\"\n";
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::ParseInputScript(text.str(), error);
    if (!parsed) {
      std::cerr << "dorvana: " << error << "\n";
      return 2;
    }
    script = std::move(*parsed);
  }

  const std::filesystem::path data_dir = settings.Get("data_dir");
  std::error_code ec;
  std::filesystem::create_directories(data_dir, ec);
  engine::WorldOptions wo;
  wo.prefs = engine::Prefs::OpenFile(data_dir / "prefs.sqlite");
  wo.seed = static_cast<std::uint64_t>(settings.GetInt("seed", 12345));
  wo.settings = std::move(settings);
  engine::World world(std::move(wo));

  RegisterGameScenes(world);
  if (world.HasScene("SplashScene")) {
    std::cout << "[scene] SplashScene" << std::endl;
    world.LoadSceneNow("SplashScene");
  } else {
    engine::Log::Warning("no scene named \"SplashScene\" is registered; running an empty world");
  }
  const int code = engine::RunHeadless(world, *options, std::move(script));
  world.Shutdown();
  return code;
}
