// While it lives, no file of this process can grow: writes that would extend a file fail as
// they do on a full disk (the size limit of the process is set to nothing, and the signal
// that limit sends is ignored).
//   { FullDisk full; ... a write fails ... }  // writable again here
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace test_support {

class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved_;
    full.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

}  // namespace test_support
