#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: the tutorial's step notices on the master bus; the tutorial grows the channel.
struct FtueChannel : GameEvent {
  struct FtueStepComplete;
  struct FtueStepUpdated;
};

// The player has just done a tutorial step ("profile", "collection").
struct FtueChannel::FtueStepComplete : FtueChannel {
  explicit FtueStepComplete(std::string completed) : step(std::move(completed)) {}
  std::string step;
};

// A tutorial flow moved to a new step.
struct FtueChannel::FtueStepUpdated : FtueChannel {
  FtueStepUpdated(int newValue, std::string flow) : newValue(newValue), flow(std::move(flow)) {}
  int newValue;
  std::string flow;
};

}  // namespace Quenfold
