#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// The messages with which features dim and close the extended menu, on the master bus.
struct MenuChannel : GameEvent {
  std::string channelName = "MenuChannel";

  struct SetMenuInputBlocker;
  struct MenuInputBlockerClicked;
  struct CloseMenuModal;
};

// Shows or hides the menu's input blocker; the one with a loading animation when asked.
struct MenuChannel::SetMenuInputBlocker : MenuChannel {
  SetMenuInputBlocker(bool blockerEnabled, bool withLoadingAnimation, std::string senderName = {})
      : senderName(std::move(senderName)), blockerEnabled(blockerEnabled), withLoadingAnimation(withLoadingAnimation) {}
  std::string senderName;
  bool blockerEnabled;
  bool withLoadingAnimation;
};

struct MenuChannel::MenuInputBlockerClicked : MenuChannel {};
struct MenuChannel::CloseMenuModal : MenuChannel {};

}  // namespace Quenfold
