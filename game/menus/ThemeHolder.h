// The look of a level, carried by its theme scene: the sky picture and the road-piece
// templates the race streams.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

namespace game {

class ThemeHolder : public engine::Component {
 public:
  static ThemeHolder* agent;

  engine::TexturePtr skyTexture;
  std::vector<engine::Template> roadPrefabs;

  void Awake() override { agentSlot_.Claim(this); }

 private:
  engine::SceneSingleton<ThemeHolder> agentSlot_{agent};
};

}  // namespace game
