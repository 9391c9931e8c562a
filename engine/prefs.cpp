/*
 * Keeps typed preferences in a hash map that answers reads, and mirrors changes into an SQLite
 * table when the store has a file. CachedPrefs owns the map and counts nested batches; its Persist
 * hooks do nothing for MemoryPrefs, while FilePrefs runs prepared statements in them. Opening
 * checks the database first, then compiles the statements and loads the rows, and only a store
 * that passed both is handed out. A file that fails is renamed with its sidecars and opening is
 * tried once more, unless another process holds it. When no file can be used, the caller still
 * gets a working store in memory, with CannotSave raised.
 */
#include "engine/prefs.hpp"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/log.hpp"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// The order of the alternatives is the "kind" column of the file: it must not change.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// The is_transparent tag here, together with std::equal_to<>, lets find take a string_view
// directly, so a lookup builds no temporary std::string.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

// Every store reads from memory; a file-backed store also writes each change through to its file.
class CachedPrefs : public Prefs {
 public:
  int GetInt(std::string_view key, int default_value) const override { return Read<int>(key, default_value); }
  float GetFloat(std::string_view key, float default_value) const override {
    return Read<float>(key, default_value);
  }
  std::string GetString(std::string_view key, std::string_view default_value) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(default_value);
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(default_value);
  }

  void SetInt(std::string_view key, int value) override { Store(key, value); }
  void SetFloat(std::string_view key, float value) override { Store(key, value); }
  void SetString(std::string_view key, std::string_view value) override { Store(key, std::string(value)); }

  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }

  // An absent key returns early, so no statement runs for it.
  void DeleteKey(std::string_view key) override {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    PersistDelete(key);  // before the erase: key may view the stored key itself
    values_.erase(it);
  }

  void DeleteAll() override {
    values_.clear();
    PersistDeleteAll();
  }

  // Only the outermost begin reaches the file. With begin, begin, end, end the depth goes 1, 2, 1,
  // 0: the transaction opens at the first call and commits at the last.
  void BeginBatch() override {
    if (batch_depth_++ == 0) PersistBegin();
  }

  // The check for zero keeps the depth from going negative; at -1 the next BeginBatch would not
  // see zero and would open no transaction.
  void EndBatch() override {
    if (batch_depth_ == 0) {
      Log::Warning("Prefs: a batch was ended that was never begun; ignored it");
      return;
    }
    if (--batch_depth_ == 0) PersistCommit();
  }

 protected:
  // The hooks default to doing nothing, which is all a memory store needs. PersistSet runs after
  // the map has changed, and its value refers to the entry inside the map.
  virtual void PersistSet(std::string_view /*key*/, const Value& /*value*/) {}
  virtual void PersistDelete(std::string_view /*key*/) {}
  virtual void PersistDeleteAll() {}
  virtual void PersistBegin() {}
  virtual void PersistCommit() {}

  ValueMap values_;
  int batch_depth_ = 0;

 private:
  template <typename T>
  T Read(std::string_view key, T default_value) const {
    auto it = values_.find(key);
    if (it == values_.end()) return default_value;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return default_value;
  }

  // Setting a key under another type replaces the old alternative: an int 1 followed by the text
  // "x" leaves one entry holding the string. A string arrives as an rvalue and is moved into the
  // map; ints and floats are copied. Memory keeps the new value even if the write to the file
  // fails.
  template <typename T>
  void Store(std::string_view key, T&& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
      it = values_.emplace(std::string(key), std::forward<T>(value)).first;
    } else {
      it->second = std::forward<T>(value);
    }
    PersistSet(key, it->second);
  }
};

class MemoryPrefs final : public CachedPrefs {};

// ---- SQLite file store

constexpr std::string_view kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// Must equal the user_version that kCreateSchema sets, or a database created here would be
// rejected the next time it is opened.
constexpr int kSchemaVersion = 1;
// In table order, since HasExpectedColumns compares them by position with what SQLite reports.
constexpr std::array<std::string_view, 3> kColumns = {"key", "kind", "value"};

