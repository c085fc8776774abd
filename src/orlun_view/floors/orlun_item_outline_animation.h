#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/tween/tween.h"

namespace platform {
class OutlineEffect;
}

namespace Quenfold {

// A pulsing outline on an item's picture: the outline fades in and grows to its full size, and
// back, `loops` times. Item templates bind it (a closed box pulses when it is highlighted).
class OrlunItemOutlineAnimation : public QFBehaviour {
 public:
  void StartAnimation();
  // The outline keeps the look it had when stopped.
  void StopAnimation();

  platform::OutlineEffect* target = nullptr;
  float animationDuration = 0.5f;
  int loops = 2;
  platform::Tween runningTween;
  float outlineSize = 0.0f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void TakeTarget();
  bool started_ = false;
};

}  // namespace Quenfold
