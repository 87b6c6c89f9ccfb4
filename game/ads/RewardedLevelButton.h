// What a level button offers the rewarded-video handler: the call it gets once a video has
// unlocked its level (the level's rank key is already -1). The level screen's button
// component derives from it beside its button base.
#pragma once

namespace game {

class RewardedLevelButton {
 public:
  virtual ~RewardedLevelButton() = default;
  virtual void OnRewaredAdUnlockLevel() = 0;
};

}  // namespace game
