/*
 * Each shape function wraps its drawing in a paint callback and passes it to Painted, which builds
 * and registers a sprite only when the registry has none under that name. The name alone is the
 * key: a later call with a known name gets the first picture, whatever size, radius or colours it
 * asks for. A name must therefore stand for one set of parameters.
 */
#include "ui/widgets/shape_sprites.h"

#include <functional>
#include <utility>

#include "platform/maths/rect.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/raster.h"
#include "platform/render/texture.h"

namespace Quenfold::ShapeSprites {
namespace {

platform::SpriteRef Painted(const std::string& name, int width, int height,
                            std::function<void(platform::PixelBuffer&)> paint) {
  if (platform::SpriteRef known = platform::SpriteRegistry::Find(name)) return known;
  platform::SpriteRef sprite =
      platform::Sprite::FromTexture(name, platform::Texture::CreatePainted(width, height, std::move(paint)));
  platform::SpriteRegistry::Register(sprite);
  return sprite;
}

}  // namespace

platform::SpriteRef RoundedBox(const std::string& name, int width, int height, float radius, platform::Color fill,
                               float rim, platform::Color rimColour) {
  // Captured by value, so the callback does not depend on this call's parameters still being
  // alive.
  return Painted(name, width, height, [=](platform::PixelBuffer& pixels) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const platform::Rect inner{rim, rim, w - 2.0f * rim, h - 2.0f * rim};
    // Shrinking the radius by the rim keeps the ring even round the corners: radius 12 with rim 3
    // gives 9. A rim as wide as the radius or wider gives square inner corners.
    const float innerRadius = radius > rim ? radius - rim : 0.0f;
    if (rim > 0.0f) {
      // Only the ring: a clear or see-through fill must not show the rim colour under it.
      platform::Outline border;
      border.AddRoundedRect({0.0f, 0.0f, w, h}, radius);
      border.AddRoundedRect(inner, innerRadius, true);
      platform::FillOutline(pixels, border, rimColour);
    }
    platform::Outline body;
    body.AddRoundedRect(inner, innerRadius);
    platform::FillOutline(pixels, body, fill);
  });
}

platform::SpriteRef Disc(const std::string& name, int diameter, float shadow) {
  return Painted(name, diameter, diameter, [=](platform::PixelBuffer& pixels) {
    // Leaves room for the shadow inside the square. Diameter 100 with shadow 4 gives r 48: the
    // disc spans y 0 to 96 and the shadow 4 to 100.
    const float r = (diameter - shadow) / 2.0f;
    if (shadow > 0.0f) {
      platform::Outline under;
      under.AddCircle({diameter / 2.0f, r + shadow}, r);
      platform::FillOutline(pixels, under, platform::Color{0.0f, 0.0f, 0.0f, 0.22f});
    }
    // Filled after the shadow, so only the shadow's lower edge shows.
    platform::Outline disc;
    disc.AddCircle({diameter / 2.0f, r}, r);
    platform::FillOutline(pixels, disc, platform::Color::White());
  });
}

platform::SpriteRef DownArrow(const std::string& name, int width, int height) {
  return Painted(name, width, height, [=](platform::PixelBuffer& pixels) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    platform::Outline arrow;
    arrow.AddPolygon({{0.0f, 0.0f}, {w, 0.0f}, {w / 2.0f, h}});
    platform::FillOutline(pixels, arrow, platform::Color::White());
  });
}

}  // namespace Quenfold::ShapeSprites
