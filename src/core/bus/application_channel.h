#pragma once

#include "core/bus/game_event.h"

namespace Quenfold {

// The application's lifecycle on the master bus: features react here instead of hooking the
// platform themselves.
struct ApplicationChannel : GameEvent {
  struct ApplicationPaused;
  struct AfterApplicationPaused;
  struct ApplicationResumed;
  struct ApplicationFocus;
  struct ApplicationLoseFocus;
  struct ApplicationPausedInGame;
  struct ApplicationResumedInGame;
  struct ApplicationWillQuit;
  struct DebugBackButtonPressed;
};

// The app went to the background.
struct ApplicationChannel::ApplicationPaused : ApplicationChannel {};
// Right after ApplicationPaused.
struct ApplicationChannel::AfterApplicationPaused : ApplicationChannel {};

// The app came back after `secondsPaused` seconds away.
struct ApplicationChannel::ApplicationResumed : ApplicationChannel {
  explicit ApplicationResumed(int secondsPaused) : secondsPaused_(secondsPaused) {}
  int secondsPaused() const { return secondsPaused_; }
  void SetSecondsPaused(int value) { secondsPaused_ = value; }

 private:
  int secondsPaused_;
};

struct ApplicationChannel::ApplicationFocus : ApplicationChannel {};
struct ApplicationChannel::ApplicationLoseFocus : ApplicationChannel {};
// The tournament scene's own pause and resume, sent by its application manager.
struct ApplicationChannel::ApplicationPausedInGame : ApplicationChannel {};
struct ApplicationChannel::ApplicationResumedInGame : ApplicationChannel {};
// The app is about to quit.
struct ApplicationChannel::ApplicationWillQuit : ApplicationChannel {};
// Acts as the device's back button.
struct ApplicationChannel::DebugBackButtonPressed : ApplicationChannel {};

}  // namespace Quenfold
