/*
 * Gives game code static access to the clock of the running engine. Nothing is cached here: each
 * call goes to Engine::Get().clock, so a change is visible to the next reader.
 */
#include "engine/core/Clock.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() { return static_cast<float>(Engine::Get().clock.deltaTime); }
float Time::unscaledDeltaTime() {
  return static_cast<float>(Engine::Get().clock.unscaledDeltaTime);
}
float Time::time() { return static_cast<float>(Engine::Get().clock.time); }
// Keeps the precision a float loses: at 16384 s neighbouring floats are already about 2 ms apart.
double Time::timeAsDouble() { return Engine::Get().clock.time; }
float Time::realtimeSinceStartup() {
  return static_cast<float>(Engine::Get().clock.realtimeSinceStartup);
}
float Time::timeScale() { return static_cast<float>(Engine::Get().clock.timeScale); }
// Negative scales become 0, so Clock::Advance cannot run time backwards.
void Time::setTimeScale(float scale) { Engine::Get().clock.timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return Engine::Get().clock.frameCount; }
int Time::targetFrameRate() { return Engine::Get().clock.targetFrameRate; }
void Time::setTargetFrameRate(int fps) { Engine::Get().clock.targetFrameRate = fps; }

}  // namespace engine
