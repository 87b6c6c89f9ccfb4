// The recording ad network installed on a test's engine, with the game's ads controller on
// it, so a test sees which ads the game asked for (interstitialShows, banners, ...).
//   engine::RecordingAdNetwork& ads = test_support::InstallRecordingAds(engine);
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/RecordingAdNetwork.h"
#include "game/scenes/AdsScene.h"

namespace test_support {

inline engine::RecordingAdNetwork& InstallRecordingAds(engine::Engine& engine) {
  auto& network = engine.setService<engine::AdNetwork>(std::make_shared<engine::RecordingAdNetwork>());
  game::AddAdsHandler();
  return static_cast<engine::RecordingAdNetwork&>(network);
}

}  // namespace test_support
