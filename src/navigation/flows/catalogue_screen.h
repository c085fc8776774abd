#pragma once

#include <any>
#include <utility>

#include "navigation/core/qf_screen.h"

namespace Quenfold {

// A plain screen of a catalogue: on the Screen layer unless built with another.
class PlainScreen : public QFScreen {
 public:
  PlainScreen() : QFScreen(false) {}
  explicit PlainScreen(ScreenType type) : QFScreen(false, type) {}
  PlainScreen(ScreenType type, std::any arguments) : QFScreen(false, type, std::move(arguments)) {}
};

// A meta-screen of a catalogue: its queue comes from the screen flow.
class MetaScreen : public QFScreen {
 public:
  MetaScreen() : QFScreen(true) {}
  explicit MetaScreen(ScreenType type) : QFScreen(true, type) {}
};

}  // namespace Quenfold
