#pragma once

#include "platform/maths/rect.h"
#include "platform/maths/vector.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {
class RectTransform;
}

namespace Quenfold {

// Size changes of UI rectangles around their pivot, and their world rectangles.
class RectTransformExtension {
 public:
  static void SetSize(platform::RectTransform* rect, platform::Vector2 newSize);
  static void SetWidth(platform::RectTransform* rect, float width);
  static void SetHeight(platform::RectTransform* rect, float height);
  // The top-left corner's x minus the top-right one's: the width with a negative sign.
  static float GetWidthFromLocalCorners(const platform::RectTransform* rect);
  // The bottom-left world corner, and the rectangle's own size times the scale.
  static platform::Rect GetWorldRect(const platform::RectTransform* rect, platform::Vector2 scale);
  // A paused tween of the anchored position.
  static platform::Tween DoLocalMoveAnchoredPosition(platform::RectTransform* rect, platform::Vector2 destination,
                                                     float duration, platform::Ease ease);
};

}  // namespace Quenfold
