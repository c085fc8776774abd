/*
 * Turns a tween's progress t into the eased fraction for a chosen curve. Evaluate settles both
 * ends first, so the formulas see only values strictly between 0 and 1. The curves are pure
 * functions without state; the bounce ones all share OutBounce, flipped or halved.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

// The usual overshoot of the back curves (about 10 %), and the spring periods of the elastic
// ones (a fraction of the tween), as tween libraries default them.
constexpr double kOvershoot = 1.70158;
constexpr double kInOutOvershoot = kOvershoot * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kInOutElasticPeriod = 0.45;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Four parabolas that meet at height 1, because n is d squared. The second has its low point of
// 0.75 at t = 1.5 / d; half a unit of 1 / d to either side adds 0.25 and reaches 1 again.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}


}  // namespace

double Evaluate(Ease ease, double t) {
  // The ends are exact whatever the curve: InElastic's formula alone would give about -0.0005 at
  // 0.
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad:
      if (t < 0.5) return 2.0 * t * t;
      return 1.0 - 2.0 * (1.0 - t) * (1.0 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const double u = 1.0 - t;
      return 1.0 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5) return 4.0 * t * t * t;
      const double u = 1.0 - t;
      return 1.0 - 4.0 * u * u * u;
    }
    case Ease::InBack:
      // Negative until t is about 0.63: t = 0.5 gives about -0.088. Callers must accept results
      // outside 0 to 1, from the elastic curves too.
      return t * t * ((kOvershoot + 1.0) * t - kOvershoot);
    case Ease::OutBack: {
      const double u = t - 1.0;
      return u * u * ((kOvershoot + 1.0) * u + kOvershoot) + 1.0;
    }
    case Ease::InOutBack: {
      const double s = kInOutOvershoot;
      if (t < 0.5) {
        const double u = 2.0 * t;
        return 0.5 * u * u * ((s + 1.0) * u - s);
      }
      // Runs from -1 to 0 over the second half; both halves give 0.5 at t = 0.5.
      const double u = 2.0 * t - 2.0;
      return 0.5 * (u * u * ((s + 1.0) * u + s) + 2.0);
    }
    case Ease::InElastic: {
      const double u = t - 1.0;
      return -std::exp2(10.0 * u) * std::sin((u - kElasticPeriod / 4.0) * kTwoPi / kElasticPeriod);
    }
    case Ease::OutElastic:
      // The quarter period shift makes the sine -1 at t = 0, so the curve starts from 0.
      return std::exp2(-10.0 * t) * std::sin((t - kElasticPeriod / 4.0) * kTwoPi / kElasticPeriod) + 1.0;
    case Ease::InOutElastic: {
      const double p = kInOutElasticPeriod;
      const double u = 2.0 * t - 1.0;
      const double wave = std::sin((u - p / 4.0) * kTwoPi / p);
      if (u < 0.0) return -0.5 * std::exp2(10.0 * u) * wave;
      return 0.5 * std::exp2(-10.0 * u) * wave + 1.0;
    }
    case Ease::InBounce:
      return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at half height: t = 0.25 gives 0.5 * (1 - OutBounce(0.5)),
      // about 0.117.
      if (t < 0.5) return 0.5 * (1.0 - OutBounce(1.0 - 2.0 * t));
      return 0.5 * (1.0 + OutBounce(2.0 * t - 1.0));
  }
  // A value that matches no case moves linearly.
  return t;
}

}  // namespace platform
