#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/render/pixel_buffer.h"

namespace platform {

// The largest side, in pixels, a picture from outside may have; larger ones are refused before
// anything is allocated for them.
inline constexpr int kMaxDecodedSide = 8192;

// A PNG or JPEG picture, told apart by its first bytes; anything else is refused.
std::optional<PixelBuffer> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace platform
