#include "game/race/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiWorld.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/race/GamePlay.h"
#include "game/state/PrefKeys.h"

namespace game {

namespace {
constexpr float kDeadBand = 0.35f;       // close enough to the wanted x
constexpr float kLookAhead = 60.0f;      // units of road the bot watches
constexpr float kEdgeMargin = 1.2f;      // kept free at the road's edges
constexpr float kChaseRange = 150.0f;    // how far ahead a car to hit is chased
constexpr float kCarLength = 4.0f;       // a car this close behind is still alongside
constexpr float kCarLookAhead = 120.0f;  // cars close in fast: they are watched further
constexpr float kCarClearance = 2.6f;    // centre to centre, side by side without touching
constexpr float kCarPass = 3.2f;         // where the bot aims beside a car it passes
constexpr int kAccelerateFinger = 301;
constexpr int kSteerFinger = 302;
constexpr int kNitroFinger = 303;
constexpr int kTapFinger = 304;
constexpr int kTapFrames = 3;  // a tap is held this long, like a finger
}  // namespace

Autopilot* Autopilot::Install() {
  GameObject* object = GameObject::Create("Autopilot");
  GameObject::DontDestroyOnLoad(object);
  Log("autopilot: driving");
  return object->AddComponent<Autopilot>();
}

bool Autopilot::isQuarry(const Opponent& other) const {
  GamePlay* race = GamePlay::agent;
  if (other.type == Opponent::kTraffic) return false;
  switch (race->gameType) {
    case kGameTypeCopPursuit:
      return race->targetOpponent == &other.transform();
    case kGameTypeSmashAndCrash: {
      const int colour = Player::links.colorNumber ? Player::links.colorNumber(other) : 0;
      return colour != 0 && colour == race->targetColor;
    }
    default:
      return false;
  }
}

float Autopilot::chooseTargetX() const {
  GamePlay* race = GamePlay::agent;
  Player* car = GamePlay::player;
  const float lo = race->minX + kEdgeMargin;
  const float hi = race->maxX - kEdgeMargin;
  float wanted = glm::clamp(targetX, lo, hi);
  const glm::vec3 at = car->transform().position();

  // In Cop Pursuit and Smash & Crash the bot goes for the nearest car it is meant to hit;
  // every other car is kept clear of.
  std::vector<const Opponent*> others;
  float nearest = kChaseRange;
  for (Vehicle* vehicle : race->opponents()) {
    auto* other = dynamic_cast<const Opponent*>(vehicle);
    if (!other || !other->gameObject().activeInHierarchy() || other->isKnockedOut == 1) continue;
    const glm::vec3 p = other->transform().position();
    const float ahead = p.z - at.z;
    if (isQuarry(*other)) {
      if (ahead > 0.0f && ahead < nearest && other->health > 0.0f) {
        nearest = ahead;
        wanted = glm::clamp(p.x, lo, hi);
      }
    } else if (ahead > -kCarLength && ahead < kCarLookAhead) {
      others.push_back(other);
    }
  }

  // A car anywhere between here and the wanted line is passed on this side of it, or on the
  // other side when the road's edge leaves no room there; the nearest car decides first.
  std::sort(others.begin(), others.end(), [&](const Opponent* a, const Opponent* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  for (const Opponent* other : others) {
    // A car changing lanes takes up the road from where it is to where it goes.
    const float px = other->transform().position().x;
    const float left = other->targetX != 0.0f ? std::min(px, other->targetX) : px;
    const float right = other->targetX != 0.0f ? std::max(px, other->targetX) : px;
    if (right < std::min(at.x, wanted) - kCarClearance ||
        left > std::max(at.x, wanted) + kCarClearance)
      continue;
    const bool onItsLeft = at.x <= px;
    float pass = glm::clamp(onItsLeft ? left - kCarPass : right + kCarPass, lo, hi);
    const bool fits = onItsLeft ? pass <= left - kCarClearance : pass >= right + kCarClearance;
    if (!fits) pass = glm::clamp(onItsLeft ? right + kCarPass : left - kCarPass, lo, hi);
    wanted = pass;
  }

  // Objects in the way ahead push the wanted line aside, towards the freer side.
  const auto dodge = [&](glm::vec3 p) {
    if (std::fabs(p.x - wanted) > 2.5f) return;
    wanted = p.x > 0 ? p.x - 3.0f : p.x + 3.0f;
  };
  for (GameObject* thing : GameObject::FindGameObjectsWithTag("RoadObject")) {
    const glm::vec3 p = thing->transform().position();
    if (p.z < at.z || p.z > at.z + kLookAhead) continue;
    dodge(p);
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
    if (race && race->isPaused == 1) resumeAfterCrash();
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

void Autopilot::resumeAfterCrash() {
  InputState& input = Engine::Get().input();
  if (tapFrames_ > 0) {
    if (--tapFrames_ > 0) return;
    if (touchMode_) {
      input.InjectTouch(kTapFinger, TouchPhase::Ended, tapAt_);
    } else {
      input.InjectMouseButton(0, false);
    }
    return;
  }
  const std::optional<glm::vec2> at = FindVisibleUiObject("CrashResume");
  if (!at) return;
  Log("autopilot: resuming after a crash");
  tapAt_ = *at;
  tapFrames_ = kTapFrames;
  if (touchMode_) {
    input.InjectTouch(kTapFinger, TouchPhase::Began, tapAt_);
  } else {
    input.InjectMouseMove(tapAt_);
    input.InjectMouseButton(0, true);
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
    if (steering_ != Steer::None)
      input.InjectKey(steering_ == Steer::Right ? "right" : "left", false);
    if (direction != Steer::None)
      input.InjectKey(direction == Steer::Right ? "right" : "left", true);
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
