#pragma once

#include "core/base/qf_behaviour.h"

namespace Quenfold {

// Stand-in: the classic board's undo button; the classic undo power-up grows its view.
class IUndoButton : public QFBehaviour {
 public:
  virtual void SetInteractable(bool value) { interactable = value; }
  bool interactable = true;
};

}  // namespace Quenfold
