#pragma once

#include "platform/maths/color.h"

namespace platform {

struct PixelBuffer;

// A sparkle for card effects, painted by code at the size it is shown: a soft round glow in
// `glow`, a five-pointed star in `core` over it, and a white-hot centre. The picture is square;
// everything outside the glow stays clear, so it blends over whatever lies below.
void PaintSparkle(PixelBuffer& into, Color core, Color glow);

}  // namespace platform
