// The frame clock. Headless runs step a fixed 1/60 s and advance a virtual real-time clock,
// so a run with the same inputs is the same run.
#pragma once

namespace engine {

struct Clock {
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double timeScale = 1.0;
  long long frameCount = 0;
  int targetFrameRate = 60;
  double maximumDeltaTime = 1.0 / 3.0;

  void Advance(double realDelta) {
    realtimeSinceStartup += realDelta;
    unscaledDeltaTime = realDelta < maximumDeltaTime ? realDelta : maximumDeltaTime;
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
  }
};

// Game-facing view of the engine clock.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float realtimeSinceStartup();
  static float timeScale();
  static void setTimeScale(float scale);
  static long long frameCount();
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
};

}  // namespace engine
