/*
 * Turns outlines and coverage masks into blended pixels on the CPU. An Outline maps points to
 * pixels, flattens curves into the point list of the current outline and, when that is closed,
 * turns the list into directed edges. FillOutline reads only those edges, so an outline still open
 * when it runs is not drawn. FillOutline and DrawMask each work out a coverage for a pixel and
 * hand it to BlendPixel, which does the writing.
 */
#include "platform/render/raster.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "platform/render/pixel_buffer.h"

namespace platform {
namespace {

constexpr int kSubRows = 8;  // sub-scanlines a pixel row; columns are covered exactly

float Length(Vector2 a, Vector2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void Outline::MoveTo(Vector2 p) {
  // An outline still in progress is closed as a fill here, so a hole must be ended with
  // Close(true) before the next MoveTo.
  if (!current_.empty()) Close();
  current_.push_back(toPixels_.Apply(p));
  last_ = p;
}

void Outline::LineTo(Vector2 p) {
  current_.push_back(toPixels_.Apply(p));
  last_ = p;
}

// Measures the two legs after the transform, so a shape drawn larger gets more segments. One
// segment goes to each 1.5 pixels: legs of 30 pixels in total give 20.
int Outline::Segments(Vector2 a, Vector2 b, Vector2 c) const {
  const float len = Length(toPixels_.Apply(a), toPixels_.Apply(b)) + Length(toPixels_.Apply(b), toPixels_.Apply(c));
  return std::clamp(static_cast<int>(std::ceil(len / 1.5f)), 2, 64);
}

void Outline::QuadTo(Vector2 control, Vector2 p) {
  // Copied because LineTo moves last_ at every step. The curve is worked out in the path's own
  // space, as last_ is, and LineTo maps each point to pixels.
  const Vector2 start = last_;
  const int n = Segments(start, control, p);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    LineTo(Lerp(Lerp(start, control, t), Lerp(control, p, t), t));
  }
}

void Outline::CubicTo(Vector2 c1, Vector2 c2, Vector2 p) {
  const Vector2 start = last_;
  // Segments takes a single control point, so the middle of c1 and c2 serves as one. With the 2
  // added, a cubic gets 4 to 66 segments.
  const int n = Segments(start, Lerp(c1, c2, 0.5f), p) + 2;
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    const Vector2 a = Lerp(start, c1, t);
    const Vector2 b = Lerp(c1, c2, t);
    const Vector2 c = Lerp(c2, p, t);
    LineTo(Lerp(Lerp(a, b, t), Lerp(b, c, t), t));
  }
}

void Outline::Close(bool hole) { Flush(hole); }

void Outline::Flush(bool hole) {
  const std::size_t n = current_.size();
  // Fewer than three points enclose nothing and are dropped. The outline needs no repeated first
  // point, since the index wraps round to join the last point to the first.
  if (n >= 3) {
    // Filled outlines all turn one way and holes the other, so overlapping fills add up and holes
    // cut whatever way their points were given.
    double area = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 a = current_[i];
      const Vector2 b = current_[(i + 1) % n];
      area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sum is twice the signed area. The square (0, 0), (1, 0), (1, 1), (0, 1) gives 2, so it
    // is kept as it is for a fill and reversed for a hole.
    if ((area < 0.0) != hole) std::reverse(current_.begin(), current_.end());
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 a = current_[i];
      const Vector2 b = current_[(i + 1) % n];
      // A level edge crosses no sub-scanline. Leaving it out also keeps y0 < y1, so FillOutline
      // never divides by a zero height.
      if (a.y == b.y) continue;
      // Edges are stored top to bottom; winding keeps the direction they ran in, 1 for down and -1
      // for up.
      if (a.y < b.y) {
        edges_.push_back({a.x, a.y, b.x, b.y, 1});
      } else {
        edges_.push_back({b.x, b.y, a.x, a.y, -1});
      }
    }
  }
  current_.clear();
}

void Outline::AddEllipse(Vector2 centre, Vector2 radii, bool hole) {
  if (!current_.empty()) Close();
  const Vector2 px = toPixels_.ApplyVector({radii.x, 0.0f});
  const Vector2 py = toPixels_.ApplyVector({0.0f, radii.y});
  const float around = 2.0f * std::numbers::pi_v<float> * std::max(std::hypot(px.x, px.y), std::hypot(py.x, py.y));
  // A circle of radius 10 pixels is about 62.8 around and gets 42 sides. The minimum of 12 keeps
  // tiny dots round.
  const int n = std::clamp(static_cast<int>(std::ceil(around / 1.5f)), 12, 256);
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    const Vector2 p{centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)};
    if (i == 0) {
      current_.push_back(toPixels_.Apply(p));
      last_ = p;
    } else {
      LineTo(p);
    }
  }
  Close(hole);
}

