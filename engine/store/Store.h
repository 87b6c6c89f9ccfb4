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
};

// In-memory store for tests and runs without a data directory.
std::unique_ptr<Store> MakeMemoryStore();
// SQLite-backed store at path. Every write is committed before the call returns. A file that
// is not a valid store is moved aside (path + ".corrupt-<time>") with a log line and a fresh
// store is started. Returns nullptr with a logged reason if the file cannot be created.
std::unique_ptr<Store> OpenSqliteStore(const std::string& path);

// Game-facing view of the engine's store.
struct PlayerPrefs {
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes are committed at once; kept for callers that ask for a flush.
  static void Save() {}
};

}  // namespace engine
