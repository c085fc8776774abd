#pragma once

#include <cstdint>

namespace platform {

// Moves the wall clock of this run so that it reads `unixSeconds` now and runs on from there
// (development builds start at QF_CLOCK_START, so a day's limits can be tried on another day).
void StartWallClockAt(std::int64_t unixSeconds);

}  // namespace platform
