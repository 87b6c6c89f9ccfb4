// The garage's arithmetic: the car, paint and tyre price tables, the starting values and
// upgrade limits of the eight cars, the upgrade price rule, what the coins can pay for, how
// long a value bar is drawn and how the showroom turntable spins and slows down.
#pragma once

#include <array>

namespace game {

inline constexpr int kGarageCarCount = 8;
inline constexpr int kPaintCount = 8;
inline constexpr int kTyreCount = 8;
inline constexpr int kFreeItems = 3;  // paints and tyres 1..3 are owned from the first run

// Tables of 11 entries indexed by the car (or paint, tyre) number 1..8; 0, 9 and 10 are 0.
using CarTable = std::array<float, 11>;
using PriceTable = std::array<int, 11>;

inline constexpr PriceTable kVehiclePrice{0, 0, 350, 900, 1500, 1800, 2500, 2700, 3000, 0, 0};
inline constexpr CarTable kSpeedPercent{0, 40, 45, 45, 40, 55, 65, 75, 75, 0, 0};
inline constexpr CarTable kHandlingPercent{0, 30, 25, 35, 30, 45, 55, 65, 60, 0, 0};
inline constexpr CarTable kBreakPercent{0, 20, 25, 30, 25, 40, 60, 70, 65, 0, 0};
inline constexpr CarTable kSpeedMaximum{0, 50, 55, 55, 60, 65, 70, 80, 90, 0, 0};
inline constexpr CarTable kHandlingMaximum{0, 45, 40, 50, 50, 55, 65, 75, 85, 0, 0};
inline constexpr CarTable kBreakMaximum{0, 30, 35, 50, 50, 60, 75, 80, 85, 0, 0};
inline constexpr PriceTable kPaintPrice{0, 0, 0, 0, 1000, 1500, 2500, 2500, 1500, 0, 0};
inline constexpr PriceTable kTyrePrice{0, 0, 0, 0, 500, 1000, 1500, 1500, 2000, 0, 0};

// The three qualities an upgrade raises, as the upgrade buttons number them.
inline constexpr int kUpgradeSpeed = 1;
inline constexpr int kUpgradeHandling = 2;
inline constexpr int kUpgradeBrake = 3;
inline constexpr int kUpgradeStep = 5;
inline constexpr int kUpgradeStepPrice = 500;
inline constexpr int kNoUpgrade = -1;  // the price of a value at its maximum

// trunc((value - start) / 5 + 1) x 500: 500 for the first step, 1000 for the second...;
// kNoUpgrade once the value has reached the maximum.
int UpgradePrice(float value, float start, float maximum);

// Whether `coins` pay for `price`; never for kNoUpgrade or any other negative price.
bool CanAfford(int coins, int price);

// The width a value bar is drawn at: its full width x value / 100.
float BarWidth(float fullWidth, float value);

// The car shown after paging by `step` (-1 previous, +1 next) from `car`: paging stops at car 1
// and at the last car.
int PagedCar(int car, int step, int totalVehicles);

// The turntable's spin (degrees per step) one frame later: it slows by 0.01 towards 0, but a
// spin smaller than that is never cleared; it settles at a small positive value.
float DecayedSpin(float speed);
// Degrees the turntable turns in a frame of `deltaTime` seconds at `speed`.
float SpinDegrees(float speed, float deltaTime);
// A drag from previous to current pointer x: the new spin step, held to -5..5.
float DragSpin(float previousX, float x);
// A drag from previous to current pointer y: the change of the orbit camera's zCor.
float DragTilt(float previousY, float y);

}  // namespace game
