// The store survives the game killed (SIGKILL) at any moment of the results screen's writes:
// it opens as it is, and it holds what the run had committed. The run's trace names each
// state the store saved as the frame that saved it ends, so the store found after the kill
// is the last state traced or the one after it (saved, killed before its line was written).
// CI kills a couple of runs; scripts/quality.sh kills a hundred (SKIDWAVE_KILL_RUNS).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GameRun.h"

namespace {

using support::GameRunResult;
using support::GameRunTest;
using support::GameTrace;
using Clock = std::chrono::steady_clock;

class KillTest : public GameRunTest {
 protected:
  // Waits until the trace holds at least `lines` saved states (or the run ends).
  static bool WaitForSaved(const std::string& trace, std::size_t lines, pid_t pid) {
    while (ReadTrace(trace).saved.size() < lines) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
};

TEST_F(KillTest, TheStoreOpensWithWhatTheResultsScreenCommitted) {
  const long long kills = support::EnvNumber("SKIDWAVE_KILL_RUNS", 2);
  // A level 1 Rally race on autopilot; its results store the rank, then the coins and the best.
  const std::string race =
      "--headless --autopilot --scene GamePlay --seconds 45 --set gameType=1 "
      "--set selectedLevel=1 --set selectedCar=1 --set totalCoins=7";

  // The reference run: every state the store passes through. The race's start saves its
  // first states at once; the results' writes are the states after.
  const GameRunResult first =
      Run(race + " --prefs " + Path("ref.sqlite") + " --trace " + Path("ref.trace"), "ref");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const GameTrace reference = ReadTrace(Path("ref.trace"));
  std::size_t raceStart = 0;
  for (const GameTrace::Saved& s : reference.saved) raceStart += s.frame < 60 ? 1 : 0;
  ASSERT_GE(reference.saved.size(), raceStart + 2) << "the results stored fewer than two states";

  // When, in wall time from the race's start, the results' first and last writes come.
  for (const char* suffix : {"", "-wal", "-shm"})
    std::filesystem::remove(Path("ref.sqlite") + suffix);
  const pid_t ref =
      Start(race + " --prefs " + Path("ref.sqlite") + " --trace " + Path("timed.trace"), "ref");
  ASSERT_GT(ref, 0);
  ASSERT_TRUE(WaitForSaved(Path("timed.trace"), raceStart, ref));
  const auto start = Clock::now();
  ASSERT_TRUE(WaitForSaved(Path("timed.trace"), raceStart + 1, ref));
  const auto firstWrite = Clock::now() - start;
  ASSERT_TRUE(WaitForSaved(Path("timed.trace"), reference.saved.size(), ref));
  const auto lastWrite = Clock::now() - start;
  int status = 0;
  ASSERT_EQ(waitpid(ref, &status, 0), ref);
  using us = std::chrono::microseconds;
  const long long from = std::chrono::duration_cast<us>(firstWrite).count();
  const long long to = std::chrono::duration_cast<us>(lastWrite).count();
  // A little before the first write to a little after the last.
  const long long margin = (to - from) / 5 + 1000;

  std::mt19937 random(static_cast<unsigned>(support::EnvNumber("SKIDWAVE_KILL_SEED", 1)));
  std::uniform_int_distribution<long long> delay(std::max(0LL, from - margin), to + margin);
  int afterLastTraced = 0;
  std::map<std::size_t, int> resultsStatesFound;  // how many of the results' states each kill kept
  for (long long k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const std::string store = Path("kill.sqlite");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
    std::filesystem::remove(Path("kill.trace"));
    const pid_t pid = Start(race + " --prefs " + store + " --trace " + Path("kill.trace"), "kill");
    ASSERT_GT(pid, 0);
    // From the race's start, a random moment around the results' writes.
    ASSERT_TRUE(WaitForSaved(Path("kill.trace"), raceStart, pid));
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(pid, SIGKILL);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    const GameTrace killed = ReadTrace(Path("kill.trace"));
    ASSERT_FALSE(killed.saved.empty());
    const nlohmann::json& traced = killed.saved.back().store;
    std::size_t at = reference.saved.size();
    for (std::size_t i = 0; i < reference.saved.size(); ++i)
      if (reference.saved[i].store == traced) at = i;
    ASSERT_LT(at, reference.saved.size()) << "the killed run strayed from the reference";

    const GameRunResult open = Run("--headless --frames 1 --prefs " + store + " --print-prefs");
    ASSERT_EQ(open.exitCode, 0) << open.err;
    EXPECT_EQ(open.err.find("corrupt"), std::string::npos) << open.err;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    const nlohmann::json found = Prefs(open);
    const bool next = at + 1 < reference.saved.size() && found == reference.saved[at + 1].store;
    EXPECT_TRUE(found == traced || next)
        << "the store holds neither the last state the run saved nor the one after it:\n"
        << found.dump() << "\nlast saved: " << traced.dump();
    afterLastTraced += next ? 1 : 0;
    ++resultsStatesFound[at + (next ? 1 : 0) + 1 - raceStart];
  }
  std::string spread;
  for (const auto& [states, n] : resultsStatesFound)
    spread += " " + std::to_string(n) + "x" + std::to_string(states);
  std::printf(
      "kill test: %lld kills, %d found a state saved after its trace line; kills x "
      "results' states kept (of %zu):%s\n",
      kills, afterLastTraced, reference.saved.size() - raceStart, spread.c_str());
}

}  // namespace
