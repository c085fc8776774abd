#pragma once

#include "board_view/board_view_rect.h"
#include "platform/scene/component.h"

namespace Quenfold {

class SmarterDragAndTouch;

// Stand-in: the scene component that shows one card, as far as the board reads it; the board view grows it.
class CardView : public platform::Component {
 public:
  // The card's rectangle on the board, for drag-and-drop tests.
  virtual BoardViewRect GetRect() const = 0;

  SmarterDragAndTouch* cardViewInput = nullptr;
};

}  // namespace Quenfold
