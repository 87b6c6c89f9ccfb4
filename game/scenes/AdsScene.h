// The advertising objects a scene builder adds. Every scene builder calls AddAdsHandler: the
// first handler made lives for the whole run, and a later copy removes itself, so whichever
// scene a run starts in has one. The level screen and the showroom, which offer rewarded
// videos, also call AddRewardVideoHandler (one per scene, not kept across scenes).
#pragma once

namespace game {

class AdsHandler;
class RewardVideoHandler;

// "AdsHandler": the banner and interstitial controller with the JCBridge mailboxes, its ad
// units and app id from the configuration values.
AdsHandler* AddAdsHandler();

// "RewardVideoHandler": the rewarded-video controller with its ad unit.
RewardVideoHandler* AddRewardVideoHandler();

}  // namespace game
