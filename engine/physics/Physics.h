// Box colliders, trigger-enter events and ray casts. No rigid-body dynamics: the game moves
// everything itself and only asks what touches what.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class World;

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  bool Intersects(const Bounds& other) const;
  bool Contains(const glm::vec3& point) const;
};

class Collider : public Component {
 public:
  // World-space axis-aligned box around the collider.
  virtual Bounds bounds() const = 0;
  bool isTrigger = false;

  // Enabled colliders on active objects are known to the physics of the running engine.
  void OnEnable() override;
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  Bounds bounds() const override;

 private:
  // The last answer, kept while the box and its transform stay as they were.
  mutable Bounds cached_;
  mutable glm::vec3 cachedCenter_{0.0f}, cachedSize_{-1.0f};
  mutable unsigned long long cachedVersion_ = 0;
  mutable unsigned long long cachedShapeVersion_ = 0;
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;
};

class Physics {
 public:
  // Sends OnTriggerEnter to every component of both objects when an overlap between an
  // enabled trigger and another enabled collider begins.
  void Step(World& world);
  // Nearest enabled collider hit by the ray within maxDistance (triggers included).
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = 1e30f);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance);
  bool RaycastIn(const World& world, const glm::vec3& origin, const glm::vec3& direction,
                 RaycastHit& hit, float maxDistance) const;
  // Casts parallel rays from the origins in turn and stops at the first that hits: its index
  // and nearest hit, or -1 when none does. The same answer as Raycast for each in turn, with
  // every collider's bounds worked out once for all the rays.
  static int RaycastFirst(std::span<const glm::vec3> origins, const glm::vec3& direction,
                          RaycastHit& hit, float maxDistance);
  int RaycastFirstIn(std::span<const glm::vec3> origins, const glm::vec3& direction,
                     RaycastHit& hit, float maxDistance) const;
  void Add(Collider* collider) { live_.push_back(collider); }
  void Remove(Collider* collider);

 private:
  std::vector<Collider*> live_;  // in the order they were enabled
  using Pair = std::pair<const void*, const void*>;
  std::vector<Pair> touching_;  // sorted, each pair once

  // A step's working lists, kept between frames so that a frame allocates nothing.
  std::vector<Collider*> colliders_;
  std::vector<Bounds> boxes_;
  std::vector<float> minZ_;
  std::vector<size_t> order_;
  std::vector<Pair> now_;
  std::vector<std::pair<Collider*, Collider*>> entered_;
};

}  // namespace engine
