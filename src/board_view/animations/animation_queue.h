#pragma once

#include <vector>

#include "platform/base/liveness.h"
#include "platform/tween/tween.h"

namespace Quenfold::BoardV2 {

// Plays tweens one after another: each starts one frame after the one before it has completed.
// A tween can also join the last queued one, so both play together.
class AnimationQueue {
 public:
  AnimationQueue() = default;
  ~AnimationQueue();
  AnimationQueue(const AnimationQueue&) = delete;
  AnimationQueue& operator=(const AnimationQueue&) = delete;

  void AppendAnimation(platform::Tween animation);
  // Joins the last queued tween while that one waits; behind it otherwise.
  void InsertAnimation(platform::Tween animation);
  // Every queued tween jumps to its end at once, in queue order, so what waits for it is let go.
  void Clear();

  std::size_t Count() const { return animationsQueue.size(); }

  std::vector<platform::Sequence> animationsQueue;

 private:
  void StartFirstWhenIdle();
  // Scheduled frame waits check it, so a queue that went away is not touched.
  platform::Liveness alive_;
};

}  // namespace Quenfold::BoardV2
