// Latency of one committed write to the file store, of a frame's group of writes (the
// results screen and the garage write several keys in one frame), of a frame's writes while
// another program holds the lock, and of a read for comparison.
// Each iteration is timed on its own; median and p99 are reported as counters (microseconds).
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "skidwave-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    if (!dir_.empty()) store = engine::OpenSqliteStore(path());
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;
  ~TempStore() {
    store.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  std::string path() const { return (dir_ / "store.db").string(); }
  std::unique_ptr<engine::Store> store;

 private:
  fs::path dir_;
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

// The keys cycle over a set the size of a full progress store (a few hundred keys), so
// writes are mostly updates of existing rows, as in play.
constexpr int kKeyCount = 500;

void BM_SqliteSetInt(benchmark::State& state) {
  TempStore temp;
  if (!temp.store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  std::vector<std::string> keys;
  for (int i = 0; i < kKeyCount; ++i) keys.push_back("key" + std::to_string(i));
  std::vector<double> micros;
  int n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    temp.store->SetInt(keys[n % kKeyCount], n);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++n;
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One frame of the results screen: a handful of keys written, saved together at its end.
constexpr int kWritesPerFrame = 8;

void FrameOfWrites(benchmark::State& state, TempStore& temp) {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeyCount; ++i) keys.push_back("key" + std::to_string(i));
  std::vector<double> micros;
  int n = 0;
  double now = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    temp.store->BeginGroup();
    for (int i = 0; i < kWritesPerFrame; ++i, ++n) temp.store->SetInt(keys[n % kKeyCount], n);
    temp.store->EndGroup(now += 1.0 / 60.0);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportPercentiles(state, micros);
}

void BM_SqliteFrameOfWrites(benchmark::State& state) {
  TempStore temp;
  FrameOfWrites(state, temp);
}
BENCHMARK(BM_SqliteFrameOfWrites)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Another program holds the write lock all along: the frame keeps its writes and tries to
// save them every few seconds, never waiting.
void BM_SqliteFrameOfWritesWhileLocked(benchmark::State& state) {
  TempStore temp;
  sqlite3* holder = nullptr;
  if (sqlite3_open(temp.path().c_str(), &holder) != SQLITE_OK ||
      sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(holder);
    state.SkipWithError("cannot hold the lock");
    return;
  }
  FrameOfWrites(state, temp);
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
}
BENCHMARK(BM_SqliteFrameOfWritesWhileLocked)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
  TempStore temp;
  if (!temp.store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  std::vector<std::string> keys;
  for (int i = 0; i < kKeyCount; ++i) {
    keys.push_back("key" + std::to_string(i));
    temp.store->SetInt(keys.back(), i);
  }
  std::vector<double> micros;
  int n = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(temp.store->GetInt(keys[n % kKeyCount]));
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++n;
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_SqliteGetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
