#pragma once

#include <cstdint>

#include "platform/scene/component.h"

namespace Quenfold {

// Stand-in: a graphic that follows a control's state; the UI kit grows the looks of each state.
class SelectableStateGraphic : public platform::Component {
 public:
  enum class SelectionState : std::int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  virtual void DoTransition(SelectionState state) { currentState = state; }

  SelectionState currentState = SelectionState::Normal;
};

}  // namespace Quenfold
