#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {

// The comparisons include equality, so boxes that share just a face, such as x 0 to 1 and x 1 to
// 2, count as touching.
bool Bounds::Intersects(const Bounds& o) const {
  const glm::vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}

bool Bounds::Contains(const glm::vec3& p) const {
  const glm::vec3 a0 = min(), a1 = max();
  return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z && p.z <= a1.z;
}

Bounds BoxCollider::bounds() const {
  const Transform& t = transform();
  const glm::mat4& m = t.worldMatrix();
  const unsigned long long version = t.worldVersion();
  const bool sameBox = center == cachedCenter_ && size == cachedSize_;
  if (version == cachedVersion_ && sameBox) return cached_;
  const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
  // Extents of the rotated and scaled box along the world axes; a box that only moved keeps
  // them.
  glm::vec3 e = cached_.extents;
  if (!sameBox || t.shapeVersion() != cachedShapeVersion_) {
    const glm::vec3 h = size * 0.5f;
    e = glm::vec3(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
      const glm::vec3 column = glm::vec3(m[axis]) * h[axis];
      e += glm::abs(column);
    }
  }
  cached_ = {c, e};
  cachedCenter_ = center;
  cachedSize_ = size;
  cachedVersion_ = version;
  cachedShapeVersion_ = t.shapeVersion();
  return cached_;
}

void Collider::OnEnable() {
  if (Engine* e = Engine::TryGet()) e->physics().Add(this);
}

void Collider::OnDisable() {
  if (Engine* e = Engine::TryGet()) e->physics().Remove(this);
}

void Physics::Remove(Collider* collider) {
  live_.erase(std::remove(live_.begin(), live_.end(), collider), live_.end());
  // Its overlaps go with it: a collider made later at the same address starts untouched.
  std::erase_if(touching_, [&](const Pair& p) { return p.first == collider || p.second == collider; });
}

namespace {

void SendEnter(Collider& self, Collider& other) {
  // Copy the list: a handler may add components.
  std::vector<Component*> targets;
  for (const auto& c : self.gameObject().components()) targets.push_back(c.get());
  for (Component* c : targets)
    if (c->isActiveAndEnabled()) c->OnTriggerEnter(other);
}
}  // namespace

void Physics::Step(World& /*world*/) {
  std::vector<Collider*>& colliders = colliders_;
  colliders.clear();
  for (Collider* c : live_)
    if (!c->gameObject().isDestroyed()) colliders.push_back(c);
  std::vector<Bounds>& boxes = boxes_;
  boxes.clear();
  minZ_.clear();
  for (Collider* c : colliders) {
    boxes.push_back(c->bounds());
    minZ_.push_back(boxes.back().min().z);
  }

  // Sweep along z: the race lays its objects out along the road.
  std::vector<size_t>& order = order_;
  order.resize(colliders.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return minZ_[a] < minZ_[b]; });

  std::vector<Pair>& now = now_;
  now.clear();
  entered_.clear();
  for (size_t i = 0; i < order.size(); ++i) {
    const size_t a = order[i];
    const float maxZ = boxes[a].max().z;
    for (size_t j = i + 1; j < order.size(); ++j) {
      const size_t b = order[j];
      if (minZ_[b] > maxZ) break;
      Collider* ca = colliders[a];
      Collider* cb = colliders[b];
      if (!ca->isTrigger && !cb->isTrigger) continue;
      if (&ca->gameObject() == &cb->gameObject()) continue;
      if (!boxes[a].Intersects(boxes[b])) continue;
      const Pair key = ca < cb ? Pair{ca, cb} : Pair{cb, ca};
      now.push_back(key);
      if (!std::binary_search(touching_.begin(), touching_.end(), key))
        entered_.emplace_back(ca, cb);
    }
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  touching_.swap(now);
  // Handlers may add or remove colliders, which leaves these pairs alone.
  for (auto& [a, b] : entered_) {
    Ref<Collider> ra(a), rb(b);
    if (ra && rb) SendEnter(*a, *b);
    if (ra && rb) SendEnter(*b, *a);
  }
}

namespace {
// Distance along the ray (direction of length 1) to where it enters the box, when it does
// within best; a ray starting inside a box does not hit it, as with one-sided surfaces.
bool RayEnters(const Bounds& b, const glm::vec3& origin, const glm::vec3& d, float best,
               float& entry) {
  float tmin = 0.0f, tmax = best;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < 1e-9f) {
      if (origin[axis] < b.min()[axis] || origin[axis] > b.max()[axis]) return false;
      continue;
    }
    float t1 = (b.min()[axis] - origin[axis]) / d[axis];
    float t2 = (b.max()[axis] - origin[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (b.Contains(origin) || tmin > best) return false;
  entry = tmin;
  return true;
}
}  // namespace

bool Physics::RaycastIn(const World& /*world*/, const glm::vec3& origin,
                        const glm::vec3& direction, RaycastHit& hit, float maxDistance) const {
  return RaycastFirstIn({&origin, 1}, direction, hit, maxDistance) == 0;
}

int Physics::RaycastFirstIn(std::span<const glm::vec3> origins, const glm::vec3& direction,
                            RaycastHit& hit, float maxDistance) const {
  const float len = glm::length(direction);
  if (len <= 0.0f) return -1;
  const glm::vec3 d = direction / len;
  // Rays go in groups of a few, each group over every collider once.
  constexpr size_t kGroup = 4;
  for (size_t first = 0; first < origins.size(); first += kGroup) {
    const size_t n = std::min(origins.size() - first, kGroup);
    const glm::vec3* from = origins.data() + first;
    float best[kGroup];
    Collider* nearest[kGroup] = {};
    for (size_t r = 0; r < n; ++r) best[r] = maxDistance;
    // The box around the whole length of the group's rays, widened well past any rounding: a
    // collider's box outside it along an axis is one that every ray misses, so the rays are
    // not tried against it.
    glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-lo);
    for (size_t r = 0; r < n; ++r) {
      const glm::vec3 end = from[r] + d * maxDistance;
      lo = glm::min(lo, glm::min(from[r], end));
      hi = glm::max(hi, glm::max(from[r], end));
    }
    const glm::vec3 far = glm::max(glm::abs(lo), glm::abs(hi));
    const float margin = 1e-4f * (1.0f + std::max({far.x, far.y, far.z}));
    lo -= margin;
    hi += margin;
    for (Collider* c : live_) {
      if (c->gameObject().isDestroyed()) continue;
      const Bounds b = c->bounds();
      const glm::vec3 bmin = b.min(), bmax = b.max();
      if (bmax.x < lo.x || bmin.x > hi.x || bmax.y < lo.y || bmin.y > hi.y || bmax.z < lo.z ||
          bmin.z > hi.z)
        continue;
      for (size_t r = 0; r < n; ++r) {
        float entry;
        if (!RayEnters(b, from[r], d, best[r], entry)) continue;
        best[r] = entry;
        nearest[r] = c;
      }
    }
    for (size_t r = 0; r < n; ++r) {
      if (!nearest[r]) continue;
      hit = {nearest[r], from[r] + d * best[r], best[r]};
      return static_cast<int>(first + r);
    }
  }
  return -1;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance) {
  Engine& e = Engine::Get();
  return e.physics().RaycastIn(e.world, origin, direction, hit, maxDistance);
}

int Physics::RaycastFirst(std::span<const glm::vec3> origins, const glm::vec3& direction,
                          RaycastHit& hit, float maxDistance) {
  return Engine::Get().physics().RaycastFirstIn(origins, direction, hit, maxDistance);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance);
}

}  // namespace engine
