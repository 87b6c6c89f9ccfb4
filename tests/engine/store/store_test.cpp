#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, Store::Value>;
using test_support::LogCapture;
using test_support::TempDir;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Files in dir whose name contains ".corrupt-".
std::vector<fs::path> CorruptFiles(const fs::path& dir) {
  std::vector<fs::path> found;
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
  std::unique_ptr<Store> (*make)(const fs::path& dir);
};

class StoreContractTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store = GetParam().make(dir.path());
    ASSERT_NE(store, nullptr);
  }
  TempDir dir;
  std::unique_ptr<Store> store;
};

TEST_P(StoreContractTest, RoundTripsIntsAndStrings) {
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
      EXPECT_EQ(store->GetInt(key, 12345), *i);
    } else {
      EXPECT_EQ(store->GetString(key, "default"), std::get<std::string>(value));
    }
  }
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
  EXPECT_EQ(store->All(), (Entries{{"k", 3}}));
}

TEST_P(StoreContractTest, DeletesOneKeyOrAll) {
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->SetInt("c", 3);

  store->DeleteKey("b");
  store->DeleteKey("never written");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetString("b", "gone"), "gone");
  EXPECT_EQ(store->All(), (Entries{{"a", 1}, {"c", 3}}));

  store->DeleteAll();
  EXPECT_TRUE(store->All().empty());
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("c"), 0);

  store->SetInt("after", 5);
  EXPECT_EQ(store->All(), (Entries{{"after", 5}}));
}

const StoreKind kStoreKinds[] = {
    {"Memory", [](const fs::path&) { return MakeMemoryStore(); }},
    {"Sqlite", [](const fs::path& dir) { return OpenSqliteStore((dir / "store.db").string()); }},
};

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
    auto store = OpenSqliteStore(path.string());
    ASSERT_NE(store, nullptr);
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

// Writes a file at path that is not a sound store.
struct BadFile {
  const char* name;
  void (*write)(const fs::path& path);
};

void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

const BadFile kBadFiles[] = {
    {"Garbage",
     [](const fs::path& path) {
       std::string bytes;
       for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
       WriteFile(path, bytes);
     }},
    {"ShortText", [](const fs::path& path) { WriteFile(path, "totalCoins=100\n"); }},
    {"OtherDatabase",
     [](const fs::path& path) {
       RunSql(path,
              "CREATE TABLE scores (name TEXT, points INTEGER); "
              "INSERT INTO scores VALUES ('a', 1);");
     }},
    {"OtherColumns",
     [](const fs::path& path) {
       RunSql(path,
              "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); "
              "INSERT INTO prefs VALUES ('totalCoins', 5);");
     }},
    {"DamagedPages",
     [](const fs::path& path) {
       {
         auto store = OpenSqliteStore(path.string());
         ASSERT_NE(store, nullptr);
         for (int i = 0; i < 60; ++i) {
           store->SetString("key" + std::to_string(i), std::string(400, 'v'));
         }
       }
       std::string bytes = ReadFile(path);
       ASSERT_GT(bytes.size(), 3u * 4096);
       for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 31);
       WriteFile(path, bytes);
     }},
};

class SqliteBadFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadFile> {
 protected:
  const std::string kAsidePrefix = "store.db.corrupt-";
};

TEST_P(SqliteBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
  fs::create_directories(path.parent_path());
  GetParam().write(path);
  if (HasFatalFailure()) return;
  const std::string original = ReadFile(path);
  LogCapture log;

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
  const std::string stampText = asideName.substr(std::min(asideName.size(), kAsidePrefix.size()));
  ASSERT_TRUE(asideName.starts_with(kAsidePrefix) && !stampText.empty() &&
              stampText.find_first_not_of("0123456789") == std::string::npos)
      << asideName;
  const long long stamp = std::stoll(stampText);
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  EXPECT_EQ(ReadFile(aside[0]), original);

  bool logged = false;
  for (const std::string& line : log.lines()) {
    logged |= line.find(path.string()) != std::string::npos &&
              line.find(aside[0].string()) != std::string::npos;
  }
  EXPECT_TRUE(logged) << "no log line names the file and where it went";

  store.reset();
  auto reopened = OpenSqliteStore(path.string());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("totalCoins"), 20);
  EXPECT_EQ(CorruptFiles(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SqliteBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, APathThatCannotHoldAFileGivesNoStore) {
  LogCapture log;
  fs::create_directories(path);  // the store's own name is taken by a folder
  EXPECT_EQ(OpenSqliteStore(path.string()), nullptr);
  EXPECT_TRUE(fs::is_directory(path));

  const fs::path blocker = dir.path() / "file";
  WriteFile(blocker, "x");  // a file where a folder should be
  EXPECT_EQ(OpenSqliteStore((blocker / "store.db").string()), nullptr);
  EXPECT_EQ(ReadFile(blocker), "x");

  EXPECT_TRUE(CorruptFiles(dir.path()).empty());
  EXPECT_GE(log.lines().size(), 2u);
}

// A child process writes key i = i and acknowledges each write once SetInt has returned; it is
// killed mid-loop. Every acknowledged write must be in the file. Several rounds on one file, so
// later kills also land on a store that already holds data.
TEST_F(SqliteStoreTest, AcknowledgedWritesSurviveAKill) {
  std::vector<int> lastAcked;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      auto store = OpenSqliteStore(path.string());
      if (!store) _exit(1);
      for (int i = 0;; ++i) {
        store->SetInt("r" + std::to_string(round) + "_" + std::to_string(i), i);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
      }
    }
    close(fds[1]);

    const int killAfter = 20 + 150 * round;
    int acked = -1;
    int value;
    while (acked + 1 < killAfter && read(fds[0], &value, sizeof value) == sizeof value) {
      acked = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Acknowledgements sent just before the kill are still in the pipe.
    while (read(fds[0], &value, sizeof value) == sizeof value) acked = value;
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own, status " << status;
    ASSERT_GE(acked, killAfter - 1);
    lastAcked.push_back(acked);

    auto store = OpenSqliteStore(path.string());
    ASSERT_NE(store, nullptr);
    for (int r = 0; r <= round; ++r) {
      for (int i = 0; i <= lastAcked[r]; ++i) {
        const std::string key = "r" + std::to_string(r) + "_" + std::to_string(i);
        ASSERT_EQ(store->GetInt(key, -1), i) << key;
      }
    }
  }
  EXPECT_TRUE(CorruptFiles(dir.path()).empty());
}

// ---- The game's view ----

TEST(PlayerPrefsTest, ForwardsToTheEnginesStore) {
  Engine engine;
  engine.SetStore(MakeMemoryStore());
  PlayerPrefs::SetInt("totalCoins", 250);
  PlayerPrefs::SetString("AppIDPlayerPrefs", "com_DOT_x");
  EXPECT_EQ(engine.store().GetInt("totalCoins"), 250);
  EXPECT_EQ(PlayerPrefs::GetString("AppIDPlayerPrefs"), "com_DOT_x");
  EXPECT_EQ(PlayerPrefs::GetInt("firstTimeFlag", 1), 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("totalCoins"));

  PlayerPrefs::DeleteKey("totalCoins");
  EXPECT_FALSE(engine.store().HasKey("totalCoins"));
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(engine.store().All().empty());
}

}  // namespace
}  // namespace engine
