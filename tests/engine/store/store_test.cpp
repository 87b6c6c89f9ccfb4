/*
 * Checks that what a game saves is kept, in memory or in an SQLite file. One suite runs the same
 * reads and writes on both stores; the others work on real files, which they reopen, damage, lock,
 * make read-only or leave behind with a killed writer. Reopening matters, since it shows what
 * reached the disk and not what a store object remembers. The fault tests put the store into an
 * Engine and step frames, because a frame's writes are saved at its end and a failed save is made
 * good as frames go by.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "tests/support/FullDisk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, Store::Value>;
using test_support::FullDisk;
using test_support::LogCapture;
using test_support::TempDir;

// Reads the bytes as they are, with no line ending conversion, so files can be compared exactly. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
// function returns and the bytes can be read back at once.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Files in dir whose name contains ".corrupt-".
std::vector<fs::path> CorruptFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  // Goes down into subfolders, since a store under test may lie several folders below dir.
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// ---- The contract both stores keep ----

struct StoreKind {
  const char* name;
  // Lambdas without captures turn into this plain pointer, so the table below can hold them. The
  // folder is passed to each kind, and the memory store ignores it.
  std::unique_ptr<Store> (*make)(const fs::path& dir);
};

// Each test runs once per store kind, on a new store in a folder of its own. A test here may rely
// only on what both kinds do.
class StoreContractTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store = GetParam().make(dir.path());
    ASSERT_NE(store, nullptr);
  }
  // Declared before the store, so it is destroyed after it: the store closes its file while the
  // folder is still there.
  TempDir dir;
  std::unique_ptr<Store> store;
};

TEST_P(StoreContractTest, RoundTripsIntsAndStrings) {
  // The extremes of int, empty keys and values, quotes, SQL text and zero bytes must all come back
  // as plain data. The strings with a zero byte give their length, 7 and 10, because a conversion
  // from a bare literal would stop after "nul".
  const Entries values = {
      {"zero", 0},
      {"minus one", -1},
      {"int min", INT_MIN},
      {"int max", INT_MAX},
      {"", 7},
      {"empty", std::string()},
      {"quotes", std::string("it's \"quoted\"")},
      {"'); DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
      {"unicode", std::string("ünïcödé ✓")},
      {std::string("nul\0key", 7), std::string("nul\0inside", 10)},
  };
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      store->SetInt(key, *i);
    } else {
      store->SetString(key, std::get<std::string>(value));
    }
  }
  for (const auto& [key, value] : values) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(store->HasKey(key));
    if (const int* i = std::get_if<int>(&value)) {
      // 12345 is not among the values, so a key that was lost cannot pass by reading as the
      // default.
      EXPECT_EQ(store->GetInt(key, 12345), *i);
    } else {
      EXPECT_EQ(store->GetString(key, "default"), std::get<std::string>(value));
    }
  }
  // Compares the full contents, which also catches an extra key or a value listed with the wrong
  // type.
  EXPECT_EQ(store->All(), values);

  store->SetInt("zero", 42);
  store->SetString("quotes", "replaced");
  EXPECT_EQ(store->GetInt("zero"), 42);
  EXPECT_EQ(store->GetString("quotes"), "replaced");
}

TEST_P(StoreContractTest, AbsentKeysReadAsTheDefault) {
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetInt("missing", 35), 35);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  // Reading with a default must not write that default into the store.
  EXPECT_TRUE(store->All().empty());
}

// A key holds one type at a time; the other type's reader sees the default.
TEST_P(StoreContractTest, AWriteReplacesTheTypeOfAKey) {
  store->SetString("k", "text");
  EXPECT_EQ(store->GetInt("k", 7), 7);
  store->SetInt("k", 3);
  EXPECT_EQ(store->GetInt("k"), 3);
  EXPECT_EQ(store->GetString("k", "default"), "default");
  EXPECT_TRUE(store->HasKey("k"));
  // One entry, not one for each type the key has had.
  EXPECT_EQ(store->All(), (Entries{{"k", 3}}));
}

TEST_P(StoreContractTest, DeletesOneKeyOrAll) {
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->SetInt("c", 3);

  store->DeleteKey("b");
  // Deleting a key that is not there is allowed and changes nothing.
  store->DeleteKey("never written");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetString("b", "gone"), "gone");
  EXPECT_EQ(store->All(), (Entries{{"a", 1}, {"c", 3}}));

  store->DeleteAll();
  EXPECT_TRUE(store->All().empty());
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("c"), 0);

  // The store must stay usable after it has been emptied.
  store->SetInt("after", 5);
  EXPECT_EQ(store->All(), (Entries{{"after", 5}}));
}

// A store added to this table is put through the whole contract above.
const StoreKind kStoreKinds[] = {
    {"Memory", [](const fs::path&) { return MakeMemoryStore(); }},
    {"Sqlite", [](const fs::path& dir) { return OpenSqliteStore((dir / "store.db").string()); }},
};

// Names the runs after the store kind, so a failure says Memory or Sqlite instead of an index.
// Names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContractTest, ::testing::ValuesIn(kStoreKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The file store ----

class SqliteStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  // The folder does not exist yet: opening creates it.
  fs::path path = dir.path() / "saves" / "player" / "store.db";
};

TEST_F(SqliteStoreTest, AReopenedFileHoldsTheValues) {
  const Entries values = {{"totalCoins", 1500}, {"rank7", -1}, {"address", std::string("x.y/z")}};
  {
    // The inner scope closes the store before the file is opened again, so the values have to come
    // from the disk.
    auto store = OpenSqliteStore(path.string());
    ASSERT_NE(store, nullptr);
    // A key deleted later and an older value of totalCoins: neither may turn up in the reopened
    // file, where only the last state counts.
    store->SetInt("dropped", 9);
    store->SetInt("totalCoins", 10);
    for (const auto& [key, value] : values) {
      if (const int* i = std::get_if<int>(&value)) {
        store->SetInt(key, *i);
      } else {
        store->SetString(key, std::get<std::string>(value));
      }
    }
    store->DeleteKey("dropped");
  }
  auto reopened = OpenSqliteStore(path.string());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->All(), values);
  EXPECT_TRUE(CorruptFiles(dir.path()).empty());
}

// The log is copied into the file while the game runs (off the main thread), so it does not
// grow with every write of a long session: 5,000 commits of a page each would be 20 MB. The
// game writes in bursts (a screen's keys, then seconds of nothing); the pauses let the copy
// catch up, after which the next write starts the log afresh.
TEST_F(SqliteStoreTest, TheLogStaysBoundedThroughALongSession) {
  auto store = OpenSqliteStore(path.string());
  for (int i = 0; i < 5000; ++i) {
    store->SetInt("key" + std::to_string(i % 300), i);
    // 5,000 writes with a pause after every 250 make twenty pauses of 10 ms.
    if (i % 250 == 249) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Measured while the store is open, because SQLite normally removes the log when the last
  // connection closes. The limit of 12 MB lies well below the 20 MB of a log that only grows.
  EXPECT_LT(fs::file_size(path.string() + "-wal"), 12u << 20);
  store.reset();
  auto reopened = OpenSqliteStore(path.string());
  EXPECT_EQ(reopened->All().size(), 300u);
  // The last i below 5000 that leaves 299 when divided by 300 is 15 * 300 + 299 = 4799. The writes
  // from 4800 on reach only key0 to key199.
  EXPECT_EQ(reopened->GetInt("key299"), 4799);
}

// Writes a file at path that is not a sound store.
struct BadFile {
  const char* name;
  void (*write)(const fs::path& path);
};

// Creates the database if there is none. A failed ASSERT leaves only this function, so a caller
// that depends on the result has to check HasFatalFailure.
void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Three depths of damage: bytes that are no database at all, a file too short to be one, and a
// real store whose inner pages are spoilt.
const BadFile kBadFiles[] = {
    {"Garbage",
     [](const fs::path& path) {
       std::string bytes;
       // A fixed formula instead of random bytes, so every run sees the same file.
       for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
       WriteFile(path, bytes);
     }},
    {"ShortText", [](const fs::path& path) { WriteFile(path, "totalCoins=100\n"); }},
    {"DamagedPages",
     [](const fs::path& path) {
       {
         auto store = OpenSqliteStore(path.string());
         ASSERT_NE(store, nullptr);
         for (int i = 0; i < 60; ++i) {
           // 60 values of 400 characters come to 24,000 bytes, enough to pass the size check of
           // 12,288 below.
           store->SetString("key" + std::to_string(i), std::string(400, 'v'));
         }
       }
       // The store has been closed by now, so its contents are in the main file and not only in
       // the log.
       std::string bytes = ReadFile(path);
       ASSERT_GT(bytes.size(), 3u * 4096);
       // Leaves the first 4096 bytes alone. SQLite's header is there, so the file still looks like
       // a database and the damage shows only when more of it is read.
       for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
       WriteFile(path, bytes);
     }},
};

// Takes only the parameter interface, because the fixture it extends is already a Test and
// TestWithParam would bring in a second one.
class SqliteBadFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadFile> {
 protected:
  const std::string kAsidePrefix = "store.db.corrupt-";
};

TEST_P(SqliteBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
  // The writers below do not create folders, so the test does it for them here.
  fs::create_directories(path.parent_path());
  GetParam().write(path);
  // An ASSERT that failed inside the writer ended only the writer; without this line the test
  // would go on with a file that was not prepared.
  if (HasFatalFailure()) return;
  const std::string original = ReadFile(path);
  LogCapture log;

  // The clock is read on both sides of the opening, so the time in the new name can be checked as
  // a range even if the second changes in between.
  const long long before = std::time(nullptr);
  auto store = OpenSqliteStore(path.string());
  const long long after = std::time(nullptr);
  ASSERT_NE(store, nullptr);

  EXPECT_TRUE(store->All().empty());
  store->SetInt("totalCoins", 20);
  EXPECT_EQ(store->GetInt("totalCoins"), 20);

  const std::vector<fs::path> aside = CorruptFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  const std::string asideName = aside[0].filename().string();
  // For "store.db.corrupt-12345" this gives "12345". The min keeps substr from throwing when the
  // name is shorter than the prefix; the check that follows then reports it.
  const std::string stampText = asideName.substr(std::min(asideName.size(), kAsidePrefix.size()));
  // Has to come before stoll, which throws on text that does not start with a number.
  ASSERT_TRUE(asideName.starts_with(kAsidePrefix) && !stampText.empty() &&
              stampText.find_first_not_of("0123456789") == std::string::npos)
      << asideName;
  const long long stamp = std::stoll(stampText);
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  // The damaged file is kept byte for byte, so the player's data could still be recovered from it.
  EXPECT_EQ(ReadFile(aside[0]), original);

  bool logged = false;
  for (const std::string& line : log.lines()) {
    // Both paths must stand in the same line, or a reader of the log could not tell which file
    // went where.
    logged |= line.find(path.string()) != std::string::npos &&
              line.find(aside[0].string()) != std::string::npos;
  }
  EXPECT_TRUE(logged) << "no log line names the file and where it went";

  store.reset();
  auto reopened = OpenSqliteStore(path.string());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("totalCoins"), 20);
  // The new store is sound, so opening it again must not move anything aside.
  EXPECT_EQ(CorruptFiles(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SqliteBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A child process writes key i = i and acknowledges each write once SetInt has returned; it is
// killed mid-loop. Every acknowledged write must be in the file. Several rounds on one file, so
// later kills also land on a store that already holds data.
TEST_F(SqliteStoreTest, AcknowledgedWritesSurviveAKill) {
  // The last acknowledged number of each round, so that later rounds can check the earlier ones
  // again.
  std::vector<int> lastAcked;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only by _exit or the kill, so its copies of the fixture are never destroyed
    // and gtest does not report from two processes.
    if (child == 0) {
      close(fds[0]);
      auto store = OpenSqliteStore(path.string());
      if (!store) _exit(1);
      for (int i = 0;; ++i) {
        store->SetInt("r" + std::to_string(round) + "_" + std::to_string(i), i);
        // Sent only after SetInt has returned, which is what makes it an acknowledgement. So few
        // bytes go through a pipe in one piece, so the parent never reads half a number.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
      }
    }
    // Without this the parent would hold a writing end itself, and the loop that empties the pipe
    // would wait for ever once the child is dead.
    close(fds[1]);

    // The rounds kill after 20, 170 and 320 acknowledgements, so at different points in the life
    // of the file.
    const int killAfter = 20 + 150 * round;
    int acked = -1;
    int value;
    // Numbers start at 0, so acked + 1 is how many have arrived; starting from -1 makes that zero
    // before the first one.
    while (acked + 1 < killAfter && read(fds[0], &value, sizeof value) == sizeof value) {
      acked = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Acknowledgements sent just before the kill are still in the pipe.
    while (read(fds[0], &value, sizeof value) == sizeof value) acked = value;
    close(fds[0]);
    // A child that ended by itself, say because the store did not open, would prove nothing about
    // a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own, status " << status;
    ASSERT_GE(acked, killAfter - 1);
    lastAcked.push_back(acked);

    auto store = OpenSqliteStore(path.string());
    ASSERT_NE(store, nullptr);
    // The write under way at the kill may or may not be in the file, so the check stops at the
    // last acknowledged one. The round is part of the key, so rounds do not overwrite each other.
    for (int r = 0; r <= round; ++r) {
      for (int i = 0; i <= lastAcked[r]; ++i) {
        const std::string key = "r" + std::to_string(r) + "_" + std::to_string(i);
        ASSERT_EQ(store->GetInt(key, -1), i) << key;
      }
    }
  }
  EXPECT_TRUE(CorruptFiles(dir.path()).empty());
}

// ---- The file store under faults ----

// Tests usually run as root, which ignores file permissions: while it lives, this takes
// another user's rights so that read-only files and folders are read-only for the store.
class OtherUser {
 public:
  // Only root can switch. When the process is not root, or the switch fails, the test goes on with
  // the rights it has, and the destructor then has nothing to undo.
  OtherUser() : switched_(geteuid() == 0) {
    if (switched_ && seteuid(65534) != 0) switched_ = false;
  }
  // A copy would give the rights back when it was destroyed, while the first object still counted
  // on being switched.
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;
  ~OtherUser() {
    if (switched_) {
      // Getting root back works because seteuid changes only the effective user; the saved one is
      // still root.
      EXPECT_EQ(seteuid(0), 0);
    }
  }

 private:
  bool switched_;
};

// The folder and file of one fault, and what the fault holds while it lasts.
struct FaultScene {
  fs::path folder;
  fs::path path;
  std::optional<OtherUser> otherUser;
  std::optional<FullDisk> fullDisk;
  sqlite3* lockHolder = nullptr;
};

// start runs before the engine opens the store, and end runs while that engine is still stepping,
// so a single session sees the fault come to an end.
struct Fault {
  const char* name;
  bool intactStore;  // a store with the player's progress is there before the fault
  void (*start)(FaultScene&);
  void (*end)(FaultScene&);
  const char* logged;  // what the one store line logged while the fault lasts says
  bool savesAtFirst;   // whether the store can save right after it opens
  bool seeded;         // whether the progress of the intact store reads back during the fault
};

// The end of a fault that leaves nothing to undo: the extra index may stay.
void NoFault(FaultScene&) {}

// In some rows the player's own store is there but hampered; in others something else stands in
// its place, which the store must leave alone.
const Fault kFaults[] = {
    {"FolderInPlaceOfTheFile", false, [](FaultScene& s) { fs::create_directory(s.path); },
     [](FaultScene& s) { fs::remove(s.path); }, "not a regular file", false, false},
    {"FileInPlaceOfTheFolder", false,
     [](FaultScene& s) {
       // SetUp made this folder, and a file can take its name only once it is gone.
       fs::remove(s.folder);
       WriteFile(s.folder, "x");
       s.path = s.folder / "store.db";
     },
     [](FaultScene& s) { fs::remove(s.folder); }, "cannot create its folder", false, false},
    {"ReadOnlyFolder", true,
     [](FaultScene& s) {
       // The file itself may be written by everyone; only the folder refuses new files, such as
       // the log SQLite keeps beside a database. The rights are set before the switch, as the
       // other user could not change them.
       fs::permissions(s.path, fs::perms::all);
       fs::permissions(s.folder, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
       s.otherUser.emplace();
     },
     [](FaultScene& s) {
       // The reverse order of start: root has to be back before the permissions can be changed.
       s.otherUser.reset();
       fs::permissions(s.folder, fs::perms::all);
     },
     "progress is kept in memory", false, true},
    {"ReadOnlyFile", true,
     [](FaultScene& s) {
       // The opposite of the fault before: the folder is open to everyone and only the file
       // refuses writes.
       fs::permissions(s.folder, fs::perms::all);
       fs::permissions(s.path,
                       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       s.otherUser.emplace();
     },
     [](FaultScene& s) {
       s.otherUser.reset();
       fs::permissions(s.path, fs::perms::owner_read | fs::perms::owner_write);
     },
     "the file is read-only", false, true},
    {"FullDiskWithAnIntactStore", true, [](FaultScene& s) { s.fullDisk.emplace(); },
     [](FaultScene& s) { s.fullDisk.reset(); }, "progress is kept in memory", false, true},
    {"LockHeldByAnotherProgram", true,
     [](FaultScene& s) {
       // BEGIN IMMEDIATE takes the write lock at once without changing anything. The store can
       // still open and read the progress, so it seems able to save until its first write meets
       // the lock.
       ASSERT_EQ(sqlite3_open(s.path.c_str(), &s.lockHolder), SQLITE_OK);
       ASSERT_EQ(sqlite3_exec(s.lockHolder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                 SQLITE_OK);
     },
     [](FaultScene& s) {
       sqlite3_exec(s.lockHolder, "COMMIT", nullptr, nullptr, nullptr);
       sqlite3_close(s.lockHolder);
       // Cleared so that TearDown does not close the same connection twice.
       s.lockHolder = nullptr;
     },
     "(database is locked); changes are kept in memory", true, true},
    {"HarmlessExtraIndex", true,
     [](FaultScene& s) { RunSql(s.path, "CREATE INDEX by_type ON prefs (type)"); }, NoFault, "",
     true, true},
    {"ForeignDatabase", false,
     [](FaultScene& s) { RunSql(s.path, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
     [](FaultScene& s) { fs::remove(s.path); }, "another program's database", false, false},
    {"ForeignTableNamedPrefs", false,
     [](FaultScene& s) { RunSql(s.path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"); },
     [](FaultScene& s) { fs::remove(s.path); }, "other columns than the store's", false, false},
};

class StoreFaultTest : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    // Another user must be able to reach the folder.
    fs::permissions(dir.path(), fs::perms::all);
    scene.folder = dir.path() / "data";
    scene.path = scene.folder / "store.db";
    fs::create_directories(scene.folder);
  }
  void TearDown() override {
    // Closes the connection when a test stopped before the fault's end could do it.
    if (scene.lockHolder) sqlite3_close(scene.lockHolder);
  }

  // Counts the store's own lines only, by their prefix, so lines from other parts of the engine do
  // not upset the totals.
  int StoreLines(const LogCapture& log) const {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.starts_with("Store:");
    return n;
  }

  TempDir dir;
  FaultScene scene;
};

// The game starts whatever the fault, says so in one line, keeps what is written while it
// lasts, and has saved all of it once the fault is gone.
TEST_P(StoreFaultTest, TheGameStartsAndLosesNothingOnceTheFaultIsGone) {
  const Fault& fault = GetParam();
  const Entries progress = {{"totalCoins", 1500}, {"carName", std::string("GT")}};
  // The scope closes the store before the fault starts, so the progress is in the file by then.
  if (fault.intactStore) {
    auto store = OpenSqliteStore(scene.path.string());
    store->SetInt("totalCoins", 1500);
    store->SetString("carName", "GT");
  }
  fault.start(scene);
  if (HasFatalFailure()) return;
  // Read after the fault has started, to compare later. When a folder stands in the file's place
  // or the path cannot exist, there is nothing to read and the comparison is skipped.
  const std::string faultyBytes =
      fs::is_regular_file(scene.path) ? ReadFile(scene.path) : std::string();
  {
    // Set up before the store opens, because the line about the fault may already be logged during
    // the opening.
    LogCapture log;
    Engine engine;
    // Without a place for a refusal the call has to return a usable store even for a foreign file;
    // what is written then waits in memory.
    engine.SetStore(OpenSqliteStore(scene.path.string()));
    EXPECT_EQ(engine.store().canSave(), fault.savesAtFirst);
    if (fault.seeded) {
      EXPECT_EQ(engine.store().All(), progress);
    }

    // One write outside a frame (a --set), two inside, one of them erased again.
    engine.store().SetInt("selectedLevel", 3);
    const int writer = engine.AddFrameHook(FramePhase::Update, [&] {
      engine.store().SetInt("unlockedLevel", 4);
      engine.store().SetString("erased", "x");
      // The deletion has to be remembered along with the writes: "erased" must not be in the file
      // when everything is saved in the end.
      engine.store().DeleteKey("erased");
    });
    engine.StepFixed();
    // The hook writes in one frame only. From here on the store has to keep and save the values
    // without being written to again.
    engine.RemoveFrameHook(writer);
    // Enough frames for further attempts to save; they must not add a log line each.
    for (int i = 0; i < 150; ++i) engine.StepFixed();
    EXPECT_EQ(engine.store().GetInt("selectedLevel"), 3);
    EXPECT_EQ(engine.store().GetInt("unlockedLevel"), 4);

    // A fault with no text to look for must go unnoticed: the store saves as usual and logs
    // nothing.
    if (*fault.logged) {
      // Also holds for the lock, where the store could save at first: the writes since then have
      // run into it.
      EXPECT_FALSE(engine.store().canSave());
      EXPECT_TRUE(log.Contains(fault.logged));
      EXPECT_EQ(StoreLines(log), 1) << "one line while the fault lasts";
    } else {
      EXPECT_TRUE(engine.store().canSave());
      EXPECT_EQ(StoreLines(log), 0);
    }
    if (!faultyBytes.empty() && !fault.intactStore) {
      EXPECT_TRUE(ReadFile(scene.path) == faultyBytes) << "another program's file is left alone";
    }

    fault.end(scene);
    // No new writes here: stepping frames must be enough for the store to notice that the fault is
    // gone and save what it kept.
    for (int i = 0; i < 150; ++i) engine.StepFixed();
    EXPECT_TRUE(engine.store().canSave());
    if (*fault.logged) {
      EXPECT_TRUE(log.Contains("works again") || log.Contains("can be used again"));
      EXPECT_EQ(StoreLines(log), 2) << "one more line once the fault is gone";
    }
  }

  auto reopened = OpenSqliteStore(scene.path.string());
  // The old progress, if there was any, plus the write outside a frame and the one inside. Losing
  // either side would show here.
  Entries expected = fault.intactStore ? progress : Entries();
  expected["selectedLevel"] = 3;
  expected["unlockedLevel"] = 4;
  EXPECT_EQ(reopened->All(), expected);
  EXPECT_TRUE(CorruptFiles(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Two games started at the same moment on a fresh data folder: both set the file up (neither
// falls back to memory) and neither loses what it wrote.
TEST(StoreStartTest, TwoGamesStartingTogetherOnAFreshFolderBothUseTheFile) {
  // Which game comes first differs from run to run, so the race is tried twenty times, each on a
  // new folder.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    const std::string path = (dir.path() / "data" / "prefs.sqlite").string();
    // A starting gate: both children wait in read until the parent has forked them both, then open
    // the store at nearly the same time.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int n = 0; n < 2; ++n) {
      children[n] = fork();
      ASSERT_GE(children[n], 0);
      if (children[n] == 0) {
        // Only the parent keeps a writing end, so if it goes away the read returns 0 and the child
        // ends instead of waiting for ever.
        close(go[1]);
        char byte;
        if (read(go[0], &byte, 1) != 1) _exit(3);
        auto store = OpenSqliteStore(path);
        // False would mean that this game had fallen back to memory; the exit code carries it to
        // the parent.
        const bool opened = store->canSave();
        store->SetInt("game" + std::to_string(n), n + 1);
        // Closed by hand, because _exit runs no destructors.
        store.reset();
        _exit(opened ? 0 : 1);
      }
    }
    close(go[0]);
    // Two bytes, one for each child.
    ASSERT_EQ(write(go[1], "go", 2), 2);
    close(go[1]);
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    EXPECT_EQ(OpenSqliteStore(path)->All(), (Entries{{"game0", 1}, {"game1", 2}}));
  }
}

TEST(StoreStartTest, AnotherProgramsDatabaseCanBeRefusedAndIsLeftAsItIs) {
  TempDir dir;
  const fs::path path = dir.path() / "scores.db";
  RunSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES (1, 2)");
  const std::string bytes = ReadFile(path);
  std::string refusal;
  // With a place for the reason, a foreign file gives no store at all. The fault tests above call
  // without it and get one that keeps its values in memory.
  EXPECT_EQ(OpenSqliteStore(path.string(), &refusal), nullptr);
  EXPECT_EQ(refusal, path.string() +
                         " is not a store of this game: it is another program's database "
                         "(tables scores); left as it is");
  EXPECT_TRUE(ReadFile(path) == bytes);
}

// A frame's writes reach the file together at its end, never one by one.
TEST(StoreStartTest, AFramesWritesAreSavedTogetherAtItsEnd) {
  TempDir dir;
  const fs::path path = dir.path() / "prefs.sqlite";
  Engine engine;
  engine.SetStore(OpenSqliteStore(path.string()));
  // A second connection sees only what has been committed, so it shows the file as another program
  // would find it.
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
  auto keysInFile = [&] {
    std::vector<std::string> keys;
    sqlite3_exec(
        reader, "SELECT key FROM prefs ORDER BY key",
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
          return 0;
        },
        &keys, nullptr);
    return keys;
  };
  std::vector<std::string> seenInFrame;
  engine.AddFrameHook(FramePhase::Update, [&] {
    engine.store().SetInt("totalCoins", 10);
    engine.store().SetInt("selectedCar", 2);
  });
  // LateUpdate runs after Update in the same frame, so both values have been set by now but must
  // not be in the file yet.
  engine.AddFrameHook(FramePhase::LateUpdate, [&] { seenInFrame = keysInFile(); });
  engine.StepFixed();
  EXPECT_TRUE(seenInFrame.empty());
  // Sorted by key as the query asks, not in the order of writing.
  EXPECT_EQ(keysInFile(), (std::vector<std::string>{"selectedCar", "totalCoins"}));
  sqlite3_close(reader);
}

// ---- The game's view ----

TEST(PlayerPrefsTest, ForwardsToTheEnginesStore) {
  Engine engine;
  engine.SetStore(MakeMemoryStore());
  // These calls name no engine, yet must land in the store of the one made above. The checks write
  // on one side and read on the other, so a separate copy of the values would be noticed.
  PlayerPrefs::SetInt("totalCoins", 250);
  PlayerPrefs::SetString("AppIDPlayerPrefs", "com_DOT_x");
  EXPECT_EQ(engine.store().GetInt("totalCoins"), 250);
  EXPECT_EQ(PlayerPrefs::GetString("AppIDPlayerPrefs"), "com_DOT_x");
  EXPECT_EQ(PlayerPrefs::GetInt("firstTimeFlag", 1), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("totalCoins"));

  PlayerPrefs::DeleteKey("totalCoins");
  // Looks in the store itself, to show that the deletion went through and was not just hidden from
  // the game's view.
  EXPECT_FALSE(engine.store().HasKey("totalCoins"));
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(engine.store().All().empty());
}

}  // namespace
}  // namespace engine