// Owns one prepared statement and finalizes it on destruction; finalizing null does nothing, so
// one that failed to compile needs no special case.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Owns the connection. Moving leaves null in the source, so the handle is closed once, by its last
// holder.
struct Database {
  sqlite3* db = nullptr;
  Database() = default;
  Database(Database&& other) noexcept : db(std::exchange(other.db, nullptr)) {}
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() { sqlite3_close_v2(db); }
};

// For statements kept and run many times; the persistent flag tells SQLite to expect that. The out
// statement must be empty, because its pointer is overwritten without being finalized.
bool Prepare(sqlite3* db, std::string_view sql, Statement& out) {
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &out.stmt,
                            nullptr) == SQLITE_OK;
}

// Runs a statement to its end; the first column of the first row, as text, goes to first_text.
bool Run(sqlite3* db, std::string_view sql, std::string* first_text = nullptr) {
  Statement s;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s.stmt, nullptr) != SQLITE_OK) return false;
  bool first = true;
  for (;;) {
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) return false;
    if (first && first_text != nullptr) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
      *first_text = text != nullptr ? text : "";
    }
    first = false;
  }
}

// An empty result means that the query failed or gave no row, which keeps a failure apart from a
// genuine 0.
std::optional<std::int64_t> RunInt(sqlite3* db, std::string_view sql) {
  Statement s;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s.stmt, nullptr) != SQLITE_OK) {
    return std::nullopt;
  }
  if (sqlite3_step(s.stmt) != SQLITE_ROW) return std::nullopt;
  return sqlite3_column_int64(s.stmt, 0);
}

// A missing table yields no rows, so n stays 0 and the answer is false. A fourth column is refused
// when n is already 3. Names must match in order, but declared types are not compared.
bool HasExpectedColumns(sqlite3* db) {
  Statement s;
  if (!Prepare(db, "PRAGMA table_info(prefs)", s)) return false;
  std::size_t n = 0;
  bool key_is_primary = false;
  while (sqlite3_step(s.stmt) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1));
    if (n >= kColumns.size() || name == nullptr || kColumns[n] != name) return false;
    // Column 5 of table_info is the position within the primary key, counted from 1, or 0 for a
    // column outside it. The upsert's ON CONFLICT (key) depends on this key being there.
    if (n == 0) key_is_primary = sqlite3_column_int(s.stmt, 5) == 1;
    ++n;
  }
  return n == kColumns.size() && key_is_primary;
}

// Why a file could not be used. A file locked by another process is sound: it must not be moved aside.
struct OpenError {
  std::string reason;
  bool in_use = false;

  void From(sqlite3* db) {
    reason = sqlite3_errmsg(db);
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, which is SQLITE_BUSY.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    in_use = code == SQLITE_BUSY || code == SQLITE_LOCKED;
  }
};

