#pragma once

#include <string>

#include "core/bus/game_event.h"
#include "round/game_channel.h"

namespace Quenfold {

enum class FTUESlideType { Generic = 0, ScoringRules = 1 };

// The intro slides' notices on the master bus.
struct FTUENavigationChannel : GameEvent {
  std::string channelName = "FTUENavigationChannel";

  struct FTUEPageChangeStarted;
  struct FTUESlideOpened;
  struct FTUESlideClosed;
  struct FtueOverGameOpened;
  struct FtueOverGameFinished;
};

// The scroll view starts moving to another slide.
struct FTUENavigationChannel::FTUEPageChangeStarted : FTUENavigationChannel {
  FTUEPageChangeStarted(int fromPageId, int toPageId) : fromPageId(fromPageId), toPageId(toPageId) {}
  int fromPageId;
  int toPageId;
};

struct FTUENavigationChannel::FTUESlideOpened : FTUENavigationChannel {
  explicit FTUESlideOpened(FTUESlideType type) : slideType(type) {}
  FTUESlideType slideType;
};

struct FTUENavigationChannel::FTUESlideClosed : FTUENavigationChannel {
  explicit FTUESlideClosed(FTUESlideType type) : slideType(type) {}
  FTUESlideType slideType;
};

// The slides opened over a running round are shown, and closed.
struct FTUENavigationChannel::FtueOverGameOpened : GameChannel {
  std::string functionName = "FtueOverGameOpened";
};
struct FTUENavigationChannel::FtueOverGameFinished : GameChannel {
  std::string functionName = "FtueOverGameFinished";
};

}  // namespace Quenfold
