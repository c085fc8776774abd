/*
 * Shows a control's selection state by tinting its graphic, swapping its sprite or firing
 * animations, as the transition setting chooses. DoTransition is the entry point: it records the
 * new state, hands over to one of the private-style steps and logs whatever they throw. The
 * components those steps need are looked up on the same object and kept in handles.
 */
#include "ui/widgets/selectable_state_graphic.h"

#include <exception>
#include <utility>

#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "platform/animation/animation_controller.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "ui/widgets/animation_helper.h"

namespace Quenfold {

void SelectableStateGraphic::Awake() {
  QFBehaviour::Awake();
  FindImage();
}

void SelectableStateGraphic::FindImage() {
  // Looks only once, even if no image is found. The sprite shown at that moment is kept as the
  // normal one, so this has to run before the first swap; otherwise a highlighted or pressed
  // sprite could be taken for it.
  if (imageLooked) return;
  imageLooked = true;
  image = GetSceneObject()->GetComponent<platform::Image>();
  if (image) normalSprite = image->GetSprite();
}

void SelectableStateGraphic::DoTransition(SelectionState newState) {
  // Repeating a state must not fire its trigger or restart its animations.
  if (newState == currentState) return;
  const SelectionState oldState = currentState;
  // Recorded before the work is done, so a transition that throws is not tried again until the
  // state changes.
  currentState = newState;
  try {
    switch (transition) {
      case Transition::None: break;
      case Transition::ColorTint: DoColorTransition(newState); break;
      case Transition::SpriteSwap: DoSpriteTransition(newState); break;
      case Transition::Animation:
        if (triggerAllAnimationTypes) {
          DoChildrenAnimation(oldState, newState);
        } else {
          DoTriggerTransition(newState);
        }
        break;
      default: throw InvalidOperationException("DoTransition transition not supported");
    }
  } catch (const std::exception& e) {
    // Errors end here: a missing animator or an unsupported state is logged and does not reach the
    // caller.
    Logger::Exception(e);
  }
}

// Only stores the sprites. The image keeps what it shows until the next sprite transition reads
// them.
void SelectableStateGraphic::UpdateSpriteState(platform::SpriteRef normal, platform::SpriteRef highlighted,
                                               platform::SpriteRef pressed, platform::SpriteRef selected,
                                               platform::SpriteRef disabled) {
  normalSprite = std::move(normal);
  spriteState.highlightedSprite = std::move(highlighted);
  spriteState.pressedSprite = std::move(pressed);
  spriteState.selectedSprite = std::move(selected);
  spriteState.disabledSprite = std::move(disabled);
}

void SelectableStateGraphic::DoColorTransition(SelectionState state) {
  // Both lookups are made once, on the first tint; an object without a graphic then does nothing
  // here.
  if (!graphicLooked) {
    graphicLooked = true;
    baseGraphic = GetSceneObject()->GetComponent<platform::Graphic>();
    shadow = GetSceneObject()->GetComponent<platform::Shadow>();
  }
  platform::Graphic* graphic = baseGraphic.Get();
  if (graphic == nullptr) return;
  platform::Color color;
  switch (state) {
    case SelectionState::Normal: color = colorBlock.normalColor; break;
    case SelectionState::Highlighted: color = colorBlock.highlightedColor; break;
    case SelectionState::Pressed: color = colorBlock.pressedColor; break;
    case SelectionState::Selected: color = colorBlock.selectedColor; break;
    case SelectionState::Disabled: color = colorBlock.disabledColor; break;
    // Thrown before SetColor, so an unsupported state leaves the colour as it was.
    default: throw InvalidOperationException("DoColorTransition state not supported");
  }
  graphic->SetColor(color);
  // A disabled label loses its shadow, which would read as a raised, live control.
  platform::Shadow* labelShadow = shadow.Get();
  // Only text is treated this way; the shadow of another kind of graphic is left alone. Leaving
  // the disabled state turns the label's shadow on again.
  if (labelShadow != nullptr && dynamic_cast<platform::Text*>(graphic) != nullptr) {
    labelShadow->SetEnabled(state != SelectionState::Disabled);
  }
}

void SelectableStateGraphic::DoSpriteTransition(SelectionState state) {
  // Does nothing if Awake has already looked; otherwise it saves the normal sprite before the swap
  // below.
  FindImage();
  platform::Image* own = image.Get();
  if (own == nullptr) return;
  platform::SpriteRef sprite;
  switch (state) {
    case SelectionState::Normal: sprite = normalSprite; break;
    case SelectionState::Highlighted: sprite = spriteState.highlightedSprite; break;
    case SelectionState::Pressed: sprite = spriteState.pressedSprite; break;
    case SelectionState::Selected: sprite = spriteState.selectedSprite; break;
    case SelectionState::Disabled: sprite = spriteState.disabledSprite; break;
    default: throw InvalidOperationException("DoSpriteTransition state not supported");
  }
  // A state without a sprite of its own keeps what is shown; normal always goes back.
  if (sprite || state == SelectionState::Normal) own->SetSprite(std::move(sprite));
  // Comes after the swap, since the native size is that of the sprite now shown. Other image types
  // keep the size from their layout.
  if (own->GetType() == platform::Image::Type::Simple && setImageNativeSize) own->SetNativeSize();
}

// The reference points into animationTriggers, so it stays good only while that member does. The
// second argument is the message of the exception thrown for a state outside the five.
const std::string& SelectableStateGraphic::TriggerOf(SelectionState state, const char* what) const {
  switch (state) {
    case SelectionState::Normal: return animationTriggers.normalTrigger;
    case SelectionState::Highlighted: return animationTriggers.highlightedTrigger;
    case SelectionState::Pressed: return animationTriggers.pressedTrigger;
    case SelectionState::Selected: return animationTriggers.selectedTrigger;
    case SelectionState::Disabled: return animationTriggers.disabledTrigger;
  }
  throw InvalidOperationException(what);
}

void SelectableStateGraphic::DoTriggerTransition(SelectionState state) {
  // Unlike the image, a missing animator is looked for again at each transition, so one added
  // later is found.
  if (!animator) animator = GetSceneObject()->GetComponent<platform::AnimationController>();
  platform::AnimationController* controller = animator.Get();
  if (controller == nullptr) throw InvalidOperationException("SelectableState cannot find Animator component.");
  controller->SetTrigger(TriggerOf(state, "DoAnimationTransition state not supported"));
}

void SelectableStateGraphic::DoChildrenAnimation(SelectionState oldState, SelectionState state) {
  // Both trigger names are resolved before an animation is touched, so an unsupported state throws
  // with the children unchanged. From Normal to Pressed, normalTrigger goes to the kill call first
  // and pressedTrigger to the start call after it, so the old state's tweens do not compete with
  // the new ones.
  const std::string& next = TriggerOf(state, "DoAnimationTransition state not supported");
  AnimationHelper::KillTweenAnimationsInChildren(GetSceneObject(), TriggerOf(oldState, "DoAnimationTransition state not supported"));
  AnimationHelper::StartAllAnimationsInChildren(GetSceneObject(), next);
}

}  // namespace Quenfold
