// Preference reads come from memory and must cost far less than a frame's budget; a write commits
// to the SQLite file (WAL, synchronous=NORMAL) and must stay cheap enough to do on a button press.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace {

namespace fs = std::filesystem;

// Holds a preferences file in a fresh temporary directory, filled with 1,000 integer scores and as
// many date strings. Each benchmark builds its own before its timed loop, so the filling is not
// measured and no run sees another's writes.
class PrefsFile {
 public:
  PrefsFile() {
    engine::Log::SetEcho(false);
    // mkdtemp writes the chosen name over the X's in place, so it needs this writable string and
    // not the path itself.
    std::string pattern = (fs::temp_directory_path() / "dorvana-prefs-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    prefs_ = engine::Prefs::OpenFile(dir_ / "prefs.db");
    engine::PrefsBatch batch(*prefs_);
    for (int i = 0; i < kKeys; ++i) {
      keys_.push_back("stage_" + std::to_string(i) + "_score");
      prefs_->SetInt(keys_.back(), i);
      prefs_->SetString("stage_" + std::to_string(i) + "_date", "2026-12-27 14:30:05");
    }
  }
  ~PrefsFile() {
    // The store goes first, so that the database file is no longer in use when its directory is
    // removed.
    prefs_.reset();
    // With an error code, remove_all does not throw on a file system error, which would end the
    // process from a destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  engine::Prefs& prefs() { return *prefs_; }
  const std::vector<std::string>& keys() const { return keys_; }

  static constexpr int kKeys = 1000;

 private:
  fs::path dir_;
  std::unique_ptr<engine::Prefs> prefs_;
  std::vector<std::string> keys_;
};

void BM_PrefsFileReadInt(benchmark::State& state) {
  PrefsFile file;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.prefs().GetInt(file.keys()[i]));
    i = (i + 1) % file.keys().size();
  }
}
BENCHMARK(BM_PrefsFileReadInt);

void BM_PrefsFileReadString(benchmark::State& state) {
  PrefsFile file;
  for (auto _ : state) benchmark::DoNotOptimize(file.prefs().GetString("stage_7_date"));
}
BENCHMARK(BM_PrefsFileReadString);

void BM_PrefsFileWriteInt(benchmark::State& state) {
  PrefsFile file;
  int value = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    // Key i starts at i and gets i + 1, then i + 1001 a round later, so a write never repeats the
    // stored value.
    file.prefs().SetInt(file.keys()[i], ++value);
    i = (i + 1) % file.keys().size();
  }
}
BENCHMARK(BM_PrefsFileWriteInt);

// 5,000 stage scores in one batch: one transaction.
void BM_PrefsFileBatch5000(benchmark::State& state) {
  PrefsFile file;
  std::vector<std::string> keys;
  for (int i = 0; i < 5000; ++i) keys.push_back("best_" + std::to_string(i));
  int round = 0;
  for (auto _ : state) {
    // The batch ends with each iteration, so closing it is part of the measured time.
    engine::PrefsBatch batch(file.prefs());
    ++round;
    for (const std::string& key : keys) file.prefs().SetInt(key, round);
  }
}
BENCHMARK(BM_PrefsFileBatch5000)->Unit(benchmark::kMillisecond);

}  // namespace
