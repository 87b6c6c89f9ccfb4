// The store on disk: one SQLite table of typed values, with every value also kept in memory.
//
// Reads come from memory, so they never touch the file. Writes change memory at once and are
// saved as one transaction per group (the engine makes each frame a group) or at once outside
// a group. A write never waits for the file: a lock held by another program or a full disk
// leaves the changes kept in memory and tried again now and then, with one log line when
// saving stops working and one when it works again.
//
// Durability: WAL with synchronous=NORMAL. A committed transaction is in the log file before
// the call returns, so a crash or kill of the game loses nothing committed; a power cut may
// drop the last commits. FULL would fsync each commit (milliseconds at the tail, on the main
// thread) for the power-cut case alone. The only fsyncs left, when the log is copied into the
// file, run on a thread of their own (Checkpointer).
//
// A file that cannot be used at all (a folder in its place, read-only, a full disk) leaves
// the store on memory, seeded with whatever could be read of the file, and the file is tried
// again now and then: once it opens, what was kept is written back over what it holds.
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, Store::Value>;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'string')), "
    "value NOT NULL, "
    "CHECK ((type = 'int' AND typeof(value) = 'integer') OR "
    "(type = 'string' AND typeof(value) = 'text'))"
    ") WITHOUT ROWID";

// Opening at start-up waits this long for a peer doing the same (two games starting on one
// data folder); retries while running never wait.
constexpr int kStartWaitMs = 2000;
// The last save, when the store closes, may wait this long for a lock.
constexpr int kCloseWaitMs = 1000;
// How often a file that cannot be opened or written is tried again.
constexpr double kRetrySeconds = 2.0;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One use of a prepared statement; leaves it reset and unbound for the next use.
class Use {
 public:
  explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  ~Use() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

  // The bound text must outlive this use.
  Use& Bind(int index, const std::string& text) {
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    return *this;
  }
  Use& Bind(int index, const char* literal) {
    sqlite3_bind_text(stmt_, index, literal, -1, SQLITE_STATIC);
    return *this;
  }
  Use& Bind(int index, int value) {
    sqlite3_bind_int(stmt_, index, value);
    return *this;
  }
  int Step() { return sqlite3_step(stmt_); }
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  int Int(int column) const { return sqlite3_column_int(stmt_, column); }

 private:
  sqlite3_stmt* stmt_;
};

// What the game changed since the file last saved: keys written (a value) or deleted
// (nullopt), after erasing everything first when eraseAll is set.
struct Changes {
  bool eraseAll = false;
  std::map<std::string, std::optional<Store::Value>> keys;
  bool empty() const { return !eraseAll && keys.empty(); }
  std::size_t size() const { return keys.size() + (eraseAll ? 1 : 0); }
  void ApplyTo(Entries& entries) const {
    if (eraseAll) entries.clear();
    for (const auto& [key, value] : keys) {
      if (value)
        entries[key] = *value;
      else
        entries.erase(key);
    }
  }
};

