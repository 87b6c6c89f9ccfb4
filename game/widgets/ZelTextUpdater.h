// A read-out of the race display: shows one live race value, picked by `number`, in its
// fixed format, rewriting the text only when it changes.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/widgets/NumberFormats.h"

namespace engine {
class Text;
}

namespace game {

class ZelTextUpdater : public engine::Component {
 public:
  // Values of `number`.
  static constexpr int kDistance = 1;
  static constexpr int kRank = 2;
  static constexpr int kLaps = 3;  // smashed/required in Smash & Crash
  static constexpr int kRankSuffix = 4;
  static constexpr int kSpeed = 5;
  static constexpr int kRaceTime = 6;
  static constexpr int kNitroCount = 7;
  static constexpr int kFieldSize = 8;
  static constexpr int kResultCaption = 9;
  static constexpr int kSavedCaption = 10;

  static constexpr float kSpeedInterval = 0.05f;
  static constexpr float kTimeInterval = 0.1f;

  int number = 0;
  glm::vec3 ActualScale{1.0f};
  float updateInterval = 0.0f;
  double lastInterval = 0.0;

  void Start() override;
  void Update() override;

  // The text this read-out shows now, from the race controller and the player's car; empty
  // when there is nothing to show.
  std::string currentText();
  // Pops the scale to ActualScale × factor and back.
  void scaleEffect(float factor);
  void scaleActual();

  static std::string stringIn00xFormat(int n) { return game::stringIn00xFormat(n); }
  static std::string stringIn00xxxFormat(int n) { return game::stringIn00xxxFormat(n); }

 private:
  engine::Routine tintSmashCounter();
  // True when the throttle of `interval` lets a refresh through now (and then restarts it).
  bool throttle(float interval);

  engine::Text* text_ = nullptr;
  int shownNitro_ = -1;
};

}  // namespace game
