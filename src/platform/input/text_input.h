#pragma once

#include <string>
#include <string_view>

namespace platform {

// Typed text (UTF-8) between two frames, as the window's text events bring it: keyboard layouts,
// dead keys and input methods already composed. While nothing asks for text the window's text
// events stay off, so keys reach the game as keys only. Main thread only.
class TextInput {
 public:
  // Turns the window's text events on or off.
  static void SetActive(bool active);
  static bool IsActive();

  // What the window (or a test) typed; dropped while text input is off.
  static void Report(std::string_view utf8);
  // The text typed since the last call, emptied.
  static std::string Take();

  static void ResetForTests();
};

}  // namespace platform