// Opens the file and makes sure it is a sound preferences database (creating the schema in an empty one).
// On failure, error says why in words fit for the log.
std::optional<Database> OpenDatabase(const std::filesystem::path& path, OpenError& error) {
  Database d;
  // NOMUTEX turns off SQLite's own locking of the connection, so a store must not be used by two
  // threads at the same time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &d.db, flags, nullptr) != SQLITE_OK) {
    // SQLite usually gives back a handle even when opening fails; it carries the message, and
    // Database closes it on return. A null handle means that it could not be allocated.
    if (d.db != nullptr) {
      error.From(d.db);
    } else {
      error.reason = "out of memory";
    }
    return std::nullopt;
  }
  sqlite3_extended_result_codes(d.db, 1);
  // Waits up to a second for another process to release its lock before reporting the file as
  // busy.
  sqlite3_busy_timeout(d.db, 1000);
  // SQLite may open a write-protected file for reading although writing was asked for, so a
  // successful open does not prove that changes can be saved.
  if (sqlite3_db_readonly(d.db, "main") == 1) {
    error.reason = "the file is read-only";
    return std::nullopt;
  }
  std::string check;
  if (!Run(d.db, "PRAGMA quick_check", &check)) {
    error.From(d.db);
    return std::nullopt;
  }
  // A sound file gives the single row "ok"; otherwise the first row describes a problem and goes
  // into the reason.
  if (check != "ok") {
    error.reason = "failed its integrity check: " + check;
    return std::nullopt;
  }
  const std::optional<std::int64_t> version = RunInt(d.db, "PRAGMA user_version");
  const std::optional<std::int64_t> objects = RunInt(d.db, "SELECT count(*) FROM sqlite_master");
  if (!version || !objects) {
    error.From(d.db);
    return std::nullopt;
  }
  // A new or empty file reports version 0 and no schema objects. Version 0 with tables in it
  // belongs to something else, and is refused below rather than given our table.
  const bool fresh = *version == 0 && *objects == 0;
  if (!fresh && (*version != kSchemaVersion || !HasExpectedColumns(d.db))) {
    error.reason = "it does not hold preferences (unexpected schema)";
    return std::nullopt;
  }
  // Only once the file is known to be ours (or empty) is it switched to write-ahead logging:
  // a file that will be moved aside stays exactly as it was found.
  std::string mode;
  if (!Run(d.db, "PRAGMA journal_mode=WAL", &mode)) {
    error.From(d.db);
    return std::nullopt;
  }
  if (mode != "wal") {
    Log::Warning("Prefs: " + path.string() + " could not use write-ahead logging (journal mode " + mode + ")");
  }
  // Under write-ahead logging, NORMAL skips the sync at each commit: commits survive a killed
  // process, though the latest ones may be lost in a power cut.
  if (!Run(d.db, "PRAGMA synchronous=NORMAL")) {
    error.From(d.db);
    return std::nullopt;
  }
  if (fresh) {
    // sqlite3_exec runs all the statements of the script, where a prepare compiles just the first.
    // It needs a terminated string, hence the copy.
    if (sqlite3_exec(d.db, std::string(kCreateSchema).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      error.From(d.db);
      return std::nullopt;
    }
  }
  return d;
}

