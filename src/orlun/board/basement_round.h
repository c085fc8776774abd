#pragma once

namespace Quenfold {

// The basement runs: its module is in the build and enabled, its storage exists and the move into the
// basement is complete. Asked anew each time, since the climb may start between rounds.
bool IsBasementActive();

}  // namespace Quenfold
