#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/render/pixel_buffer.h"

namespace platform {

// PNG files through libpng. Failures answer false or nothing and, when asked, say why.
bool SavePng(const std::filesystem::path& path, const PixelBuffer& image,
             std::string* error = nullptr);
std::optional<PixelBuffer> DecodePng(std::span<const std::uint8_t> bytes,
                                     std::string* error = nullptr);
std::optional<PixelBuffer> LoadPng(const std::filesystem::path& path,
                                   std::string* error = nullptr);

}  // namespace platform
