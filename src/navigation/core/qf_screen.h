#pragma once

#include <any>
#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "navigation/core/screen_type.h"

namespace Quenfold {

// A screen: a small class named after what it shows. Its identity is the short name of its class
// ("MainMenuScreen"), so two objects of one class, or classes of two catalogues that share a
// name, are one screen. A meta-screen shows nothing itself: it stands for a queue of screens that
// the screen flow supplies.
class QFScreen : public GameEvent {
 public:
  using ScreenType = Navigation::ScreenType;

  explicit QFScreen(bool metaScreen, ScreenType type = ScreenType::Screen, std::any arguments = {})
      : screenType(type), args(std::move(arguments)), IsMetaScreen(metaScreen) {}

  // The short class name, worked out on first use and kept.
  const std::string& name() const;
  std::string ToString() const { return name(); }

  // False for anything that is not a screen; otherwise whether the names are equal.
  bool Equals(const GameEvent* other) const;
  // The same object, or two screens of one name; a screen never equals none, none equals none.
  static bool Same(const QFScreen* a, const QFScreen* b);
  friend bool operator==(const QFScreen& a, const QFScreen& b) { return a.name() == b.name(); }

  ScreenType screenType;
  // Fixed when the screen object was built; preferred over a request's arguments when the node
  // is asked whether the screen may open.
  std::any args;
  bool IsMetaScreen;
  // Asked to close while not on top, or during a stack reset: detached once it comes to the top.
  bool markedForClosing = false;

 private:
  mutable std::string name_;
};

// The root screen of a flow; a stack reset stops at the nearest one.
class RootScreen : public QFScreen {
 public:
  explicit RootScreen(bool metaScreen = false, ScreenType type = ScreenType::Screen) : QFScreen(metaScreen, type) {}
};

}  // namespace Quenfold
