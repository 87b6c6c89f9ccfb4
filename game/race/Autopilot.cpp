#include "game/race/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiWorld.h"
#include "game/actors/Opponent.h"
#include "game/actors/Player.h"
#include "game/garage/OppTextureManager.h"
#include "game/race/GamePlay.h"
#include "game/race/PursuitLines.h"
#include "game/state/PrefKeys.h"

namespace game {

using namespace engine;

namespace {
// Frames between looks for an ad's close button while the race is driven.
constexpr int kAdLookEveryFrames = 30;
constexpr float kDeadBand = 0.35f;       // close enough to the wanted x
constexpr float kLookAhead = 60.0f;      // units of road the bot watches
constexpr float kEdgeMargin = 1.2f;      // kept free at the road's edges
constexpr float kChaseRange = 150.0f;    // how far ahead a car to hit is chased
constexpr float kCarLength = 4.0f;       // a car this close behind is still alongside
constexpr float kCarLookAhead = 120.0f;  // cars close in fast: they are watched further
constexpr float kCarClearance = 2.6f;    // centre to centre, side by side without touching
constexpr float kCarPass = 3.2f;         // where the bot aims beside a car it passes
// Cop Pursuit.
constexpr float kLengthMargin = 0.6f;      // added to the two half lengths of cars
constexpr float kWidthMargin = 0.9f;       // added to the two half widths when passing
constexpr float kPursuitHorizon = 150.0f;   // frames of the road ahead that are planned
constexpr float kLaneChangeRisk = 0.05f;    // how fast a car might start to change lanes
constexpr float kAlongside = 2.6f;          // z gap at which the target is hit from the side
constexpr float kSideOffset = 3.2f;         // beside the target while drawing level with it
constexpr float kNitroChase = 70.0f;        // nitro for a target further ahead than this
constexpr float kCandidateStep = 0.25f;
constexpr float kSteerLag = 4.0f;           // frames before a turn gets going
constexpr float kWaitSpeed = 0.6f;          // of top speed, while a target catches up
constexpr int kAccelerateFinger = 301;
constexpr int kSteerFinger = 302;
constexpr int kNitroFinger = 303;
constexpr int kTapFinger = 304;
constexpr int kTapFrames = 3;  // a tap is held this long, like a finger

// Half the size of a car's body, from its collision box.
glm::vec3 HalfSize(const Transform& t) {
  auto* box = t.gameObject().GetComponent<BoxCollider>();
  return box ? box->bounds().extents : glm::vec3(1.0f, 0.75f, 2.3f);
}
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
      const int colour = ColorNumber(other);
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

float Autopilot::choosePursuitX(bool& accelerateOn, bool& nitroOk) const {
  GamePlay* race = GamePlay::agent;
  Player* car = GamePlay::player;
  const float lo = race->minX + kEdgeMargin;
  const float hi = race->maxX - kEdgeMargin;
  const glm::vec3 at = car->transform().position();
  const float s = car->speed.z;
  accelerateOn = true;
  nitroOk = true;

  // Where the bot wants to be if the road were empty: beside the target while it draws
  // level, into its side once level with it.
  float wanted = glm::clamp(at.x, lo, hi);
  const Opponent* quarry = nullptr;
  struct Threat {
    float dz, v, x, vx, tx, clearance, length;
    bool lanes;  // a car that may start a lane change
  };
  const glm::vec3 mySize = HalfSize(car->transform());
  std::vector<Threat> threats;
  for (Vehicle* vehicle : race->opponents()) {
    auto* other = dynamic_cast<const Opponent*>(vehicle);
    if (!other || !other->gameObject().activeInHierarchy() || other->isKnockedOut == 1) continue;
    // A wreck has no body left to hit.
    if (other->health <= 0.0f) continue;
    if (isQuarry(*other)) {
      quarry = other;
      continue;
    }
    const glm::vec3 p = other->transform().position();
    const float dz = p.z - at.z;
    const glm::vec3 size = HalfSize(other->transform());
    const float length = mySize.z + size.z + kLengthMargin;
    if (dz < -length || dz > kCarLookAhead + 80.0f) continue;
    threats.push_back({dz, other->speed.z, p.x, other->speed.x, other->targetX,
                       mySize.x + size.x + kWidthMargin, length, true});
  }
  for (GameObject* thing : GameObject::FindGameObjectsWithTag("RoadObject")) {
    const glm::vec3 p = thing->transform().position();
    if (p.z < at.z - 2.0f || p.z > at.z + kLookAhead + 40.0f) continue;
    threats.push_back({p.z - at.z, 0.0f, p.x, 0.0f, 0.0f, 2.6f, mySize.z + 1.0f, false});
  }

  if (quarry) {
    const glm::vec3 q = quarry->transform().position();
    const float dz = q.z - at.z;
    // The side of the target the bot is on, unless the road's edge leaves no room there.
    float side = at.x <= q.x ? -kSideOffset : kSideOffset;
    if (q.x + side < lo || q.x + side > hi) side = -side;
    if (std::fabs(dz) < kAlongside) {
      wanted = q.x;
    } else {
      wanted = q.x + side;
    }
    // A target that fell behind is let catch up, without slowing to a crawl.
    if (dz < -kAlongside) accelerateOn = s < kWaitSpeed * car->maxSpeed;
    nitroOk = dz > kNitroChase;
  } else {
    nitroOk = false;
  }
  wanted = glm::clamp(wanted, lo, hi);

  // Sideways, the car moves towards the held direction at a rate that grows with its speed;
  // the steering takes a few frames to build up, and the estimate is kept on the safe side.
  const float dt = static_cast<float>(Time::deltaTime());
  const float rate = car->maxSpeed > 0.0f
                         ? std::max(0.7f * race->handlingMultiplier * 5.0f * dt * s / car->maxSpeed,
                                    0.02f)
                         : 0.1f;
  // Each threat is looked at in a few moments over the time the bot would take to reach it;
  // where it will be then, and how far the bot can have moved sideways by then, do not depend
  // on the line tried, so they are worked out once.
  constexpr int kMoments = 7;
  struct Watched {
    const Threat* threat;
    bool mayTurnIn;  // a car that may start a lane change
    PursuitMoment moments[kMoments];
  };
  std::vector<Watched> watched;
  watched.reserve(threats.size());
  for (const Threat& t : threats) {
    const float closing = s - t.v;
    float t0, t1;
    if (std::fabs(t.dz) <= t.length) {
      t0 = 0.0f;
      t1 = closing > 0.05f ? (t.dz + t.length) / closing : 30.0f;
    } else if (t.dz > 0.0f && closing > 0.05f) {
      t0 = (t.dz - t.length) / closing;
      t1 = (t.dz + t.length) / closing;
    } else {
      continue;
    }
    if (t0 > kPursuitHorizon) continue;
    t1 = std::min(t1, t0 + 40.0f);
    Watched& w = watched.emplace_back();
    w.threat = &t;
    w.mayTurnIn = t.lanes && t.tx == 0.0f;
    for (int i = 0; i < kMoments; ++i) {
      const float tt = t0 + (t1 - t0) * static_cast<float>(i) / (kMoments - 1);
      // Where the car will be along the lane change under way (one heading away from its
      // own target x goes nowhere).
      float x = t.x;
      if (t.vx > 0.0f && t.x < t.tx) x = std::min(t.x + t.vx * tt, t.tx);
      if (t.vx < 0.0f && t.x > t.tx) x = std::max(t.x + t.vx * tt, t.tx);
      w.moments[i] = {tt, rate * std::max(tt - kSteerLag, 0.0f), x, 1.0f + tt * 0.02f,
                      kLaneChangeRisk * tt};
    }
  }

  // Every line tried, weighed against every moment of every threat: one moment at a time
  // against all lines, each line adding up its risks in the order of the threats.
  PursuitLines& lines = lines_;
  lines.Reset(lo, hi, kCandidateStep);
  for (const Watched& w : watched) {
    const PursuitCar seen{w.threat->clearance, w.mayTurnIn, w.threat->x >= 0.0f};
    for (const PursuitMoment& m : w.moments) lines.Weigh(at.x, seen, m);
  }

  float best = wanted;
  float bestScore = -1e9f;
  float bestHitTime = 1e9f;
  for (size_t i = 0; i < lines.size(); ++i) {
    const float cx = lines.x[i];
    const float hitTime = lines.hitTime[i];
    float score =
        -std::fabs(cx - wanted) * 1.0f - std::fabs(cx - at.x) * 0.15f - lines.risk[i] * 2.0f;
    // When every line runs into something, the one that does it latest and least.
    if (hitTime < 1e9f)
      score = -1000.0f + std::min(hitTime, 60.0f) + 20.0f * lines.worstGap[i] -
              std::fabs(cx - wanted) * 0.01f;
    if (score > bestScore) {
      bestScore = score;
      best = cx;
      bestHitTime = hitTime;
    }
  }
  // No clear line: hold back and keep the nitro.
  if (bestHitTime < 1e9f) nitroOk = false;
  for (const Threat& t : threats)
    if (t.dz > 0.0f && t.dz < 120.0f) nitroOk = nitroOk && std::fabs(t.x - at.x) > 5.0f;
  return best;
}

void Autopilot::Update() {
  GamePlay* race = GamePlay::agent;
  Player* car = GamePlay::player;
  touchMode_ = Input::isMobilePlatform();
  if (continueTap()) return;
  // A house ad over the game (after a crash, a pause or a race) is closed as a player closes
  // it, once its close button shows; the bot never closes a rewarded video early. Looking for
  // the button walks every object, so while the race is driven, when no interstitial is
  // shown, the bot looks only now and then.
  const bool driving =
      race && car && race->isPaused != 1 && race->raceStatus != GamePlay::kFinished;
  const bool lookForAd = !driving || ++framesSinceAdLook_ >= kAdLookEveryFrames;
  if (lookForAd) framesSinceAdLook_ = 0;
  if (lookForAd && tapIfVisible("AdClose")) {
    Log("autopilot: closing an ad");
    return;
  }
  if (!race || !car || race->isPaused == 1 || race->raceStatus == GamePlay::kFinished) {
    steer(Steer::None);
    accelerate(false);
    // The crash pop-up waits for the player: the bot taps its resume button.
    if (race && race->isPaused == 1 && tapIfVisible("CrashResume"))
      Log("autopilot: resuming after a crash");
    return;
  }
  const bool pursuit = race->gameType == kGameTypeCopPursuit;
  bool accelerateOn = true;
  bool nitroOk = true;
  const float wanted = pursuit ? choosePursuitX(accelerateOn, nitroOk) : chooseTargetX();
  accelerate(accelerateOn);
  const float x = car->transform().position().x;
  if (wanted - x > kDeadBand) {
    steer(Steer::Right);
  } else if (x - wanted > kDeadBand) {
    steer(Steer::Left);
  } else {
    steer(Steer::None);
  }
  if (race->raceStatus == GamePlay::kRacing && race->nitroCount > 0 && race->nitro <= 0.0f &&
      nitroOk)
    fireNitro();
  if (nitroKeyFrames_ > 0 && --nitroKeyFrames_ == 0) {
    if (touchMode_) {
      holdControl("Control_4", kNitroFinger, false);
    } else {
      Engine::Get().input().InjectKey("space", false);
    }
  }
}

bool Autopilot::continueTap() {
  if (tapFrames_ <= 0) return false;
  if (--tapFrames_ > 0) return true;
  InputState& input = Engine::Get().input();
  if (touchMode_) {
    input.InjectTouch(kTapFinger, TouchPhase::Ended, tapAt_);
  } else {
    input.InjectMouseButton(0, false);
  }
  return true;
}

bool Autopilot::tapIfVisible(const std::string& name) {
  const std::optional<glm::vec2> at = FindVisibleUiObject(name);
  if (!at) return false;
  InputState& input = Engine::Get().input();
  tapAt_ = *at;
  tapFrames_ = kTapFrames;
  if (touchMode_) {
    input.InjectTouch(kTapFinger, TouchPhase::Began, tapAt_);
  } else {
    input.InjectMouseMove(tapAt_);
    input.InjectMouseButton(0, true);
  }
  return true;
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