bool IsBusy(int rc) {
  return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Runs sql that yields rows of text; fills rows, or returns the SQLite result code of the fault.
int QueryText(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement stmt(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(raw); ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, i));
      row.emplace_back(text ? text : "");
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every entry of the store table, or the SQLite result code of the fault.
int LoadEntries(sqlite3* db, Entries& entries) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
  Statement stmt(raw);
  if (rc != SQLITE_OK) return rc;
  Use use(raw);
  while ((rc = use.Step()) == SQLITE_ROW) {
    if (use.Text(1) == "int")
      entries.emplace(use.Text(0), use.Int(2));
    else
      entries.emplace(use.Text(0), use.Text(2));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What the schema of a database says it is.
enum class Schema { kEmpty, kStore, kForeign };

// The store is the table prefs with exactly the columns key (the key), type and value; other
// objects beside it (an index someone added, a table of their own) are left alone.
int ReadSchema(sqlite3* db, Schema& schema, std::string& why) {
  std::vector<std::vector<std::string>> rows;
  if (int rc = QueryText(
          db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
          rows);
      rc != SQLITE_OK) {
    return rc;
  }
  if (rows.empty()) {
    schema = Schema::kEmpty;
    return SQLITE_OK;
  }
  bool hasTable = false;
  std::string others;
  for (const auto& row : rows) {
    if (row[0] == "table" && row[1] == "prefs") hasTable = true;
    if (row[0] == "table" && row[1] != "prefs" && others.size() < 60)
      others += (others.empty() ? "" : ", ") + row[1];
  }
  if (!hasTable) {
    schema = Schema::kForeign;
    why = "it is another program's database (tables " + others + ")";
    return SQLITE_OK;
  }
  rows.clear();
  if (int rc = QueryText(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", rows);
      rc != SQLITE_OK) {
    return rc;
  }
  const std::vector<std::vector<std::string>> expected = {
      {"key", "1"}, {"type", "0"}, {"value", "0"}};
  if (rows != expected) {
    schema = Schema::kForeign;
    why = "its table 'prefs' has other columns than the store's";
    return SQLITE_OK;
  }
  schema = Schema::kStore;
  return SQLITE_OK;
}

// Copies the log into the database file on a thread of its own with its own connection, so
// that the main thread never waits for the disk: left to itself SQLite does this, with an
// fsync, inside the commit that fills the log past a thousand pages. A passive checkpoint
// never holds up a writer. The thread starts the first time it is needed.
class Checkpointer {
 public:
  explicit Checkpointer(std::string path) : path_(std::move(path)) {}
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;
  ~Checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  // Called by SQLite after each commit with the pages now in the log.
  static int AfterCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kPages) static_cast<Checkpointer*>(self)->Request();
    return SQLITE_OK;
  }

 private:
  static constexpr int kPages = 1000;

  void Request() {
    {
      std::lock_guard lock(mutex_);
      due_ = true;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }

  void Run() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db db(raw);
    // A connection finds the file in WAL mode only once it has read from it.
    if (rc != SQLITE_OK || sqlite3_exec(raw, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr,
                                        nullptr) != SQLITE_OK)
      return;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return due_ || stop_; });
      if (stop_) return;
      due_ = false;
      lock.unlock();
      sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
  }

  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// The open store file: a connection, its statements and the save of a group of changes.
class StoreFile {
 public:
  StoreFile(Db db, const std::string& path) : db_(std::move(db)), checkpointer_(path) {
    sqlite3_wal_hook(db_.get(), &Checkpointer::AfterCommit, &checkpointer_);
  }

  bool Prepare() {
    return PrepareOne(set_,
                      "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)") &&
           PrepareOne(delete_, "DELETE FROM prefs WHERE key = ?1") &&
           PrepareOne(deleteAll_, "DELETE FROM prefs");
  }

  // Saves the changes as one transaction; false with the reason if nothing was saved.
  bool Save(const Changes& changes, std::string& error) {
    int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && changes.eraseAll) rc = Done(Use(deleteAll_.get()).Step());
    for (auto it = changes.keys.begin(); rc == SQLITE_OK && it != changes.keys.end(); ++it) {
      const auto& [key, value] = *it;
      if (!value) {
        rc = Done(Use(delete_.get()).Bind(1, key).Step());
      } else if (const int* i = std::get_if<int>(&*value)) {
        rc = Done(Use(set_.get()).Bind(1, key).Bind(2, "int").Bind(3, *i).Step());
      } else {
        const std::string& text = std::get<std::string>(*value);
        rc = Done(Use(set_.get()).Bind(1, key).Bind(2, "string").Bind(3, text).Step());
      }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    error = sqlite3_errmsg(db_.get());
    if (!sqlite3_get_autocommit(db_.get()))
      sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }

  void SetWait(int milliseconds) { sqlite3_busy_timeout(db_.get(), milliseconds); }

 private:
  static int Done(int rc) { return rc == SQLITE_DONE ? SQLITE_OK : rc; }

