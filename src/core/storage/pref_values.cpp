/*
 * Converts rotations between quaternions and Euler angles in degrees. Euler builds one quarter of
 * the work per axis from half angles and multiplies them, and EulerAngles reads the angles back
 * out of the matching rotation matrix terms, which hold only for a quaternion of unit length.
 */
#include "core/storage/pref_values.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quenfold {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

Quaternion Multiply(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion AxisAngle(int axis, float degrees) {
  double half = degrees * kDegToRad / 2.0;
  auto s = static_cast<float>(std::sin(half));
  auto c = static_cast<float>(std::cos(half));
  Quaternion q{0.0f, 0.0f, 0.0f, c};
  (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
  return q;
}

float Wrap360(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  // A tiny negative such as -1e-20 becomes exactly 360.0 after the addition, so it is brought to 0
  // here.
  if (d >= 360.0) d -= 360.0;
  return static_cast<float>(d);
}

}  // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
  return Multiply(Multiply(AxisAngle(1, degrees.y), AxisAngle(0, degrees.x)), AxisAngle(2, degrees.z));
}

Vector3 Quaternion::EulerAngles() const {
  double m02 = 2.0 * (x * z + w * y);
  double m10 = 2.0 * (x * y + w * z);
  double m11 = 1.0 - 2.0 * (x * x + z * z);
  double m12 = 2.0 * (y * z - w * x);
  double m22 = 1.0 - 2.0 * (x * x + y * y);
  // Rounding can push the term just past 1, where asin would give NaN.
  double sinX = std::clamp(-m12, -1.0, 1.0);
  double ax = std::asin(sinX);
  double ay;
  double az;
  if (std::abs(sinX) < 0.9999999) {
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: z and y turn about the same axis; put it all on y.
    double m00 = 1.0 - 2.0 * (y * y + z * z);
    // At x = 90, y = 30 and z = 10 give cos 20 and sin 20 here, so y comes out as 20.
    double m20 = 2.0 * (x * z - w * y);
    ay = std::atan2(-m20, m00);
    az = 0.0;
  }
  return {Wrap360(ax / kDegToRad), Wrap360(ay / kDegToRad), Wrap360(az / kDegToRad)};
}

}  // namespace Quenfold
