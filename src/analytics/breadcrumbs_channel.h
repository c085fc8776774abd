#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// The timed steps of a flow, for diagnosis.
struct BreadcrumbsChannel : GameEvent {
  struct LogEvent;
};

// One step; timeSinceLastEvent: milliseconds since the previous step was timed.
struct BreadcrumbsChannel::LogEvent : BreadcrumbsChannel {
  LogEvent(std::string action, std::string label, std::int64_t timeSinceLastEvent)
      : action(std::move(action)), label(std::move(label)), timeSinceLastEvent(timeSinceLastEvent) {}
  std::string action;
  std::string label;
  std::int64_t timeSinceLastEvent;
};

}  // namespace Quenfold
