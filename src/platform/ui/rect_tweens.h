#pragma once

#include "platform/maths/vector.h"
#include "platform/tween/tween.h"

namespace platform {

class RectTransform;

// Tweens of a UI rectangle's anchored position and size (its size delta). Their target is the
// rectangle's scene object, so KillTarget(object) stops them with the transform tweens; one whose
// rectangle is destroyed stops touching it and dies. With snapping each step lands on whole
// units. Axis tweens keep the other axis as it is at each update.
Tween AnchoredPositionTo(RectTransform& rect, Vector2 anchored, float duration, bool snapping = false);
Tween AnchoredPositionX(RectTransform& rect, float x, float duration, bool snapping = false);
Tween AnchoredPositionY(RectTransform& rect, float y, float duration, bool snapping = false);
Tween SizeDeltaTo(RectTransform& rect, Vector2 size, float duration, bool snapping = false);

}  // namespace platform
