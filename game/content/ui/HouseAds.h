// The game's own house ads, drawn for the local ad network: a banner strip, a full-screen
// interstitial and a rewarded-video card, each showing the game's title, a car and a call to
// action in the game's look (outlined texts, gold headlines, dark translucent panels). Each
// ad is built on a canvas of its own above every game screen.
//
// Objects the player can tap: `AdClose` (the interstitial's close button) and
// `AdRewardClose` (the rewarded card's).
#pragma once

#include <memory>

#include "engine/platform/LocalAdNetwork.h"

namespace game {

inline constexpr int kAdCanvasOrder = 1000;  // above every screen of the game

std::shared_ptr<engine::HouseAdArtist> MakeHouseAds();

}  // namespace game