// Turns the current row into a value, or into nothing when the stored type does not fit its kind.
// The type is read before any column is fetched as a value, since a fetch may convert it.
std::optional<Value> ReadRow(sqlite3_stmt* s) {
  const int kind = sqlite3_column_int(s, 1);
  const int type = sqlite3_column_type(s, 2);
  switch (static_cast<Kind>(kind)) {
    case Kind::Int: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      const std::int64_t v = sqlite3_column_int64(s, 2);
      // SQLite integers have 64 bits. A value such as 3000000000 is rejected here instead of being
      // narrowed to a different int.
      if (v < INT_MIN || v > INT_MAX) return std::nullopt;
      return Value(static_cast<int>(v));
    }
    case Kind::Float:
      // An integer cell is accepted as well, so a stored 3 reads as 3.0f.
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      return Value(static_cast<float>(sqlite3_column_double(s, 2)));
    case Kind::String: {
      if (type != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      // The length comes from SQLite, not from a terminator, so text with a NUL inside is kept
      // whole. The byte count is asked for after the text, so it measures the UTF-8 form.
      return Value(std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
    }
  }
  // Reached for a kind outside the enum, such as 7; Load then skips the row.
  return std::nullopt;
}

class FilePrefs final : public CachedPrefs {
 public:
  FilePrefs(std::filesystem::path path, Database db) : path_(std::move(path)), db_(std::move(db)) {}

  ~FilePrefs() override {
    // A batch still open at destruction is committed. This runs before the members go, while the
    // statements and the connection are still alive.
    if (in_transaction_) Commit();
  }

  // Prepares the statements and reads every stored value into memory.
  bool Load(OpenError& error) {
    if (!Prepare(db_.db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                 upsert_) ||
        !Prepare(db_.db, "DELETE FROM prefs WHERE key = ?1", delete_) ||
        !Prepare(db_.db, "DELETE FROM prefs", delete_all_) || !Prepare(db_.db, "BEGIN IMMEDIATE", begin_) ||
        !Prepare(db_.db, "COMMIT", commit_) || !Prepare(db_.db, "ROLLBACK", rollback_)) {
      error.From(db_.db);
      return false;
    }
    Statement select;
    if (!Prepare(db_.db, "SELECT key, kind, value FROM prefs", select)) {
      error.From(db_.db);
      return false;
    }
    int rc = SQLITE_OK;
    std::size_t skipped = 0;
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
      std::optional<Value> value = ReadRow(select.stmt);
      // One bad row costs that value alone: it is counted and the rest still load. Its row stays
      // in the file.
      if (key == nullptr || !value) {
        ++skipped;
        continue;
      }
      values_.insert_or_assign(
          std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 0))), std::move(*value));
    }
    // The loop also ends on an error, and then the map may hold just part of the rows, so the
    // whole load fails.
    if (rc != SQLITE_DONE) {
      error.From(db_.db);
      return false;
    }
    if (skipped > 0) {
      Log::Warning("Prefs: skipped " + std::to_string(skipped) + " unreadable value(s) in " + path_.string());
    }
    return true;
  }

 protected:
  void PersistSet(std::string_view key, const Value& value) override {
    sqlite3_stmt* s = upsert_.stmt;
    BindKey(s, key);
    // The index follows the order of the alternatives in Value, which matches Kind: 0 is int, 1 is
    // float, 2 is string.
    switch (value.index()) {
      case 0:
        sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int));
        sqlite3_bind_int(s, 3, std::get<int>(value));
        break;
      case 1:
        sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float));
        sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(value)));
        break;
      default: {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(s, 2, static_cast<int>(Kind::String));
        // SQLITE_STATIC makes no copy, so the text must outlive the step. It does: the string
        // lives in the map, and Step clears the bindings before returning.
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        break;
      }
    }
    Kept(Step(s, "save", key));
  }

  void PersistDelete(std::string_view key) override {
    BindKey(delete_.stmt, key);
    Kept(Step(delete_.stmt, "delete", key));
  }

  void PersistDeleteAll() override { Kept(Step(delete_all_.stmt, "delete", "every key")); }

  void PersistBegin() override {
    // Without the transaction each write still commits on its own: slower, never lost.
    in_transaction_ = Step(begin_.stmt, "begin a batch", "");
  }

  void PersistCommit() override {
    if (in_transaction_) Commit();
  }

 private:
  // A change that did not reach the file is lost when the game ends.
  void Kept(bool ok) {
    if (!ok) Raise(Notice::CannotSave);
  }

  static void BindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  }

  // Runs a statement that returns no rows and readies it for the next use, whatever the outcome.
  // The error message is read before the reset, while it still belongs to this step. An empty key
  // leaves the quoted name out of the log line.
  bool Step(sqlite3_stmt* s, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(s);
    const bool ok = rc == SQLITE_DONE;
    if (!ok) {
      std::string line = "Prefs: could not " + std::string(what);
      if (!key.empty()) line += " \"" + std::string(key) + "\"";
      line += " in " + path_.string() + " (" + sqlite3_errmsg(db_.db) + ")";
      Log::Error(line);
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return ok;
  }

  void Commit() {
    // Cleared first, so a failed commit is not tried again by the destructor.
    in_transaction_ = false;
    if (!Step(commit_.stmt, "commit a batch", "")) {
      Raise(Notice::CannotSave);
      // A failed commit can leave the transaction open, which autocommit being 0 shows. Unless it
      // is rolled back, later single writes would join it uncommitted and the next BEGIN would
      // fail.
      if (sqlite3_get_autocommit(db_.db) == 0) Step(rollback_.stmt, "roll back a batch", "");
    }
  }

  std::filesystem::path path_;
  // Declared before the statements, so they are finalized before the connection closes, members
  // being destroyed in reverse order.
  Database db_;
  Statement upsert_, delete_, delete_all_, begin_, commit_, rollback_;
  bool in_transaction_ = false;
};

