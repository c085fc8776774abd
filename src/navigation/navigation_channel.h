#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "navigation/manager.h"

namespace Quenfold {

// Stand-in: the request to open a screen by name; the navigation subsystem grows the channel.
struct NavigationChannel : GameEvent {
  struct Open;
};

struct NavigationChannel::Open : NavigationChannel {
  Open(std::string screenName, Navigation::Manager::ScreenType type, std::string arguments = {})
      : screen(std::move(screenName)), screenType(type), args(std::move(arguments)) {}
  std::string screen;
  Navigation::Manager::ScreenType screenType;
  std::string args;
};

}  // namespace Quenfold
