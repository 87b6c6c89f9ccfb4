#include "engine/platform/UrlOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

class DesktopUrlOpener final : public UrlOpener {
 public:
  void Open(const std::string& url) override {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    // The handler gets none of the game's files, no blocked signals, and SIGPIPE back to its
    // default should the game ignore it.
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    sigset_t none, pipe;
    sigemptyset(&none);
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipe);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, "xdg-open", &files, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
      Log("cannot open url ", url, ": xdg-open did not start: ", std::strerror(error));
      return;
    }
    Log("opening url ", url);
    // xdg-open hands the address to a browser and ends; waiting for exactly this child keeps
    // it from lingering as a zombie without touching the process's SIGCHLD handling.
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
      }
    }).detach();
  }
};

}  // namespace

std::shared_ptr<UrlOpener> MakeDesktopUrlOpener() {
  return std::make_shared<DesktopUrlOpener>();
}

void RecordingUrlOpener::Open(const std::string& url) {
  Log("open url ", url);
  opened_.push_back(url);
}

}  // namespace engine
