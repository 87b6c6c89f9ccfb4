/*
 * Checks the easing curves against worked values and the tween manager frame by frame. Most tests
 * create objects in the engine's world, start tweens with options such as a delay or a completion
 * call, and then call Tick with a step of 1/60 s, so that durations turn into exact frame counts.
 * They look at positions one frame before the end and at the end, and at how tweens replace,
 * pause, stop and drop each other. Two tests step the whole engine with RunFrames instead, where
 * object destruction or the static Tween calls are involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;
const double kPi = std::acos(-1.0);

// ---- Easing curves ----

struct EaseCase {
  Ease ease;
  float t;
  double expected;
};

// Values of Penner's formulas worked out by hand.
const EaseCase kPennerValues[] = {
    {Ease::linear, 0.3f, 0.3},
    {Ease::easeInSine, 0.5f, 1.0 - std::cos(kPi / 4)},
    {Ease::easeOutSine, 0.5f, std::sin(kPi / 4)},
    {Ease::easeInOutSine, 0.25f, (1.0 - std::cos(kPi / 4)) / 2},
    {Ease::easeInQuad, 0.5f, 0.25},
    {Ease::easeOutQuad, 0.5f, 0.75},
    {Ease::easeInOutQuad, 0.25f, 0.125},
    {Ease::easeInOutQuad, 0.75f, 0.875},
    {Ease::easeInCubic, 0.5f, 0.125},
    {Ease::easeOutCubic, 0.5f, 0.875},
    {Ease::easeInBack, 0.5f, -0.0876975},
    {Ease::easeOutBack, 0.5f, 1.0876975},
    {Ease::easeOutElastic, 0.25f, 1.0 - std::pow(2.0, -2.5) * 0.5},
    {Ease::easeOutElastic, 0.5f, 1.015625},
    // The last wobble, just above 1, right before the end.
    {Ease::easeOutElastic, 0.9995f,
     1.0 + std::pow(2.0, -9.995) * std::sin((0.9995 - 0.075) * 2 * kPi / 0.3)},
    {Ease::easeInExpo, 0.5f, 0.03125},
    {Ease::easeOutExpo, 0.5f, 0.96875},
    {Ease::easeOutBounce, 0.2f, 0.3025},
    {Ease::easeOutBounce, 0.5f, 0.765625},
    {Ease::easeOutBounce, 0.9f, 0.988125},
};

// The tolerance allows for float results against double expectations. As a traced value,
// easeInOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and its mirror at 0.75 is 1 - 0.125 = 0.875.
TEST(Easing, MatchesPennerValues) {
  for (const EaseCase& c : kPennerValues)
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 2e-6)
        << "ease " << static_cast<int>(c.ease) << " at t = " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  // Walks the enum by number, which relies on its values having no gaps and on easeOutBounce being
  // the last. A curve added after it is not reached until this bound changes.
  for (int e = 0; e <= static_cast<int>(Ease::easeOutBounce); ++e) {
    const Ease ease = static_cast<Ease>(e);
    // Exact equality on purpose: later tests compare final positions with ==, which a curve ending
    // at 0.999999 would break.
    EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f) << "ease " << e;
    EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f) << "ease " << e;
  }
}

// ---- Tweens ----

class TweenTest : public ::testing::Test {
 protected:
  // Must be declared before tweens, which is a reference into it.
  Engine engine;
  TweenManager& tweens = engine.tweens();

  // Objects made here have no parent, so their local and world positions agree.
  GameObject* Make(const char* name, glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* o = engine.world.CreateObject(name);
    o->transform().localPosition = position;
    return o;
  }
  void Frames(int n) { Frames(n, kFrame, kFrame); }
  // Steps the tween manager alone, without the rest of the engine. The scaled and real steps are
  // separate so that a test can stop game time while real time goes on.
  void Frames(int n, double delta, double unscaledDelta) {
    for (int i = 0; i < n; ++i) tweens.Tick(delta, unscaledDelta);
  }
  // The returned call keeps a raw pointer, so the counter must outlive the tweens that hold it.
  std::function<void()> Count(int* counter) {
    return [counter] { ++*counter; };
  }
};

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, whichever sign the quaternion has.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  // For unit quaternions the dot product is the cosine of half the angle between them. A tolerance
  // of 1e-5 therefore lets through about half a degree.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST_F(TweenTest, MoveLandsExactlyOnItsTargetInItsLastFrame) {
  GameObject* car = Make("car", {1, 2, 3});
  const glm::vec3 target{4, -2, 10};
  int done = 0;
  tweens.MoveTo(car, target, 1.0f, {.ease = Ease::easeOutBack, .onComplete = Count(&done)});

  Frames(30);
  // 30 of 60 frames is t = 0.5, where this curve gives about 1.0877. The x position is then 1 + 3
  // * 1.0877 = 4.263, already beyond the target 4, so clamping to the target would fail.
  const float e = ApplyEase(Ease::easeOutBack, 0.5f);
  ExpectVec(car->transform().position(), glm::vec3(1, 2, 3) + (target - glm::vec3(1, 2, 3)) * e);
  // Frame 59 of 60: still running, not yet on the target and not completed.
  Frames(29);
  EXPECT_NE(car->transform().position(), target);
  EXPECT_TRUE(tweens.IsTweening(car));
  EXPECT_EQ(done, 0);

  Frames(1);
  EXPECT_EQ(car->transform().position(), target);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tweens.IsTweening(car));
  Frames(5);
  EXPECT_EQ(done, 1) << "completes once";
}

TEST_F(TweenTest, EachTransformKindEndsOnItsTarget) {
  // A float duration summed from 1/60 s frames still ends on its frame: 0.1 s is 6 frames.
  GameObject* parent = Make("parent", {5, 0, 0});
  // The rotated and scaled parent makes the child's world and local values differ, so a world move
  // or turn that wrote its target straight into the local fields would miss.
  parent->transform().localRotation = QuatFromEuler({0, 90, 0});
  parent->transform().localScale = glm::vec3(2.0f);
  GameObject* child = engine.world.CreateObject("child", &parent->transform());
  GameObject* label = Make("label");
  label->transform().localScale = glm::vec3(0.0f);
  GameObject* pivot = Make("pivot");
  GameObject* star = Make("star");

  tweens.MoveTo(child, {1, 2, 3}, 0.1f, {.ease = Ease::easeOutSine});
  tweens.ScaleTo(label, glm::vec3(1.2f), 0.1f, {.ease = Ease::easeOutBack});
  tweens.RotateLocalTo(pivot, {-4, 0, 0}, 0.1f, {.ease = Ease::easeOutElastic});
  tweens.RotateTo(child, {0, 30, 0}, 0.1f);
  // Start and end of a whole turn are the same rotation, so blending between the two would not
  // move the star. The angle itself has to advance, reaching 180 degrees after 3 of 6 frames.
  tweens.RotateBy(star, {0, 0, 360}, 0.1f);

  Frames(3);
  // Halfway through a whole turn the star is upside down.
  ExpectVec(star->transform().up(), {0, -1, 0});
  Frames(2);
  // Both tweens of child are among the five: a move and a rotation of one object run side by side.
  EXPECT_EQ(tweens.count(), 5);
  Frames(1);
  EXPECT_EQ(tweens.count(), 0);
  ExpectVec(child->transform().position(), {1, 2, 3});
  ExpectSameRotation(child->transform().rotation(), QuatFromEuler({0, 30, 0}));
  EXPECT_EQ(label->transform().localScale, glm::vec3(1.2f));
  EXPECT_EQ(pivot->transform().localRotation, QuatFromEuler({-4, 0, 0}));
  // After a whole turn the quaternion may come out with its sign flipped, so it is not compared
  // directly.
  ExpectSameRotation(star->transform().localRotation, glm::quat(1, 0, 0, 0));
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  GameObject* box = Make("box");
  int done = 0;
  tweens.MoveTo(box, {10, 0, 0}, 0.5f, {.delay = 0.5f, .onComplete = Count(&done)});
  EXPECT_TRUE(tweens.IsTweening(box)) << "waiting in its delay counts";

  // The delay lasts 30 frames. The box is moved to x = 2 after 10 of them, and must still be there
  // when the delay ends.
  Frames(10);
  box->transform().localPosition = {2, 0, 0};
  Frames(20);
  EXPECT_EQ(box->transform().position().x, 2.0f);
  Frames(15);
  // Halfway from 2 to 10 is 2 + 8 * 0.5 = 6. A start recorded when the tween was requested would
  // give 5.
  EXPECT_NEAR(box->transform().position().x, 6.0f, 1e-4f);
  Frames(14);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(box->transform().position().x, 10.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  GameObject* real = Make("real");
  GameObject* game = Make("game");
  tweens.MoveTo(real, {1, 0, 0}, 1.0f, {.ignoreTimeScale = true});
  tweens.MoveTo(game, {1, 0, 0}, 1.0f);
  Frames(60, 0.0, kFrame);  // time scale 0
  EXPECT_EQ(real->transform().position().x, 1.0f);
  EXPECT_EQ(game->transform().position().x, 0.0f);
}

TEST_F(TweenTest, NewerTweenOfTheSameKindReplacesTheRunningOne) {
  GameObject* button = Make("button");
  int firstMove = 0, secondMove = 0, scaled = 0;
  tweens.MoveTo(button, {10, 0, 0}, 0.5f, {.onComplete = Count(&firstMove)});
  tweens.ScaleTo(button, glm::vec3(2.0f), 1.0f, {.onComplete = Count(&scaled)});
  // 29 + 31 = 60 frames in total, so the one-second scale ends on the last of them, while the new
  // move needs only 30 of its 31.
  Frames(29);  // one frame before the move would end

  // The local form of a move writes the same field, so it replaces the world one.
  tweens.MoveLocalTo(button, {5, 3, 0}, 0.5f, {.onComplete = Count(&secondMove)});
  Frames(31);
  EXPECT_EQ(button->transform().localPosition, glm::vec3(5, 3, 0));
  EXPECT_EQ(button->transform().localScale, glm::vec3(2.0f)) << "another kind is left running";
  // A replaced tween ends without its completion call.
  EXPECT_EQ(firstMove, 0);
  EXPECT_EQ(secondMove, 1);
  EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, DelayedTweenTakesOverOnlyWhenItBegins) {
  GameObject* box = Make("box");
  int first = 0;
  tweens.MoveTo(box, {10, 0, 0}, 1.0f, {.onComplete = Count(&first)});
  tweens.MoveTo(box, {0, 5, 0}, 0.5f, {.delay = 0.5f});
  Frames(15);
  EXPECT_NEAR(box->transform().position().x, 2.5f, 1e-4f) << "the older one runs meanwhile";
  // Frame 60 in all. The delayed move begins at frame 30 and ends at 60, the same frame the first
  // would have ended on, so a first move left running would complete here.
  Frames(45);
  EXPECT_EQ(box->transform().position(), glm::vec3(0, 5, 0));
  EXPECT_EQ(first, 0);

  // An older tween that begins later than a newer one was asked for does not drop it.
  int older = 0;
  tweens.ScaleTo(box, glm::vec3(2.0f), 0.5f, {.delay = 0.25f, .onComplete = Count(&older)});
  tweens.ScaleTo(box, glm::vec3(3.0f), 0.25f, {.delay = 0.5f});
  // The older scale begins at frame 15, while the newer one still waits, and would end at 45. The
  // newer one takes over at frame 30 and also ends at 45, so the older never completes.
  Frames(45);
  EXPECT_EQ(box->transform().localScale, glm::vec3(3.0f));
  EXPECT_EQ(older, 0);
}

TEST_F(TweenTest, StopEndsAnObjectsTweensWhereTheyAreWithoutCompleting) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  int done = 0;
  tweens.MoveTo(a, {10, 0, 0}, 1.0f, {.onComplete = Count(&done)});
  tweens.ScaleTo(a, glm::vec3(3.0f), 1.0f, {.onComplete = Count(&done)});
  tweens.MoveTo(b, {10, 0, 0}, 1.0f, {.onComplete = Count(&done)});
  const TweenId bScale = tweens.ScaleTo(b, glm::vec3(3.0f), 1.0f, {.onComplete = Count(&done)});
  const TweenId bTurn = tweens.RotateBy(b, {0, 90, 0}, 1.0f, {.onComplete = Count(&done)});
  Frames(30);

  // Three ways to stop: by object, by object and kind, and by id. The four stopped tweens share
  // the counter with b's move, so it must end at exactly 1.
  tweens.Stop(a);
  EXPECT_FALSE(tweens.IsTweening(a));
  tweens.Stop(b, TweenKind::Scale);
  EXPECT_FALSE(tweens.IsRunning(bScale));
  tweens.Stop(bTurn);
  const glm::vec3 aAt = a->transform().position();
  const glm::vec3 bScaleAt = b->transform().localScale;

  Frames(30);
  EXPECT_EQ(a->transform().position(), aAt);
  EXPECT_EQ(b->transform().localScale, bScaleAt);
  EXPECT_EQ(b->transform().position().x, 10.0f) << "b's move was not stopped";
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, PauseAllFreezesExistingTweensUntilResumed) {
  GameObject* car = Make("car");
  GameObject* later = Make("later");
  int done = 0;
  tweens.MoveTo(car, {10, 0, 0}, 1.0f, {.onComplete = Count(&done)});
  Frames(30);
  tweens.PauseAll();
  // Started after PauseAll, so it is not held: its 0.5 s fit into the next 30 frames while the car
  // waits at x = 5.
  tweens.MoveTo(later, {1, 0, 0}, 0.5f);
  Frames(30);
  EXPECT_NEAR(car->transform().position().x, 5.0f, 1e-4f);
  EXPECT_TRUE(tweens.IsTweening(car)) << "a paused tween still belongs to its object";
  EXPECT_EQ(later->transform().position().x, 1.0f) << "tweens started after the pause run";

  tweens.ResumeAll();
  // The car has used 30 of its 60 frames, so 29 more leave it one short. Time spent paused does
  // not count.
  Frames(29);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(car->transform().position().x, 10.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ShakesStayWithinAShrinkingAmountAndReturnToRest) {
  GameObject* car = Make("car", {3, 0, 0});
  GameObject* camera = engine.world.CreateObject("camera", &car->transform());
  // The camera hangs below the car, so its resting place is a local offset, and the checks below
  // read local fields.
  camera->transform().localPosition = {0, 2, -8};
  camera->transform().localRotation = QuatFromEuler({10, 0, 0});
  const glm::vec3 amount{0.2f, 0.25f, 0.15f};
  int done = 0;
  tweens.ShakePosition(camera, amount, 0.25f, {.onComplete = Count(&done)});
  tweens.ShakeRotation(camera, {0.2f, 1, 0.2f}, 0.25f);

  bool moved = false;
  for (int frame = 1; frame < 15; ++frame) {
    Frames(1);
    const glm::vec3 offset = camera->transform().localPosition - glm::vec3(0, 2, -8);
    // 0.25 s is 15 frames, and the limit falls in a straight line to zero. At frame 5 the x limit
    // is 0.2 * (1 - 5/15) = 0.133. The small addend absorbs float rounding.
    const glm::vec3 limit = amount * (1.0f - frame / 15.0f) + 1e-6f;
    EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(offset), limit))) << "frame " << frame;
    // Guards against a shake that does nothing, which would meet the limits trivially.
    moved = moved || offset != glm::vec3(0.0f);
  }
  EXPECT_TRUE(moved);
  Frames(1);
  EXPECT_EQ(camera->transform().localPosition, glm::vec3(0, 2, -8));
  EXPECT_EQ(camera->transform().localRotation, QuatFromEuler({10, 0, 0}));
  EXPECT_EQ(done, 1);

  // Stopped halfway, a shake still puts the object back.
  tweens.ShakePosition(camera, amount, 1.0f);
  Frames(10);
  tweens.Stop(camera);
  EXPECT_EQ(camera->transform().localPosition, glm::vec3(0, 2, -8));
}

TEST_F(TweenTest, ShakesRepeatWithTheSameSeed) {
  GameObject* camera = Make("camera");
  auto run = [&] {
    // Reseeding before each run gives both shakes the same random draws. The first run lasts its
    // full 6 frames and so ends at rest, which gives the second the same starting place.
    engine.random.Seed(7);
    tweens.ShakePosition(camera, glm::vec3(1.0f), 0.1f);
    std::vector<glm::vec3> path;
    for (int i = 0; i < 6; ++i) {
      Frames(1);
      path.push_back(camera->transform().localPosition);
    }
    return path;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(TweenTest, ValueTweenReportsEachFrameAndEndsOnItsTarget) {
  GameObject* counter = Make("counter");
  std::vector<float> values;
  tweens.ValueTo(counter, 0.0f, 100.0f, 0.5f, [&](float v) { values.push_back(v); },
                 {.ease = Ease::easeOutQuad});
  // Ten frames more than the tween needs; exactly 30 reports show that it goes quiet after ending.
  Frames(40);
  ASSERT_EQ(values.size(), 30u);
  // Index 14 is the 15th frame, t = 0.5, where easeOutQuad gives 0.75 of 100.
  EXPECT_NEAR(values[14], 75.0f, 1e-3f);
  EXPECT_EQ(values.back(), 100.0f);

  // Without an owner it runs until its id is stopped.
  values.clear();
  const TweenId ramp =
      tweens.ValueTo(nullptr, 1.0f, 0.0f, 1.0f, [&](float v) { values.push_back(v); });
  Frames(3);
  tweens.Stop(ramp);
  Frames(3);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(TweenTest, TweensOfDestroyedObjectsAreDroppedSilently) {
  GameObject* coin = Make("coin");
  int done = 0;
  tweens.MoveTo(coin, {0, 10, 0}, 0.5f, {.onComplete = Count(&done)});
  tweens.ValueTo(coin, 0, 1, 0.5f, [](float) {}, {.onComplete = Count(&done)});
  Frames(5);
  // Both the move and the value tween belong to the coin, so the value tween must end with it
  // although it does not touch the object.
  engine.world.Destroy(coin);
  EXPECT_FALSE(tweens.IsTweening(coin)) << "already on its way out";
  EXPECT_EQ(tweens.MoveTo(coin, {1, 1, 1}, 1.0f), TweenId::None);
  // RunFrames lets the engine carry out the destruction as well as step the tweens.
  engine.RunFrames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, CompletionCallsMayStartStopAndDestroy) {
  // A hop sequence: each completion starts the next move of the same object.
  GameObject* wreck = Make("wreck");
  int hops = 0;
  // The lambda refers to hop by reference in order to pass itself on, so hop must outlive the
  // tweens started from it.
  std::function<void()> hop = [&] {
    ++hops;
    if (hops < 3)
      tweens.MoveTo(wreck, wreck->transform().position() + glm::vec3(1, 2, 3), 0.5f,
                    {.onComplete = hop});
  };
  tweens.MoveTo(wreck, {1, 2, 3}, 0.5f, {.onComplete = hop});

  // One completion stops a tween that came earlier in the same step and destroys the object
  // of one that comes later.
  GameObject* early = Make("early");
  GameObject* killer = Make("killer");
  GameObject* victim = Make("victim");
  int victimDone = 0, earlyDone = 0;
  tweens.MoveTo(early, {1, 0, 0}, 1.0f, {.onComplete = Count(&earlyDone)});
  tweens.MoveTo(killer, {1, 0, 0}, 0.5f, {.onComplete = [&] {
                  tweens.Stop(early);
                  engine.world.Destroy(victim);
                }});
  // Would end on frame 30 like the killer's tween, but the killer was started earlier and its
  // completion destroys the victim first.
  tweens.MoveTo(victim, {1, 0, 0}, 0.5f, {.onComplete = Count(&victimDone)});

  Frames(30);
  EXPECT_EQ(hops, 1);
  EXPECT_EQ(wreck->transform().position(), glm::vec3(1, 2, 3))
      << "a tween started by a completion waits for the next frame";
  // Two more hops of 30 frames each, ending at three times (1, 2, 3).
  Frames(60);
  EXPECT_EQ(hops, 3);
  ExpectVec(wreck->transform().position(), {3, 6, 9});
  EXPECT_EQ(victimDone, 0);
  EXPECT_EQ(earlyDone, 0);

  // Clearing from inside a completion is safe too.
  tweens.MoveTo(killer, {2, 0, 0}, 0.1f, {.onComplete = [&] { tweens.Clear(); }});
  // Both short moves end on frame 6. The killer's completion clears the list first, so this one's
  // call must not follow, and the step must cope with its list being emptied midway.
  tweens.MoveTo(early, {2, 0, 0}, 0.1f, {.onComplete = Count(&earlyDone)});
  Frames(10);
  EXPECT_EQ(earlyDone, 0);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenTest, FacadeDrivesTheEnginesTweensEachFrame) {
  GameObject* title = Make("title");
  int done = 0;
  Tween::MoveTo(title, {0.5f, 0, 0}, 1.0f,
                {.ease = Ease::easeOutElastic, .onComplete = Count(&done)});
  EXPECT_TRUE(Tween::IsTweening(title));
  // The static calls take no engine, so the running Engine must be the one they reach; 60 of its
  // frames make up the one-second move.
  engine.RunFrames(60);
  EXPECT_EQ(title->transform().position(), glm::vec3(0.5f, 0, 0));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Tween::IsTweening(title));
}

}  // namespace
