// The order in which the race's pieces take their frame step (Update), lower first; pieces of
// one rank keep the order they were made in. Each piece sets its rank when it wakes.
//
//   race controller  scrolls the road and arch, reads the controls, zooms the camera, ranks
//                    the cars, sees the end of the race, bends the world, runs the mode rules
//   the rest         head-up display, mini-map, control and pause buttons, countdown, crash
//                    pop-up: everything not named here keeps the engine's default rank
//   player's car     turns this frame's controls into speed and steering, moves its distance
//   other cars       rubber band and lane changes against where the player's car is now;
//                    a wrecked car's flight (RollOn) runs with its car
//   road objects     pick-ups, checkpoint gates and sign boards, placed against the player's
//                    car and the arch where this frame left them
//
// The race camera has no step of its own: it is the controller's object, a child of the
// player's car from the start on, so it is drawn where the car ends the frame; its zoom is the
// controller's.
//
// Values one frame old, kept on purpose (the race's feel and its tests are tuned to them):
// - The controller scrolls the road and the arch by the player's speed of the previous frame,
//   since the car steps after it; the car's distance moves by this frame's speed.
// - Ranking and the end of the race read the cars' distances and end codes of the previous
//   frame: a finish is seen one frame after the car crosses the line.
// - The steering buttons' held state reaches the steering a frame later (the controller ramps
//   the steering before the buttons run); the accelerator and nitro act the same frame.
// - Sign boards scroll by the player's speed of this frame, the road pieces by the previous
//   one (a board drifts by the change of speed of one frame).
#pragma once

namespace game::race_order {

// First: every car and road object reads the controls, the road and the arch it sets.
inline constexpr int kRaceController = -100;
// The engine's default, for everything the race does not place.
inline constexpr int kSceneDefault = 0;
// After the control buttons (default rank), so a press drives the car in the same frame.
inline constexpr int kPlayerCar = 100;
// After the player's car: they chase and are placed against its distance of this frame.
inline constexpr int kOpponentCars = 200;
// Last: placed on the lap against the player's car and the arch as they end the frame.
inline constexpr int kRoadObjects = 300;

static_assert(kRaceController < kSceneDefault && kSceneDefault < kPlayerCar &&
              kPlayerCar < kOpponentCars && kOpponentCars < kRoadObjects);

}  // namespace game::race_order
