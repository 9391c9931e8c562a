/*
 * Drives Prefs through its two stores, one in memory and one in an SQLite file, and checks what
 * callers read back and what reaches the disk. The parameterised suite runs each of its tests once
 * per store, so it covers behaviour the two share. The file tests reopen the same path, count rows
 * over a second SQLite connection, or kill a child process, which tells committed data from data
 * merely held by an open object. The bad-file tests first build an unusable file, then open it and
 * look for the moved copy. Log echo is off while a test runs.
 */
#include "engine/prefs.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using engine::PrefsBatch;
using dorvana::testing::TempDir;


// Files in dir whose name starts with prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

// Rows in the file as another connection sees them: what has been committed.
int CommittedRows(const fs::path& file) {
  sqlite3* db = nullptr;
  // Stays -1 when the open, the prepare or the step fails, so a missing file or table cannot pass
  // for an empty store, which counts 0.
  int rows = -1;
  // Read-only without the create flag: a missing file is an error here and is not brought into
  // being by the check itself.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      rows = sqlite3_column_int(s, 0);
    }
    // Must come before the close, because sqlite3_close refuses a connection that still has
    // statements. After a failed prepare s is null, which sqlite3_finalize accepts.
    sqlite3_finalize(s);
  }
  // Outside the if, since a failed open usually still hands back a connection to release.
  sqlite3_close(db);
  return rows;
}

// Replaces whatever the file held. The stream closes on return, so a caller can open the file
// straight away.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PrefsFileTest : public ::testing::Test {
 protected:
  // The echo switch belongs to the log, not to this fixture, so it would stay off for later tests
  // if TearDown did not turn it on again.
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override { engine::Log::SetEcho(true); }
  // Names the path without creating anything; the file appears when a test opens a store there or
  // writes bad bytes to it.
  fs::path file() const { return dir_.path() / "prefs.db"; }

  // Built anew with the fixture for each test, and destroyed after the test body's locals, so a
  // store opened there is closed before the folder object goes.
  TempDir dir_{"dorvana-prefs"};
};

// ---- behaviour common to both stores

struct StoreKind {
  // Becomes the last part of the test's name, so it has to be unique in the list and made of
  // characters gtest allows there.
  const char* name;
  // Takes the path for both stores, though the in-memory one ignores it.
  std::function<std::unique_ptr<Prefs>(const fs::path&)> open;
};
// Found by gtest through the argument's namespace, so it has to stay beside StoreKind; without it
// a failing parameter prints as raw bytes.
void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

class PrefsStoreTest : public PrefsFileTest, public ::testing::WithParamInterface<StoreKind> {
 protected:
  std::unique_ptr<Prefs> Open() { return GetParam().open(file()); }
};

