#pragma once

#include <functional>
#include <utility>

#include "core/bus/game_event.h"

namespace Quenfold {

// Shows and hides the overlay with a retry button, after a request to the server failed.
struct RetryBlockerChannel : GameEvent {
  struct ShowRetryBlocker;
  struct HideRetryBlocker;
};
struct RetryBlockerChannel::ShowRetryBlocker : RetryBlockerChannel {
  ShowRetryBlocker(std::function<void()> onPress, bool hide) : callbackOnPress(std::move(onPress)), autoHide(hide) {}
  std::function<void()> callbackOnPress;
  bool autoHide;
};
struct RetryBlockerChannel::HideRetryBlocker : RetryBlockerChannel {};

}  // namespace Quenfold
