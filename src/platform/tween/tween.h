#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/base/inplace_function.h"
#include "platform/maths/vector.h"
#include "platform/tween/ease.h"

namespace platform {

class TweenSystem;

enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// What the tween system asks of a to-value tween's target.
enum class TweenOp : std::uint8_t {
  Capture,          // read the start value
  CaptureRelative,  // read the start value; the end value is an offset from it
  CaptureFrom,      // the end value becomes the start, the current value the end
  Apply,            // write the value at the given eased progress
};
// Answers false when the target is gone; the tween then stops touching it. Both kinds of step are
// held in place, since a frame can start many tweens and each would otherwise allocate its own.
using TweenApply = InplaceFunction<bool(TweenOp op, double progress), 112>;
using TweenCallback = InplaceFunction<void(), 96>;

// A handle to a tween owned by the TweenSystem. Handles are cheap values that stay safe after the
// tween died: every call on a dead handle is a no-op and queries answer as for a killed tween.
// Tweens start playing on the first update after they are made, unless paused first.
class Tween {
 public:
  Tween() = default;

  // Settings; meant to be chained right after creation.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // -1 loops for ever
  Tween& SetTimeScale(float scale);  // may change at any time
  Tween& SetUnscaled(bool unscaled = true);  // real time, unaffected by the game's time scale
  Tween& SetId(std::string_view id);
  Tween& SetTarget(const void* target);
  Tween& SetAutoKill(bool autoKill);  // false keeps a completed tween for Rewind/Restart
  Tween& SetRelative(bool relative = true);  // the end value is an offset from the start value
  Tween& From();  // plays from the end value to the current one; jumps to the end value now

  Tween& OnStart(TweenCallback callback);  // once, when the delay is first over
  Tween& OnPlay(TweenCallback callback);   // when it starts playing and on each resume
  Tween& OnUpdate(TweenCallback callback);
  Tween& OnStepComplete(TweenCallback callback);  // at the end of each loop
  Tween& OnComplete(TweenCallback callback);
  Tween& OnKill(TweenCallback callback);

  // Control of a root tween; a tween inside a sequence is driven by its sequence only.
  void Play();
  void Pause();
  void Restart(bool includeDelay = true);
  void Rewind(bool includeDelay = true);  // back to the start values, paused
  void Complete();  // jumps to the end and completes; no effect with infinite loops
  void Kill(bool complete = false);
  void Goto(float position, bool andPlay = false);  // seconds after the delay, loops included
  void InvokeOnComplete();  // runs the completion callback without touching the tween

  bool IsActive() const;  // not killed
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsStarted() const;  // the delay was over at least once
  bool IsNested() const;   // inside a sequence
  float Duration(bool includeLoops = true) const;  // without the delay; infinity when endless
  float Delay() const;
  float FullDuration() const;  // delay plus all loops
  float Elapsed(bool includeLoops = true) const;  // after the delay
  float ElapsedPercentage(bool includeLoops = true) const;
  float TimeScale() const;
  int Loops() const;
  int CompletedLoops() const;
  const void* Target() const;
  std::string_view Id() const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class TweenSystem;
  friend struct TweenAccess;
  Tween(TweenSystem* system, std::uint32_t serial, std::uint32_t slot, std::uint32_t generation)
      : system_(system), serial_(serial), slot_(slot), generation_(generation) {}

  TweenSystem* system_ = nullptr;
  std::uint32_t serial_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks. A tween put into a sequence belongs to it from then on; its
// own delay and loops count inside its place on the timeline (endless loops count once). Only
// tweens that have not started can be added, and only until the sequence itself starts.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(Tween tween);
  Sequence& Insert(float atPosition, Tween tween);
  Sequence& Join(Tween tween);  // at the position of the last appended or inserted element
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atPosition, TweenCallback callback);

 private:
  friend class TweenSystem;
  using Tween::Tween;
};

