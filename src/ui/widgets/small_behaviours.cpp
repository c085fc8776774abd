/*
 * Small independent components that share no state: a timed hide, a recolouring, a scale
 * correction and a copied interactable flag. Targets that are unset are skipped.
 */
#include "ui/widgets/small_behaviours.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold {

void AutoHide::Start() { StartRoutine(DeactivateAfterSeconds()); }

platform::Routine AutoHide::DeactivateAfterSeconds() {
  // The delay is read as the wait begins, so changing afterSeconds later does not move the hide.
  co_await platform::Seconds(afterSeconds);
  GetSceneObject()->SetActive(false);
}

void ChangeColor::ChangeToColor(platform::Color color) {
  if (platform::Text* text = toChangeText.Get()) text->SetColor(color);
  if (platform::Image* image = toChangeImage.Get()) image->SetColor(color);
}

void OriginalScaleKeeper::Start() {
  m_Scaler = GetSceneObject()->GetComponentInParent<UI::CustomCanvasScaler>();
  Handle();
}

// Takes the scaler's value at the moment of the call; a later change of the scaler needs another
// call.
void OriginalScaleKeeper::Handle() {
  if (m_Scaler == nullptr) return;
  GetSceneObject()->GetTransform().SetLocalScale(m_Scaler->GetRelativeScaleToHolder());
}

void InteractableTwinWatcher::Start() {
  QFBehaviour::Start();
  // Must come before the copy, which does nothing without a button. One that is already set is
  // kept.
  if (!myButton) myButton = GetSceneObject()->GetComponent<platform::Selectable>();
  CopyInteractable();
}

void InteractableTwinWatcher::OnSelect(platform::BaseEventData&) { CopyInteractable(); }

void InteractableTwinWatcher::CopyInteractable() {
  platform::Selectable* own = myButton.Get();
  if (own == nullptr) return;
  for (const platform::Handle<platform::Selectable>& twin : copyCats) {
    if (platform::Selectable* copy = twin.Get()) copy->SetInteractable(own->Interactable());
  }
}

}  // namespace Quenfold
