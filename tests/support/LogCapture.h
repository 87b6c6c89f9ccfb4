// Collects the engine's log lines while it lives, for tests that check what was logged.
//   LogCapture log;
//   ...
//   EXPECT_TRUE(log.Contains("refused to open url"));
// The lines still reach the log's usual output. A capture made while another lives takes
// the lines until it ends, then hands them back to the outer one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace test_support {

class LogCapture {
 public:
  LogCapture() : outer_(current_) { Install(this); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { Install(outer_); }

  const std::vector<std::string>& lines() const { return lines_; }
  // Whether some line holds the text.
  bool Contains(const std::string& text) const {
    for (const std::string& line : lines_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // How many lines are exactly this one.
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : lines_) n += l == line;
    return n;
  }

 private:
  static void Install(LogCapture* capture) {
    current_ = capture;
    if (capture)
      engine::SetLogSink(&Append, capture);
    else
      engine::SetLogSink(nullptr, nullptr);
  }
  static void Append(const std::string& line, void* capture) {
    static_cast<LogCapture*>(capture)->lines_.push_back(line);
  }

  static inline LogCapture* current_ = nullptr;
  LogCapture* outer_;
  std::vector<std::string> lines_;
};

}  // namespace test_support