void Outline::AddRoundedRect(const Rect& r, float radius, bool hole) {
  if (!current_.empty()) Close();
  // Corners may not overlap: a 40 by 20 rectangle asked for radius 15 gets 10, which makes its
  // short ends half circles.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  const float x0 = r.XMin();
  const float y0 = r.YMin();
  const float x1 = r.XMax();
  const float y1 = r.YMax();
  if (radius <= 0.0f) {
    AddPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, hole);
    return;
  }
  // Quarter circles as cubic arcs (the usual 0.5523 handle).
  const float k = radius * 0.5523f;
  MoveTo({x0 + radius, y0});
  LineTo({x1 - radius, y0});
  CubicTo({x1 - radius + k, y0}, {x1, y0 + radius - k}, {x1, y0 + radius});
  LineTo({x1, y1 - radius});
  CubicTo({x1, y1 - radius + k}, {x1 - radius + k, y1}, {x1 - radius, y1});
  LineTo({x0 + radius, y1});
  CubicTo({x0 + radius - k, y1}, {x0, y1 - radius + k}, {x0, y1 - radius});
  LineTo({x0, y0 + radius});
  CubicTo({x0, y0 + radius - k}, {x0 + radius - k, y0}, {x0 + radius, y0});
  Close(hole);
}

void Outline::AddPolygon(const std::vector<Vector2>& points, bool hole) {
  if (points.size() < 3) return;
  MoveTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
  Close(hole);
}

Rect Outline::Bounds() const {
  if (edges_.empty()) return {};
  Vector2 lo{edges_.front().x0, edges_.front().y0};
  Vector2 hi = lo;
  for (const Edge& e : edges_) {
    // The y of an edge is already ordered, so y0 alone can lower the top and y1 alone the bottom;
    // x may run either way.
    lo = {std::min({lo.x, e.x0, e.x1}), std::min(lo.y, e.y0)};
    hi = {std::max({hi.x, e.x0, e.x1}), std::max(hi.y, e.y1)};
  }
  return Rect::FromMinMax(lo, hi);
}

void BlendPixel(PixelBuffer& into, int x, int y, Color color, float coverage) {
  if (x < 0 || y < 0 || x >= into.width || y >= into.height) return;
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  // Besides saving work, this keeps outA above 0 for the division in mix.
  if (a <= 0.0f) return;
  std::uint8_t* px = &into.rgba[(static_cast<std::size_t>(y) * into.width + x) * 4];
  const float da = px[3] / 255.0f;
  const float outA = a + da * (1.0f - a);
  // The share of the old pixel that still shows. Dividing by outA turns the weighted sum back into
  // straight colour: white at coverage 0.5 over opaque black has a = 0.5, keep = 0.5 and outA = 1,
  // so each colour channel becomes 0.5, stored as 128.
  const float keep = da * (1.0f - a);
  auto mix = [&](float src, std::uint8_t dst) { return (src * a + dst / 255.0f * keep) / outA; };
  px[0] = Byte(mix(color.r, px[0]));
  px[1] = Byte(mix(color.g, px[1]));
  px[2] = Byte(mix(color.b, px[2]));
  px[3] = Byte(outA);
}

void FillOutline(PixelBuffer& into, const Outline& outline, Color color) {
  const auto& edges = outline.Edges();
  if (edges.empty() || into.Empty() || color.a <= 0.0f) return;
  const Rect bounds = outline.Bounds();
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.XMin())));
  const int x1 = std::min(into.width, static_cast<int>(std::ceil(bounds.XMax())) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.YMin())));
  const int y1 = std::min(into.height, static_cast<int>(std::ceil(bounds.YMax())) + 1);
  if (x0 >= x1 || y0 >= y1) return;

  // One cell more than there are columns: a span that ends exactly at x1 still adds its zero width
  // to the cell at x1.
  std::vector<float> cover(static_cast<std::size_t>(x1 - x0) + 1);
  struct Crossing {
    float x;
    int winding;
  };
  std::vector<Crossing> crossings;
  constexpr float kWeight = 1.0f / kSubRows;
  // Adds one sub-row's span to the columns it touches, in part at the ends and in full between.
  // From 2.25 to 4.5, column 2 gets 0.75 / 8, column 3 gets 1 / 8 and column 4 gets 0.5 / 8.
  auto addSpan = [&](float a, float b) {
    a = std::clamp(a, static_cast<float>(x0), static_cast<float>(x1));
    b = std::clamp(b, static_cast<float>(x0), static_cast<float>(x1));
    if (b <= a) return;
    const int ia = static_cast<int>(std::floor(a));
    const int ib = static_cast<int>(std::floor(b));
    auto at = [&](int x) -> float& { return cover[static_cast<std::size_t>(std::min(x, x1) - x0)]; };
    if (ia == ib) {
      at(ia) += (b - a) * kWeight;
      return;
    }
    at(ia) += (static_cast<float>(ia + 1) - a) * kWeight;
    for (int x = ia + 1; x < ib; ++x) at(x) += kWeight;
    at(ib) += (b - static_cast<float>(ib)) * kWeight;
  };

  for (int y = y0; y < y1; ++y) {
    std::fill(cover.begin(), cover.end(), 0.0f);
    bool any = false;
    for (int s = 0; s < kSubRows; ++s) {
      // The middle of the sub-row, so samples lie at 1/16, 3/16 and so on to 15/16 of the pixel.
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * kWeight;
      crossings.clear();
      for (const auto& e : edges) {
        // The lower end is left out, so a corner where one edge ends and the next begins counts
        // once. Counted twice, it would upset the winding sum.
        if (sy < e.y0 || sy >= e.y1) continue;
        crossings.push_back({e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.winding});
      }
      if (crossings.size() < 2) continue;
      std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
      // Going left to right, a span opens where the sum leaves 0 and ends where it returns, which
      // is why the crossings are sorted. A box from 0 to 10 with a hole from 2 to 8 gives the sums
      // -1, 0, -1, 0, and so the spans 0 to 2 and 8 to 10.
      int winding = 0;
      float start = 0.0f;
      for (const Crossing& c : crossings) {
        const int before = winding;
        winding += c.winding;
        if (before == 0 && winding != 0) start = c.x;
        if (before != 0 && winding == 0) {
          addSpan(start, c.x);
          any = true;
        }
      }
    }
    if (!any) continue;
    for (int x = x0; x < x1; ++x) {
      const float c = cover[static_cast<std::size_t>(x - x0)];
      if (c > 0.0f) BlendPixel(into, x, y, color, std::min(c, 1.0f));
    }
  }
}

