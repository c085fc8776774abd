#include "platform/maths/affine.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using platform::Affine2;
using platform::Vector2;

TEST(Affine2Test, AnInverseCarriesEveryPointBack) {
  const Affine2 map = Affine2::FromTrs(30.0f, -12.0f, 35.0f, 2.0f, 0.5f);
  const std::optional<Affine2> back = map.Inverse();
  ASSERT_TRUE(back.has_value());
  for (const Vector2 p : {Vector2{0, 0}, Vector2{7, -3}, Vector2{-120, 44}}) {
    const Vector2 q = back->Apply(map.Apply(p));
    EXPECT_NEAR(q.x, p.x, 1e-3f);
    EXPECT_NEAR(q.y, p.y, 1e-3f);
  }
}

// A map that folds the plane onto a line or a point has no inverse; answering the identity took
// an edge-on card for a flat one.
TEST(Affine2Test, ASingularMapHasNoInverse) {
  constexpr float kHuge = std::numeric_limits<float>::max();
  struct Case {
    std::string name;
    Affine2 map;
  };
  const Case cases[] = {
      {"no width", Affine2::Scale(0.0f, 1.0f)},
      {"no height", Affine2::FromTrs(10.0f, 20.0f, 30.0f, 1.0f, 0.0f)},
      {"a point", Affine2{0.0f, 0.0f, 0.0f, 0.0f, 5.0f, 5.0f}},
      {"both axes on one line", Affine2{1.0f, 2.0f, 2.0f, 4.0f, 0.0f, 0.0f}},
      {"a scale past the floats", Affine2::Scale(kHuge, kHuge)},
      {"a scale too small to invert", Affine2::Scale(1e-30f, 1e-30f)},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.map.Inverse().has_value()) << c.name;
}

}  // namespace
