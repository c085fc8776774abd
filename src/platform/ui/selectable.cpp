/*
 * Turns pointer, selection and permission changes into one visual state and shows it on the target
 * graphic. The event handlers only record flags; EvaluateAndTransition derives the state from them
 * and passes it to DoStateTransition, which subclasses can extend. LateUpdate catches changes that
 * come from canvas groups above rather than from events.
 */
#include "platform/ui/selectable.h"

#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace platform {

void Selectable::Awake() {
  if (targetGraphic_.IsDestroyed()) targetGraphic_ = GetSceneObject()->GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  EvaluateAndTransition(true);
}

Image* Selectable::GetImage() const { return dynamic_cast<Image*>(targetGraphic_.Get()); }

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!interactable_) {
    // Only a selection this control holds is cleared, so another control's is left alone.
    // interactable_ is already false, so a deselect event arriving during the call evaluates to
    // Disabled.
    if (EventSystem* events = EventSystem::Current(); events != nullptr && selected_ &&
                                                      events->CurrentSelectedGameObject() == GetSceneObject()) {
      events->SetSelectedGameObject(nullptr);
    }
  }
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(GetSceneObject(), groupWay_);
}

bool Selectable::IsPressed() const { return IsActiveAndEnabled() && pointerDown_ && pointerInside_; }

// The order of the tests is the priority. A held control stays Pressed here even after the pointer
// slides off it, whereas IsPressed also requires the pointer to be inside.
Selectable::SelectionState Selectable::Evaluate() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
  // While inactive the flags still change but nothing is shown; OnEnable evaluates them
  // afterwards.
  if (!IsActiveAndEnabled()) return;
  state_ = Evaluate();
  DoStateTransition(state_, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool) {
  Graphic* target = targetGraphic_.Get();
  if (target == nullptr) return;
  switch (transition_) {
    case Transition::ColorTint: {
      Color tint = colors_.normalColor;
      switch (state) {
        case SelectionState::Highlighted: tint = colors_.highlightedColor; break;
        case SelectionState::Pressed: tint = colors_.pressedColor; break;
        case SelectionState::Selected: tint = colors_.selectedColor; break;
        case SelectionState::Disabled: tint = colors_.disabledColor; break;
        case SelectionState::Normal: break;
      }
      // The multiplier scales alpha along with the colours, so 0.5 also halves the opacity of the
      // tint.
      const float m = colors_.colorMultiplier;
      target->SetStateTint({tint.r * m, tint.g * m, tint.b * m, tint.a * m});
      break;
    }
    case Transition::SpriteSwap: {
      Image* image = GetImage();
      if (image == nullptr) break;
      // Stays empty for Normal and is still handed on, so that the sprite of the previous state
      // does not remain as the override.
      SpriteRef sprite;
      switch (state) {
        case SelectionState::Highlighted: sprite = spriteState_.highlightedSprite; break;
        case SelectionState::Pressed: sprite = spriteState_.pressedSprite; break;
        case SelectionState::Selected: sprite = spriteState_.selectedSprite; break;
        case SelectionState::Disabled: sprite = spriteState_.disabledSprite; break;
        case SelectionState::Normal: break;
      }
      image->SetOverrideSprite(std::move(sprite));
      break;
    }
    case Transition::None:
    // Nothing is drawn for these here; state_ is still kept up to date by the caller.
    case Transition::Animation:
      break;
  }
}

// Neighbours count only in Explicit mode. In the others, including the default Automatic, the
// result is null even when handles are set.
Selectable* Selectable::FindSelectableOnLeft() {
  return navigation_.mode == Navigation::Mode::Explicit ? navigation_.selectOnLeft.Get() : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() {
  return navigation_.mode == Navigation::Mode::Explicit ? navigation_.selectOnRight.Get() : nullptr;
}
Selectable* Selectable::FindSelectableOnUp() {
  return navigation_.mode == Navigation::Mode::Explicit ? navigation_.selectOnUp.Get() : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() {
  return navigation_.mode == Navigation::Mode::Explicit ? navigation_.selectOnDown.Get() : nullptr;
}

void Selectable::Select() {
  if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(GetSceneObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (IsInteractable() && navigation_.mode != Navigation::Mode::None) Select();
  // Recorded even when interaction is not allowed, so a control that becomes interactable while
  // held shows as Pressed. Selecting comes first, and the evaluation below then puts Pressed over
  // Selected.
  pointerDown_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
  selected_ = true;
  EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
  selected_ = false;
  EvaluateAndTransition(false);
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

// The pointer flags are dropped, since a press or hover must not reappear on the next enable.
// selected_ stays, as only the select and deselect events change it. The state is shown directly
// because EvaluateAndTransition does nothing for a control that is not active and enabled.
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = false;
  state_ = SelectionState::Normal;
  DoStateTransition(state_, true);
}

// Called only in frames in which an object on the way up changed besides its moves: canvas
// groups above may have changed what is allowed.
void Selectable::LateUpdate() {
  // Renews the watch on the objects above, with the count kept from the last time, so later
  // changes there wake this control again.
  GetSceneObject()->KeepTheWayUpWatched(wayWatchedAt_, Transform::Watching::kAllButMoves);
  // Compares first, so a change above that leaves the state as it was does not run the transition
  // again.
  if (Evaluate() != state_) EvaluateAndTransition(false);
}

}  // namespace platform
