#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// The menu bar's messages, on the master bus.
struct MenuBarChannel : GameEvent {
  std::string channelName = "GameChannel";

  struct SetButtonsEnabled;
  struct OpenNewGameContextMenu;
  struct CloseNewGameContextMenu;
};

// A sender holds the bar's buttons (disabled) or lets them go; afterMagicUsage keeps undo closed.
struct MenuBarChannel::SetButtonsEnabled : MenuBarChannel {
  SetButtonsEnabled(bool disabled, std::string sender, bool afterMagicUsage = false)
      : disabled(disabled), sender(std::move(sender)), afterMagicUsage(afterMagicUsage) {}
  bool disabled;
  std::string sender;
  bool afterMagicUsage;
};

struct MenuBarChannel::OpenNewGameContextMenu : MenuBarChannel {
  explicit OpenNewGameContextMenu(bool checkGameResult = false) : checkGameResult(checkGameResult) {}
  bool checkGameResult;
};

struct MenuBarChannel::CloseNewGameContextMenu : MenuBarChannel {};

}  // namespace Quenfold
