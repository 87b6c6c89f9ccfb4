#include <gtest/gtest.h>

#include "game/garage/GarageRules.h"

using namespace game;

namespace {

TEST(GarageRulesTest, UpgradePriceGrowsByStepAndStopsAtTheMaximum) {
  struct Case {
    float value, start, maximum;
    int price;
  } cases[] = {
      {40, 40, 50, 500},   // car 1 speed, first step
      {45, 40, 50, 1000},  // second step
      {50, 40, 50, kNoUpgrade},
      {55, 40, 50, kNoUpgrade},  // past the maximum (stored by hand) is still no offer
      {20, 20, 30, 500},
      {75, 60, 85, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(UpgradePrice(c.value, c.start, c.maximum), c.price);
  }
}

TEST(GarageRulesTest, CoinsPayOnlyForARealPriceTheyCover) {
  EXPECT_TRUE(CanAfford(400, 350));
  EXPECT_TRUE(CanAfford(350, 350));
  EXPECT_FALSE(CanAfford(500, 900));
  EXPECT_FALSE(CanAfford(5000, kNoUpgrade));
  EXPECT_TRUE(CanAfford(0, 0));  // the free paints and tyres
}

TEST(GarageRulesTest, PagingStopsAtTheFirstAndLastCar) {
  EXPECT_EQ(PagedCar(1, -1, 8), 1);
  EXPECT_EQ(PagedCar(1, 1, 8), 2);
  EXPECT_EQ(PagedCar(8, 1, 8), 8);
  EXPECT_EQ(PagedCar(8, -1, 8), 7);
}

TEST(GarageRulesTest, TurntableSlowsDownButKeepsCreeping) {
  EXPECT_FLOAT_EQ(DecayedSpin(0.5f), 0.49f);
  EXPECT_FLOAT_EQ(DecayedSpin(-0.5f), -0.49f);
  // Below one step a spin is never cleared: a positive one flips back and forth to itself,
  // a negative one turns positive.
  EXPECT_FLOAT_EQ(DecayedSpin(0.004f), 0.004f);
  EXPECT_FLOAT_EQ(DecayedSpin(-0.004f), 0.006f);
  float spin = DragSpin(100.0f, 0.0f);  // a flick to the left
  EXPECT_FLOAT_EQ(spin, 5.0f);          // held to the limit
  for (int frame = 0; frame < 1000; ++frame) spin = DecayedSpin(spin);
  EXPECT_GT(spin, 0.0f);
  EXPECT_LT(spin, 0.01f);
  EXPECT_NEAR(SpinDegrees(1.0f, 1.0f / 60.0f), 100.0f / 60.0f / 1.66f, 1e-5f);
  EXPECT_FLOAT_EQ(DragSpin(0.0f, 10.0f), -2.0f);
  EXPECT_FLOAT_EQ(DragTilt(100.0f, 60.0f), -2.0f);  // dragging down lowers zCor
}

}  // namespace
