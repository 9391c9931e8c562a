// A file-backed preferences store that kills its own process (SIGKILL) right after a chosen write, and the
// tools to read what such a killed process left in the file: the way to show that an action's writes
// commit together or not at all.
#pragma once
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/prefs.hpp"

namespace dorvana::testing {

class KillingPrefs final : public engine::Prefs {
 public:
  explicit KillingPrefs(const std::filesystem::path& file) : inner_(engine::Prefs::OpenFile(file)) {}

  // From now on, the kill_at-th write (1 = the next one) is the last: the process dies just after it.
  // 0 kills at once, before any further write.
  void Arm(int kill_at) {
    armed_ = true;
    kill_at_ = kill_at;
    writes_ = 0;
    if (kill_at_ == 0) std::raise(SIGKILL);
  }
  int writes_since_armed() const { return writes_; }

  int GetInt(std::string_view k, int d) const override { return inner_->GetInt(k, d); }
  float GetFloat(std::string_view k, float d) const override { return inner_->GetFloat(k, d); }
  std::string GetString(std::string_view k, std::string_view d) const override { return inner_->GetString(k, d); }
  bool HasKey(std::string_view k) const override { return inner_->HasKey(k); }
  void SetInt(std::string_view k, int v) override { inner_->SetInt(k, v), Wrote(); }
  void SetFloat(std::string_view k, float v) override { inner_->SetFloat(k, v), Wrote(); }
  void SetString(std::string_view k, std::string_view v) override { inner_->SetString(k, v), Wrote(); }
  void DeleteKey(std::string_view k) override { inner_->DeleteKey(k), Wrote(); }
  void DeleteAll() override { inner_->DeleteAll(), Wrote(); }
  void BeginBatch() override { inner_->BeginBatch(); }
  void EndBatch() override { inner_->EndBatch(); }

 private:
  void Wrote() {
    if (armed_ && ++writes_ == kill_at_) std::raise(SIGKILL);
  }
  std::unique_ptr<engine::Prefs> inner_;
  bool armed_ = false;
  int kill_at_ = -1;
  int writes_ = 0;
};

// Every committed row of a preferences file, key -> "kind:value", as a fresh connection reads it.
inline std::map<std::string, std::string> CommittedPrefs(const std::filesystem::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, CAST(value AS TEXT) FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW) {
        auto text = [&](int column) {
          const unsigned char* t = sqlite3_column_text(s, column);
          return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        rows[text(0)] = text(1) + ":" + text(2);
      }
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return rows;
}

struct ChildEnd {
  bool killed = false;  // by SIGKILL
  int exit_code = -1;   // when it exited instead
  bool hung = false;    // still running after the limit; killed by the parent
};

// Runs body in a forked child, which exits with body's result unless it is killed first. A child that
// has not ended within the (generous) limit is killed and reported as hung. Fork only from a process
// without other threads: a lock held by one of them at the fork stays held in the child.
inline ChildEnd RunInChild(const std::function<int()>& body, std::chrono::seconds limit = std::chrono::seconds(60)) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  ChildEnd end;
  if (child < 0) return end;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  pid_t waited = 0;
  while ((waited = ::waitpid(child, &status, WNOHANG)) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      end.hung = true;
      ::kill(child, SIGKILL);
      waited = ::waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (waited != child) return end;
  end.killed = !end.hung && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) end.exit_code = WEXITSTATUS(status);
  // The child's harness made a data folder that its death left behind.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec))
    if (entry.path().filename().string().starts_with("dorvana-test-" + std::to_string(child) + "-"))
      std::filesystem::remove_all(entry.path(), ec);
  return end;
}

}  // namespace dorvana::testing
