#pragma once

#include <string>

union SDL_Event;

namespace platform {

// Keys and game controllers from SDL's event queue into Input. Controllers go through SDL's game
// controller API, so any pad SDL knows reads the same: one table gives each of its buttons the
// game's number (A 14, the surface press; Start 15; Back 0, the menu; the d-pad 4 left, 5 right,
// 6 up, 7 down), the left stick feeds the axes, and a touchpad is a touch surface of its own
// (fingers from kTouchpadFingerBase on, in screen pixels). The window hands its events here;
// without a window PumpEvents drains the queue. Main thread only.
class SdlInput {
 public:
  static constexpr int kTouchpadFingerBase = 100;

  // Starts SDL's game controller subsystem (no window needed) and opens the pads present.
  // False, with the reason, when SDL cannot.
  static bool Open(std::string* error = nullptr);
  static void Close();
  static bool IsOpen();

  // The game's number of an SDL game controller button; -1 for one the game does not read.
  static int ButtonNumber(int sdlButton);

  // Takes a key, text or controller event into Input (typed text into TextInput); false for any
  // other kind.
  static bool Handle(const SDL_Event& event);
  // Hands every waiting event of SDL's queue to Handle.
  static void PumpEvents();
};

}  // namespace platform
