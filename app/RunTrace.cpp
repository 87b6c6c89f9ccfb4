/*
 * Measures a run and writes what it finds as JSON lines. After each engine step RunGame hands the
 * frame's time to AfterFrame, which adds it to a FrameTally and compares the active scene and the
 * store's contents with those it remembers, writing a line for each difference. Finish turns the
 * tally into the closing line. Lines go straight to the file descriptor, with no buffer of the
 * program's own in between.
 */
#include "app/RunTrace.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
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

// Limits only the list; slowFrames goes on counting past it.
constexpr long long kSlowFramesListed = 20;

constexpr int kBinsPerDoubling = 512;
constexpr int kLowestPower = -10;  // 2^-10 ms, about a microsecond: the first bin
constexpr int kHighestPower = 17;  // 2^17 ms, over two minutes: the last bin
// 27 doublings of 512 bins make 13824 counters, 54 KiB in all. A bin spans a factor of 2^(1/512),
// about 0.14 %, so its middle is at most about 0.07 % from any time inside it.
constexpr int kBins = (kHighestPower - kLowestPower) * kBinsPerDoubling;

int BinOf(double ms) {
  // Written as a negation so that NaN lands in bin 0 along with zero and negative times, before
  // log2 sees it. For 16 ms, log2 is 4 and the bin (4 + 10) * 512 = 7168.
  if (!(ms > 0.0)) return 0;
  const double at = (std::log2(ms) - kLowestPower) * kBinsPerDoubling;
  // Clamped while still a double, since converting a value outside int's range is undefined.
  return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(kBins - 1)));
}

// The middle of a bin, on the logarithmic scale.
double BinMs(int bin) {
  return std::exp2(kLowestPower + (bin + 0.5) / kBinsPerDoubling);
}

nlohmann::json StoreJson(const std::map<std::string, engine::Store::Value>& entries) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& entry : entries)
    std::visit([&out, &entry](const auto& v) { out[entry.first] = v; }, entry.second);
  return out;
}

}  // namespace

FrameTally::FrameTally() : bins_(kBins, 0) {}

void FrameTally::Add(double frameMs, bool load) {
  // Loading frames are counted too, so slowestFrame and the slow list number frames by their place
  // in the whole run.
  const long long frame = ++figures_.frames;
  if (load) {
    figures_.slowestLoadMs = std::max(figures_.slowestLoadMs, frameMs);
    return;
  }
  ++plainFrames_;
  ++bins_[static_cast<std::size_t>(BinOf(frameMs))];
  if (frameMs > figures_.maxMs) {
    figures_.maxMs = frameMs;
    figures_.slowestFrame = frame;
  }
  // The increment runs for every slow frame, listed or not: the 21st raises slowFrames to 21 but
  // is not added.
  if (frameMs > kSlowFrameMs && ++figures_.slowFrames <= kSlowFramesListed)
    figures_.slowest.emplace_back(frame, frameMs);
}

// The plain frame of rank share * (frames - 1), rounded, in the order of their times.
double FrameTally::Percentile(double share) const {
  if (plainFrames_ == 0) return 0.0;
  // Ranks start at 0. With 101 plain frames the 99th percentile has rank 99, and the loop stops at
  // the first bin where the running count passes 99, the one holding the 100th fastest frame.
  const auto rank = static_cast<long long>(share * static_cast<double>(plainFrames_ - 1) + 0.5);
  long long below = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    below += bins_[static_cast<std::size_t>(bin)];
    // A bin's middle can lie above its frames: a single frame of 16 ms would read as 16.01, so the
    // exact maximum caps it.
    if (below > rank) return std::min(BinMs(bin), figures_.maxMs);
  }
  return figures_.maxMs;
}

FrameFigures FrameTally::Figures() const {
  FrameFigures f = figures_;
  f.medianMs = Percentile(0.5);
  f.p99Ms = Percentile(0.99);
  return f;
}

long long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  // statm counts in pages; with pages of 4096 bytes each one adds 4 KiB.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long long HeapInUseKiB() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  const struct mallinfo2 info = mallinfo2();
  // Large blocks that malloc maps on their own are missing from uordblks and counted in hblkhd, so
  // both are needed.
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
  // write may take only part of the text, so the loop goes on from what is done, and tries again
  // when a signal interrupted it.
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
  // sceneHandle_ starts at 0, so a first scene with any other handle counts as loaded.
  const bool loaded = scene.handle != sceneHandle_;
  // A scene's first frame starts all its objects: it belongs to the load.
  frames_.Add(frameMs, loaded || lastFrameLoaded_);
  // Updated only after Add has read the previous value. If frame 100 loads a scene, 100 and 101
  // both count as loading and 102 is plain again.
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
  // savedKnown_ lets the first line out even for an empty store, which would otherwise equal the
  // empty saved_.
  if (savedKnown_ && entries == saved_) return;
  savedKnown_ = true;
  saved_ = std::move(entries);
  // Stored strings may hold invalid UTF-8, on which dump throws by default; the replace handler
  // writes a substitute character instead.
  WriteLine(nlohmann::json{{"frame", frame}, {"saved", StoreJson(saved_)}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// With no plain frames the median, percentile and maximum are 0. Each entry of "slow" comes out as
// a pair such as [812,63.5].
void RunTrace::Finish() {
  const FrameFigures f = frames_.Figures();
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
