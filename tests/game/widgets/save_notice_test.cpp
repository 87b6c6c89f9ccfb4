// The notice that progress cannot be saved follows the store: shown while its file cannot be
// used, gone once it can.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/content/ui/UiPieces.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

TEST(SaveNoticeTest, ShowsOnlyWhileTheStoreCannotSave) {
  test_support::TempDir dir;
  const fs::path path = dir.path() / "prefs.sqlite";
  fs::create_directory(path);  // a folder where the store file should be
  test_support::LogCapture log;
  Engine engine;
  engine.SetStore(OpenSqliteStore(path.string()));
  Text* notice = game::MakeSaveNotice(game::MakeCanvas("MenuCanvas", 0)->transform());

  engine.StepFixed();
  EXPECT_TRUE(notice->enabled());
  EXPECT_EQ(notice->text, "Progress cannot be saved");

  fs::remove(path);
  for (int i = 0; i < 150; ++i) engine.StepFixed();
  EXPECT_FALSE(notice->enabled());
}

TEST(SaveNoticeTest, StaysHiddenWhileProgressIsSaved) {
  test_support::TempDir dir;
  Engine engine;
  engine.SetStore(OpenSqliteStore((dir.path() / "prefs.sqlite").string()));
  Text* notice = game::MakeSaveNotice(game::MakeCanvas("MenuCanvas", 0)->transform());
  engine.StepFixed();
  EXPECT_FALSE(notice->enabled());
}

}  // namespace
