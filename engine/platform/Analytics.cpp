/*
 * Sends progression events to the engine's analytics sink. The static entry point looks the sink
 * up on each call and installs a recording one when none is set. The file sink turns an event into
 * one line of JSON and appends it, opening and closing the file each time, so a file removed
 * during a run is created again.
 */
#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

const char* ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "start";
}

namespace {

class AnalyticsFile final : public AnalyticsSink {
 public:
  explicit AnalyticsFile(std::string path) : path_(std::move(path)) {}

  void Progression(ProgressionStatus status, const std::string& name) override {
    nlohmann::ordered_json event;
    event["status"] = ProgressionStatusName(status);
    event["name"] = name;
    // Bytes that are not UTF-8 become U+FFFD rather than an invalid line.
    const std::string line =
        event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    // A bare file name has an empty parent and needs no directory. The error code keeps a failure
    // here from throwing; the open below then fails and is reported.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // One write of a whole line in append mode: lines never interleave or tear.
    const int fd = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    // Stays -1 when the open fails, which can never equal the line's length, so that counts as a
    // failure just as a short write does.
    ssize_t written = -1;
    if (fd >= 0) {
      written = write(fd, line.data(), line.size());
      close(fd);
    }
    // Said once while appending fails (a full disk would otherwise log every event).
    const bool failed = written != static_cast<ssize_t>(line.size());
    if (failed && !failing_)
      Log("analytics: cannot append to ", path_, ": ", std::strerror(errno),
          "; events are dropped until it works again");
    if (!failed && failing_) Log("analytics: appending to ", path_, " works again");
    failing_ = failed;
  }

 private:
  std::string path_;
  // Outcome of the previous append. Only a change is logged: success, failure, failure, success
  // gives two messages.
  bool failing_ = false;
};

}  // namespace

std::shared_ptr<AnalyticsSink> MakeAnalyticsFile(const std::string& path) {
  return std::make_shared<AnalyticsFile>(path);
}

void Analytics::Progression(ProgressionStatus status, const std::string& name) {
  Engine& engine = Engine::Get();
  AnalyticsSink* sink = engine.service<AnalyticsSink>();
  if (!sink) sink = &engine.setService<AnalyticsSink>(std::make_shared<RecordingAnalytics>());
  sink->Progression(status, name);
}

}  // namespace engine
