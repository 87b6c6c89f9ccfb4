// One logging facility: plain lines to stderr or to the file given on the command line.
//   Log("speed ", speed);
#pragma once

#include <sstream>
#include <string>

namespace engine {

void LogLine(const std::string& line);
// Sends log lines to a file (empty path: back to stderr). Returns false if it cannot open.
bool SetLogFile(const std::string& path);
// Tests capture the log here; the sink gets every line in addition to the output.
void SetLogSink(void (*sink)(const std::string& line, void* user), void* user);

template <class... Args>
void Log(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  LogLine(out.str());
}

}  // namespace engine
