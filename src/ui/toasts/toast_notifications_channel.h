#pragma once

#include <string>
#include <utility>

#include "core/bus/game_event.h"
#include "ui/toasts/base_toast_notification.h"

namespace Quenfold {

// Requests to the toast queue on the master bus, and what the queue tells of its showing runs.
struct ToastNotificationsChannel : GameEvent {
  std::string channelName = "ToastNotificationsChannel";

  struct ResumeToasts;
  struct PauseToasts;
  struct ToastsStarted;
  struct ToastsResumed;
  struct ToastsFinished;
  struct AddToast;
  struct AddSimpleToast;
};

// Start or continue showing.
struct ToastNotificationsChannel::ResumeToasts : ToastNotificationsChannel {
  explicit ResumeToasts(float delaySeconds = 0.0f) : delay(delaySeconds) {}
  std::string functionName = "ResumeToasts";
  float delay = 0.0f;
};

// Stop showing: end the toast on screen (true) or only pause it (false).
struct ToastNotificationsChannel::PauseToasts : ToastNotificationsChannel {
  explicit PauseToasts(bool markAsViewed = false) : markCurrentToastAsViewed(markAsViewed) {}
  std::string functionName = "PauseToasts";
  bool markCurrentToastAsViewed = false;
};

// The first toast of a showing run is about to appear.
struct ToastNotificationsChannel::ToastsStarted : ToastNotificationsChannel {};
// Showing resumed with a paused toast or a non-empty queue.
struct ToastNotificationsChannel::ToastsResumed : ToastNotificationsChannel {};
// The last queued toast has ended.
struct ToastNotificationsChannel::ToastsFinished : ToastNotificationsChannel {};

struct ToastNotificationsChannel::AddToast : ToastNotificationsChannel {
  explicit AddToast(ToastPtr newToast) : toast(std::move(newToast)) {}
  ToastPtr toast;
};

struct ToastNotificationsChannel::AddSimpleToast : ToastNotificationsChannel {
  AddSimpleToast(std::string text, BaseToastNotification::Priority toastPriority, bool hides, float seconds)
      : message(std::move(text)), priority(toastPriority), autoHide(hides), timeOnScreen(seconds) {}
  std::string message;
  BaseToastNotification::Priority priority;
  bool autoHide;
  float timeOnScreen;
};

}  // namespace Quenfold