  bool PrepareOne(Statement& stmt, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(raw);
      return false;
    }
    stmt.reset(raw);
    return true;
  }

  // Declared before the checkpointer and the statements, so that they are gone before this
  // connection closes; as the last one it then empties the log into the file.
  Db db_;
  Checkpointer checkpointer_;
  Statement set_, delete_, deleteAll_;
};

// How an attempt to open the file went.
enum class Outcome {
  kReady,     // file and entries are set
  kBroken,    // not a database, or a damaged one
  kForeign,   // another program's database
  kUnusable,  // cannot be opened or written now (reason says why); may work later
};

struct Opening {
  Outcome outcome = Outcome::kUnusable;
  std::string reason;
  int code = SQLITE_OK;  // the SQLite result code behind the outcome
  std::unique_ptr<StoreFile> file;
  Entries entries;
};

Opening Failed(Outcome outcome, std::string reason) {
  Opening opening;
  opening.outcome = outcome;
  opening.reason = std::move(reason);
  return opening;
}

Opening FromCode(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  Opening opening;
  if (primary == SQLITE_NOTADB)
    opening = Failed(Outcome::kBroken, "not a database: " + why);
  else if (primary == SQLITE_CORRUPT)
    opening = Failed(Outcome::kBroken, "damaged database: " + why);
  else
    opening = Failed(Outcome::kUnusable, why);
  opening.code = rc;
  return opening;
}

// One attempt to open the file read-write, check it and, if it is empty, set the store up;
// waits up to waitMs for a lock held by someone else.
Opening TryOpen(const std::string& path, int waitMs) {
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec))
    return Failed(Outcome::kUnusable, "not a regular file");
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) return Failed(Outcome::kUnusable, "cannot create its folder: " + ec.message());
  }

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return FromCode(raw, rc);
  sqlite3_extended_result_codes(raw, 1);
  // SQLite falls back to a read-only connection without a word when the file cannot be
  // written; every write would then fail.
  if (sqlite3_db_readonly(raw, "main") == 1)
    return Failed(Outcome::kUnusable, "the file is read-only");
  sqlite3_busy_timeout(raw, waitMs);

  std::vector<std::vector<std::string>> rows;
  if (rc = QueryText(raw, "PRAGMA quick_check", rows); rc != SQLITE_OK) return FromCode(raw, rc);
  if (rows.empty() || rows[0].empty() || rows[0][0] != "ok")
    return Failed(Outcome::kBroken,
                  "damaged database: " + (rows.empty() || rows[0].empty() ? "" : rows[0][0]));
  // Another program's file is recognised before anything, even the journal mode, changes it.
  Schema schema = Schema::kEmpty;
  std::string why;
  if (rc = ReadSchema(raw, schema, why); rc != SQLITE_OK) return FromCode(raw, rc);
  if (schema == Schema::kForeign) return Failed(Outcome::kForeign, why);

  rows.clear();
  if (rc = QueryText(raw, "PRAGMA journal_mode=WAL", rows); rc != SQLITE_OK)
    return FromCode(raw, rc);
  const std::string mode = rows.empty() || rows[0].empty() ? "default" : rows[0][0];
  if (rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
      rc != SQLITE_OK)
    return FromCode(raw, rc);

  if (schema == Schema::kEmpty) {
    // The set-up is one write transaction that looks again once it holds the lock: a peer
    // that got there first has made the table, and this one then finds it.
    rc = sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = ReadSchema(raw, schema, why);
    if (rc == SQLITE_OK && schema == Schema::kEmpty)
      rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Opening failed = FromCode(raw, rc);
      if (!sqlite3_get_autocommit(raw)) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
      return failed;
    }
    if (schema == Schema::kEmpty) schema = Schema::kStore;
  }
  if (schema == Schema::kForeign) return Failed(Outcome::kForeign, why);

  Opening opening;
  if (rc = LoadEntries(raw, opening.entries); rc != SQLITE_OK) return FromCode(raw, rc);
  if (mode != "wal")
    Log("Store: ", path, " cannot use WAL journal mode; it keeps the ", mode, " journal");
  // From here on nothing waits for a lock: a busy file means "keep it and try later".
  sqlite3_busy_timeout(raw, 0);
  opening.file = std::make_unique<StoreFile>(std::move(db), path);
  if (!opening.file->Prepare()) return Failed(Outcome::kUnusable, "cannot prepare statements");
  opening.outcome = Outcome::kReady;
  return opening;
}

