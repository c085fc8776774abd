#pragma once

#include "platform/maths/vector.h"
#include "platform/tween/path.h"
#include "platform/tween/tween.h"

namespace platform {

class Transform;

// How a rotation tween reaches its end angle.
enum class RotateMode {
  Fast,           // the shortest way, never more than half a turn
  FastBeyond360,  // straight to the given angle, whole turns included
};

// Tweens of a scene object's transform. Their target is the transform's scene object, so
// KillTarget(object) stops them; one whose object has been destroyed stops touching it and dies.
// Axis tweens keep the other axes as they are at each update.
Tween MoveTo(Transform& transform, Vector3 world, float duration);
Tween MoveX(Transform& transform, float worldX, float duration);
Tween MoveY(Transform& transform, float worldY, float duration);
Tween MoveXY(Transform& transform, Vector2 world, float duration);  // z kept
Tween LocalMoveTo(Transform& transform, Vector3 local, float duration);
Tween LocalMoveX(Transform& transform, float localX, float duration);
// With snapping each step lands on a whole unit.
Tween LocalMoveY(Transform& transform, float localY, float duration, bool snapping = false);
Tween LocalMoveXY(Transform& transform, Vector2 local, float duration);  // z kept
Tween ScaleTo(Transform& transform, Vector3 scale, float duration);
Tween ScaleTo(Transform& transform, float uniformScale, float duration);
Tween LocalRotateZ(Transform& transform, float degrees, float duration,
                   RotateMode mode = RotateMode::Fast);
// To local Euler angles about x, y and z (a card turning over about y); in Fast mode each axis
// takes its shorter way.
Tween LocalRotate(Transform& transform, Vector3 eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween RotateZ(Transform& transform, float worldDegrees, float duration,
              RotateMode mode = RotateMode::Fast);
// Along the path from where the transform stands when the tween starts; world or local space.
Tween PathMove(Transform& transform, Path path, float duration, bool local = false);

}  // namespace platform
