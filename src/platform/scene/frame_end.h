#pragma once

#include <functional>

namespace platform {

// Work that a frame may ask for many times but needs done once, after it (a file written again
// after each change): handed over while a frame runs on this thread, it waits for the end of that
// frame, once per key, in the order first handed over; handed again under a waiting key it only
// stays. Outside a frame, or from another thread, it runs at once. A frame ends even when it
// throws, so nothing waits past it.
void AtFrameEnd(const void* key, std::function<void()> work);
// Forgets the work waiting under `key` (its owner goes), if any.
void DropFrameEndWork(const void* key);

// One frame of the game while it lives, however many engine frames it is cut into (a sped-up
// frame in steps): the work waits for its end.
class FrameEndScope {
 public:
  FrameEndScope();
  ~FrameEndScope();
  FrameEndScope(const FrameEndScope&) = delete;
  FrameEndScope& operator=(const FrameEndScope&) = delete;
};

}  // namespace platform