TEST_P(PrefsStoreTest, ValuesKeepTheirType) {
  auto prefs = Open();
  prefs->SetInt("coins", 7);
  prefs->SetFloat("volume", 0.25f);
  prefs->SetString("nickname", "Chef");

  EXPECT_EQ(prefs->GetInt("coins"), 7);
  EXPECT_FLOAT_EQ(prefs->GetFloat("volume"), 0.25f);
  EXPECT_EQ(prefs->GetString("nickname"), "Chef");

  // Another type than the stored one reads as the caller's default.
  EXPECT_EQ(prefs->GetString("coins", "none"), "none");
  // An int is not widened to a float: with 7 stored the answer is -1, not 7.
  EXPECT_FLOAT_EQ(prefs->GetFloat("coins", -1.0f), -1.0f);
  // The default is 99 and not 0, because 0.25 cut down to an int would also give 0 and hide a
  // conversion.
  EXPECT_EQ(prefs->GetInt("volume", 99), 99);
  EXPECT_EQ(prefs->GetInt("nickname", 5), 5);

  // Absent keys.
  EXPECT_EQ(prefs->GetInt("missing"), 0);
  EXPECT_EQ(prefs->GetInt("missing", -3), -3);
  EXPECT_FLOAT_EQ(prefs->GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(prefs->GetString("missing", "Jan 1, 2009"), "Jan 1, 2009");

  // A key written under a new type takes that type.
  prefs->SetString("coins", "many");
  // One key holds one value: the text replaces the int instead of standing beside it, so the int
  // read below gives -1 and not the old 7.
  EXPECT_EQ(prefs->GetString("coins"), "many");
  EXPECT_EQ(prefs->GetInt("coins", -1), -1);
}

TEST_P(PrefsStoreTest, HasKeyDeleteKeyDeleteAll) {
  auto prefs = Open();
  prefs->SetInt("a", 1);
  prefs->SetString("b", "");
  EXPECT_TRUE(prefs->HasKey("a"));
  EXPECT_TRUE(prefs->HasKey("b"));  // an empty text is still a stored value
  EXPECT_FALSE(prefs->HasKey("c"));

  prefs->DeleteKey("a");
  // Deleting an absent key is allowed and must leave the other entries alone, which the check on b
  // confirms.
  prefs->DeleteKey("never-there");
  EXPECT_FALSE(prefs->HasKey("a"));
  EXPECT_EQ(prefs->GetInt("a", 4), 4);
  EXPECT_TRUE(prefs->HasKey("b"));

  prefs->SetInt("c", 3);
  prefs->DeleteAll();
  EXPECT_FALSE(prefs->HasKey("b"));
  EXPECT_FALSE(prefs->HasKey("c"));
  prefs->SetInt("c", 5);  // the store still works afterwards
  EXPECT_EQ(prefs->GetInt("c"), 5);
}

TEST_P(PrefsStoreTest, BatchedWritesAreReadableInsideTheBatch) {
  auto prefs = Open();
  {
    // Two batches nest on one store and end in reverse order, inner first. Reads in between have
    // to see writes that are still pending: score_42 holds 42 * 10 = 420.
    PrefsBatch outer(*prefs);
    PrefsBatch inner(*prefs);
    for (int i = 0; i < 100; ++i) prefs->SetInt("score_" + std::to_string(i), i * 10);
    EXPECT_EQ(prefs->GetInt("score_42"), 420);
  }
  EXPECT_EQ(prefs->GetInt("score_99"), 990);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsStoreTest,
    ::testing::Values(StoreKind{"InMemory", [](const fs::path&) { return Prefs::InMemory(); }},
                      StoreKind{"File", [](const fs::path& p) { return Prefs::OpenFile(p); }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// ---- the file store

TEST_F(PrefsFileTest, ValuesSurviveReopen) {
  // Quotes and SQL in a key or value have to come back as plain data. Text pasted into a statement
  // would break the statement or change the table.
  const std::string awkward_key = "it's \"quoted\"; DROP TABLE prefs; --";
  // The length is given because the constructor from a plain literal stops at the NUL and would
  // leave just "a".
  const std::string text_with_nul("a\0b", 3);
  {
    auto prefs = Prefs::OpenFile(file());
    prefs->SetInt("max", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so a minus sign in front of
    // it would not give an int constant.
    prefs->SetInt("min", -2147483647 - 1);
    prefs->SetFloat("third", 1.0f / 3.0f);
    prefs->SetString("utf8", "장사 잘 되세요");
    prefs->SetString(awkward_key, "x'); DELETE FROM prefs; --");
    prefs->SetString("nul", text_with_nul);
    prefs->SetInt("gone", 1);
    prefs->DeleteKey("gone");
    // Two writes under one key with different types. After reopening, the float must be the one
    // left and the int read must fall to its default.
    prefs->SetInt("changed", 1);
    prefs->SetFloat("changed", 2.0f);
  }
  // The first store was closed at the end of the block, so these values come from the file and not
  // from its memory.
  auto prefs = Prefs::OpenFile(file());
  EXPECT_EQ(prefs->GetInt("max"), 2147483647);
  EXPECT_EQ(prefs->GetInt("min"), -2147483647 - 1);
  // Compared with EXPECT_EQ because a third has no short decimal form; a float stored as 0.333333
  // would come back as a different value.
  EXPECT_EQ(prefs->GetFloat("third"), 1.0f / 3.0f);  // exactly, not nearly
  EXPECT_EQ(prefs->GetString("utf8"), "장사 잘 되세요");
  EXPECT_EQ(prefs->GetString(awkward_key), "x'); DELETE FROM prefs; --");
  EXPECT_EQ(prefs->GetString("nul"), text_with_nul);
  EXPECT_FALSE(prefs->HasKey("gone"));
  EXPECT_EQ(prefs->GetInt("changed", -1), -1);
  EXPECT_EQ(prefs->GetFloat("changed"), 2.0f);
}

TEST_F(PrefsFileTest, DeleteAllSurvivesReopen) {
  {
    auto prefs = Prefs::OpenFile(file());
    prefs->SetInt("a", 1);
    prefs->DeleteAll();
    // Written after the wipe, so the order of operations has to reach the disk too: a is gone
    // while b stays.
    prefs->SetInt("b", 2);
  }
  auto prefs = Prefs::OpenFile(file());
  EXPECT_FALSE(prefs->HasKey("a"));
  EXPECT_EQ(prefs->GetInt("b"), 2);
}

TEST_F(PrefsFileTest, EachWriteCommitsAtOnceButABatchCommitsAtItsEnd) {
  auto prefs = Prefs::OpenFile(file());
  prefs->SetInt("single", 1);
  // The store is still open here, so the row is visible to the second connection through a commit
  // and not through closing.
  EXPECT_EQ(CommittedRows(file()), 1);

  // Begins twice, so two ends are needed before anything below reaches the file.
  prefs->BeginBatch();
  prefs->BeginBatch();
  prefs->SetInt("b1", 1);
  prefs->SetString("b2", "two");
  prefs->DeleteKey("single");
  // The one row is still "single": its deletion and the two new rows are waiting in the batch.
  EXPECT_EQ(CommittedRows(file()), 1);
  prefs->EndBatch();  // inner end: still one open transaction
  EXPECT_EQ(CommittedRows(file()), 1);
  prefs->EndBatch();
  // The whole batch lands together: 1 row, plus b1 and b2, minus "single", makes 2.
  EXPECT_EQ(CommittedRows(file()), 2);
}

TEST_F(PrefsFileTest, UnbalancedEndBatchIsIgnoredWithAWarning) {
  LogCapture log;
  auto prefs = Prefs::OpenFile(file());
  prefs->EndBatch();
  EXPECT_TRUE(log.Contains("Prefs: a batch was ended that was never begun; ignored it"));
  // The stray end must not upset the batch count: a later single write still has to commit at
  // once.
  prefs->SetInt("after", 1);
  EXPECT_EQ(CommittedRows(file()), 1);
}

TEST_F(PrefsFileTest, CommittedWriteSurvivesSigkill) {
  // Forks before the parent opens a store, because an SQLite connection must not be carried from
  // one process into its child.
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto prefs = Prefs::OpenFile(file());
    prefs->SetInt("stage_12_score", 48210);
    prefs->SetString("last_login", "2026-12-27 14:30:05");
    {
      // The inner block ends the batch before the kill; a batch still open at that point would be
      // lost.
      PrefsBatch batch(*prefs);
      prefs->SetFloat("bgm", 0.5f);
    }
    prefs->SetInt("last_write", 7);
    // SIGKILL cannot be caught, so no destructor or exit handler runs and the store is never
    // closed. What the parent finds was put there by the commits. This covers the death of the
    // process, not of the machine.
    std::raise(SIGKILL);
    ::_exit(0);  // not reached
  }
  int status = 0;
  // Waits until the child is gone, so that its file locks are released before the parent opens the
  // store.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Confirms that the signal ended the child; a child that left in another way would not show what
  // this test is about.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  LogCapture log;
  auto prefs = Prefs::OpenFile(file());
  EXPECT_EQ(prefs->GetInt("stage_12_score"), 48210);
  EXPECT_EQ(prefs->GetString("last_login"), "2026-12-27 14:30:05");
  EXPECT_EQ(prefs->GetFloat("bgm"), 0.5f);
  EXPECT_EQ(prefs->GetInt("last_write"), 7);
  // What a killed process leaves beside the database must not be taken for damage.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A file that is not a sound preferences database is moved aside, never deleted, and a fresh store starts.
struct BadFile {
  const char* name;
  // Builds the unusable file at the given path before the store is opened.
  std::function<void(const fs::path&)> make;
  // The text expected between the parentheses of the log message. For Garbage and DamagedPages it
  // is SQLite's own error wording.
  const char* reason;
};
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class PrefsBadFileTest : public PrefsFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PrefsBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().make(file());
  // Read before opening, because afterwards a fresh store stands at the same path.
  const std::string original = ReadBytes(file());

  LogCapture log;
  auto prefs = Prefs::OpenFile(file());

  // Searched by prefix, as the ending of the new name is chosen at run time.
  const auto moved = FilesStartingWith(dir_.path(), "prefs.db.corrupt-");
  ASSERT_EQ(moved.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not both binary
  // contents.
  EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file differs from the original";
  EXPECT_TRUE(log.Contains("Prefs: the preferences file " + file().string() + " cannot be used (" +
                           GetParam().reason + "); moved it to " + moved[0].string() +
                           " and started a fresh store"))
      << (log.lines().empty() ? "" : log.lines().back().text);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);

  EXPECT_FALSE(prefs->HasKey("old"));
  prefs->SetInt("fresh", 1);
  // Closes the store first, so the next line reads the value back from disk.
  prefs.reset();
  EXPECT_EQ(Prefs::OpenFile(file())->GetInt("fresh"), 1);
  // Still 1: the fresh store was accepted on the second opening and not moved aside as well.
  EXPECT_EQ(FilesStartingWith(dir_.path(), "prefs.db.corrupt-").size(), 1u);
}

void MakeGarbage(const fs::path& p) {
  std::string bytes;
  // A fixed formula gives the same bytes on each run. They begin 7, 138, which is not the "SQLite
  // format 3" text a database starts with.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 131 + 7) % 251);
  WriteBytes(p, bytes);
}

// A sound SQLite file with some other table. SQLite opens it without complaint, so it takes a look
// at the schema to refuse it.
void MakeForeignDatabase(const fs::path& p) {
  sqlite3* db = nullptr;
  sqlite3_open(p.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE scores (stage INTEGER, score INTEGER); INSERT INTO scores VALUES (1, 2);", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
}

// A real store whose table pages are overwritten: the header still says SQLite, the pages do not.
void MakeDamagedStore(const fs::path& p) {
  {
    auto prefs = Prefs::OpenFile(p);
    // One batch for the 2000 writes, which would otherwise be 2000 separate commits. The values
    // alone make 2000 * 40 = 80,000 bytes, well over the size required below.
    PrefsBatch batch(*prefs);
    for (int i = 0; i < 2000; ++i) prefs->SetString("old_" + std::to_string(i), std::string(40, 'x'));
  }
  std::string bytes = ReadBytes(p);
  // On failure this leaves the helper but not the test that called it.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Overwrites bytes 4196, 4199, 4202 and so on. The first 4196 bytes stay whole, among them the
  // 100-byte header, so the file is still recognised as a database and fails later, when its pages
  // are read.
  for (std::size_t i = 4096 + 100; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0xA5);
  WriteBytes(p, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsBadFileTest,
    ::testing::Values(BadFile{"Garbage", MakeGarbage, "file is not a database"},
                      BadFile{"ForeignSchema", MakeForeignDatabase, "it does not hold preferences (unexpected schema)"},
                      BadFile{"DamagedPages", MakeDamagedStore, "database disk image is malformed"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Another instance holding the file is no sign of damage: the file stays where it is, untouched.
TEST_F(PrefsFileTest, LockedFileIsLeftInPlace) {
  // The temporary store is closed at the end of this statement, which leaves the file free for the
  // other connection.
  Prefs::OpenFile(file())->SetInt("kept", 9);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
  // The journal mode is changed first because under WAL an exclusive transaction still lets others
  // read. With a rollback journal it shuts out readers as well.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  LogCapture log;
  auto prefs = Prefs::OpenFile(file());
  EXPECT_TRUE(log.ContainsSubstring("Prefs: the preferences file " + file().string() +
                                    " is in use by another process"));
  EXPECT_TRUE(FilesStartingWith(dir_.path(), "prefs.db.corrupt-").empty());
  // A caller still gets a working store while the file is held elsewhere.
  prefs->SetInt("memory_only", 1);
  EXPECT_EQ(prefs->GetInt("memory_only"), 1);

  // Ends the transaction, which frees the lock, and returns the file to WAL.
  sqlite3_exec(other, "COMMIT; PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The value written before the lock is still there, so the failed opening did not replace the
  // file's contents.
  EXPECT_EQ(Prefs::OpenFile(file())->GetInt("kept"), 9);
}

TEST_F(PrefsFileTest, CreatesParentFolders) {
  const fs::path nested = dir_.path() / "a" / "b" / "prefs.db";
  // Neither a nor b exists yet. The temporary closes at the semicolon, so the next line reads from
  // the file.
  Prefs::OpenFile(nested)->SetInt("x", 1);
  EXPECT_EQ(Prefs::OpenFile(nested)->GetInt("x"), 1);
}

TEST_F(PrefsFileTest, FallsBackToMemoryWhenNoFileCanBeMade) {
  // A plain file in the folder's place fails for any user, while a folder with its permissions
  // taken away would not stop root.
  WriteBytes(dir_.path() / "blocker", "a file where a folder should be");
  const fs::path impossible = dir_.path() / "blocker" / "prefs.db";

  LogCapture log;
  auto prefs = Prefs::OpenFile(impossible);
  // An assertion, since the pointer is used below; even a hopeless path must yield a store.
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(log.ContainsSubstring("Prefs: could not create the folder " + (dir_.path() / "blocker").string()));
  EXPECT_TRUE(log.ContainsSubstring("keeping preferences in memory only"));
  prefs->SetInt("x", 2);
  EXPECT_EQ(prefs->GetInt("x"), 2);
}

}  // namespace
