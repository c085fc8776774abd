#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold::BoardV2 {
class MovePayload;
}

namespace Quenfold::BoardV2::Animations {

// The tweens that animate one board's card views. At most one animation of a kind runs on a
// target at a time; a list of every tween ever registered gives the end of round its wait.
// Targets are the card views' animation containers, which live as long as the board's view.
class BoardRunningAnimations {
 public:
  enum class AnimationType : std::int32_t { Flip = 0, Drag = 1, Move = 2, DeckReset = 3, WrongMove = 4 };

  struct RunningAnimation {
    platform::SceneObject* target = nullptr;
    // Further card views carried along by the same tween.
    std::vector<platform::SceneObject*> linkedTargets;
    AnimationType type = AnimationType::Move;
    platform::Tween animation;

    bool Holds(const platform::SceneObject* object) const;
    std::string ToString() const;
  };

  static const char* ToString(AnimationType type);

  bool IsAnimating(const platform::SceneObject* target) const;
  bool IsAnimating(const platform::SceneObject* target, AnimationType type) const;
  // Entries that hold the target, as target or as linked target.
  int GetAnimationCount(const platform::SceneObject* target) const;
  int GetAnimationCount(const platform::SceneObject* target, AnimationType type) const;
  int GetAnimationCount(const platform::SceneObject* target, std::initializer_list<AnimationType> types) const;
  // Seconds until the longest registered tween ends, counted from its start.
  float GetMaxAnimationsDuration() const;

  // Raises "<parent>/<target> is already running a <type> animation. Kill it before starting a
  // new one!" when one of that kind runs on the target.
  void AddAnimation(platform::SceneObject* target, AnimationType type, platform::Tween tween);
  void AddAnimation(platform::SceneObject* target, std::vector<platform::SceneObject*> linkedTargets,
                    AnimationType type, platform::Tween tween);
  void AddAnimationInAllAnimations(platform::SceneObject* target, AnimationType type, platform::Tween tween);
  void AddAnimationInAllAnimations(platform::SceneObject* target, std::vector<platform::SceneObject*> linkedTargets,
                                   AnimationType type, platform::Tween tween);
  // Drops the entry; the callback then hears whether nothing holds the target any more.
  void RemoveAnimation(const platform::SceneObject* target, const platform::Tween& tween,
                       const std::function<void(bool lastAnimation)>& callback = {});
  void RemoveAnimationFromAllAnimations(const platform::SceneObject* target, const platform::Tween& tween);
  // Finishes the target's animations of this kind (their completion steps run) and stops them;
  // answers how many there were.
  int KillRunningAnimations(const platform::SceneObject* target, AnimationType type);
  // Raises "not implemented" for payloads that play no card animation of their own.
  static AnimationType GetAnimationTypeForMovePayload(const MovePayload& payload);
  // Every tween jumps to its end, then both lists empty.
  void Clear();

  const std::vector<RunningAnimation>& allAnimations() const { return allAnimations_; }
  const std::vector<RunningAnimation>& runningAnimations() const { return runningAnimations_; }

 private:
  std::vector<RunningAnimation> allAnimations_;
  std::vector<RunningAnimation> runningAnimations_;
  // Reused by the kills, which collect before they stop anything.
  std::vector<platform::Tween> collected_;
};

}  // namespace Quenfold::BoardV2::Animations
