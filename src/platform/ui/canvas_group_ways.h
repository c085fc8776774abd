#pragma once

#include <cstdint>

namespace platform {

// How often a group's question walked an object's way up instead of taking it as kept: the same
// few buttons ask every frame, and a way up that stands is not walked again.
std::uint64_t CanvasGroupWaysWalked();

}  // namespace platform
