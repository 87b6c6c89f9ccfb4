#include "game/race/Autopilot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiWorld.h"
#include "game/actors/Player.h"
#include "game/race/GamePlay.h"

namespace game {

namespace {
constexpr float kDeadBand = 0.35f;       // close enough to the wanted x
constexpr float kLookAhead = 60.0f;      // units of road the bot watches
constexpr float kEdgeMargin = 1.2f;      // kept free at the road's edges
constexpr int kAccelerateFinger = 301;
constexpr int kSteerFinger = 302;
constexpr int kNitroFinger = 303;
}  // namespace

Autopilot* Autopilot::Install() {
  GameObject* object = GameObject::Create("Autopilot");
  GameObject::DontDestroyOnLoad(object);
  Log("autopilot: driving");
  return object->AddComponent<Autopilot>();
}

float Autopilot::chooseTargetX() const {
  GamePlay* race = GamePlay::agent;
  Player* car = GamePlay::player;
  const float lo = race->minX + kEdgeMargin;
  const float hi = race->maxX - kEdgeMargin;
  float wanted = glm::clamp(targetX, lo, hi);
  // Objects in the way ahead push the wanted line aside, towards the freer side.
  const glm::vec3 at = car->transform().position();
  for (GameObject* thing : GameObject::FindGameObjectsWithTag("RoadObject")) {
    const glm::vec3 p = thing->transform().position();
    if (p.z < at.z || p.z > at.z + kLookAhead) continue;
    if (std::fabs(p.x - wanted) > 2.5f) continue;
    wanted = p.x > 0 ? p.x - 3.0f : p.x + 3.0f;
  }
  return glm::clamp(wanted, lo, hi);
}

void Autopilot::Update() {
  GamePlay* race = GamePlay::agent;
  Player* car = GamePlay::player;
  touchMode_ = Input::isMobilePlatform();
  if (!race || !car || race->isPaused == 1 || race->raceStatus == GamePlay::kFinished) {
    steer(Steer::None);
    accelerate(false);
    return;
  }
  accelerate(true);
  const float x = car->transform().position().x;
  const float wanted = chooseTargetX();
  if (wanted - x > kDeadBand) {
    steer(Steer::Right);
  } else if (x - wanted > kDeadBand) {
    steer(Steer::Left);
  } else {
    steer(Steer::None);
  }
  if (race->raceStatus == GamePlay::kRacing && race->nitroCount > 0 && race->nitro <= 0.0f)
    fireNitro();
  if (nitroKeyFrames_ > 0 && --nitroKeyFrames_ == 0) {
    if (touchMode_) {
      holdControl("Control_4", kNitroFinger, false);
    } else {
      Engine::Get().input().InjectKey("space", false);
    }
  }
}

void Autopilot::steer(Steer direction) {
  if (direction == steering_) return;
  InputState& input = Engine::Get().input();
  if (touchMode_) {
    if (steering_ != Steer::None)
      holdControl(steering_ == Steer::Right ? "Control_2" : "Control_3", kSteerFinger, false);
    if (direction != Steer::None)
      holdControl(direction == Steer::Right ? "Control_2" : "Control_3", kSteerFinger, true);
  } else {
    if (steering_ != Steer::None) input.InjectKey(steering_ == Steer::Right ? "right" : "left", false);
    if (direction != Steer::None) input.InjectKey(direction == Steer::Right ? "right" : "left", true);
  }
  steering_ = direction;
}

void Autopilot::accelerate(bool on) {
  if (on == accelerating_) return;
  if (touchMode_) {
    holdControl("Control_1", kAccelerateFinger, on);
  } else {
    Engine::Get().input().InjectKey("up", on);
  }
  accelerating_ = on;
}

void Autopilot::fireNitro() {
  if (nitroKeyFrames_ > 0) return;
  if (touchMode_) {
    holdControl("Control_4", kNitroFinger, true);
  } else {
    Engine::Get().input().InjectKey("space", true);
  }
  nitroKeyFrames_ = 3;
}

void Autopilot::holdControl(const std::string& name, int finger, bool down) {
  const std::optional<glm::vec2> at = FindVisibleUiObject(name);
  InputState& input = Engine::Get().input();
  if (down) {
    if (at) input.InjectTouch(finger, TouchPhase::Began, *at);
  } else {
    input.InjectTouch(finger, TouchPhase::Ended, at.value_or(glm::vec2(0.0f)));
  }
}

}  // namespace game
