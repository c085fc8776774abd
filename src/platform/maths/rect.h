#pragma once

#include <algorithm>

#include "platform/maths/vector.h"

namespace platform {

// An axis-aligned rectangle: (x, y) is its minimum corner (bottom-left in UI space, where y grows
// upwards), width and height are never negative for rectangles the UI builds.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  // The smallest rectangle around the points.
  static Rect Bounds(const Vector2 (&points)[4]) {
    Vector2 lo = points[0];
    Vector2 hi = points[0];
    for (const auto& p : points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return FromMinMax(lo, hi);
  }

  float XMin() const { return x; }
  float YMin() const { return y; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 Size() const { return {width, height}; }

  // Edges count as inside.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
  // Touching edges do not overlap.
  bool Overlaps(const Rect& o) const {
    return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
  }
  // The common part; an empty rectangle (zero size) at the nearest place when they are apart.
  Rect Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::max(x0, std::min(XMax(), o.XMax()));
    const float y1 = std::max(y0, std::min(YMax(), o.YMax()));
    return {x0, y0, x1 - x0, y1 - y0};
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
