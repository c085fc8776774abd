/*
 * Builds 2D maps from an angle in degrees, position and scale, and inverts them where an inverse
 * exists.
 */
#include "platform/maths/affine.h"

#include <cmath>
#include <numbers>

namespace platform {

Affine2 Affine2::Rotation(float degrees) {
  const double rad = degrees * std::numbers::pi / 180.0;
  const auto cs = static_cast<float>(std::cos(rad));
  const auto sn = static_cast<float>(std::sin(rad));
  return {cs, sn, -sn, cs, 0.0f, 0.0f};
}

Affine2 Affine2::FromTrs(float x, float y, float degrees, float sx, float sy) {
  // Unrotated maps skip the trigonometry and keep the scale exactly as given.
  if (degrees == 0.0f) return {sx, 0.0f, 0.0f, sy, x, y};
  const Affine2 r = Rotation(degrees);
  return {r.a * sx, r.b * sx, r.c * sy, r.d * sy, x, y};
}

std::optional<Affine2> Affine2::Inverse() const {
  const float det = Determinant();
  if (det == 0.0f || !std::isfinite(det)) return std::nullopt;
  const float inv = 1.0f / det;
  const float ia = d * inv;
  const float ib = -b * inv;
  const float ic = -c * inv;
  const float id = a * inv;
  // The translation is undone after the linear part is inverted: scale 2 with tx 10 gives a = 0.5
  // and tx = -(0.5 * 10) = -5.
  const Affine2 inverse{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  // So close to singular that the inverse leaves the floats: as good as none.
  for (float v : {inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx, inverse.ty}) {
    if (!std::isfinite(v)) return std::nullopt;
  }
  return inverse;
}

}  // namespace platform
