// Which addresses may leave the game, and how the desktop opener starts its handler.
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/web/WebAddress.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace engine {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

TEST(WebAddressTest, OnlyAbsoluteHttpAndHttpsAddressesPass) {
  struct Case {
    std::string url;
    bool allowed;
  };
  // Covers what a plain prefix test would get wrong: schemes in upper case, a missing host behind
  // a user name or before a port, and white space or control characters inside an otherwise good
  // address. The entry with an embedded NUL passes its length explicitly, because a string built
  // from the bare literal would stop at the NUL and become an allowed address.
  const std::vector<Case> cases = {
      {"https://store.example.com/app/id123", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/details?id=com.Racing.games.Skidwave", true},
      {"https://user@example.com:8443/a#b", true},
      {"http://[::1]:8080/", true},
      {"https://example.com/a?x=$(rm -rf ~)", false},  // the space
      {"https://example.com/a?x=$(id);y|z`w`", true},  // no shell ever reads it
      {"file:///etc/passwd", false},
      {"FILE:///etc/passwd", false},
      {"javascript:alert(document.cookie)", false},
      {"JavaScript://example.com/%0aalert(1)", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"market://details?id=com.a.b", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"ftp://example.com/file", false},
      {"//example.com/path", false},
      {"example.com", false},
      {"/usr/bin/xterm", false},
      {"-e https://example.com", false},
      {"--help", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@/path", false},
      {"https://:443/", false},
      {"http:example.com", false},
      {"https://example.com/\nhttps://evil.example", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 23), false},
      {"https://example.com/" + std::string(9000, 'a'), false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // An empty answer means the address passes; otherwise the text says what is wrong with it.
    const std::string problem = CheckWebAddress(c.url);
    EXPECT_EQ(problem.empty(), c.allowed) << problem;
  }
}

TEST(UrlOpenerTest, RefusedAddressesAreLoggedAndNeverReachTheOpener) {
  Engine engine;
  // The test keeps its own shared pointer to the opener, so it can read the list after handing it
  // to the engine.
  auto opener = std::make_shared<RecordingUrlOpener>();
  engine.setService<UrlOpener>(opener);
  test_support::LogCapture log;
  Platform::OpenURL("file:///etc/passwd");
  Platform::OpenURL("javascript:alert(1)");
  Platform::OpenURL("https://store.example.com/app/id1");
  // Comparing the whole list shows both that the good address arrived unchanged and that the two
  // refused ones did not arrive at all.
  EXPECT_EQ(opener->opened(), std::vector<std::string>{"https://store.example.com/app/id1"});
  EXPECT_TRUE(log.Contains("refused to open url file:///etc/passwd: scheme 'file'"));
  EXPECT_TRUE(log.Contains("refused to open url javascript:alert(1): scheme 'javascript'"));
  EXPECT_TRUE(log.Contains("open url https://store.example.com/app/id1"));
}

// No opener is installed here, so the one found must be the engine's own default.
TEST(UrlOpenerTest, HeadlessEngineDefaultsToTheRecordingOpener) {
  Engine engine;  // headless by default
  Platform::OpenURL("https://store.example.com/app/id1");
  auto* opener = dynamic_cast<RecordingUrlOpener*>(engine.service<UrlOpener>());
  ASSERT_NE(opener, nullptr);
  EXPECT_EQ(opener->opened().size(), 1u);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The desktop opener with a stand-in xdg-open on a private PATH, so no browser is started:
// the stand-in writes its argument count, its argument and its process id to a file.
TEST(UrlOpenerTest, DesktopOpenerPassesTheAddressAsOneArgumentAndReapsTheChild) {
  test_support::TempDir dir;
  const fs::path out = dir.path() / "args";
  const fs::path script = dir.path() / "xdg-open";
  {
    // The inner block closes the script before it is run; a file still open for writing may be
    // incomplete and cannot be executed on Linux.
    std::ofstream s(script);
    // The script sets its own PATH because the private one holds no mv. It writes to a .tmp name
    // and renames it, so the wait below, which looks only for the final name, cannot read a half
    // written file.
    s << "#!/bin/sh\n"
         "PATH=/usr/bin:/bin\n"
         "printf '%s\\n%s\\n%s\\n' \"$#\" \"$1\" \"$$\" > \"$SKIDWAVE_TEST_OUT.tmp\"\n"
         "mv \"$SKIDWAVE_TEST_OUT.tmp\" \"$SKIDWAVE_TEST_OUT\"\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  // Copied into a string before setenv, which may invalidate the pointer returned by getenv.
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", dir.path().c_str(), 1);
  setenv("SKIDWAVE_TEST_OUT", out.c_str(), 1);

  // Full of characters a shell would act on: were one involved, the address would be split at the
  // semicolon and the pipe, and the commands in it would run. The script must report one argument,
  // equal to this text.
  const std::string url = "https://example.com/a?x=$(id)&y=1;z|w`id`'\"";
  // The opener is a temporary and is gone after this statement, so reaping the child cannot depend
  // on the caller keeping it.
  MakeDesktopUrlOpener()->Open(url);
  // One deadline of 5 seconds serves both waits, so time spent waiting for the script is taken
  // from the wait for reaping.
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (!fs::exists(out) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(5ms);
  // Restored before the first assertion, since a failing ASSERT returns at once and would leave
  // the changed environment to later tests.
  setenv("PATH", oldPath.c_str(), 1);
  unsetenv("SKIDWAVE_TEST_OUT");

  ASSERT_TRUE(fs::exists(out)) << "the stand-in handler never ran";
  std::istringstream lines(ReadAll(out));
  std::string count, argument, pid;
  std::getline(lines, count);
  std::getline(lines, argument);
  std::getline(lines, pid);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
  // A reaped child leaves no /proc entry; an unreaped one lingers there as a zombie.
  const fs::path proc = fs::path("/proc") / pid;
  // The script can still be running when its output appears, so its process entry gets time to
  // vanish.
  while (fs::exists(proc) && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(fs::exists(proc)) << "child " << pid << " was not reaped";
}

}  // namespace
}  // namespace engine
