/*
 * Frames are stepped until ten in a row began with nothing in flight, or 300 were stepped.
 */
#include "platform/net/call_settling.h"

namespace platform {

int CallSettling::Run() const {
  // With nothing in flight at the start, the loop is skipped and the result is 0.
  int quiet = inFlight() > 0 ? 0 : kQuietFrames;
  int frames = 0;
  while (quiet < kQuietFrames && frames < kMostFrames) {
    if (inFlight() > 0) {
      quiet = 0;
      waitForACall();
    } else {
      ++quiet;
    }
    frame();
    ++frames;
  }
  return frames;
}

}  // namespace platform
