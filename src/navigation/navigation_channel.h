#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "navigation/manager.h"

namespace Quenfold {

class QFScreen;

// Stand-in: the request to open a screen by name and the notices of screens attached and detached; the
// navigation subsystem grows the channel.
struct NavigationChannel : GameEvent {
  struct Open;
  struct AutoOpen;
  struct AutoClose;
};

struct NavigationChannel::Open : NavigationChannel {
  Open(std::string screenName, Navigation::Manager::ScreenType type, std::string arguments = {})
      : screen(std::move(screenName)), screenType(type), args(std::move(arguments)) {}
  std::string screen;
  Navigation::Manager::ScreenType screenType;
  std::string args;
};

// A screen's node was attached.
struct NavigationChannel::AutoOpen : NavigationChannel {
  explicit AutoOpen(QFScreen* opened) : screen(opened) {}
  QFScreen* screen;
};

// A screen's node was detached.
struct NavigationChannel::AutoClose : NavigationChannel {
  explicit AutoClose(QFScreen* closed) : sender(closed) {}
  QFScreen* sender;
};

}  // namespace Quenfold
