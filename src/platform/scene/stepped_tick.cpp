#include "platform/scene/stepped_tick.h"

#include <algorithm>
#include <cmath>

namespace platform {

void TickInManySteps(Engine& engine, float dt, std::optional<double> realtime) {
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / kLongestStep)));
  const float step = dt / static_cast<float>(steps);
  for (int i = 1; i <= steps; ++i) {
    if (realtime) {
      engine.Tick(step, *realtime - static_cast<double>(step) * (steps - i));
    } else {
      engine.Tick(step);
    }
  }
}

}  // namespace platform
