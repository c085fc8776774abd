#pragma once

#include <cstdint>

namespace platform::InputReports {

// The last frame that a report of input (a key, a button, a touch, the pointer, a stick) shows
// in; -1 before any. The input layer writes it, the engine wakes what waits for input by it.
// Main thread only.
inline std::int64_t lastFrame = -1;

}  // namespace platform::InputReports
