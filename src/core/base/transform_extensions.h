#pragma once

#include "platform/maths/vector.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {
class SceneObject;
}

namespace Quenfold {

// Moves of scene objects in x and y that leave z alone. Each tween comes back paused; the caller
// plays it. A tween stops touching its object once the object is gone.
class TransformExtensions {
 public:
  static void ResetLocalPositionZ(platform::SceneObject* object);
  static platform::Tween DoLocalMoveXY(platform::SceneObject* object, platform::Vector2 destination, float duration,
                                       platform::Ease ease);
  static platform::Tween DoMoveXY(platform::SceneObject* object, platform::Vector2 destination, float duration,
                                  platform::Ease ease);
  // Catches a moving target: each step moves the object's world x and y from where they are
  // towards the target's current ones by the tween's fraction, and sets world z to 0.
  static platform::Tween FollowXY(platform::SceneObject* object, platform::SceneObject* target, float duration,
                                  platform::Ease ease);
};

}  // namespace Quenfold
