// The persistent key-value store of ints and strings that holds all progress.
// An absent int reads as 0 (or the given default); an absent string as the given default.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class Store {
 public:
  using Value = std::variant<int, std::string>;
  virtual ~Store() = default;

  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every entry, ordered by key.
  virtual std::map<std::string, Value> All() const = 0;

  // False while what is written does not reach lasting storage: the file store runs on
  // memory (its file cannot be opened or written) or holds writes it could not save yet.
  virtual bool canSave() const { return true; }
  // Between BeginGroup and EndGroup writes are only kept; EndGroup saves them together, and
  // now and then (by `now`, seconds on the game's unscaled clock) tries again what could not
  // be saved before. Outside a group every write is saved as it is made. The engine makes
  // each frame one group.
  virtual void BeginGroup() {}
  virtual void EndGroup(double now) { (void)now; }
};

// In-memory store for tests and runs without a data directory.
std::unique_ptr<Store> MakeMemoryStore();

// SQLite-backed store at path; it never keeps the game from starting:
// - a file that is not a database, or a damaged one, is moved aside
//   (path + ".corrupt-<unix time>") with a log line naming the reason, and a fresh store starts;
// - a file that cannot be opened or written (a folder in its place, a read-only file, folder
//   or disk, a full disk) leaves the store running on memory, seeded with what could be read,
//   with one log line; the file is tried again now and then (EndGroup) and what was kept is
//   written back once it can be;
// - another program's database is never touched: the store runs on memory, or, when
//   `foreignRefusal` is given, nullptr is returned and it is set to a one-line reason.
// Writes that cannot be saved at once (a lock held by another program, a full disk) are kept
// and tried again later; nothing waits for a lock except opening, briefly, and closing.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path,
                                       std::string* foreignRefusal = nullptr);

// Game-facing view of the engine's store.
struct PlayerPrefs {
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Whether progress is being saved (see Store::canSave); the menus show a notice when not.
  static bool CanSave();
  // Writes are saved at the end of the frame they were made in; kept for callers that ask
  // for a flush.
  static void Save() {}
};

}  // namespace engine
