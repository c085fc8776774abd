#include "platform/tween/ease.h"

namespace platform {

double Evaluate(Ease ease, double t) {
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
  }
  return t;
}

}  // namespace platform
