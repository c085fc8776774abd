#pragma once

#include "platform/maths/vector.h"

namespace Quenfold {

class AspectRatio {
 public:
  // The height a width has at the ratio (x by y): width × y / x, rounded to the nearest integer,
  // a half to the even one.
  static int GetHeightFromWithAndRatio(float width, platform::Vector2 ratio);
};

}  // namespace Quenfold
