// The store on disk: one SQLite table of typed values, one committed transaction per write.
//
// Durability: the database runs in WAL mode with synchronous=FULL, so every write is fsynced
// to the log before SetInt returns. NORMAL would already survive the process being killed
// (the committed frames sit in the OS cache), but not a power cut or a phone shutting down
// mid-race; the player's progress is worth the extra sync, and writes are rare (a handful
// per screen).
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'string')), "
    "value NOT NULL, "
    "CHECK ((type = 'int' AND typeof(value) = 'integer') OR "
    "(type = 'string' AND typeof(value) = 'text'))"
    ") WITHOUT ROWID";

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
  explicit Use(const Statement& stmt) : stmt_(stmt.get()) {}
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

bool IsIntType(const std::string& type) {
  return type == "int";
}

class SqliteStore final : public Store {
 public:
  SqliteStore(std::string path, Db db) : path_(std::move(path)), db_(std::move(db)) {}

  // Prepares the statements; false (with a logged reason) if any fails.
  bool Prepare() {
    return PrepareOne(get_, "SELECT type, value FROM prefs WHERE key = ?1") &&
           PrepareOne(set_,
                      "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)") &&
           PrepareOne(has_, "SELECT 1 FROM prefs WHERE key = ?1") &&
           PrepareOne(delete_, "DELETE FROM prefs WHERE key = ?1") &&
           PrepareOne(deleteAll_, "DELETE FROM prefs") &&
           PrepareOne(all_, "SELECT key, type, value FROM prefs ORDER BY key");
  }

  int GetInt(const std::string& key, int defaultValue) const override {
    Use use(get_);
    use.Bind(1, key);
    int rc = use.Step();
    if (rc == SQLITE_ROW) return IsIntType(use.Text(0)) ? use.Int(1) : defaultValue;
    if (rc != SQLITE_DONE) LogFailure("read", key);
    return defaultValue;
  }

  void SetInt(const std::string& key, int value) override {
    Use use(set_);
    use.Bind(1, key).Bind(2, "int").Bind(3, value);
    if (use.Step() != SQLITE_DONE) LogFailure("write", key);
  }

  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    Use use(get_);
    use.Bind(1, key);
    int rc = use.Step();
    if (rc == SQLITE_ROW) return IsIntType(use.Text(0)) ? defaultValue : use.Text(1);
    if (rc != SQLITE_DONE) LogFailure("read", key);
    return defaultValue;
  }

  void SetString(const std::string& key, const std::string& value) override {
    Use use(set_);
    use.Bind(1, key).Bind(2, "string").Bind(3, value);
    if (use.Step() != SQLITE_DONE) LogFailure("write", key);
  }

  bool HasKey(const std::string& key) const override {
    Use use(has_);
    use.Bind(1, key);
    int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read", key);
    return rc == SQLITE_ROW;
  }

  void DeleteKey(const std::string& key) override {
    Use use(delete_);
    use.Bind(1, key);
    if (use.Step() != SQLITE_DONE) LogFailure("delete", key);
  }

  void DeleteAll() override {
    Use use(deleteAll_);
    if (use.Step() != SQLITE_DONE) LogFailure("erase", "(all keys)");
  }

  std::map<std::string, Value> All() const override {
    std::map<std::string, Value> entries;
    Use use(all_);
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
      if (IsIntType(use.Text(1))) {
        entries.emplace(use.Text(0), use.Int(2));
      } else {
        entries.emplace(use.Text(0), use.Text(2));
      }
    }
    if (rc != SQLITE_DONE) LogFailure("list", "(all keys)");
    return entries;
  }

 private:
  bool PrepareOne(Statement& stmt, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
        SQLITE_OK) {
      Log("Store: cannot prepare a statement on ", path_, ": ", sqlite3_errmsg(db_.get()));
      sqlite3_finalize(raw);
      return false;
    }
    stmt.reset(raw);
    return true;
  }

  void LogFailure(const char* what, const std::string& key) const {
    Log("Store: could not ", what, " key '", key, "' in ", path_, ": ", sqlite3_errmsg(db_.get()));
  }

  std::string path_;
  // Declared before the statements, so they are finalized before the connection closes.
  Db db_;
  Statement get_, set_, has_, delete_, deleteAll_, all_;
};

enum class Check { kReady, kNotAStore, kFailed };