// Opens the file, trying again while a peer holds the lock, up to waitMs in all.
Opening OpenWaiting(const std::string& path, int waitMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    Opening opening = TryOpen(path, static_cast<int>(std::max<long long>(0, left.count())));
    // A lock is the only fault that passes by itself; SQLite skips its busy wait where
    // waiting could deadlock (two connections switching the journal mode at once).
    if (!IsBusy(opening.code) || Clock::now() >= end) return opening;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The store's entries read from a file that cannot be opened for writing; nullopt when
// nothing could be read. A read-only connection comes first; if even that fails (a WAL file
// whose shared-memory file cannot be made), the main file alone is read as it stands.
std::optional<Entries> ReadWhatCan(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::string uri = "file:";
  for (unsigned char c : path) {
    static const char kHex[] = "0123456789ABCDEF";
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) continue;
    Schema schema = Schema::kEmpty;
    std::string why;
    Entries entries;
    if (ReadSchema(raw, schema, why) != SQLITE_OK || schema == Schema::kForeign) continue;
    if (schema == Schema::kStore && LoadEntries(raw, entries) != SQLITE_OK) continue;
    return entries;
  }
  return std::nullopt;
}

// Moves the file and its journals to path + ".corrupt-<unix time>" (plus a counter if that
// name is taken). Returns the new name, or empty if the file could not be moved.
std::string MoveAside(const std::string& path) {
  std::string base =
      path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string dest = base;
  std::error_code ec;
  for (int n = 1; fs::exists(dest, ec) || fs::exists(dest + "-wal", ec); ++n) {
    dest = base + "-" + std::to_string(n);
  }
  fs::rename(path, dest, ec);
  if (ec) return "";
  // A log left beside the old file would be replayed into the fresh store.
  for (const char* suffix : {"-wal", "-journal"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, dest + suffix, ec);
    if (ec) {
      Log("Store: cannot move ", path + suffix, " aside: ", ec.message());
      return "";
    }
  }
  fs::remove(path + "-shm", ec);
  return dest;
}

// Opens the file; a broken one is moved aside (with a log line) and a fresh store started.
Opening Open(const std::string& path, int waitMs) {
  // SQLite would take an empty name for a private temporary database.
  if (path.empty()) return Failed(Outcome::kUnusable, "no file path given");
  Opening opening = OpenWaiting(path, waitMs);
  if (opening.outcome != Outcome::kBroken) return opening;
  const std::string reason = opening.reason;
  opening = Opening();
  const std::string aside = MoveAside(path);
  if (aside.empty()) return Failed(Outcome::kUnusable, reason + ", and it cannot be moved aside");
  Log("Store: ", path, " is not a valid store (", reason, "); moved it to ", aside,
      " and started a fresh store");
  return OpenWaiting(path, waitMs);
}

class FileStore final : public Store {
 public:
  FileStore(std::string path, std::unique_ptr<StoreFile> file, Entries entries)
      : path_(std::move(path)), file_(std::move(file)), values_(std::move(entries)) {}

  ~FileStore() override {
    // The last chance: a short wait for a lock is fine once no frame is running.
    if (!changes_.empty() && !file_) Reopen(kCloseWaitMs);
    if (!changes_.empty() && file_) {
      file_->SetWait(kCloseWaitMs);
      std::string error;
      if (file_->Save(changes_, error)) changes_ = Changes();
    }
    if (!changes_.empty())
      Log("Store: ", changes_.size(), " changes could not be saved to ", path_, " and are lost");
  }

