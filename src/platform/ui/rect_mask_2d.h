#pragma once

#include "platform/scene/component.h"

namespace platform {

// Clips drawing and pointer hits of everything below its object to its rectangle (its
// axis-aligned extent on screen when turned). Masks inside masks clip to the overlap.
class RectMask2D : public Component {};

}  // namespace platform