struct CheckResult {
  Check check;
  std::string reason;
};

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

CheckResult Fault(sqlite3* db, int rc) {
  int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
    return {Check::kNotAStore, sqlite3_errmsg(db)};
  }
  return {Check::kFailed, sqlite3_errmsg(db)};
}

// Checks that the open database is a sound store (or empty, then creates the table) and sets
// the journal and sync modes.
CheckResult CheckAndSetUp(sqlite3* db, const std::string& path) {
  sqlite3_busy_timeout(db, 5000);

  std::vector<std::vector<std::string>> rows;
  if (int rc = QueryText(db, "PRAGMA quick_check", rows); rc != SQLITE_OK) return Fault(db, rc);
  if (rows.empty() || rows[0].empty() || rows[0][0] != "ok") {
    return {Check::kNotAStore,
            "damaged database: " + (rows.empty() || rows[0].empty() ? "" : rows[0][0])};
  }

  rows.clear();
  if (int rc = QueryText(
          db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
          rows);
      rc != SQLITE_OK) {
    return Fault(db, rc);
  }
  const bool fresh = rows.empty();
  if (!fresh) {
    if (rows.size() != 1 || rows[0][0] != "table" || rows[0][1] != "prefs") {
      return {Check::kNotAStore, "database holds other tables than the store's"};
    }
    // Columns as name and primary-key position: exactly key (the key), type, value.
    rows.clear();
    if (int rc =
            QueryText(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", rows);
        rc != SQLITE_OK) {
      return Fault(db, rc);
    }
    const std::vector<std::vector<std::string>> expected = {
        {"key", "1"}, {"type", "0"}, {"value", "0"}};
    if (rows != expected) return {Check::kNotAStore, "the store table has other columns"};
  }

  rows.clear();
  if (int rc = QueryText(db, "PRAGMA journal_mode=WAL", rows); rc != SQLITE_OK) {
    return Fault(db, rc);
  }
  if (rows.empty() || rows[0].empty() || rows[0][0] != "wal") {
    Log("Store: ", path, " cannot use WAL journal mode; it keeps the ",
        rows.empty() || rows[0].empty() ? "default" : rows[0][0], " journal");
  }
  if (int rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
      rc != SQLITE_OK) {
    return Fault(db, rc);
  }
  if (fresh) {
    if (int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
      return Fault(db, rc);
    }
  }
  return {Check::kReady, ""};
}

Db OpenConnection(const std::string& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    Log("Store: cannot open ", path, ": ", raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    return nullptr;
  }
  sqlite3_extended_result_codes(raw, 1);
  return db;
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
  if (ec) {
    Log("Store: cannot move ", path, " aside to ", dest, ": ", ec.message());
    return "";
  }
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

std::unique_ptr<Store> OpenChecked(const std::string& path, Db db) {
  auto store = std::make_unique<SqliteStore>(path, std::move(db));
  if (!store->Prepare()) return nullptr;
  return store;
}

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path) {
  if (path.empty()) {
    Log("Store: no file path given");
    return nullptr;
  }
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      Log("Store: cannot create the folder ", parent.string(), ": ", ec.message());
      return nullptr;
    }
  }
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
    Log("Store: cannot open ", path, ": not a regular file");
    return nullptr;
  }

  Db db = OpenConnection(path);
  if (!db) return nullptr;
  CheckResult result = CheckAndSetUp(db.get(), path);
  if (result.check == Check::kReady) return OpenChecked(path, std::move(db));
  if (result.check == Check::kFailed) {
    Log("Store: cannot open ", path, ": ", result.reason);
    return nullptr;
  }

  db.reset();
  std::string aside = MoveAside(path);
  if (aside.empty()) {
    Log("Store: ", path, " is not a valid store (", result.reason,
        ") and could not be moved aside; no store is open");
    return nullptr;
  }
  Log("Store: ", path, " is not a valid store (", result.reason, "); moved it to ", aside,
      " and started a fresh store");
  db = OpenConnection(path);
  if (!db) return nullptr;
  result = CheckAndSetUp(db.get(), path);
  if (result.check != Check::kReady) {
    Log("Store: cannot start a fresh store at ", path, ": ", result.reason);
    return nullptr;
  }
  return OpenChecked(path, std::move(db));
}

}  // namespace engine
