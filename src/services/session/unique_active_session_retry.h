#pragma once

#include <functional>

#include "platform/tween/tween.h"

namespace platform {
class Button;
class SceneObject;
}  // namespace platform

namespace Quenfold::UniqueActiveSession {

// The panel of the session popup and of its full-screen twin, built into `parent`: the retry
// button, and the text and loader the retry swaps.
struct SessionPanel {
  platform::Button* retry = nullptr;
  platform::SceneObject* text = nullptr;
  platform::SceneObject* loader = nullptr;
};
SessionPanel BuildSessionPanel(platform::SceneObject* parent);

// The retry of the session popup and of its full-screen twin: the loader shows for a moment, then
// a rejoined room closes the view or a join is asked for (which takes the session back), and
// after the time-out the view may be retried again. It also closes the view once the asked-for
// join brought a fresh document.
class SessionRetry {
 public:
  struct Hooks {
    std::function<void()> close;  // the view's Finish
    std::function<void()> idle;   // text shown, loader hidden, retry enabled
  };

  explicit SessionRetry(Hooks hooks);
  ~SessionRetry();
  SessionRetry(const SessionRetry&) = delete;
  SessionRetry& operator=(const SessionRetry&) = delete;

  // Hears the device-flag resets, documents and identity switches that end a retry.
  void Listen();
  void StopListening();
  // joined: whether the manager is in its room now (asked when the loader time is up).
  void Start(std::function<bool()> joined);
  void Kill();

  float minLoaderDuration = 0.25f;
  float retryTimeout = 3.0f;

 private:
  Hooks hooks_;
  platform::Sequence retrySequence;
  bool requestedToJoinRoom = false;
  bool localDeviceFlagGotReset = false;
  bool listening_ = false;
};

}  // namespace Quenfold::UniqueActiveSession
