// The game's static view of the store owned by the running engine.
#include "engine/core/Engine.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

// Looked up on every call, so no reference to the store is kept here between calls.
Store& CurrentStore() {
  return Engine::Get().store();
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  return CurrentStore().GetInt(key, defaultValue);
}

// Replaces a string under the same key too: after SetInt("a", 3), GetString("a", "d") gives "d".
void PlayerPrefs::SetInt(const std::string& key, int value) {
  CurrentStore().SetInt(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return CurrentStore().GetString(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  CurrentStore().SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return CurrentStore().HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  CurrentStore().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  CurrentStore().DeleteAll();
}

// For the file store, false while no file is open or saving fails; values set then are still
// readable from memory.
bool PlayerPrefs::CanSave() {
  return CurrentStore().canSave();
}

}  // namespace engine