  int GetInt(const std::string& key, int defaultValue) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key that holds a string reads as absent for an int reader, and the other way round.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
  }
  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
  }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::map<std::string, Value> All() const override { return values_; }

  void SetInt(const std::string& key, int value) override {
    values_[key] = value;
    changes_.keys[key] = Value(value);
    Changed();
  }
  void SetString(const std::string& key, const std::string& value) override {
    values_[key] = value;
    changes_.keys[key] = Value(value);
    Changed();
  }
  void DeleteKey(const std::string& key) override {
    values_.erase(key);
    changes_.keys[key] = std::nullopt;
    Changed();
  }
  void DeleteAll() override {
    values_.clear();
    changes_.keys.clear();
    changes_.eraseAll = true;
    Changed();
  }

  bool canSave() const override { return file_ && !failing_; }
  void BeginGroup() override { grouping_ = true; }
  void EndGroup(double now) override {
    grouping_ = false;
    now_ = now;
    if (!file_) {
      if (now_ >= nextTry_) Reopen(0);
      return;
    }
    Save();
  }

  // Logs the fallback, once, when the store starts on memory.
  void NoteFallback(const std::string& reason, bool seeded) {
    Log("Store: cannot use ", path_, " (", reason, "); progress is kept in memory",
        seeded ? " (seeded from what the file holds)" : "",
        " and saved there once it can be written");
    nextTry_ = now_ + kRetrySeconds;
  }

 private:
  void Changed() {
    if (!grouping_) Save();
  }

  // Saves what changed; while saving fails, it is tried again only every kRetrySeconds.
  void Save() {
    if (!file_ || changes_.empty()) return;
    if (failing_ && now_ < nextTry_) return;
    std::string error;
    if (file_->Save(changes_, error)) {
      if (failing_)
        Log("Store: saving to ", path_, " works again; ", changes_.size(), " kept changes saved");
      failing_ = false;
      changes_ = Changes();
      return;
    }
    if (!failing_)
      Log("Store: cannot save to ", path_, " (", error,
          "); changes are kept in memory and tried again");
    failing_ = true;
    nextTry_ = now_ + kRetrySeconds;
  }

  // Tries to open the file again; once it opens, what it holds is taken with the kept
  // changes on top, and those are saved to it.
  void Reopen(int waitMs) {
    nextTry_ = now_ + kRetrySeconds;
    Opening opening = Open(path_, waitMs);
    if (opening.outcome != Outcome::kReady) return;
    changes_.ApplyTo(opening.entries);
    values_ = std::move(opening.entries);
    file_ = std::move(opening.file);
    const std::size_t kept = changes_.size();
    std::string error;
    if (changes_.empty() || file_->Save(changes_, error)) {
      Log("Store: ", path_, " can be used again; ", kept, " kept changes saved");
      changes_ = Changes();
      return;
    }
    Log("Store: ", path_, " opens again but cannot be saved to (", error,
        "); changes are kept in memory and tried again");
    failing_ = true;
  }

  std::string path_;
  std::unique_ptr<StoreFile> file_;  // null while the store runs on memory
  Entries values_;
  Changes changes_;
  bool grouping_ = false;
  bool failing_ = false;
  double now_ = 0.0;
  double nextTry_ = 0.0;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path, std::string* foreignRefusal) {
  Opening opening = Open(path, kStartWaitMs);
  if (opening.outcome == Outcome::kReady)
    return std::make_unique<FileStore>(path, std::move(opening.file), std::move(opening.entries));
  if (opening.outcome == Outcome::kForeign && foreignRefusal) {
    *foreignRefusal = path + " is not a store of this game: " + opening.reason + "; left as it is";
    return nullptr;
  }
  std::optional<Entries> seed;
  if (opening.outcome != Outcome::kForeign && !path.empty()) seed = ReadWhatCan(path);
  auto store = std::make_unique<FileStore>(path, nullptr, seed.value_or(Entries()));
  store->NoteFallback(opening.reason, seed && !seed->empty());
  return store;
}

}  // namespace engine
