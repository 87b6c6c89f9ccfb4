// Position, rotation and scale of a game object in its parent's space, with the derived
// world values. Axes: x right, y up, z forward (left-handed); Euler angles are degrees
// applied z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

glm::quat QuatFromEuler(const glm::vec3& degrees);
// Euler angles in degrees, each in [0, 360).
glm::vec3 EulerFromQuat(const glm::quat& rotation);

class Transform {
 public:
  explicit Transform(GameObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;

  glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(QuatFromEuler(degrees)); }
  glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation); }
  void setLocalEulerAngles(const glm::vec3& degrees) { localRotation = QuatFromEuler(degrees); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const { return worldMatrix(); }
  // The same matrix without a copy. It is rebuilt only when this transform's local values,
  // its parent or the parent's matrix changed since the last query; the local values are
  // public fields, so the check compares them with the ones the matrix was built from.
  const glm::mat4& worldMatrix() const;
  // Changes whenever worldMatrix() comes out different; valid after a worldMatrix() call.
  unsigned long long worldVersion() const { return cache_.stamp; }
  // Changes whenever the rotation and scale part of worldMatrix() (its first three columns)
  // comes out different; an object that only moves keeps it. Valid after worldMatrix().
  unsigned long long shapeVersion() const { return cache_.shapeStamp; }
  glm::mat4 worldToLocalMatrix() const { return inverseWorldMatrix(); }
  // The inverse of worldMatrix(), worked out again only when that matrix changed.
  const glm::mat4& inverseWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  enum class Space { Self, World };
  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  // Depth-first search of the descendants by object name; "a/b" walks a path.
  Transform* Find(const std::string& name) const;
  bool IsChildOf(const Transform* other) const;

 private:
  friend class GameObject;
  friend class World;
  void DetachFromParent();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  struct WorldCache {
    float local[10] = {};  // localPosition, localRotation and localScale as built
    const Transform* parent = nullptr;
    unsigned long long parentStamp = 0;
    unsigned long long parentShapeStamp = 0;
    unsigned long long stamp = 0;  // 0: never built; otherwise unique to each rebuild
    unsigned long long shapeStamp = 0;
    glm::mat4 matrix{1.0f};
    // With a parent: the first three columns of the matrix before the parent's translation
    // is added in, kept so that a move alone works out only what it changes.
    glm::vec4 shapeSums[3] = {};
    unsigned long long inverseStamp = 0;  // the stamp the inverse was worked out for
    glm::mat4 inverse{1.0f};
  };
  mutable WorldCache cache_;
};

}  // namespace engine
