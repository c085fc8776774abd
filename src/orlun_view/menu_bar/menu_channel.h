#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// The extended menu's messages, on the master bus.
struct MenuChannel : GameEvent {
  struct SetMenuInputBlocker;
  struct CloseMenuModal;
  struct MenuInputBlockerClicked;
};

// Shows or hides the menu's input blocker; the one with a loading animation when asked.
struct MenuChannel::SetMenuInputBlocker : MenuChannel {
  SetMenuInputBlocker(bool blockerEnabled, bool withLoadingAnimation, std::string senderName = {})
      : blockerEnabled(blockerEnabled), withLoadingAnimation(withLoadingAnimation), senderName(std::move(senderName)) {}
  bool blockerEnabled;
  bool withLoadingAnimation;
  std::string senderName;
};

struct MenuChannel::CloseMenuModal : MenuChannel {};
struct MenuChannel::MenuInputBlockerClicked : MenuChannel {};

}  // namespace Quenfold
