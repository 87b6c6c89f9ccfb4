#include "game/race/StaticCoroutine.h"

#include "engine/core/Engine.h"

namespace game {

Routine StaticCoroutine::WaitForRealTime(float delay) {
  const Clock& clock = Engine::Get().clock;
  const double end = clock.realtimeSinceStartup + delay;
  // The same slack as the engine's own waits, so fixed steps land exactly on the end.
  while (clock.realtimeSinceStartup < end - 1e-9) co_await NextFrame();
}

}  // namespace game
