#pragma once

#include "platform/maths/affine.h"
#include "platform/maths/vector.h"

namespace platform {

// A 3D affine map: p' = m p + t, with m a 3x3 matrix (rows m[0] to m[2]). Transforms build one
// from position, Euler angles and scale; the 2D renderer draws what it does to the plane z = 0
// as seen straight along z (an orthographic projection).
struct Affine3 {
  float m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  Vector3 t{};

  // Translation * rotation * scale. The angles are degrees about x, y and z, applied z first,
  // then x, then y (as a game engine's Euler angles are).
  static Affine3 FromTrs(Vector3 position, Vector3 eulerDegrees, Vector3 scale);
  static Affine3 Rotation(Vector3 eulerDegrees);

  Vector3 Apply(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
  }
  Affine3 operator*(const Affine3& o) const;
  // The identity when the map is singular (a zero scale), so callers never divide by zero.
  Affine3 Inverse() const;

  // Where the plane z = 0 goes, seen along z: (x, y) to (x', y').
  Affine2 Project() const { return {m[0][0], m[1][0], m[0][1], m[1][1], t.x, t.y}; }
  // Lengths of the images of the x and y axes, before projection (a card turned edge-on keeps
  // its width here).
  Vector2 AxisLengths() const;
  // True when the plane z = 0 stays parallel to the screen (nothing turns about x or y).
  bool KeepsPlane() const { return m[0][2] == 0.0f && m[1][2] == 0.0f && m[2][0] == 0.0f && m[2][1] == 0.0f; }
};

}  // namespace platform
