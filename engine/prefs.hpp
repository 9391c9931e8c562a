// Device preferences: 32-bit integers, floats and texts by key. Reads come from an in-memory copy;
// a file-backed store commits every write at once (SQLite, WAL) so a killed process loses nothing committed.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  virtual ~Prefs() = default;

  // In-memory store (tests).
  static std::unique_ptr<Prefs> InMemory();
  // File-backed store. A file that cannot be opened or is corrupt is moved aside (renamed, never deleted)
  // with an error log line, and a fresh store is started in its place.
  static std::unique_ptr<Prefs> OpenFile(const std::filesystem::path& path);

  // A value stored under another type reads as the default.
  virtual int GetInt(std::string_view key, int default_value = 0) const = 0;
  virtual float GetFloat(std::string_view key, float default_value = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view default_value = "") const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Writes between BeginBatch and EndBatch are committed as one transaction (nesting counts).
  virtual void BeginBatch() = 0;
  virtual void EndBatch() = 0;

  // Trouble with the store that the player is to hear of: the file was found unusable and a fresh store
  // started in its place (what it held is gone from this device), or what is written is not kept (the file
  // cannot be written, or no file could be had at all).
  enum class Notice : int { StartedAfresh = 0, CannotSave = 1 };
  void Raise(Notice notice) { raised_[static_cast<int>(notice)] = true; }
  bool Raised(Notice notice) const { return raised_[static_cast<int>(notice)]; }
  // True the first time it is asked of a raised notice, then false: each is told once.
  bool TakeNotice(Notice notice) {
    const int i = static_cast<int>(notice);
    if (!raised_[i] || told_[i]) return false;
    told_[i] = true;
    return true;
  }

 private:
  bool raised_[2] = {false, false};
  bool told_[2] = {false, false};
};

// Scoped batch: many writes committed together.
class PrefsBatch {
 public:
  explicit PrefsBatch(Prefs& prefs) : prefs_(prefs) { prefs_.BeginBatch(); }
  ~PrefsBatch() { prefs_.EndBatch(); }
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  Prefs& prefs_;
};

}  // namespace engine
