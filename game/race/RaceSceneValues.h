// The race scene's own values, in one place: field sizes, knock-out gates, starting nitro,
// the road's edges, the five opponent colours and the camera intro switch.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace game::race_scene {

inline constexpr int kTotalOpponents = 7;   // Rally and Knock-Out
inline constexpr int kExtraOpponents = 0;   // traffic in Rally, Knock-Out and Smash & Crash
inline constexpr int kTotalCheckpoints = 4; // Knock-Out gates per lap
inline constexpr int kNitroCount = 2;       // nitro charges at the start
inline constexpr float kMinX = -7.0f;       // the road's left edge
inline constexpr float kMaxX = 7.0f;        // the road's right edge
inline constexpr bool kAnimateCamera = true;

// Colour number n is entry n - 1.
inline const std::array<glm::vec4, 5> kColors{
    glm::vec4{0.86f, 0.12f, 0.12f, 1.0f}, glm::vec4{0.14f, 0.36f, 0.92f, 1.0f},
    glm::vec4{0.98f, 0.82f, 0.10f, 1.0f}, glm::vec4{0.16f, 0.72f, 0.24f, 1.0f},
    glm::vec4{0.95f, 0.95f, 0.95f, 1.0f}};
inline const std::array<const char*, 5> kColorNames{"Red", "Blue", "Yellow", "Green", "White"};

}  // namespace game::race_scene
