// The platform services a run installs from its data directory and mode.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/web/WebClient.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace engine {
namespace {

namespace fs = std::filesystem;

// Goes through the services one by one, checking the file or the recorder behind each static call.
TEST(PlatformServicesTest, HeadlessRunUsesTheDataDirectoryAndNoNetworkOrBrowser) {
  test_support::TempDir dir;
  Engine engine;
  InstallPlatformServices(engine, dir.path().string(), /*headless=*/true);

  const std::string id = SystemInfo::deviceUniqueIdentifier();
  std::ifstream idFile(dir.path() / "device-id");
  std::string stored;
  std::getline(idFile, stored);
  // getline drops the newline that ends the stored line, so the two strings compare directly.
  EXPECT_EQ(stored, id);

  Analytics::Progression(ProgressionStatus::Complete, "gameType 3LevelCompleted_7");
  std::ifstream events(dir.path() / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(events, line));
  EXPECT_EQ(nlohmann::json::parse(line).at("name"), "gameType 3LevelCompleted_7");

  Platform::OpenURL("https://store.example.com/app/id1");
  // The cast gives null if a different opener was installed, and the assertion stops the test
  // before the pointer is used.
  auto* opener = dynamic_cast<RecordingUrlOpener*>(engine.service<UrlOpener>());
  ASSERT_NE(opener, nullptr);
  EXPECT_EQ(opener->opened().size(), 1u);

  ASSERT_NE(dynamic_cast<RecordingWebClient*>(&Web::client()), nullptr);
  std::string error;
  // The request stays in a local variable until after the step, and the callback writes to error,
  // which is declared first and therefore destroyed last.
  WebRequest request =
      Web::Get("https://promo.example.com/x", [&](const WebReply& reply) { error = reply.error; });
  engine.StepFixed();
  EXPECT_NE(error.find("offline"), std::string::npos);
}

TEST(PlatformServicesTest, SameDataDirectoryKeepsTheDevice) {
  test_support::TempDir dir;
  std::string first;
  {
    // The block ends the first engine before the second starts, so the identifier can be carried
    // over only by the data directory.
    Engine engine;
    InstallPlatformServices(engine, dir.path().string(), true);
    first = SystemInfo::deviceUniqueIdentifier();
  }
  Engine engine;
  InstallPlatformServices(engine, dir.path().string(), true);
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), first);
}

// The static Screen calls reach the state of the current engine: a size set before the install is
// kept, while the next engine starts from 1280 x 720 again.
TEST(PlatformServicesTest, ScreenSizeBelongsToTheEngineAndSurvivesTheInstall) {
  {
    Engine engine;
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    Screen::SetSize(800, 480);
    InstallPlatformServices(engine, "", true);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 480);
  }
  Engine next;
  EXPECT_EQ(Screen::width(), 1280);
}

TEST(PlatformServicesTest, PlatformFollowsTheMobileSetting) {
  Engine engine;
  EXPECT_EQ(Platform::name(), "desktop");
  EXPECT_FALSE(Platform::isMobilePlatform());
  // Set after the first queries, so the name must be worked out at each call and not remembered
  // from engine start.
  engine.input().isMobilePlatform = true;
  EXPECT_EQ(Platform::name(), "mobile");
  EXPECT_TRUE(Platform::isMobilePlatform());
}

}  // namespace
}  // namespace engine
