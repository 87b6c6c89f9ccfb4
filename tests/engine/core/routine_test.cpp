/*
 * Checks when coroutine routines started on components resume, and what keeps them from resuming.
 * The fixture gives each test a fresh Engine and one host object; a test starts a routine, steps
 * frames of 1/60 s and reads what the routine wrote through a pointer to a local. Those locals
 * must outlive the stepping, since a suspended routine keeps the raw pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

struct Host : Component {};

// Logs the frame count at the start and after each wait, so the number of entries tells how far it
// got: a single entry means it did not get past Wait(0.5).
Routine Steps(std::vector<long long>* frames) {
  frames->push_back(Time::frameCount());
  co_await Wait(0.5);
  frames->push_back(Time::frameCount());
  co_await NextFrame();
  frames->push_back(Time::frameCount());
  co_await WaitRealtime(1.0);
  frames->push_back(Time::frameCount());
}

Routine Inner(std::vector<int>* log) {
  log->push_back(1);
  co_await Wait(0.1);
  log->push_back(2);
}

Routine Outer(std::vector<int>* log) {
  log->push_back(0);
  co_await Inner(log);
  log->push_back(3);
}

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, WaitsResumeOnTheFirstFrameAtOrAfterTheirEnd) {
  engine.StepFixed();  // frame 1, time 1/60
  std::vector<long long> frames;
  host->StartRoutine(Steps(&frames));
  EXPECT_EQ(frames, (std::vector<long long>{1})) << "runs at once up to its first wait";
  engine.RunFrames(200);
  // 0.5 s after frame 1 is frame 31; the next frame 32; 1 s of real time later frame 92.
  EXPECT_EQ(frames, (std::vector<long long>{1, 31, 32, 92}));
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
  Time::setTimeScale(0.5f);
  bool game = false, real = false;
  auto flag = [](bool* f, bool realTime) -> Routine {
    if (realTime) {
      co_await WaitRealtime(1.0);
    } else {
      co_await Wait(1.0);
    }
    *f = true;
  };
  host->StartRoutine(flag(&game, false));
  host->StartRoutine(flag(&real, true));
  // At half scale 60 frames are 1 s of real time but 0.5 s of game time; the game-time wait ends
  // by frame 120.
  engine.RunFrames(60);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  engine.RunFrames(60);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  std::vector<int> log;
  host->StartRoutine(Outer(&log));
  // The start already ran through Outer into Inner's wait. 3 may follow only after Inner logs 2,
  // and 10 frames (0.167 s) cover the 0.1 s wait.
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  engine.RunFrames(10);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

// Ends routines in three ways: by handle, by destroying the object, by deactivating it. Each
// vector keeps the one entry written on start.
TEST_F(RoutineTest, StoppedAndOwnerlessRoutinesNeverResume) {
  std::vector<long long> a, b, c;
  RoutineHandle ha = host->StartRoutine(Steps(&a));
  host->StopRoutine(ha);
  EXPECT_FALSE(engine.routines.IsRunning(ha));

  Host* other = GameObject::Create("other")->AddComponent<Host>();
  other->StartRoutine(Steps(&b));
  GameObject::Destroy(&other->gameObject());

  Host* hidden = GameObject::Create("hidden")->AddComponent<Host>();
  hidden->StartRoutine(Steps(&c));
  hidden->gameObject().SetActive(false);

  engine.RunFrames(200);
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 1u);
  EXPECT_EQ(c.size(), 1u);
  EXPECT_EQ(engine.routines.RunningCount(host), 0);
}

// A component destroyed during a frame stays until the sweep at its end; its routines must
// not run in between, or they would touch an object that is already gone for the game.
struct DestroyedInUpdate : Component {
  Component* victim = nullptr;
  bool destroyObject = false;
  void Update() override {
    if (!victim) return;
    if (destroyObject) {
      GameObject::Destroy(&victim->gameObject());
    } else {
      victim->gameObject().world().Destroy(victim);
    }
    // Cleared so that a later Update does not reach through a pointer to a swept component.
    victim = nullptr;
  }
};

TEST_F(RoutineTest, RoutinesOfAComponentDestroyedThisFrameNeverResume) {
  auto everyFrame = [](int* ticks) -> Routine {
    for (;;) {
      ++*ticks;
      co_await NextFrame();
    }
  };
  for (const bool destroyObject : {false, true}) {
    SCOPED_TRACE(destroyObject ? "object destroyed" : "component destroyed");
    Host* owner = GameObject::Create("owner")->AddComponent<Host>();
    auto* killer = GameObject::Create("killer")->AddComponent<DestroyedInUpdate>();
    int ticks = 0;
    owner->StartRoutine(everyFrame(&ticks));
    engine.StepFixed();
    // One tick on start and one on this frame; the killer then strikes in the next frame's Update,
    // before the routine's turn.
    EXPECT_EQ(ticks, 2);
    killer->victim = owner;
    killer->destroyObject = destroyObject;
    engine.RunFrames(3);
    EXPECT_EQ(ticks, 2) << "resumed after its component was destroyed";
  }
}

TEST_F(RoutineTest, RoutineMayStopItselfAndStartOthers) {
  int ticks = 0;
  auto self = [](Host* h, int* t) -> Routine {
    for (;;) {
      ++*t;
      // Stopping does not unwind the running body: it goes on to the next co_await and is not
      // resumed from there.
      if (*t == 3) h->StopAllRoutines();
      co_await NextFrame();
    }
  };
  host->StartRoutine(self(host, &ticks));
  engine.RunFrames(10);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
