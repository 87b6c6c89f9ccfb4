/*
 * Collects the ad settings from the configuration and registers a local network built from them as
 * the engine's AdNetwork service.
 */
#include "game/ads/AdNetworkSetup.h"

#include <memory>

#include "engine/core/Config.h"
#include "engine/core/Engine.h"
#include "engine/platform/LocalAdNetwork.h"
#include "game/content/ui/HouseAds.h"

namespace game {

using namespace engine;

void InstallAdNetwork(Engine& engine) {
  LocalAdSettings settings;
  settings.fillRate = Config::GetFloat("ads.fillRate");
  settings.loadLatency = Config::GetFloat("ads.loadLatency");
  settings.rewardedVideoSeconds = Config::GetFloat("ads.rewardedVideoSeconds");
  settings.interstitialCloseDelay = Config::GetFloat("ads.interstitialCloseDelay");
  settings.seed = engine.options.seed;
  // Registered under the interface type, so code that uses only AdNetwork needs no change if
  // another implementation is put here.
  engine.setService<AdNetwork>(std::make_shared<LocalAdNetwork>(engine, settings, MakeHouseAds()));
}

}  // namespace game
