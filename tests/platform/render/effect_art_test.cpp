#include <gtest/gtest.h>

#include <utility>

#include "platform/render/effect_art.h"
#include "platform/render/pixel_buffer.h"

namespace platform {
namespace {

// The sparkle at a few sizes: a white-hot middle, a gold star tip straight up, a softer glow
// between the tips, and clear corners so it blends over anything.
TEST(EffectArt, ASparkleIsWhiteInTheMiddleGoldAtItsTipsAndClearInItsCorners) {
  const Color gold = Color::FromBytes(255, 222, 96);
  const Color glow = Color::FromBytes(255, 200, 70, 210);
  for (int size : {24, 96, 160}) {
    SCOPED_TRACE(size);
    PixelBuffer p(size, size);
    PaintSparkle(p, gold, glow);
    const int mid = size / 2;
    const Color centre = p.At(mid, mid);
    EXPECT_GT(centre.b, 0.9f);
    EXPECT_GT(centre.a, 0.95f);
    // Half way up to the top tip: inside the star's upper arm.
    const Color tip = p.At(mid, mid - size * 3 / 10);
    EXPECT_GT(tip.a, 0.9f);
    EXPECT_LT(tip.b, 0.6f);
    EXPECT_GT(tip.r, 0.9f);
    // Below, between two of its tips, only a thin ray and the glow: fainter than the arm.
    const Color between = p.At(mid, mid + size * 4 / 10);
    EXPECT_LT(between.a, tip.a);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{size - 1, 0}, std::pair{0, size - 1}, std::pair{size - 1, size - 1}}) {
      EXPECT_FLOAT_EQ(p.At(x, y).a, 0.0f) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace platform
