#pragma once

#include <functional>
#include <string>

#include "platform/system/log_sink.h"

namespace platform {

// Every line of the engine log, handed to listeners on the thread that subscribed them (the main
// thread): lines written there are handed over at once, after the line is out; lines of other
// threads are posted to the current engine's dispatcher with the stack of the thread that wrote
// them. `stack` is empty for a line of the listener's own thread. Safe from any thread.
class LogEvents {
 public:
  using Listener = std::function<void(LogLevel level, const std::string& text, const std::string& stack)>;
  using ListenerId = int;

  static ListenerId Subscribe(Listener listener);
  static void Unsubscribe(ListenerId id);

  // The calling thread's stack, one frame a line with file and line where known, without the
  // `skip` innermost frames (besides this function's own).
  static std::string CurrentStack(int skip = 0);

  static void ResetForTests();
};

}  // namespace platform
