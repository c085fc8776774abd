#include "platform/scene/stepped_tick.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/engine.h"

namespace platform {

namespace {

// Apart, so the usual frame's call sets up nothing for the loop.
[[gnu::noinline]] void TickInManySteps(Engine& engine, float dt, std::optional<double> realtime) {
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

}  // namespace

void TickInSteps(Engine& engine, float dt, std::optional<double> realtime) {
  // The usual frame is one step (asked so that a step that is not a number goes the long way).
  if (!(dt <= kLongestStep)) {
    TickInManySteps(engine, dt, realtime);
  } else if (realtime) {
    engine.Tick(dt, *realtime);
  } else {
    engine.Tick(dt);
  }
}

}  // namespace platform
