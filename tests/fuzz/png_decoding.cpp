// PNG decoding of any bytes: an image or a reason, and an image decoded is one that saves and
// decodes again to the same pixels.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/render/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QuenfoldFuzz::Run run;
  std::string why;
  std::optional<platform::PixelBuffer> image = platform::DecodePng(std::span<const std::uint8_t>(data, size), &why);
  if (!image) {
    QuenfoldFuzz::Check(!why.empty(), "an image that does not decode says why");
    return 0;
  }
  const auto path = QuenfoldFuzz::DataFolder::Path() / "again.png";
  QuenfoldFuzz::Check(platform::SavePng(path, *image, &why), "a decoded image saves: " + why);
  std::optional<platform::PixelBuffer> again = platform::LoadPng(path, &why);
  QuenfoldFuzz::Check(again.has_value(), "a saved image decodes: " + why);
  QuenfoldFuzz::Check(again->width == image->width && again->height == image->height && again->rgba == image->rgba,
                      "a saved image decodes to the same pixels");
  return 0;
}
