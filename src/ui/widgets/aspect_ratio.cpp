/*
 * Turns a width into a whole-number height: 1080 at 9 by 16 gives 1920.
 */
#include "ui/widgets/aspect_ratio.h"

#include <cmath>

namespace Quenfold {

int AspectRatio::GetHeightFromWithAndRatio(float width, platform::Vector2 ratio) {
  return static_cast<int>(std::nearbyint(width * ratio.y / ratio.x));
}

}  // namespace Quenfold