Rect AlphaMask::InkBounds(unsigned char threshold) const {
  int minX = width;
  int minY = height;
  // Stays -1 when no pixel reaches the threshold, which is how the empty case is told apart below.
  int maxX = -1;
  int maxY = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (alpha[static_cast<std::size_t>(y) * width + x] < threshold) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  // Both ends are inclusive, hence the + 1: ink in column 5 alone is 1 wide.
  return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
          static_cast<float>(maxY - minY + 1)};
}

void DrawMask(PixelBuffer& into, const AlphaMask& mask, const Affine2& maskToPixels, Color color) {
  if (mask.Empty() || into.Empty() || color.a <= 0.0f) return;
  // Only picture pixels under the placed mask are visited. Each is mapped back into the mask, so
  // an enlarged mask leaves no gaps.
  const Rect area = maskToPixels.ApplyBounds(
      {0.0f, 0.0f, static_cast<float>(mask.width), static_cast<float>(mask.height)});
  const int x0 = std::max(0, static_cast<int>(std::floor(area.XMin())));
  const int x1 = std::min(into.width, static_cast<int>(std::ceil(area.XMax())));
  const int y0 = std::max(0, static_cast<int>(std::floor(area.YMin())));
  const int y1 = std::min(into.height, static_cast<int>(std::ceil(area.YMax())));
  // A mask folded onto a line covers no pixel.
  const std::optional<Affine2> inverse = maskToPixels.Inverse();
  if (!inverse) return;
  const Affine2 toMask = *inverse;
  // Shrunk a lot, one bilinear sample a pixel would miss thin strokes; take a few.
  const float shrink = 1.0f / std::sqrt(std::max(std::fabs(maskToPixels.Determinant()), 1e-6f));
  const int taps = std::clamp(static_cast<int>(std::ceil(shrink)), 1, 4);
  auto texel = [&](int x, int y) -> float {
    // Reads outside the mask count as no ink, so sample can take its four neighbours unchecked and
    // the mask's border fades out.
    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) return 0.0f;
    return mask.alpha[static_cast<std::size_t>(y) * mask.width + x] / 255.0f;
  };
  auto sample = [&](Vector2 p) {
    // Texel centres lie at half positions: p.x = 3.5 reads column 3 alone, while 4.0 takes half
    // each of columns 3 and 4.
    const float fx = p.x - 0.5f;
    const float fy = p.y - 0.5f;
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix);
    const float ty = fy - static_cast<float>(iy);
    const float top = texel(ix, iy) * (1.0f - tx) + texel(ix + 1, iy) * tx;
    const float bottom = texel(ix, iy + 1) * (1.0f - tx) + texel(ix + 1, iy + 1) * tx;
    return top * (1.0f - ty) + bottom * ty;
  };
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float sum = 0.0f;
      for (int j = 0; j < taps; ++j) {
        for (int i = 0; i < taps; ++i) {
          const Vector2 p{static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(taps),
                          static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(taps)};
          sum += sample(toMask.Apply(p));
        }
      }
      const float coverage = sum / static_cast<float>(taps * taps);
      if (coverage > 0.0f) BlendPixel(into, x, y, color, coverage);
    }
  }
}

}  // namespace platform
