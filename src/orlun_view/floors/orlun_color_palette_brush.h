#pragma once

#include "orlun/orlun_types.h"
#include "platform/maths/color.h"
#include "platform/scene/component.h"

namespace Quenfold {

class OrlunColorPalette;

// Paints the image on its object with one colour of the floor's palette, lightened or darkened by
// `shade` (1 keeps the colour), so that one palette gives a piece several tones. Final, as a
// floor's colouring gathers its brushes through whole subtrees.
class OrlunColorPaletteBrush final : public platform::Component {
 public:
  // Nothing without a palette.
  void Apply(const OrlunColorPalette* palette);
  void Apply(platform::Color color);

  ColorPalette whatColor = ColorPalette::C1;
  float shade = 1.0f;
};

}  // namespace Quenfold
