// Puts the local ad network in place for a run: its fill rate, load latency, video length
// and close delay from the configuration values ("ads.*"), its fill draws seeded from the
// run's seed, and the game's house ads to draw.
#pragma once

namespace engine {
class Engine;
}

namespace game {

void InstallAdNetwork(engine::Engine& engine);

}  // namespace game
