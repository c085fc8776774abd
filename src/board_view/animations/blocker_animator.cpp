/*
 * Switches the two blocker objects at once, or fades the canvas group between alpha 0 and 1. Parts
 * left unset are skipped, and the one stored tween lets a new fade or the component's end stop the
 * fade before it.
 */
#include "board_view/animations/blocker_animator.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_group_tweens.h"

namespace Quenfold::BoardV2 {

void BlockerAnimator::Set(bool active, bool overlayActive) {
  if (active) {
    if (emptyGFXBlocker) emptyGFXBlocker->SetActive(true);
    if (overlayActive && imageBlocker) imageBlocker->SetActive(true);
    return;
  }
  if (emptyGFXBlocker) emptyGFXBlocker->SetActive(false);
  if (imageBlocker) imageBlocker->SetActive(false);
}

void BlockerAnimator::SetAnimated(bool active, float duration) {
  // A fade still under way would fight the new one.
  fade_.Kill();
  // A fade-out needs the overlay on as well; the completion step below hides it afterwards.
  if (imageBlocker) imageBlocker->SetActive(true);
  platform::CanvasGroup* group = blockerGroup.Get();
  if (!group) return;
  group->SetAlpha(active ? 0.0f : 1.0f);
  fade_ = platform::FadeTo(*group, active ? 1.0f : 0.0f, duration);
  if (!active) {
    fade_.OnComplete([image = imageBlocker] {
      if (image) image->SetActive(false);
    });
  }
}

void BlockerAnimator::OnDestroy() {
  fade_.Kill();
  QFBehaviour::OnDestroy();
}

}  // namespace Quenfold::BoardV2
