#include "platform/scene/stepped_tick.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/disk_clock.h"
#include "platform/scene/frame_end.h"

namespace platform {

void TickInManySteps(Engine& engine, float dt, std::optional<double> realtime) {
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / kLongestStep)));
  const float step = dt / static_cast<float>(steps);
  // What the steps write after their changes is written once, after the last.
  const FrameEndScope oneFrame;
  const DiskClock::FrameReading oneReading;
  for (int i = 1; i <= steps; ++i) {
    if (realtime) {
      engine.Tick(step, *realtime - static_cast<double>(step) * (steps - i));
    } else {
      engine.Tick(step);
    }
  }
}

}  // namespace platform
