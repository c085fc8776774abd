/*
 * Fills a square pixel buffer from a per-pixel colour function and wraps it as a named sprite;
 * both gradients share that path and differ only in how they turn a pixel's place into a blend
 * weight.
 */
#include "ui/widgets/generate_gradient.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/util/exceptions.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"

namespace Quenfold {
namespace {

// The texture has no alpha channel: every pixel is opaque.
platform::Color Mix(platform::Color a, platform::Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

template <class ColourAt>
platform::SpriteRef Build(const std::string& name, int resolution, ColourAt colourAt) {
  // Checked before the buffer is made and before a colour function runs, so the divisions by size
  // never meet zero.
  if (resolution < 1) throw ArgumentException("A gradient needs a resolution of at least 1, not " + std::to_string(resolution));
  platform::PixelBuffer pixels(resolution, resolution);
  for (int y = 0; y < resolution; ++y) {
    for (int x = 0; x < resolution; ++x) pixels.Set(x, y, colourAt(x, y));
  }
  return platform::Sprite::FromTexture(name, platform::Texture::Create(std::move(pixels)));
}

}  // namespace

platform::SpriteRef GenerateGradient::GenerateHorizontalGradient() const {
  const float size = static_cast<float>(resolution);
  return Build("horizontal_gradient", resolution, [&](int, int y) {
    return Mix(startColor, endColor, (static_cast<float>(y) + 0.5f) / size);
  });
}

platform::SpriteRef GenerateGradient::GenerateRadialGradient() const {
  const float size = static_cast<float>(resolution);
  const float centre = size / 2.0f;
  return Build("radial_gradient", resolution, [&](int x, int y) {
    const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
    // At 100 pixels a side, a distance of 25 gives (0.5 - 0.25) * 2 = 0.5, an even mix. Corners
    // lie farther out than 50, so their weight is negative and Mix clamps it to startColor.
    return Mix(startColor, endColor, (0.5f - d / size) * 2.0f);
  });
}

}  // namespace Quenfold
