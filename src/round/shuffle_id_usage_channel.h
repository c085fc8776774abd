#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace Quenfold {

// The deal usage report's own messages.
struct ShuffleIDUsageChannel : GameEvent {
  std::string channelName = "ShuffleIDUsageChannel";

  struct ShuffleIDUsageTrackingError;
};

// An acknowledgement showed a report missing: a start without its finish (`justTheStart`), or a
// finish without its start.
struct ShuffleIDUsageChannel::ShuffleIDUsageTrackingError : ShuffleIDUsageChannel {
  explicit ShuffleIDUsageTrackingError(bool start) : justTheStart(start) {}
  bool justTheStart;
};

}  // namespace Quenfold
