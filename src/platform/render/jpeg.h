#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/render/pixel_buffer.h"

namespace platform {

// JPEG pictures through libjpeg. Failures answer nothing or false and, when asked, say why.
std::optional<PixelBuffer> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// For tools and test hosts: the picture as JPEG bytes (alpha dropped), quality 1 to 100.
bool EncodeJpeg(const PixelBuffer& image, int quality, std::string& out, std::string* error = nullptr);

}  // namespace platform
