#pragma once

#include "navigation/qf_screen.h"

namespace Quenfold {

// Stand-in: the screens of the single-player flow that the settings features recognise; the screen
// catalogue grows it.
struct SinglePlayerNavigationChannel {
  class SettingsScreen : public QFScreen {};
};

}  // namespace Quenfold
