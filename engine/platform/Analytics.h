// The analytics sink: progression events (a race started, completed or failed) with their
// name. The file sink appends each event to analytics.jsonl in the data directory as one JSON
// object a line, {"status": "start"|"complete"|"fail", "name": "..."}; the recording twin
// keeps them in memory for tests. An engine service: Engine::setService<AnalyticsSink>(...).
//
//   Analytics::Progression(ProgressionStatus::Start, "gameType 2LevelStart_5");
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecentHistory.h"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete" or "fail".
const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Progression(ProgressionStatus status, const std::string& name) = 0;
};

// Appends to path (its folder is created on the first event). A failed write is logged and
// the game goes on.
std::shared_ptr<AnalyticsSink> MakeAnalyticsFile(const std::string& path);

class RecordingAnalytics final : public AnalyticsSink {
 public:
  struct Event {
    ProgressionStatus status;
    std::string name;
  };
  // The latest kEventsKept events: a headless run of hours reports a few every race.
  static constexpr std::size_t kEventsKept = 1024;
  void Progression(ProgressionStatus status, const std::string& name) override {
    AppendRecent(events_, Event{status, name}, kEventsKept);
  }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
};

// Game-facing view of the engine's analytics sink; a recording sink when none was set.
struct Analytics {
  static void Progression(ProgressionStatus status, const std::string& name);
};

}  // namespace engine
