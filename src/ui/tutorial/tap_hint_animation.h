#pragma once

#include <functional>

#include "core/base/qf_behaviour.h"
#include "platform/maths/vector.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

class RuntimeFeatureBundle;

// A pooled pulsing finger over the control to touch; it appears after `delay`, taps once and goes.
class TapHintAnimation : public QFBehaviour {
 public:
  static constexpr const char* kTemplate = "TutorialModal/default/TapHintAnimation";
  static constexpr float kTapDuration = 1.0f;

  static void RegisterTemplates(RuntimeFeatureBundle& bundle);
  static TapHintAnimation* Create(platform::Vector3 position, platform::SceneObject* parent,
                                  std::function<void()> callback);

  void StartAfterDelay();
  // Called by the template's animation at its end.
  void OnAnimationFinished();
  // Once; back to the pool.
  void Release();

  float delay = 2.0f;
  std::function<void()> callback;
  bool released = true;

 private:
  void StartTap();
  platform::Tween routine_;
};

}  // namespace Quenfold
