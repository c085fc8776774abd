#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Stand-in: the touch input of a pile's empty place and of the draw pile; the card input grows
// its taps and the empty-pile hint.
class DrawTouchInput : public QFBehaviour {
 public:
  // Takes away the card hint shown on the empty pile.
  virtual void RemoveCardHint() { hintShown = false; }
  bool hintShown = false;
};

}  // namespace Quenfold
