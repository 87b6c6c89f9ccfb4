// The small notice a player sees while progress cannot be saved (the store runs on memory or
// its writes fail): shows the text on its object while that lasts, hides it otherwise.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SaveNotice : public engine::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  void Show();
};

}  // namespace game
