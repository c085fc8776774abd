#pragma once

#include <optional>

#include "platform/scene/engine.h"

namespace platform {

// The longest step the game takes at once: a card's tween or a short timer fits in it, so a frame
// of a high time scale still runs them in their order.
inline constexpr float kLongestStep = 0.25f;

// A frame longer than kLongestStep, cut into equal steps no longer than it.
void TickInManySteps(Engine& engine, float dt, std::optional<double> realtime);

// One frame of `dt` game seconds, cut into equal steps no longer than kLongestStep. With the real
// clock's reading at the frame's end, each step gets its share of it. The usual frame is one step,
// handed straight to the engine (a step that is not a number goes the long way).
inline void TickInSteps(Engine& engine, float dt, std::optional<double> realtime = std::nullopt) {
  if (!(dt <= kLongestStep)) {
    TickInManySteps(engine, dt, realtime);
  } else if (realtime) {
    engine.Tick(dt, *realtime);
  } else {
    engine.Tick(dt);
  }
}

}  // namespace platform
