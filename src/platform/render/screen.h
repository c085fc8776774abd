#pragma once

#include "platform/maths/rect.h"

namespace platform {

// Size of the screen (the window's drawable area, or the off-screen target) in pixels. The window
// keeps it current; tests set it. Screen points have their origin at the bottom-left, y upwards.
class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int Width();
  static int Height();
  static void SetSize(int width, int height);  // sizes below 1 become 1

  // The part of the screen no notch, rounded corner or system bar covers, in screen points: the
  // whole screen unless the device says otherwise, and never beyond the screen.
  static Rect SafeArea();
  // An empty rectangle gives the whole screen back.
  static void SetSafeArea(Rect area);
  // Moves on each change of the size or the safe area: one comparison tells a steady screen.
  // Read inline, as each frame asks for it.
  static unsigned Version() { return version_; }

  static void ResetForTests();

 private:
  static inline unsigned version_ = 0;
};

}  // namespace platform
