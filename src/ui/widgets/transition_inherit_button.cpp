/*
 * Both buttons run their own transition first and then pass the state on to state graphics, one
 * through a list and the other through its children.
 */
#include "ui/widgets/transition_inherit_button.h"

#include "platform/scene/scene_object.h"
#include "ui/widgets/selectable_state_graphic.h"

namespace Quenfold {

void TransitionInheritButton::DoStateTransition(SelectionState state, bool instant) {
  Button::DoStateTransition(state, instant);
  for (const platform::Handle<SelectableStateGraphic>& graphic : otherButtons) {
    if (SelectableStateGraphic* g = graphic.Get()) g->DoTransition(state);
  }
}

void ParentButton::DoStateTransition(SelectionState state, bool instant) {
  Button::DoStateTransition(state, instant);
  // Searched afresh at each change, so there is no list to maintain.
  for (SelectableStateGraphic* graphic : GetSceneObject()->GetComponentsInChildren<SelectableStateGraphic>()) {
    graphic->DoTransition(state);
  }
}

}  // namespace Quenfold
