#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/tween.h"

namespace platform {

// Owns every tween and advances them once a frame. The engine owns one; the most recently
// constructed live system is the one the free functions of tween.h use.
// Tween records are pooled and reused, so a frame of running tweens allocates nothing. Main
// thread only.
class TweenSystem {
 public:
  TweenSystem();
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  static TweenSystem& Current();  // throws std::logic_error when none is alive
  static TweenSystem* CurrentOrNull();

  // Scaled tweens advance by scaledDt, unscaled ones by unscaledDt. Tweens made during the update
  // first move on the next one.
  void Update(float scaledDt, float unscaledDt);

  Sequence CreateSequence();
  Tween DelayedCall(float seconds, TweenCallback&& callback, bool unscaled = false);
  Tween MakeTween(TweenApply&& apply, float duration);
  void Reserve(int tweens);  // room for that many records before any allocation

  int Kill(std::string_view id, bool complete = false);
  int KillTarget(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(std::string_view id);
  int Pause(std::string_view id);
  int Play(std::string_view id);
  int Restart(std::string_view id, bool includeDelay = true);
  bool IsTweening(std::string_view id) const;
  bool IsTweeningTarget(const void* target) const;
  // Live root tweens with that id, or whose target (or a nested tween's target) is that target.
  std::vector<Tween> Find(std::string_view id) const;
  // The same into `out`, whose buffer a caller that asks often keeps.
  void Find(std::string_view id, std::vector<Tween>& out) const;
  std::vector<Tween> FindByTarget(const void* target) const;
  // The same into the caller's buffer, which keeps its room from call to call.
  void FindByTarget(const void* target, std::vector<Tween>& out) const;
  int ActiveCount() const;  // live root tweens

  struct Impl;

 private:
  friend class Tween;
  friend class Sequence;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
