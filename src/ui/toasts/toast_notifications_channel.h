#pragma once

#include <string>

#include "core/bus/game_event.h"

namespace Quenfold {

// Stand-in: requests to the toast queue on the master bus; the toast notifications grow it.
struct ToastNotificationsChannel : GameEvent {
  std::string channelName = "ToastNotificationsChannel";

  struct ResumeToasts;
  struct PauseToasts;
};

struct ToastNotificationsChannel::ResumeToasts : ToastNotificationsChannel {
  explicit ResumeToasts(float delaySeconds = 0.0f) : delay(delaySeconds) {}
  std::string functionName = "ResumeToasts";
  float delay = 0.0f;
};

struct ToastNotificationsChannel::PauseToasts : ToastNotificationsChannel {
  explicit PauseToasts(bool markAsViewed = false) : markCurrentToastAsViewed(markAsViewed) {}
  std::string functionName = "PauseToasts";
  bool markCurrentToastAsViewed = false;
};

}  // namespace Quenfold
