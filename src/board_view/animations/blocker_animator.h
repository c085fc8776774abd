#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class SceneObject;
}  // namespace platform

namespace Quenfold::BoardV2 {

// Shows or hides the board view's input blocker: a picture-less catcher of touches and a visible
// overlay that can fade. The scene sets the three parts; nothing here assigns them.
class BlockerAnimator : public QFBehaviour {
 public:
  // On: the touch catcher, and the overlay too when asked. Off: both.
  void Set(bool active, bool overlayActive);
  // Fades the overlay in from nothing, or out from full and then hides it; the catcher stays.
  void SetAnimated(bool active, float duration);

  platform::Handle<platform::SceneObject> emptyGFXBlocker;
  platform::Handle<platform::SceneObject> imageBlocker;
  platform::Handle<platform::CanvasGroup> blockerGroup;

 protected:
  void OnDestroy() override;

 private:
  platform::Tween fade_;
};

}  // namespace Quenfold::BoardV2
