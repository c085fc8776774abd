#pragma once

#include <optional>

namespace platform {

class Engine;

// The longest step the game takes at once: a card's tween or a short timer fits in it, so a frame
// of a high time scale still runs them in their order.
inline constexpr float kLongestStep = 0.25f;

// One frame of `dt` game seconds, cut into equal steps no longer than kLongestStep. With the real
// clock's reading at the frame's end, each step gets its share of it.
void TickInSteps(Engine& engine, float dt, std::optional<double> realtime = std::nullopt);

}  // namespace platform
