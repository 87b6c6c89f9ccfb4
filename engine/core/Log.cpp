/*
 * Writes each log line to the open file or to stderr, then passes it to the sink if one is set.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
FILE* g_file = nullptr;
void (*g_sink)(const std::string&, void*) = nullptr;
void* g_sinkUser = nullptr;
}  // namespace

void LogLine(const std::string& line) {
  FILE* out = g_file ? g_file : stderr;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  // Flushing each line keeps it from being lost in the buffer if the run aborts.
  std::fflush(out);
  if (g_sink) g_sink(line, g_sinkUser);
}

bool SetLogFile(const std::string& path) {
  if (g_file) {
    std::fclose(g_file);
    g_file = nullptr;
  }
  if (path.empty()) return true;
  // Appends to existing content. If opening fails, g_file is null and LogLine falls back to
  // stderr.
  g_file = std::fopen(path.c_str(), "a");
  return g_file != nullptr;
}

void SetLogSink(void (*sink)(const std::string&, void*), void* user) {
  g_sink = sink;
  g_sinkUser = user;
}

}  // namespace engine
