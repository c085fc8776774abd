#pragma once

#include <string>

#include "platform/maths/color.h"
#include "platform/ui/sprite.h"

namespace Quenfold::ShapeSprites {

// Round shapes drawn by code for controls, each at the size it is shown (in canvas units) so
// its edges stay smooth, and kept under its name so every copy shares one picture. Draw them
// white and tint them with the image's colour.

// A box with round corners; with a rim, the rim colour runs `rim` units wide around the fill.
platform::SpriteRef RoundedBox(const std::string& name, int width, int height, float radius,
                               platform::Color fill = platform::Color::White(), float rim = 0.0f,
                               platform::Color rimColour = {});
// A disc that fills the square but for a soft shadow under it, `shadow` units down.
platform::SpriteRef Disc(const std::string& name, int diameter, float shadow = 0.0f);
// A triangle pointing down, the arrow of a drop-down.
platform::SpriteRef DownArrow(const std::string& name, int width, int height);

}  // namespace Quenfold::ShapeSprites
