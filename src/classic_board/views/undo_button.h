#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"

namespace Quenfold {

class IEventBus;

// Stand-in: the classic board's undo button; the classic undo power-up grows its view.
class IUndoButton : public QFBehaviour {
 public:
  virtual void SetInteractable(bool value) { interactable = value; }
  // The board whose moves it takes back.
  virtual void AttachToBoardBus(std::shared_ptr<IEventBus> bus) { boardBus = std::move(bus); }
  bool interactable = true;
  std::shared_ptr<IEventBus> boardBus;
};

}  // namespace Quenfold
