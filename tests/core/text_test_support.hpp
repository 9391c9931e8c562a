// Shared by the text tests: a world whose resources folder a test fills with its own CSV files (or the
// game's own folder), the player's language, and the selected-language arrays put back after each test.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

#include "core/food_pet_string_data.hpp"
#include "core/game_manager.hpp"
#include "core/game_string_data.hpp"
#include "core/mission_string_data.hpp"
#include "core/string_data.hpp"
#include "core/ui_string_data.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace dorvana::testing {

class TextWorld : public ::testing::Test {
 protected:
  // Game resources by default; a test that writes its own CSV files calls UseOwnResources() first.
  void SetUp() override {
    // These arrays are static and outlive any world, so texts a test loads into them would still
    // be there for the next test in the process. The copies have to be taken before the test body
    // runs.
    saved_string_ = StringData::multi_data;
    saved_ui_ = UiStringData::multi_data;
    saved_game_ = GameStringData::multi_data;
    saved_food_ = FoodPetStringData::multi_data;
    saved_mission_ = MissionStringData::multi_data;
    engine::Log::SetEcho(false);
    MakeWorld(std::nullopt);
  }

  void TearDown() override {
    // The world goes before its folder, because its data_dir lies inside dir_.
    world_.reset();
    // With an error code, a folder that can't be removed doesn't throw, so the arrays below are
    // still put back.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    StringData::multi_data = saved_string_;
    UiStringData::multi_data = saved_ui_;
    GameStringData::multi_data = saved_game_;
    FoodPetStringData::multi_data = saved_food_;
    MissionStringData::multi_data = saved_mission_;
  }

  // Replaces the world made in SetUp, so a reference into the earlier world must not be kept
  // across this call. The folder itself is created by WriteResource.
  void UseOwnResources() { MakeWorld(dir_ / "resources"); }

  // Takes the name without its extension and replaces a file already there. Binary mode keeps line
  // ends as given, and the temporary stream closes with the statement, so the file is complete on
  // return.
  void WriteResource(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir_ / "resources");
    std::ofstream(dir_ / "resources" / (name + ".csv"), std::ios::binary) << text;
  }

  // Stores the preference only; LoadLanguage also runs InitMultiLang.
  void SetLanguage(int id) { engine::prefs().SetInt("MURVlanguage", id); }
  GameManager& gm() { return *Singleton<GameManager>::Instance(); }
  void LoadLanguage(int id) {
    SetLanguage(id);
    gm().InitMultiLang();
  }

  std::unique_ptr<engine::LogCapture> log_ = nullptr;
  std::unique_ptr<engine::World> world_;
  std::filesystem::path dir_ = FreshDir();

 private:
  // The process id keeps parallel runs apart and the counter keeps tests of one run apart, as in
  // "-4711-0" and "-4711-1". A reused id may find an old folder, hence the removal first.
  static std::filesystem::path FreshDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("dorvana-texts-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    return dir;
  }

  void MakeWorld(std::optional<std::filesystem::path> resources) {
    // The old capture and world are gone before the next world is built, so two never exist at
    // once. The new capture comes last and is not there while the world is being built.
    log_.reset();
    world_.reset();
    engine::WorldOptions options;
    options.settings.Set("data_dir", (dir_ / "data").string());
    options.prefs = engine::Prefs::InMemory();
    options.resources_root = std::move(resources);
    world_ = std::make_unique<engine::World>(std::move(options));
    log_ = std::make_unique<engine::LogCapture>();
  }

  std::array<stStringData, StringData::Count> saved_string_;
  std::array<stStringData, UiStringData::Count> saved_ui_;
  std::array<stStringData, GameStringData::Count> saved_game_;
  std::array<stStringData, FoodPetStringData::Count> saved_food_;
  std::array<stStringData, MissionStringData::Count> saved_mission_;
};

// A CSV text resource: 14 header lines, then the given rows.
inline std::string Csv(const std::vector<std::string>& rows) {
  std::string text;
  for (int i = 0; i < 14; ++i) text += "header " + std::to_string(i) + "\n";
  // The last row gets no line end: rows "a" and "b" finish the text as "a\nb", and no rows leave
  // just the headers.
  for (std::size_t i = 0; i < rows.size(); ++i) text += rows[i] + (i + 1 < rows.size() ? "\n" : "");
  return text;
}

}  // namespace dorvana::testing
