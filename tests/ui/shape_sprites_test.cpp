#include <gtest/gtest.h>

#include "platform/render/pixel_buffer.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"
#include "ui/widgets/shape_sprites.h"

namespace Quenfold {
namespace {

struct RimCase {
  const char* name;
  platform::Color fill;
  float centreAlpha;
};

// A rimmed box shows its fill inside the rim, a clear one a bare ring (a highlight around a card
// must leave the card in view), and the rim keeps its own colour.
TEST(ShapeSprites, ARimmedBoxShowsItsFillInsideTheRim) {
  const RimCase cases[] = {
      {"shape_test_clear", platform::Color{0.0f, 0.0f, 0.0f, 0.0f}, 0.0f},
      {"shape_test_half", platform::Color{0.0f, 0.0f, 1.0f, 0.5f}, 0.5f},
      {"shape_test_solid", platform::Color{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f},
  };
  for (const RimCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SpriteRef sprite = ShapeSprites::RoundedBox(c.name, 100, 140, 10.0f, c.fill, 6.0f,
                                                          platform::Color{1.0f, 0.0f, 0.0f, 1.0f});
    ASSERT_NE(sprite->GetTexture(), nullptr);
    const platform::PixelBuffer& pixels = sprite->GetTexture()->Pixels();
    const platform::Color centre = pixels.At(50, 70);
    EXPECT_NEAR(centre.a, c.centreAlpha, 0.02f);
    EXPECT_NEAR(centre.r, 0.0f, 0.02f) << "no rim colour under the fill";
    const platform::Color rim = pixels.At(2, 70);
    EXPECT_NEAR(rim.a, 1.0f, 0.02f);
    EXPECT_NEAR(rim.r, 1.0f, 0.02f);
  }
}

}  // namespace
}  // namespace Quenfold
