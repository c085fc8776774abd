#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace Quenfold {

// One move of a TweenPositionAnimator run.
class TweenPositionAnimatorStep {
 public:
  TweenPositionAnimatorStep(platform::Vector3 worldPosition, float duration, platform::Ease easeType, float delay = 0.0f)
      : worldPosition_(worldPosition), duration_(duration), easeType_(easeType), delay_(delay) {}

  platform::Vector3 worldPosition() const { return worldPosition_; }
  float duration() const { return duration_; }
  platform::Ease easeType() const { return easeType_; }
  float delay() const { return delay_; }

  // The target in the parent space of the moved object; filled when a run uses local positions.
  platform::Vector3 localPosition{};

 private:
  platform::Vector3 worldPosition_;
  float duration_;
  platform::Ease easeType_;
  float delay_;
};

// Moves its object through a list of steps, one after another, and reports the end of the run:
// true when every step was played, false when the run was stopped.
class TweenPositionAnimator : public QFBehaviour {
 public:
  using Steps = std::vector<TweenPositionAnimatorStep>;
  // The success flag of the run; the same callback type as BoardChannel::AtFinish.
  using AtFinish = std::function<void(bool)>;

  // A run of one step.
  void AnimateAtPosition(TweenPositionAnimatorStep step, AtFinish callback, bool useLocalPosition);
  // A run over the caller's list, which loses each step as it starts. Raises "Another Animation
  // is already running on this object <name>" while a run is active.
  void AnimateAtPosition(std::shared_ptr<Steps> steps, AtFinish callback, bool useLocalPosition);
  // Ends an active run at once: no further steps, the move killed where it stands, and the
  // callback told false when callCallback.
  void ForceStopIfRunning(bool callCallback);

  bool isRunning() const { return running_; }

 protected:
  void OnDestroy() override;

 private:
  void NextStep();

  AtFinish callback;
  std::shared_ptr<Steps> stepsRemaining;
  bool useLocalPosition = false;
  platform::Tween tween;
  bool running_ = false;
};

}  // namespace Quenfold
