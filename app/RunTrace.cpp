#include "app/RunTrace.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator keeps its own count (its header is not always installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace app {

namespace {

constexpr long long kSlowFramesListed = 20;

double Percentile(std::vector<double> sorted, double share) {
  if (sorted.empty()) return 0.0;
  std::sort(sorted.begin(), sorted.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

nlohmann::json StoreJson(const std::map<std::string, engine::Store::Value>& entries) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& entry : entries)
    std::visit([&out, &entry](const auto& v) { out[entry.first] = v; }, entry.second);
  return out;
}

}  // namespace

FrameFigures Figures(const std::vector<double>& frameMs, const std::vector<bool>& loads) {
  FrameFigures f;
  f.frames = static_cast<long long>(frameMs.size());
  std::vector<double> plain;
  for (std::size_t i = 0; i < frameMs.size(); ++i) {
    if (i < loads.size() && loads[i]) {
      f.slowestLoadMs = std::max(f.slowestLoadMs, frameMs[i]);
      continue;
    }
    plain.push_back(frameMs[i]);
    if (frameMs[i] > f.maxMs) {
      f.maxMs = frameMs[i];
      f.slowestFrame = static_cast<long long>(i) + 1;
    }
    if (frameMs[i] > kSlowFrameMs && ++f.slowFrames <= kSlowFramesListed)
      f.slowest.emplace_back(static_cast<long long>(i) + 1, frameMs[i]);
  }
  f.medianMs = Percentile(plain, 0.5);
  f.p99Ms = Percentile(plain, 0.99);
  return f;
}

long long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long long HeapInUseKiB() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

std::unique_ptr<RunTrace> RunTrace::Create(const std::string& path, std::string* why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<RunTrace>(new RunTrace(fd));
}

RunTrace::~RunTrace() {
  if (fd_ >= 0) ::close(fd_);
}

void RunTrace::WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a trace that cannot be written never stops the run
    done += static_cast<std::size_t>(n);
  }
}

void RunTrace::AfterFrame(engine::Engine& engine, double frameMs) {
  const long long frame = engine.clock.frameCount;
  const engine::SceneInfo& scene = engine.scenes.GetActiveScene();
  const bool loaded = scene.handle != sceneHandle_;
  frameMs_.push_back(frameMs);
  // A scene's first frame starts all its objects: it belongs to the load.
  loads_.push_back(loaded || (!loads_.empty() && lastFrameLoaded_));
  lastFrameLoaded_ = loaded;
  if (loaded) {
    sceneHandle_ = scene.handle;
    WriteLine(nlohmann::json{{"frame", frame},
                             {"scene", scene.name},
                             {"frameMs", frameMs},
                             {"residentKiB", ResidentKiB()},
                             {"heapKiB", HeapInUseKiB()}}
                  .dump());
  }
  // What the store holds while it cannot save is not on disk yet.
  if (!engine.store().canSave()) return;
  auto entries = engine.store().All();
  if (savedKnown_ && entries == saved_) return;
  savedKnown_ = true;
  saved_ = std::move(entries);
  WriteLine(nlohmann::json{{"frame", frame}, {"saved", StoreJson(saved_)}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void RunTrace::Finish() {
  const FrameFigures f = Figures(frameMs_, loads_);
  WriteLine(nlohmann::json{{"frames", f.frames},
                           {"medianMs", f.medianMs},
                           {"p99Ms", f.p99Ms},
                           {"maxMs", f.maxMs},
                           {"slowestFrame", f.slowestFrame},
                           {"slow", f.slowest},
                           {"slowFrames", f.slowFrames},
                           {"slowestLoadMs", f.slowestLoadMs},
                           {"residentKiB", ResidentKiB()},
                           {"heapKiB", HeapInUseKiB()}}
                .dump());
}

}  // namespace app
