// Holds the label template the showroom copies to make its labels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"

namespace game {

class ZellabelInstantiater : public engine::Component {
 public:
  static ZellabelInstantiater* instance;

  engine::Template zellabelPerfab;

  void Awake() override { instanceSlot_.Claim(this); }

 private:
  engine::SceneSingleton<ZellabelInstantiater> instanceSlot_{instance};
};

}  // namespace game
