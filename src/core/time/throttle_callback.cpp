#include "core/time/throttle_callback.h"

#include "platform/engine.h"

namespace Quenfold {
namespace {

double GameTime() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine ? engine->GetTime().TimeSinceStartPrecise() : 0.0;
}

}  // namespace

ThrottleCallback::ThrottleCallback(std::function<void()> callback_, std::string debugName_)
    : debugName(std::move(debugName_)), callback(std::move(callback_)) {}

bool ThrottleCallback::SafeToFire() {
  double now = GameTime();
  if (now < nextTime) {
    ignoredTrigger_ = true;
    if (debug) DebugLog("Ignored trigger (ThrottleCallback)");
    return false;
  }
  nextTime = static_cast<float>(now + throttleTime);
  ignoredTrigger_ = false;
  return true;
}

void ThrottleCallback::Trigger() {
  if (SafeToFire() && callback) callback();
}

void ThrottleCallback::DebugLog(const std::string& what) const { Log(debugName, what); }

}  // namespace Quenfold
