// Holds the label template the showroom copies to make its labels.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/World.h"

namespace game {

using namespace engine;

class ZellabelInstantiater : public Component {
 public:
  static ZellabelInstantiater* instance;

  Template zellabelPerfab;

  void Awake() override { instanceSlot_.Claim(this); }

 private:
  SceneSingleton<ZellabelInstantiater> instanceSlot_{instance};
};

}  // namespace game
