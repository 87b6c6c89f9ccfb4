// The trace of a run (--trace FILE): one JSON line for every scene the run loads (with the
// process's memory at that moment), one for every frame after which what the store holds on
// disk changed, and a last line of frame-time figures. Each line reaches the file as it is
// written, so a run killed at any moment leaves every line of the frames before.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/Store.h"

namespace engine {
class Engine;
}

namespace app {

// A frame slower than this counts as a slow frame in the figures, unless it loads a scene or
// is a scene's first frame (the one that starts its objects).
constexpr double kSlowFrameMs = 50.0;

struct FrameFigures {
  long long frames = 0;
  double medianMs = 0.0, p99Ms = 0.0, maxMs = 0.0;    // frames that load no scene
  long long slowestFrame = 0;                         // the frame (from 1) of maxMs
  long long slowFrames = 0;                           // of those, slower than kSlowFrameMs
  double slowestLoadMs = 0.0;                         // the slowest frame that loaded a scene
  std::vector<std::pair<long long, double>> slowest;  // the first slow frames: frame, ms
};

// Frame times in milliseconds gathered frame by frame, in the same memory whether a run lasts
// a second or a day (a soak of hundreds of races must not grow by its own records). The frame
// count, the slowest frame and load and the first slow frames are exact; the median and the
// 99th percentile are read from a histogram of logarithmic bins, 512 to each doubling from
// 2^-10 ms to 2^17 ms, and stand within 0.07 % of the exact figure.
class FrameTally {
 public:
  FrameTally();
  // One frame; `load` when it belongs to loading a scene.
  void Add(double frameMs, bool load);
  FrameFigures Figures() const;

 private:
  double Percentile(double share) const;

  FrameFigures figures_;
  long long plainFrames_ = 0;
  std::vector<std::uint32_t> bins_;  // plain frames by time, sized once
};

// Resident memory of this process and the bytes its allocator holds for it, in KiB.
long long ResidentKiB();
long long HeapInUseKiB();

class RunTrace {
 public:
  // Null, with the reason in `why`, when the file cannot be created.
  static std::unique_ptr<RunTrace> Create(const std::string& path, std::string* why);
  ~RunTrace();

  // After every frame, with the wall time it took.
  void AfterFrame(engine::Engine& engine, double frameMs);
  // The figures line; call once at the end of the run.
  void Finish();

 private:
  explicit RunTrace(int fd) : fd_(fd) {}
  void WriteLine(const std::string& line);

  int fd_ = -1;
  int sceneHandle_ = 0;
  std::map<std::string, engine::Store::Value> saved_;
  bool savedKnown_ = false;
  bool lastFrameLoaded_ = false;
  FrameTally frames_;
};

}  // namespace app
