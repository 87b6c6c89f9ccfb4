/*
 * Checks trigger enters, raycasts and world bounds of box colliders in scenes small enough to work
 * out by hand. Each test starts its own Engine before it creates objects, then places cubes of
 * side 2 with MakeBox, so a box reaches 1 unit to either side of its position unless a test
 * resizes it. Triggers are noticed by the fixed step, so a moved transform counts for them after
 * StepFixed or RunFrames, while rays and bounds are queried here without a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Sits on the same object as a collider and keeps a running total of enters. The name of the
// latest partner shows that each side was handed the other object and not itself.
struct Counter : Component {
  int enters = 0;
  std::string lastOther;
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    lastOther = other.gameObject().name;
  }
};

GameObject* MakeBox(const std::string& name, glm::vec3 pos, bool trigger) {
  GameObject* o = GameObject::Create(name);
  o->transform().localPosition = pos;
  auto* box = o->AddComponent<BoxCollider>();
  box->size = {2, 2, 2};
  box->isTrigger = trigger;
  return o;
}

TEST(PhysicsTest, TriggerEnterFiresOncePerOverlapOnBothObjects) {
  Engine engine;
  GameObject* car = MakeBox("car", {0, 0, 0}, false);
  GameObject* coin = MakeBox("coin", {0, 0, 10}, true);
  auto* carHits = car->AddComponent<Counter>();
  auto* coinHits = coin->AddComponent<Counter>();

  // The coin spans 9 to 11 in z and the car -1 to 1, so this step must find nothing.
  engine.StepFixed();
  EXPECT_EQ(carHits->enters, 0);
  coin->transform().localPosition.z = 1.5f;
  engine.RunFrames(5);  // overlapping for several frames
  EXPECT_EQ(carHits->enters, 1);
  EXPECT_EQ(coinHits->enters, 1);
  EXPECT_EQ(carHits->lastOther, "coin");
  EXPECT_EQ(coinHits->lastOther, "car");

  // The step taken while the boxes are apart is what ends the overlap. Without it the move away
  // and back would look like one unbroken contact, and the count would stay at 1.
  coin->transform().localPosition.z = 10;
  engine.StepFixed();
  coin->transform().localPosition.z = 0;
  engine.StepFixed();
  EXPECT_EQ(carHits->enters, 2) << "a new overlap is a new enter";

  coin->GetComponent<BoxCollider>()->setEnabled(false);
  coin->transform().localPosition.z = 10;
  engine.StepFixed();
  coin->transform().localPosition.z = 0;
  engine.StepFixed();
  EXPECT_EQ(carHits->enters, 2) << "disabled colliders touch nothing";
}

TEST(PhysicsTest, ARemovedColliderTakesItsOverlapsWithIt) {
  // Overlaps are remembered by collider address. A collider removed and another one added at
  // the same address before the next step (a scene reloaded in one frame reuses freed memory)
  // must start untouched; removing and adding the same collider is exactly that case.
  Engine engine;
  GameObject* car = MakeBox("car", {0, 0, 0}, false);
  GameObject* coin = MakeBox("coin", {0, 0, 1}, true);
  auto* carHits = car->AddComponent<Counter>();
  engine.StepFixed();
  ASSERT_EQ(carHits->enters, 1);

  auto* box = coin->GetComponent<BoxCollider>();
  // No step runs between these two calls, so the next step meets the same address overlapping in
  // the same place. The count reaches 2 only if switching off dropped the remembered pair.
  box->setEnabled(false);
  box->setEnabled(true);
  engine.StepFixed();
  EXPECT_EQ(carHits->enters, 2) << "the collider back at the old address got no trigger-enter";
}

TEST(PhysicsTest, TwoSolidBoxesSendNothing) {
  Engine engine;
  auto* a = MakeBox("a", {0, 0, 0}, false)->AddComponent<Counter>();
  // Both boxes cover z from -0.5 to 1, so the silence comes from neither being a trigger, not from
  // distance.
  MakeBox("b", {0, 0, 0.5f}, false);
  engine.RunFrames(2);
  EXPECT_EQ(a->enters, 0);
}

TEST(PhysicsTest, RaycastFindsTheNearestBoxAndHonoursTheDistance) {
  Engine engine;
  MakeBox("near", {0, 0, 10}, false);
  MakeBox("far", {0, 0, 20}, true);
  MakeBox("aside", {5, 0, 5}, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->gameObject().name, "near");
  // The front face of "near" lies at 10 - 1 = 9. The box "aside" covers x from 4 to 6 and is
  // missed by a ray along x = 0.
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 8.5f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100));
}

TEST(PhysicsTest, RaycastFirstAnswersAsRaycastsOneAfterAnother) {
  Engine engine;
  MakeBox("near", {0, 0, 10}, false);
  MakeBox("far", {0, 0, 20}, true);
  MakeBox("left", {-5, 0, 5}, false);
  MakeBox("behind left", {-5, 0, 8}, false);
  const struct {
    std::vector<glm::vec3> origins;
    // Index of the first origin in list order whose ray hits, not of the closest hit. In the first
    // case ray 1 wins with "near" at z = 9, although ray 2 would meet "left" at z = 4.
    int ray;  // -1: none hits
    const char* hit;
  } cases[] = {
      {{{5, 0, 0}, {0, 0, 0}, {-5, 0, 0}}, 1, "near"},
      {{{-5, 0, 0}, {0, 0, 0}}, 0, "left"},
      {{{-5, 0, 5}}, 0, "behind left"},  // starts inside "left": passes through it
      {{{5, 0, 0}, {9, 0, 0}}, -1, ""},
      {{}, -1, ""},
      // More rays than are cast together: the later group is still cast.
      {{{5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}, {0, 0, 15}}, 5, "far"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hit);
    RaycastHit hit;
    // The direction has length 2 on purpose: distance and point must agree exactly with a single
    // Raycast given the same unnormalised vector.
    const int ray = Physics::RaycastFirst(c.origins, {0, 0, 2}, hit, 100);
    ASSERT_EQ(ray, c.ray);
    if (ray < 0) continue;
    EXPECT_EQ(hit.collider->gameObject().name, c.hit);
    RaycastHit one;
    ASSERT_TRUE(Physics::Raycast(c.origins[ray], {0, 0, 2}, one, 100));
    EXPECT_EQ(one.collider, hit.collider);
    EXPECT_EQ(one.distance, hit.distance);
    EXPECT_EQ(one.point, hit.point);
  }
}

TEST(PhysicsTest, BoundsFollowScaleAndRotation) {
  Engine engine;
  GameObject* o = MakeBox("o", {1, 0, 0}, false);
  auto* box = o->GetComponent<BoxCollider>();
  box->size = {4, 1, 1};
  o->transform().setLocalEulerAngles({0, 90, 0});
  o->transform().localScale = {2, 1, 1};
  const Bounds b = box->bounds();
  // Scale acts along the box's own axes before the turn: 4 * 2 / 2 = 4 along local x, which the 90
  // degrees about y swing onto world z.
  EXPECT_NEAR(b.extents.z, 4, 1e-4);
  EXPECT_NEAR(b.extents.x, 0.5, 1e-4);
  EXPECT_NEAR(b.center.x, 1, 1e-4);
}

TEST(PhysicsTest, BoundsFollowLaterMovesOfTheBoxAndItsParent) {
  Engine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* o = MakeBox("o", {0, 0, 10}, false);
  o->transform().SetParent(&parent->transform(), false);
  auto* box = o->GetComponent<BoxCollider>();
  EXPECT_NEAR(box->bounds().center.z, 10, 1e-4);
  // Bounds were already read once, so a result kept from then would still say 10. Moving the
  // parent alone must give 10 + 5 = 15.
  parent->transform().localPosition.z = 5;
  EXPECT_NEAR(box->bounds().center.z, 15, 1e-4);
  box->center = {0, 0, 1};
  EXPECT_NEAR(box->bounds().center.z, 16, 1e-4);
  box->size = {2, 2, 6};
  EXPECT_NEAR(box->bounds().extents.z, 3, 1e-4);
}

}  // namespace
