/*
 * Copies the target's world position, read through its handle, so a destroyed target moves
 * nothing.
 */
#include "platform/scene/follow_transform.h"

#include "platform/scene/scene_object.h"

namespace platform {

void FollowTransform::Follow() {
  if (SceneObject* followed = target.Get()) GetTransform().SetPosition(followed->GetTransform().Position());
}

}  // namespace platform
