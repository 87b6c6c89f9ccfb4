// The in-memory store: the same contract as the file store, gone when the run ends.
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/store/Store.h"

namespace engine {
namespace {

class MemoryStore final : public Store {
 public:
  int GetInt(const std::string& key, int defaultValue) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key that holds a string reads as absent for an int reader, as in the file store.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
  }

  void SetInt(const std::string& key, int value) override { values_[key] = value; }

  std::string GetString(const std::string& key, const std::string& defaultValue) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
  }

  void SetString(const std::string& key, const std::string& value) override {
    values_[key] = value;
  }

  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  std::map<std::string, Value> All() const override { return values_; }

 private:
  std::map<std::string, Value> values_;
};

}  // namespace

std::unique_ptr<Store> MakeMemoryStore() {
  return std::make_unique<MemoryStore>();
}

}  // namespace engine
