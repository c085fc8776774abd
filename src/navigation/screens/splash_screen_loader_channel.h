#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// The splash screen's start and end; many services wait for its end.
struct SplashScreenLoaderChannel : GameEvent {
  struct SplashScreenLoaderStarted;
  struct SplashScreenLoaderFinished;
};
struct SplashScreenLoaderChannel::SplashScreenLoaderStarted : SplashScreenLoaderChannel {};
struct SplashScreenLoaderChannel::SplashScreenLoaderFinished : SplashScreenLoaderChannel {
  explicit SplashScreenLoaderFinished(float seconds) : loadingTime(seconds) {}
  float loadingTime;
};

}  // namespace Quenfold
