// The standard Penner easing curves the game names its motions by (easeOutBack, easeInSine, ...).
#pragma once

namespace engine {

// Spelled as the game's motions name them.
enum class Ease {
  linear,
  easeInSine,
  easeOutSine,
  easeInOutSine,
  easeInQuad,
  easeOutQuad,
  easeInOutQuad,
  easeInCubic,
  easeOutCubic,
  easeInBack,
  easeOutBack,
  easeOutElastic,
  easeInExpo,
  easeOutExpo,
  easeOutBounce,
};

// The eased fraction for progress t in [0, 1] (clamped). Every curve gives exactly 0 at t = 0
// and exactly 1 at t = 1; back and elastic leave [0, 1] in between.
float ApplyEase(Ease ease, float t);

}  // namespace engine
