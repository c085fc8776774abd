#pragma once

#include "platform/maths/color.h"
#include "platform/ui/sprite.h"

namespace Quenfold {

// Builds square gradient sprites of `resolution` pixels a side, opaque: top to bottom, or from
// the rim to the centre.
class GenerateGradient {
 public:
  GenerateGradient(platform::Color start, platform::Color end, int size)
      : startColor(start), endColor(end), resolution(size) {}

  // Row j from the top takes the colour at (j + 0.5) / resolution from start to end.
  platform::SpriteRef GenerateHorizontalGradient() const;
  // The centre is endColor, half a width away and farther startColor.
  platform::SpriteRef GenerateRadialGradient() const;

  platform::Color startColor;
  platform::Color endColor;
  int resolution;
};

}  // namespace Quenfold
