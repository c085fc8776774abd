#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace platform {

class SceneObject;

// Keeps its object on another object's world position. It follows after every other update of
// the frame, so it sees where the target was moved to in that frame.
class FollowTransform : public Component {
 public:
  // Moves onto the target now; nothing without a target.
  void Follow();

  Handle<SceneObject> target;

 protected:
  void LateUpdate() override { Follow(); }
};

}  // namespace platform
