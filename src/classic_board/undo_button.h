#pragma once

#include <memory>

#include "core/base/qf_behaviour.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

class IEventBus;

// What the tutorial and the board view know of the classic undo buttons (the plain button and
// the touch input, classic_board/undo/): the board bus they answer, their object, and a lock.
class IUndoButton : public QFBehaviour {
 public:
  // The board whose moves it takes back.
  virtual void AttachToBoardBus(std::shared_ptr<IEventBus> bus) { boardBus = std::move(bus); }
  virtual platform::SceneObject* GetGameObject() { return GetSceneObject(); }
  virtual void SetInteractable(bool value) { interactable = value; }
  bool interactable = true;
  std::shared_ptr<IEventBus> boardBus;
};

}  // namespace Quenfold
