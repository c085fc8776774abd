#pragma once

#include <functional>
#include <string>

#include "core/time/throttle_callback.h"
#include "platform/tween/tween.h"

namespace Quenfold {

// Runs the callback once the triggers have stopped for `throttleTime` seconds of real time, so a
// burst of changes causes one call.
class DebounceCallback : public ThrottleCallback {
 public:
  DebounceCallback(std::function<void()> callback, float throttleTime, std::string debugName);
  ~DebounceCallback() override;

  // (Re)starts the waiting period. Without a running engine there is no timer: the call runs now.
  void Trigger() override;
  // Runs the callback now and cancels the pending call, if any.
  void ForceFinish();
  bool IsPending() const;

 private:
  void FinalStep();

  platform::Tween timer;
};

}  // namespace Quenfold
