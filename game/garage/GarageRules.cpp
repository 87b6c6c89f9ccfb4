/*
 * Holds the showroom's calculations as functions without state, so callers keep the values and
 * pass them in.
 */
#include "game/garage/GarageRules.h"

#include <algorithm>

namespace game {

int UpgradePrice(float value, float start, float maximum) {
  if (value >= maximum) return kNoUpgrade;
  // The cast drops the fraction before multiplying: start 40 and value 47 give 2.4, then 2, then
  // 1000.
  return static_cast<int>((value - start) / kUpgradeStep + 1.0f) * kUpgradeStepPrice;
}

bool CanAfford(int coins, int price) {
  return price >= 0 && coins >= price;
}

float BarWidth(float fullWidth, float value) {
  return fullWidth * value / 100.0f;
}

int PagedCar(int car, int step, int totalVehicles) {
  if (step < 0 && car > 1) return car - 1;
  if (step > 0 && car < totalVehicles) return car + 1;
  return car;
}

float DecayedSpin(float speed) {
  // Both tests run in turn: 0.005 becomes -0.005 and then 0.005 again.
  if (speed > 0.0f) speed -= 0.01f;
  if (speed < 0.0f) speed += 0.01f;
  return speed;
}

float SpinDegrees(float speed, float deltaTime) {
  // At speed 1, a frame of 0.0166 seconds turns 1 degree.
  return speed * deltaTime * 100.0f / 1.66f;
}

float DragSpin(float previousX, float x) {
  return std::clamp((previousX - x) / 5.0f, -5.0f, 5.0f);
}

float DragTilt(float previousY, float y) {
  return (previousY - y) / -20.0f;
}

}  // namespace game
