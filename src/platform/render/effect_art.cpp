#include "platform/render/effect_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/maths/vector.h"
#include "platform/render/pixel_buffer.h"
#include "platform/render/raster.h"

namespace platform {

namespace {

// The outline of a star with `points` tips of radius `outer` and notches of radius `inner`,
// its first tip straight up.
std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner, int points) {
  std::vector<Vector2> corners;
  corners.reserve(static_cast<std::size_t>(points) * 2);
  for (int i = 0; i < points * 2; ++i) {
    const float radius = i % 2 == 0 ? outer : inner;
    const float angle = -std::numbers::pi_v<float> / 2.0f + std::numbers::pi_v<float> * static_cast<float>(i) /
                                                                  static_cast<float>(points);
    corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return corners;
}

}  // namespace

void PaintSparkle(PixelBuffer& into, Color core, Color glow) {
  if (into.Empty()) return;
  const float size = static_cast<float>(std::min(into.width, into.height));
  const Vector2 centre{static_cast<float>(into.width) / 2.0f, static_cast<float>(into.height) / 2.0f};
  const float reach = size / 2.0f;

  // The glow fades with the square of the distance, so it has no visible rim.
  for (int y = 0; y < into.height; ++y) {
    for (int x = 0; x < into.width; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y) / reach;
      if (d >= 1.0f) continue;
      const float fade = (1.0f - d) * (1.0f - d);
      BlendPixel(into, x, y, glow, fade * glow.a);
    }
  }

  Outline star;
  star.AddPolygon(StarPoints(centre, reach * 0.86f, reach * 0.36f, 5));
  FillOutline(into, star, core);
  // Long thin rays across the star make it glint.
  Outline rays;
  rays.AddPolygon(StarPoints(centre, reach * 0.98f, reach * 0.07f, 4));
  FillOutline(into, rays, core.WithAlpha(core.a * 0.7f));
  Outline heart;
  heart.AddCircle(centre, reach * 0.16f);
  FillOutline(into, heart, Color::White());
}

}  // namespace platform
