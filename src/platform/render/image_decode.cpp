/*
 * Picks the PNG or JPEG decoder by comparing the leading bytes with each format's signature, and
 * passes its result straight back.
 */
#include "platform/render/image_decode.h"

#include <algorithm>
#include <array>

#include "platform/render/jpeg.h"
#include "platform/render/png.h"

namespace platform {

std::optional<PixelBuffer> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
  static constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::array<std::uint8_t, 3> kJpeg{0xff, 0xd8, 0xff};
  // The size test comes first, as std::equal would otherwise read past the end of short input.
  if (bytes.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), bytes.begin())) {
    return DecodePng(bytes, error);
  }
  if (bytes.size() >= kJpeg.size() && std::equal(kJpeg.begin(), kJpeg.end(), bytes.begin())) {
    return DecodeJpeg(bytes, error);
  }
  if (error != nullptr) *error = "neither a PNG nor a JPEG picture";
  return std::nullopt;
}

}  // namespace platform
