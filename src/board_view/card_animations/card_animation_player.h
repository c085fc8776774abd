#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/tween/tween.h"

namespace Quenfold::CardAnimations {

// The base of the four-kings celebration players: plays one of its animations and says once when
// it has ended and put the board back.
class CardAnimationPlayer : public QFBehaviour {
 public:
  using AnimationFinishedEvent = std::function<void()>;

  virtual void Play() {}
  virtual void Play(int /*index*/) {}
  virtual void Stop() {}
  virtual void Release() {}
  virtual int AnimationCount() { return 0; }

  // The speed of the running celebration's tweens; nothing before a celebration has started.
  void SetTweensTimeScale(float timeScale);

  // Each subscription hears at most one end.
  void AddAnimationFinished(const void* owner, AnimationFinishedEvent callback);
  void RemoveAnimationFinished(const void* owner);

  std::int32_t forcedAnimationId = -1;
  // Made when a celebration starts.
  std::optional<std::vector<platform::Tween>> animationTweens;

 protected:
  // Releases, then tells the subscribers once and forgets them.
  void Finished();

 private:
  std::vector<std::pair<const void*, AnimationFinishedEvent>> onAnimationFinished_;
};

}  // namespace Quenfold::CardAnimations
