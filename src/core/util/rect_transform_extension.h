#pragma once

namespace platform {
class RectTransform;
}

namespace Quenfold {

class RectTransformExtension {
 public:
  // The x of the top-left local corner minus the x of the top-right one: the width with a
  // negative sign; 0 without a rectangle.
  static float GetWidthFromLocalCorners(const platform::RectTransform* rect);
};

}  // namespace Quenfold
