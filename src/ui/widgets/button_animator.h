#pragma once

#include <functional>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Fades a button's foreground and background graphics in a staggered way: fading in, the
// background starts later and everything ends together; fading out, the background is done
// first. One fade at a time; a new one kills the running one.
class ButtonAnimator : public QFBehaviour {
 public:
  // All graphics of the object's own animator at alpha one or zero at once; nothing without one.
  static void Show(platform::SceneObject* object);
  static void Hide(platform::SceneObject* object);

  void SetAlpha(float alpha);
  void FadeIn(float duration, std::function<void()> callback);
  void FadeOut(float duration, std::function<void()> callback);
  void AnimateAlpha(float alpha, float duration, std::function<void()> callback, bool foregroundFirst);

  std::vector<platform::Handle<platform::Graphic>> foreground;
  std::vector<platform::Handle<platform::Graphic>> background;

 protected:
  void OnDestroy() override;

 private:
  platform::Sequence activeAnimation;
};

}  // namespace Quenfold
