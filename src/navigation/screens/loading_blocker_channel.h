#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// Shows and hides the full-screen overlay that stops the player while the app waits.
struct LoadingBlockerChannel : GameEvent {
  struct ShowLoadingBlocker;
  struct HideLoadingBlocker;
};
struct LoadingBlockerChannel::ShowLoadingBlocker : LoadingBlockerChannel {};
struct LoadingBlockerChannel::HideLoadingBlocker : LoadingBlockerChannel {};

}  // namespace Quenfold
