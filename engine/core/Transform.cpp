/*
 * Turns the public local position, rotation and scale into world values by walking up the parent
 * chain, and turns world values back into local ones for the setters. worldMatrix() is the hub: it
 * brings the ancestors up to date first, then compares its own local values and the parent's
 * stamps with those in cache_ and rebuilds only what differs. The inverse matrix hangs on the same
 * stamp. Hierarchy changes go through SetParent and DetachFromParent, which keep parent_ and the
 * parent's children_ list in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Checks, where asserts are on, that the three local fields fill exactly the ten floats of
// cache_.local: 3 + 4 + 3, with no gap. worldMatrix() compares and copies them as one block from
// localPosition on, so a field placed between them would spoil its change check.
Transform::Transform(GameObject& owner) : owner_(owner) {
  [[maybe_unused]] const auto* first = reinterpret_cast<const char*>(&localPosition);
  assert(reinterpret_cast<const char*>(&localScale) + sizeof localScale - first ==
         sizeof cache_.local);
}

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // Applied z first, then x, then y.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

namespace {
// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5. Values from 359.9995 up snap
// to 0, so a tiny negative rounding error such as -0.0001 reads as 0, not as nearly a full turn.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 359.9995f) d = 0.0f;
  return d;
}
}  // namespace

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const glm::mat4& Transform::worldMatrix() const {
  // One counter serves all transforms, so no two rebuilds share a stamp, and a different parent
  // cannot pass for the old one by having the same number.
  static unsigned long long lastStamp = 0;
  // This call must come before the two stamp reads below, since it is what refreshes the parent's
  // cache_. It recurses to the root, so a change in a distant ancestor is noticed here too.
  const glm::mat4* parentMatrix = parent_ ? &parent_->worldMatrix() : nullptr;
  const unsigned long long parentStamp = parent_ ? parent_->cache_.stamp : 0;
  const unsigned long long parentShape = parent_ ? parent_->cache_.shapeStamp : 0;
  WorldCache& c = cache_;
  // The three local values sit side by side (checked in the constructor), so one byte
  // compare covers them; the rotation and scale are the last seven floats.
  const bool built = c.stamp != 0 && c.parent == parent_;
  if (built && c.parentStamp == parentStamp &&
      std::memcmp(c.local, &localPosition, sizeof c.local) == 0)
    return c.matrix;
  const bool sameShape = built && c.parentShapeStamp == parentShape &&
                         std::memcmp(c.local + 3, &localRotation, 7 * sizeof(float)) == 0;
  // The product parent * local, written out as glm's (each column summed left to right), so
  // that a move alone can reuse the sums of the first three columns and give the same bits.
  glm::mat4 m;
  if (sameShape) {
    // Only this object or an ancestor moved: the first three columns come from the kept sums
    // (without a parent they are the local ones, unchanged).
    m = c.matrix;
    if (parentMatrix) {
      const glm::mat4& p = *parentMatrix;
      // The zero product stands for local[k][3] in the full path below. It is kept so that both
      // paths do the same arithmetic, down to the sign of a zero.
      for (int k = 0; k < 3; ++k) m[k] = c.shapeSums[k] + p[3] * (0.0f * localScale[k]);
      m[3] = p[0] * localPosition.x + p[1] * localPosition.y + p[2] * localPosition.z +
             p[3] * 1.0f;
    } else {
      m[3] = glm::vec4(localPosition, 1.0f);
    }
  } else {
    glm::mat4 local = glm::mat4_cast(localRotation);
    local[0] *= localScale.x;
    local[1] *= localScale.y;
    local[2] *= localScale.z;
    local[3] = glm::vec4(localPosition, 1.0f);
    if (parentMatrix) {
      const glm::mat4& p = *parentMatrix;
      for (int k = 0; k < 3; ++k) {
        c.shapeSums[k] = p[0] * local[k][0] + p[1] * local[k][1] + p[2] * local[k][2];
        m[k] = c.shapeSums[k] + p[3] * local[k][3];
      }
      m[3] = p[0] * local[3][0] + p[1] * local[3][1] + p[2] * local[3][2] + p[3] * local[3][3];
    } else {
      m = local;
    }
  }
  // Must run before c.matrix is overwritten, as it compares the old columns with the new. A
  // rebuild that was not sameShape counts as changed even if the columns come out equal.
  const bool shapeChanged = !sameShape || std::memcmp(&m[0], &c.matrix[0], 3 * sizeof m[0]) != 0;
  c.matrix = m;
  std::memcpy(c.local, &localPosition, sizeof c.local);
  c.parent = parent_;
  c.parentStamp = parentStamp;
  c.parentShapeStamp = parentShape;
  c.stamp = ++lastStamp;
  if (shapeChanged) c.shapeStamp = c.stamp;
  return c.matrix;
}

const glm::mat4& Transform::inverseWorldMatrix() const {
  const glm::mat4& m = worldMatrix();
  WorldCache& c = cache_;
  if (c.inverseStamp != c.stamp) {
    c.inverse = glm::inverse(m);
    c.inverseStamp = c.stamp;
  }
  return c.inverse;
}

// Goes through the parent's matrix and the raw local field, so this object's own matrix need not
// be rebuilt.
glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition, 1.0f))
                 : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
  localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(inverseWorldMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  // Self turns the delta by the world rotation but does not scale it: with a yaw of 90 degrees,
  // (0, 0, 1) moves the object one world unit along +x, whatever its scale.
  const glm::vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
  setPosition(position() + worldDelta);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat q = QuatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes and needs no parent; the world
    // case multiplies on the left of the world rotation and converts back.
    localRotation = localRotation * q;
  } else {
    setRotation(q * rotation());
  }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    localRotation = localRotation * q;
  } else {
    setRotation(q * rotation());
  }
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldTarget - position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 r = glm::cross(worldUp, f);
  // When worldUp is parallel to the view direction the cross product vanishes, so world z stands
  // in. Looking straight up with the default worldUp gives r = (-1, 0, 0) and u = (0, 0, 1).
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // Columns are the rotated x, y and z axes.
  setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  // Refuses a move under itself or one of its descendants. The loops that climb parent_, such as
  // IsChildOf, end only because the chain has no cycle.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // World values and the active state are read before the parent changes, because afterwards they
  // would be worked out from the new one.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Divides out the new parent's scale per axis: world scale 2 under a parent of scale 4 gives
    // local scale 0.5. An axis where the parent has scale 0 gets 0 instead of a division by zero.
    localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0.0f,
                           ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                           ps.z != 0 ? worldScale.z / ps.z : 0.0f);
  }
  owner_.PropagateActive(wasActive);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(const std::string& name) const {
  const auto slash = name.find('/');
  if (slash != std::string::npos) {
    // The first part may match at any depth, and the rest is then searched below that match alone:
    // "arm/hand" takes the first "arm" found and looks for "hand" among its descendants.
    Transform* first = Find(name.substr(0, slash));
    return first ? first->Find(name.substr(slash + 1)) : nullptr;
  }
  // All direct children are tested before any subtree, so a direct child wins over a deeper object
  // of the same name under an earlier sibling.
  for (Transform* child : children_)
    if (child->owner_.name == name) return child;
  for (Transform* child : children_)
    if (Transform* t = child->Find(name)) return t;
  return nullptr;
}

}  // namespace engine
