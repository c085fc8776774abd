#pragma once

#include <optional>

#include "platform/maths/rect.h"
#include "platform/maths/vector.h"

namespace platform {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. The UI builds one per drawn object to
// carry its local rectangle to screen pixels (rotation, scale and the y flip included).
struct Affine2 {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  static Affine2 Translation(float x, float y) { return {1.0f, 0.0f, 0.0f, 1.0f, x, y}; }
  static Affine2 Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
  static Affine2 Rotation(float degrees);
  // Translation * rotation * scale: how a transform's local values place a child.
  static Affine2 FromTrs(float x, float y, float degrees, float sx, float sy);

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Applies the linear part only (directions, sizes).
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The smallest axis-aligned rectangle around the mapped corners of r.
  Rect ApplyBounds(const Rect& r) const {
    const Vector2 corners[4] = {Apply(r.Min()), Apply({r.XMin(), r.YMax()}), Apply(r.Max()), Apply({r.XMax(), r.YMin()})};
    return Rect::Bounds(corners);
  }
  float Determinant() const { return a * d - b * c; }
  // None when the map is singular (a zero scale, or a card turned edge-on): it folds the plane
  // onto a line, and no point of the screen maps back to one place.
  std::optional<Affine2> Inverse() const;

  // (this * o)(p) = this(o(p)).
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
};

}  // namespace platform