// Interpolation of tweenable values. Colour-like types with float members r, g, b and a work
// without further code.
template <class T>
struct TweenTraits {
  static T Lerp(const T& a, const T& b, double k) {
    T out = a;
    out.r = static_cast<float>(a.r + (b.r - a.r) * k);
    out.g = static_cast<float>(a.g + (b.g - a.g) * k);
    out.b = static_cast<float>(a.b + (b.b - a.b) * k);
    out.a = static_cast<float>(a.a + (b.a - a.a) * k);
    return out;
  }
  static T Add(const T& a, const T& b) {
    T out = a;
    out.r += b.r;
    out.g += b.g;
    out.b += b.b;
    out.a += b.a;
    return out;
  }
};
template <>
struct TweenTraits<float> {
  static float Lerp(float a, float b, double k) { return static_cast<float>(a + (double{b} - a) * k); }
  static float Add(float a, float b) { return a + b; }
};
template <>
struct TweenTraits<int> {
  // Rounds to the nearest integer, halves to the even one.
  static int Lerp(int a, int b, double k) {
    return static_cast<int>(std::nearbyint(a + (static_cast<double>(b) - a) * k));
  }
  static int Add(int a, int b) { return a + b; }
};
template <>
struct TweenTraits<Vector2> {
  static Vector2 Lerp(Vector2 a, Vector2 b, double k) {
    return {TweenTraits<float>::Lerp(a.x, b.x, k), TweenTraits<float>::Lerp(a.y, b.y, k)};
  }
  static Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
};
template <>
struct TweenTraits<Vector3> {
  static Vector3 Lerp(Vector3 a, Vector3 b, double k) {
    return {TweenTraits<float>::Lerp(a.x, b.x, k), TweenTraits<float>::Lerp(a.y, b.y, k),
            TweenTraits<float>::Lerp(a.z, b.z, k)};
  }
  static Vector3 Add(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
};

// Builds a to-value apply step over a getter and a setter.
template <class T>
TweenApply MakeValueApply(std::function<T()> getter, std::function<void(T)> setter, T end) {
  return [getter = std::move(getter), setter = std::move(setter), end, start = T{}](
             TweenOp op, double k) mutable {
    switch (op) {
      case TweenOp::Capture:
        start = getter();
        return true;
      case TweenOp::CaptureRelative:
        start = getter();
        end = TweenTraits<T>::Add(start, end);
        return true;
      case TweenOp::CaptureFrom:
        start = end;
        end = getter();
        return true;
      case TweenOp::Apply:
        setter(TweenTraits<T>::Lerp(start, end, k));
        return true;
    }
    return true;
  };
}

// Builds a to-value apply step on a target that may go away: `resolve` answers a pointer to it,
// null once it is gone (the tween then stops touching it).
template <class T, class Resolve, class Get, class Set>
TweenApply MakeTargetApply(Resolve resolve, Get get, Set set, T end) {
  return [resolve = std::move(resolve), get = std::move(get), set = std::move(set), end, start = T{}](
             TweenOp op, double k) mutable {
    auto* target = resolve();
    if (target == nullptr) return false;
    switch (op) {
      case TweenOp::Capture:
        start = get(*target);
        break;
      case TweenOp::CaptureRelative:
        start = get(*target);
        end = TweenTraits<T>::Add(start, end);
        break;
      case TweenOp::CaptureFrom:
        start = end;
        end = get(*target);
        break;
      case TweenOp::Apply:
        set(*target, TweenTraits<T>::Lerp(start, end, k));
        break;
    }
    return true;
  };
}

// Free functions on the current engine's tween system.
Sequence CreateSequence();
// A tween without a target that calls back when the time is over (each loop, when looping).
Tween DelayedCall(float seconds, TweenCallback callback, bool unscaled = false);
// A tween of any value through an apply step.
Tween MakeTween(TweenApply apply, float duration);
// To-value tweens: the start value is read from the getter when the tween starts.
template <class T>
Tween To(std::function<std::type_identity_t<T>()> getter,
         std::function<void(std::type_identity_t<T>)> setter, T end, float duration) {
  return MakeTween(MakeValueApply<T>(std::move(getter), std::move(setter), end), duration);
}
// A number from one value to another, handed to the callback at each update.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

// Operations on root tweens by id or target; each answers how many tweens it reached. A target
// also reaches the sequences that hold a tween of that target. Kills reach nothing when no tween
// system is alive.
int Kill(std::string_view id, bool complete = false);
int KillTarget(const void* target, bool complete = false);
int KillAll(bool complete = false);
int Complete(std::string_view id);
int Pause(std::string_view id);
int Play(std::string_view id);
int Restart(std::string_view id, bool includeDelay = true);
bool IsTweening(std::string_view id);
bool IsTweeningTarget(const void* target);

}  // namespace platform
