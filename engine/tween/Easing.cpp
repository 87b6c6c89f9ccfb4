#include "engine/tween/Easing.h"

#include <cmath>
#include <cstdint>  // tweeny's headers use the fixed-width types without including this

#include <tweeny/easing.h>

namespace engine {

namespace {

using tweeny::easing;

// Penner's easeOutElastic (period 0.3, amplitude 1). tweeny's version snaps to the end for
// t >= 0.999 and to the start for t <= 0.00001, cutting off the last wobble; this is the
// curve itself.
float ElasticOut(float t) {
  constexpr float kPeriod = 0.3f;
  constexpr float kShift = kPeriod / 4.0f;
  constexpr float kTwoPi = 6.28318530717958647692f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - kShift) * kTwoPi / kPeriod) + 1.0f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  // Penner's curves meet the ends exactly. The guard also supplies the end cases of the expo
  // curves, which tweeny leaves out (its easeOutExpo stops at 0.99902 and its easeInExpo
  // starts at 0.00098).
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::linear:
      return easing::linear.run(t, 0.0f, 1.0f);
    case Ease::easeInSine:
      return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::easeOutSine:
      return easing::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::easeInOutSine:
      return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::easeInQuad:
      return easing::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::easeOutQuad:
      return easing::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::easeInOutQuad:
      return easing::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::easeInCubic:
      return easing::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::easeOutCubic:
      return easing::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::easeInBack:
      return easing::backIn.run(t, 0.0f, 1.0f);
    case Ease::easeOutBack:
      return easing::backOut.run(t, 0.0f, 1.0f);
    case Ease::easeOutElastic:
      return ElasticOut(t);
    case Ease::easeInExpo:
      return easing::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::easeOutExpo:
      return easing::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::easeOutBounce:
      return easing::bounceOut.run(t, 0.0f, 1.0f);
  }
  return t;
}

}  // namespace engine
