#include "core/time/throttle_callback.h"

#include "platform/scene/engine.h"

namespace Quenfold {
namespace {

// Single precision, as the interval and `nextTime` are: a tap one whole interval later compares
// equal instead of falling a rounding step short.
float GameTime() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine ? engine->GetTime().TimeSinceStart() : 0.0f;
}

}  // namespace

ThrottleCallback::ThrottleCallback(std::function<void()> callback_, std::string debugName_)
    : debugName(std::move(debugName_)), callback(std::move(callback_)) {}

bool ThrottleCallback::SafeToFire() {
  float now = GameTime();
  if (now < nextTime) {
    ignoredTrigger_ = true;
    if (debug) DebugLog("Ignored trigger (ThrottleCallback)");
    return false;
  }
  nextTime = now + throttleTime;
  ignoredTrigger_ = false;
  return true;
}

void ThrottleCallback::Trigger() {
  if (SafeToFire() && callback) callback();
}

void ThrottleCallback::DebugLog(const std::string& what) const { Log(debugName, what); }

}  // namespace Quenfold
