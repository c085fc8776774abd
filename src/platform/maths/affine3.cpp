/*
 * Builds, combines and inverts 3D affine maps. Rotation yields the matrix, FromTrs scales it and
 * adds the position, and the product chains two maps, the right-hand one acting first. Angles and
 * inverses are worked out in double and stored as float.
 */
#include "platform/maths/affine3.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

}  // namespace

Affine3 Affine3::Rotation(Vector3 e) {
  Affine3 r;
  // No rotation returns the exact identity.
  if (e.x == 0.0f && e.y == 0.0f && e.z == 0.0f) return r;
  const double cx = std::cos(e.x * kDegToRad);
  const double sx = std::sin(e.x * kDegToRad);
  const double cy = std::cos(e.y * kDegToRad);
  const double sy = std::sin(e.y * kDegToRad);
  const double cz = std::cos(e.z * kDegToRad);
  const double sz = std::sin(e.z * kDegToRad);
  // Ry * Rx * Rz.
  const double rows[3][3] = {{cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
                             {cx * sz, cx * cz, -sx},
                             {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.m[i][j] = static_cast<float>(rows[i][j]);
  }
  // Quarter turns land exactly, so a card turned 90 degrees about y is exactly edge-on.
  for (auto& row : r.m) {
    for (float& v : row) {
      // In double the cosine of 90 degrees is about 6e-17, not 0. Cleared, a quarter turn about y
      // projects to a determinant of exactly 0, which Affine2::Inverse answers with nullopt, and
      // KeepsPlane can compare with 0.
      if (std::fabs(v) < 1e-7f) v = 0.0f;
    }
  }
  return r;
}

Affine3 Affine3::FromTrs(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
  Affine3 r = Rotation(eulerDegrees);
  for (auto& row : r.m) {
    // Scale acts before rotation, so each factor multiplies a column, not a row.
    row[0] *= scale.x;
    row[1] *= scale.y;
    row[2] *= scale.z;
  }
  r.t = position;
  return r;
}

Affine3 Affine3::operator*(const Affine3& o) const {
  Affine3 r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
  }
  // Apply adds this map's own translation too, giving m * o.t + t.
  r.t = Apply(o.t);
  return r;
}

Affine3 Affine3::Inverse() const {
  const float (&a)[3][3] = m;
  // Cofactors of the first row. They serve both the determinant and, transposed, the first column
  // of the inverse.
  const double c00 = static_cast<double>(a[1][1]) * a[2][2] - static_cast<double>(a[1][2]) * a[2][1];
  const double c01 = static_cast<double>(a[1][2]) * a[2][0] - static_cast<double>(a[1][0]) * a[2][2];
  const double c02 = static_cast<double>(a[1][0]) * a[2][1] - static_cast<double>(a[1][1]) * a[2][0];
  const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  if (det == 0.0 || !std::isfinite(det)) return {};
  const double inv = 1.0 / det;
  Affine3 r;
  r.m[0][0] = static_cast<float>(c00 * inv);
  r.m[1][0] = static_cast<float>(c01 * inv);
  r.m[2][0] = static_cast<float>(c02 * inv);
  r.m[0][1] = static_cast<float>((static_cast<double>(a[0][2]) * a[2][1] - static_cast<double>(a[0][1]) * a[2][2]) * inv);
  r.m[1][1] = static_cast<float>((static_cast<double>(a[0][0]) * a[2][2] - static_cast<double>(a[0][2]) * a[2][0]) * inv);
  r.m[2][1] = static_cast<float>((static_cast<double>(a[0][1]) * a[2][0] - static_cast<double>(a[0][0]) * a[2][1]) * inv);
  r.m[0][2] = static_cast<float>((static_cast<double>(a[0][1]) * a[1][2] - static_cast<double>(a[0][2]) * a[1][1]) * inv);
  r.m[1][2] = static_cast<float>((static_cast<double>(a[0][2]) * a[1][0] - static_cast<double>(a[0][0]) * a[1][2]) * inv);
  r.m[2][2] = static_cast<float>((static_cast<double>(a[0][0]) * a[1][1] - static_cast<double>(a[0][1]) * a[1][0]) * inv);
  // Undoing p' = m p + t gives p = inverse(m) * (p' - t), so the new translation is the inverted
  // matrix applied to -t.
  r.t = r.Apply({-t.x, -t.y, -t.z});  // r.t is still zero here
  return r;
}

// The columns of m are the images of the axes. A width scale of 3 turned 90 degrees about y gives
// the first column (0, 0, -3): length 3, though its projection has no width.
Vector2 Affine3::AxisLengths() const {
  return {std::sqrt(m[0][0] * m[0][0] + m[1][0] * m[1][0] + m[2][0] * m[2][0]),
          std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1] + m[2][1] * m[2][1])};
}

}  // namespace platform
