// The per-install device identifier kept in the data directory.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/DeviceId.h"
#include "tests/support/FullDisk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keeps the trailing newline, which the callers compare as part of the file's content. A missing
// file reads as an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exactly 32 lower case hex digits; the length check is needed because the character search alone
// would accept an empty string.
bool IsHexId(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceIdTest, MadeOnceAndKeptAcrossRuns) {
  test_support::TempDir dir;
  // Neither "data" nor "skidwave" exists yet, so the first call must create both folders.
  const fs::path path = dir.path() / "data" / "skidwave" / "device-id";
  const std::string first = LoadOrCreateDeviceId(path.string());
  EXPECT_TRUE(IsHexId(first)) << first;
  EXPECT_EQ(ReadAll(path), first + "\n");
  EXPECT_EQ(LoadOrCreateDeviceId(path.string()), first);

  test_support::TempDir other;
  // A fresh directory must give a different identifier, so it cannot be derived from the machine
  // or the user.
  EXPECT_NE(LoadOrCreateDeviceId((other.path() / "device-id").string()), first);
}

TEST(DeviceIdTest, FileWithoutAnIdentifierIsReplaced) {
  // Each entry breaks one part of the format or more: the 32 letters g have the right length but a
  // wrong character, and the 33 character entry has good characters but is one too long.
  const std::string cases[] = {"",
                               "not an id\n",
                               std::string(32, 'g'),
                               "0123456789ABCDEF0123456789ABCDEF",  // upper case is not ours
                               std::string(32, 'a') + "b",
                               std::string(4096, '\xff')};
  for (const std::string& garbage : cases) {
    // Shortens the 4096 byte entry so that a failure message stays readable.
    SCOPED_TRACE(garbage.substr(0, 40));
    test_support::TempDir dir;
    const fs::path path = dir.path() / "device-id";
    std::ofstream(path, std::ios::binary) << garbage;
    test_support::LogCapture log;
    const std::string id = LoadOrCreateDeviceId(path.string());
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(ReadAll(path), id + "\n");
    // A second load must accept what the first one wrote; otherwise the identifier would change on
    // every run.
    EXPECT_EQ(LoadOrCreateDeviceId(path.string()), id);
    EXPECT_TRUE(log.Contains("holds no identifier"));
  }
}

TEST(DeviceIdTest, UnwritablePlaceStillGivesAnIdentifierForTheRun) {
  test_support::TempDir dir;
  const fs::path path = dir.path() / "device-id";
  fs::create_directory(path);  // a folder where the file should be
  test_support::LogCapture log;
  EXPECT_TRUE(IsHexId(LoadOrCreateDeviceId(path.string())));
  EXPECT_TRUE(log.Contains("lasts this run"));
}

TEST(DeviceIdTest, AFailedWriteLeavesNoTemporaryFileBehind) {
  test_support::TempDir dir;
  const fs::path path = dir.path() / "device-id";
  test_support::LogCapture log;
  {
    // Lives for this one call, so the log and the folder are examined after it is gone.
    test_support::FullDisk full;
    EXPECT_TRUE(IsHexId(LoadOrCreateDeviceId(path.string())));
  }
  EXPECT_TRUE(log.Contains("lasts this run"));
  // Empty means neither a temporary file nor a partly written device-id, which a later run would
  // have to reject.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace engine
