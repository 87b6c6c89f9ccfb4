// Helpers shared by the platform and web tests: a scratch folder and a log capture.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skidwave-platform-XXXXXX").string();
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable buffer, and
    // path_ can be set only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  // Two copies would own one folder, and the first destroyed would delete it under the other.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    // With an error_code, remove_all reports a failed delete there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Collects the log lines sent while it lives.
class LogCapture {
 public:
  LogCapture() { SetLogSink(&Append, this); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // Clears the sink instead of restoring an earlier one, so captures must not be nested.
  ~LogCapture() { SetLogSink(nullptr, nullptr); }

  bool Contains(const std::string& text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  // Static to fit a plain function pointer; user carries the capture back in.
  static void Append(const std::string& line, void* user) {
    static_cast<LogCapture*>(user)->lines.push_back(line);
  }
};

}  // namespace engine::testing
