#include "platform/tween/tween.h"

#include "platform/tween/tween_system.h"

namespace platform {

Sequence CreateSequence() { return TweenSystem::Current().CreateSequence(); }

Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  return TweenSystem::Current().DelayedCall(seconds, std::move(callback), unscaled);
}

Tween MakeTween(TweenApply apply, float duration) {
  return TweenSystem::Current().MakeTween(std::move(apply), duration);
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
  return MakeTween(
      [from, to, onValue = std::move(onValue)](TweenOp op, double k) {
        if (op == TweenOp::Apply && onValue) onValue(TweenTraits<float>::Lerp(from, to, k));
        return true;
      },
      duration);
}

// Without a live system there is nothing to kill, so owners may clean up during teardown.
int Kill(std::string_view id, bool complete) {
  TweenSystem* tweens = TweenSystem::CurrentOrNull();
  return tweens ? tweens->Kill(id, complete) : 0;
}
int KillTarget(const void* target, bool complete) {
  TweenSystem* tweens = TweenSystem::CurrentOrNull();
  return tweens ? tweens->KillTarget(target, complete) : 0;
}
int KillAll(bool complete) {
  TweenSystem* tweens = TweenSystem::CurrentOrNull();
  return tweens ? tweens->KillAll(complete) : 0;
}
int Complete(std::string_view id) { return TweenSystem::Current().Complete(id); }
int Pause(std::string_view id) { return TweenSystem::Current().Pause(id); }
int Play(std::string_view id) { return TweenSystem::Current().Play(id); }
int Restart(std::string_view id, bool includeDelay) {
  return TweenSystem::Current().Restart(id, includeDelay);
}
bool IsTweening(std::string_view id) { return TweenSystem::Current().IsTweening(id); }
bool IsTweeningTarget(const void* target) { return TweenSystem::Current().IsTweeningTarget(target); }

}  // namespace platform
