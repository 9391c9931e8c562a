// The game executable: reads the settings, opens the device preferences, registers the game's scenes,
// loads "SplashScene" and runs frames in a window (when there is a display) or through the headless driver.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/auto_play.hpp"
#include "app/screen_popups.hpp"
#include "engine/headless_driver.hpp"
#include "engine/log.hpp"
#include "engine/window/window_driver.hpp"
#include "engine/world.hpp"
#include "core/game_config_manager.hpp"
#include "core/game_manager.hpp"
#include "frontend/game_scenes.hpp"
#include "core/bwk_stage.hpp"
#include "frontend/run_summary.hpp"
#include "profile/user_manager.hpp"

namespace {

// "--stage N" starts the kitchen on stage N at once, with the game state prepared as the pre-stage hub
// prepares it; the run then needs no title, menu or hub.
std::optional<int> TakeStageOption(std::vector<std::string>& args, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--stage") continue;
    if (i + 1 >= args.size()) {
      error = "--stage needs a stage number";
      return std::nullopt;
    }
    char* end = nullptr;
    const long stage = std::strtol(args[i + 1].c_str(), &end, 10);
    if (end == args[i + 1].c_str() || *end != '\0' || stage < 0 || stage > 1000000) {
      error = "--stage needs a stage number, not \"" + args[i + 1] + "\"";
      return std::nullopt;
    }
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    return static_cast<int>(stage);
  }
  return std::nullopt;
}

bool PrepareStage(int stage) {
  GameManager* game = GameManager::Instance();
  UserManager* user = UserManager::Instance();
  if (!game || !user) return false;
  game->passStartScene = true;
  game->storeType = StoreType::kPPoki;
  // The title's login leaves the game in the local authority mode, where the device settles each stage;
  // a stage started at once has had no login to send its result under, so it is settled the same way.
  if (GameConfigManager::DBMoved() != 1) {
    engine::Log::Info("--stage: no login in this run; the stage is settled on the device");
    GameConfigManager::SetDBMoved(1);
  }
  // The record as the title's login leaves it: upgrade mirrors and the serving character's bonuses.
  user->SettingUserData();
  // The title loads the stage index; a stage started at once reads it here (Next on the result needs it).
  Brasswick::BWKStage::LoadStageIndex();
  Brasswick::BWKStage::LoadStoreStageIds();
  if (game->Init(stage) != Brasswick::StageLoadState::kReady) return false;
  user->saveStageId = stage;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Settings settings = engine::Settings::FromEnvironment(argc, argv);
  // The console shows warnings and errors unless asked for more; the "[scene]" lines always show.
  if (auto level = engine::Log::ParseLevel(settings.Get("log_level"))) {
    engine::Log::SetConsoleLevel(*level);
  } else {
    std::cerr << "dorvana: --log-level needs debug, info, warning or error, not \"" << settings.Get("log_level")
              << "\"\n";
    return 2;
  }
  if (settings.help_requested()) {
    std::cout << "Usage: dorvana [options]\n\nDriver options:\n" << engine::DriverHelpText()
              << engine::window::WindowHelpText()
              << "  --stage N             start the kitchen on stage N at once, as the pre-stage hub would\n"
              << "  --autoplay            the play bot plays every stage and takes the end screens' way back\n"
              << "\nSettings (each also read from an environment variable):\n" << engine::Settings::HelpText();
    return 0;
  }
  // The driver: --window or --headless when given, else a window when there is a display and no input
  // script to replay.
  std::vector<std::string> driver_args;
  bool want_window = false, want_headless = false, fixed_dt = false;
  for (const std::string& arg : settings.rest()) {
    if (arg == "--window") want_window = true;
    else driver_args.push_back(arg);
    if (arg == "--headless") want_headless = true;
    if (arg == "--dt" || arg.rfind("--dt=", 0) == 0) fixed_dt = true;
  }
  if (want_window && want_headless) {
    std::cerr << "dorvana: --window and --headless exclude each other\n";
    return 2;
  }
  std::string error;
  std::optional<int> stage;
  if (std::find(driver_args.begin(), driver_args.end(), "--stage") != driver_args.end()) {
    stage = TakeStageOption(driver_args, error);
    if (!stage) {
      std::cerr << "dorvana: " << error << "\n";
      return 2;
    }
  }
  const auto autoplay_arg = std::find(driver_args.begin(), driver_args.end(), "--autoplay");
  const bool autoplay = autoplay_arg != driver_args.end();
  if (autoplay) driver_args.erase(autoplay_arg);
  auto options = engine::ParseDriverOptions(driver_args, error);
  if (!options) {
    std::cerr << "dorvana: " << error << "\n";
    return 2;
  }
  // Timed screens are of the kitchen; popups are known by the scripts that run them.
  options->screenshot_scene = "GameScene";
  options->screenshot_popup = screen_popups::IsPopup;
  const bool window =
      want_window || (!want_headless && options->input_file.empty() && !fixed_dt && engine::window::DisplayAvailable());
  if (window && !options->input_file.empty()) {
    std::cerr << "dorvana: an input script is replayed headless, not in a window\n";
    return 2;
  }
  if (window && fixed_dt) {
    std::cerr << "dorvana: the window runs at the game's target frame rate; --dt is for headless runs\n";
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
  const RunSummary summary(world);

  RegisterGameScenes(world);
  if (autoplay) autoplay::Enable(world);
  if (stage) {
    if (!PrepareStage(*stage)) {
      std::cerr << "dorvana: stage " << *stage << " cannot be played\n";
      return 2;
    }
    std::cout << "[scene] GameScene" << std::endl;
    world.LoadSceneNow("GameScene");
  } else if (world.HasScene("SplashScene")) {
    std::cout << "[scene] SplashScene" << std::endl;
    world.LoadSceneNow("SplashScene");
  } else {
    engine::Log::Warning("no scene named \"SplashScene\" is registered; running an empty world");
  }
  const int code =
      window ? engine::window::RunWindow(world, *options) : engine::RunHeadless(world, *options, std::move(script));
  if (!window) std::cout << summary.Line() << std::endl;
  world.Shutdown();
  return code;
}
