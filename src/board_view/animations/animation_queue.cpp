/*
 * Wraps each tween in a paused sequence and runs the sequences from front to back. Appending
 * schedules a check for the next frame; a completed sequence takes itself off the list and
 * schedules the next check while others remain. Inserting adds to the last sequence instead,
 * unless that one is already playing.
 */
#include "board_view/animations/animation_queue.h"

#include <algorithm>
#include <string>

#include "board/model/animation_queue_manager.h"
#include "core/util/logger.h"

namespace Quenfold::BoardV2 {

AnimationQueue::~AnimationQueue() { alive_.End(); }

void AnimationQueue::StartFirstWhenIdle() {
  AnimationQueueManager::Instance().WaitOneFrame([this, alive = alive_.Watch()] {
    if (!platform::IsAlive(alive)) return;
    // A run of appends leaves several checks pending; those that find the front sequence playing
    // do nothing.
    if (!animationsQueue.empty() && !animationsQueue.front().IsPlaying()) animationsQueue.front().Play();
  });
}

void AnimationQueue::AppendAnimation(platform::Tween animation) {
  if (!animation) return;
  platform::Sequence wrapper = platform::CreateSequence();
  animation.Pause();
  wrapper.Append(animation);
  wrapper.OnComplete([this, wrapper, alive = alive_.Watch()] {
    if (!platform::IsAlive(alive)) return;
    auto it = std::find(animationsQueue.begin(), animationsQueue.end(), wrapper);
    if (it != animationsQueue.end()) animationsQueue.erase(it);
    if (!animationsQueue.empty()) StartFirstWhenIdle();
  });
  const std::string_view id = animation.Id();
  wrapper.SetId("queued_" + (id.empty() ? std::string("null") : std::string(id)));
  wrapper.Pause();
  animationsQueue.push_back(wrapper);
  StartFirstWhenIdle();
}

void AnimationQueue::InsertAnimation(platform::Tween animation) {
  if (!animation) return;
  if (animationsQueue.empty()) {
    AppendAnimation(animation);
    return;
  }
  platform::Sequence& last = animationsQueue.back();
  if (last.IsPlaying()) {
    Logger::Error("Can't insert animation in already running sequence! Default to append");
    AppendAnimation(animation);
    return;
  }
  animation.Pause();
  last.Insert(0.0f, animation);
}

void AnimationQueue::Clear() {
  // Kill(true) runs the completion steps, which erase from animationsQueue, so the loop walks a
  // copy.
  const std::vector<platform::Sequence> queued = animationsQueue;
  for (platform::Sequence wrapper : queued) wrapper.Kill(true);
  animationsQueue.clear();
}

}  // namespace Quenfold::BoardV2