std::unique_ptr<FilePrefs> TryOpen(const std::filesystem::path& path, OpenError& error) {
  std::optional<Database> db = OpenDatabase(path, error);
  if (!db) return nullptr;
  auto prefs = std::make_unique<FilePrefs>(path, std::move(*db));
  if (!prefs->Load(error)) return nullptr;
  return prefs;
}

// Asks about the name itself, not what it links to: a symbolic link whose target is gone still
// counts as present, so its name is not taken for free.
bool PathExists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += std::string(suffix);
  return out;
}

// "<file>.corrupt-<unix time>", with "-2", "-3" ... when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& path) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  const std::string base = ".corrupt-" + std::to_string(now);
  std::filesystem::path candidate = WithSuffix(path, base);
  // The log's name is tested too, because the sidecars follow the file and a rename may replace an
  // existing one. If ".corrupt-1700000000" is taken, ".corrupt-1700000000-2" is tried next.
  for (int n = 2; PathExists(candidate) || PathExists(WithSuffix(candidate, "-wal")); ++n) {
    candidate = WithSuffix(path, base + "-" + std::to_string(n));
  }
  return candidate;
}

// Moves the file and its write-ahead log and shared-memory index with it: a stale log left behind
// would be replayed into the fresh database. The moved set opens as it was under its new name.
bool MoveAside(const std::filesystem::path& path, const std::filesystem::path& aside, std::string& reason) {
  std::error_code ec;
  // The main file goes first: if this rename fails, nothing has moved and the set is still
  // together.
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  for (std::string_view sidecar : {"-wal", "-shm", "-journal"}) {
    const std::filesystem::path from = WithSuffix(path, sidecar);
    if (!PathExists(from)) continue;
    std::filesystem::rename(from, WithSuffix(aside, sidecar), ec);
    if (ec) {
      reason = "could not move " + from.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<Prefs> Prefs::InMemory() { return std::make_unique<MemoryPrefs>(); }

std::unique_ptr<Prefs> Prefs::OpenFile(const std::filesystem::path& path) {
  // Every way out without a file keeps preferences in memory only: nothing written is kept.
  auto memory_only = [] {
    // InMemory raises no notice by itself, so a store asked for in memory stays quiet, while one
    // used in place of a file reports CannotSave.
    std::unique_ptr<Prefs> prefs = InMemory();
    prefs->Raise(Notice::CannotSave);
    return prefs;
  };
  if (path.empty()) {
    Log::Error("Prefs: no preferences file was named; keeping preferences in memory only");
    return memory_only();
  }
  const std::string shown = path.string();
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      Log::Error("Prefs: could not create the folder " + path.parent_path().string() + " (" + ec.message() +
                 "); keeping preferences in memory only");
      return memory_only();
    }
  }
  OpenError error;
  if (auto prefs = TryOpen(path, error)) return prefs;
  // Tested before anything is renamed, since the other process may still be using the file.
  if (error.in_use) {
    Log::Error("Prefs: the preferences file " + shown + " is in use by another process (" + error.reason +
               "); keeping preferences in memory only");
    return memory_only();
  }

  if (PathExists(path)) {
    const std::filesystem::path aside = AsideName(path);
    std::string move_reason;
    if (!MoveAside(path, aside, move_reason)) {
      Log::Error("Prefs: the preferences file " + shown + " cannot be used (" + error.reason +
                 ") and could not be moved to " + aside.string() + " (" + move_reason +
                 "); keeping preferences in memory only");
      return memory_only();
    }
    Log::Error("Prefs: the preferences file " + shown + " cannot be used (" + error.reason + "); moved it to " +
               aside.string() + " and started a fresh store");
    // The failed attempt has already closed its connection, so this opens a new, empty database at
    // the old path. If it fails too, error holds the newer reason and the last fallback below logs
    // it.
    if (auto prefs = TryOpen(path, error)) {
      prefs->Raise(Notice::StartedAfresh);
      return prefs;
    }
  }
  Log::Error("Prefs: could not create a preferences file at " + shown + " (" + error.reason +
             "); keeping preferences in memory only");
  return memory_only();
}

}  // namespace engine
