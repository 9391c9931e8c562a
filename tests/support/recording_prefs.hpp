// An in-memory preferences store that notes every write with the batch it was made in, so that a test
// can tell which writes commit together.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs.hpp"
#include "tests/support/harness.hpp"

namespace dorvana::testing {

struct NotedWrite {
  std::string key;
  int batch;  // 0: outside any batch; batches are numbered from 1 as they begin
};

class BatchNotingPrefs final : public engine::Prefs {
 public:
  explicit BatchNotingPrefs(std::shared_ptr<std::vector<NotedWrite>> writes)
      : inner_(engine::Prefs::InMemory()), writes_(std::move(writes)) {}
  int GetInt(std::string_view k, int d) const override { return inner_->GetInt(k, d); }
  float GetFloat(std::string_view k, float d) const override { return inner_->GetFloat(k, d); }
  std::string GetString(std::string_view k, std::string_view d) const override { return inner_->GetString(k, d); }
  bool HasKey(std::string_view k) const override { return inner_->HasKey(k); }
  void SetInt(std::string_view k, int v) override { Note(k), inner_->SetInt(k, v); }
  void SetFloat(std::string_view k, float v) override { Note(k), inner_->SetFloat(k, v); }
  void SetString(std::string_view k, std::string_view v) override { Note(k), inner_->SetString(k, v); }
  void DeleteKey(std::string_view k) override { Note(k), inner_->DeleteKey(k); }
  void DeleteAll() override { Note("*"), inner_->DeleteAll(); }
  void BeginBatch() override {
    if (depth_++ == 0) ++batches_;
    inner_->BeginBatch();
  }
  void EndBatch() override {
    if (depth_ > 0) --depth_;
    inner_->EndBatch();
  }

 private:
  void Note(std::string_view k) { writes_->push_back({std::string(k), depth_ > 0 ? batches_ : 0}); }
  std::unique_ptr<engine::Prefs> inner_;
  std::shared_ptr<std::vector<NotedWrite>> writes_;
  int depth_ = 0;
  int batches_ = 0;
};

// Harness options whose preferences store notes its writes into `log`.
inline HarnessOptions BatchNotingOptions(std::shared_ptr<std::vector<NotedWrite>> log) {
  HarnessOptions o;
  o.make_prefs = [log] { return std::make_unique<BatchNotingPrefs>(log); };
  return o;
}

}  // namespace dorvana::testing
