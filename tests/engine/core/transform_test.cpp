#include <gtest/gtest.h>

#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// The world matrix worked out from scratch, as a plain product of the local matrices.
glm::mat4 FromScratch(const Transform& t) {
  glm::mat4 local = glm::mat4_cast(t.localRotation);
  local[0] *= t.localScale.x;
  local[1] *= t.localScale.y;
  local[2] *= t.localScale.z;
  local[3] = glm::vec4(t.localPosition, 1.0f);
  return t.parent() ? FromScratch(*t.parent()) * local : local;
}

bool SameBits(const glm::mat4& a, const glm::mat4& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A kept matrix follows every change, and one rebuilt for a move alone has the very bits of
// one worked out from scratch.
TEST(TransformTest, KeptWorldMatricesFollowEveryChangeBitForBit) {
  Engine engine;
  Transform& root = GameObject::Create("root")->transform();
  Transform& piece = GameObject::Create("piece", &root)->transform();
  Transform& prop = GameObject::Create("prop", &piece)->transform();
  root.localRotation = QuatFromEuler({0, 17, 0});
  piece.localPosition = {3.1f, -0.2f, 40.7f};
  piece.localScale = {1.0f, -2.0f, 1.5f};
  prop.localRotation = QuatFromEuler({5, -30, 2});
  prop.localPosition = {-1.3f, 0.4f, 2.2f};
  const struct {
    const char* change;
    void (*apply)(Transform& root, Transform& piece, Transform& prop);
    bool propShapeStays;
  } changes[] = {
      {"root moves", [](Transform& r, Transform&, Transform&) { r.localPosition.z -= 0.37f; },
       true},
      {"piece moves", [](Transform&, Transform& p, Transform&) { p.localPosition.x += 1.9f; },
       true},
      {"prop moves", [](Transform&, Transform&, Transform& p) { p.localPosition.y = -0.0f; },
       true},
      {"root turns",
       [](Transform& r, Transform&, Transform&) { r.localRotation = QuatFromEuler({0, 18, 0}); },
       false},
      {"piece grows", [](Transform&, Transform& p, Transform&) { p.localScale.x = 1.25f; },
       false},
      {"prop turns", [](Transform&, Transform&, Transform& p) { p.Rotate({0, 0, 11}); }, false},
      // (Across zero a move may flip the sign of a zero in the rotation part, which counts as
      // a change of shape; the matrix is still the one from scratch.)
      {"root moves far",
       [](Transform& r, Transform&, Transform&) { r.localPosition = {8e3f, 0, 1e4f}; }, true},
      {"nothing", [](Transform&, Transform&, Transform&) {}, true},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    const unsigned long long shape = (prop.worldMatrix(), prop.shapeVersion());
    c.apply(root, piece, prop);
    EXPECT_TRUE(SameBits(prop.worldMatrix(), FromScratch(prop)));
    EXPECT_TRUE(SameBits(piece.worldMatrix(), FromScratch(piece)));
    EXPECT_EQ(prop.shapeVersion() == shape, c.propShapeStays);
  }
}

}  // namespace
