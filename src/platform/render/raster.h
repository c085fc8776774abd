#pragma once

#include <vector>

#include "platform/maths/affine.h"
#include "platform/maths/color.h"
#include "platform/maths/rect.h"
#include "platform/maths/vector.h"

namespace platform {

struct PixelBuffer;

// Closed outlines for art drawn by code (card faces), in picture pixels (x right, y down). Points
// pass through `toPixels` as they are added, and curves are flattened finely enough for the size
// they end up at. Outlines added as holes cut out of what the others fill.
class Outline {
 public:
  explicit Outline(const Affine2& toPixels = {}) : toPixels_(toPixels) {}

  void MoveTo(Vector2 p);
  void LineTo(Vector2 p);
  void QuadTo(Vector2 control, Vector2 p);
  void CubicTo(Vector2 c1, Vector2 c2, Vector2 p);
  // Ends the current outline; `hole` makes it cut instead of fill.
  void Close(bool hole = false);

  void AddEllipse(Vector2 centre, Vector2 radii, bool hole = false);
  void AddCircle(Vector2 centre, float radius, bool hole = false) { AddEllipse(centre, {radius, radius}, hole); }
  void AddRoundedRect(const Rect& rect, float radius, bool hole = false);
  void AddPolygon(const std::vector<Vector2>& points, bool hole = false);

  struct Edge {
    float x0, y0, x1, y1;  // y0 < y1
    int winding;
  };
  const std::vector<Edge>& Edges() const { return edges_; }
  Rect Bounds() const;  // of the outlines in pixels

 private:
  void Flush(bool hole);
  int Segments(Vector2 a, Vector2 b, Vector2 c) const;

  Affine2 toPixels_;
  std::vector<Vector2> current_;  // in pixels
  Vector2 last_{};                // in the path's own space
  std::vector<Edge> edges_;
};

// Fills the outlines (non-zero winding) into the picture with anti-aliased edges, blending the
// colour over what is there.
void FillOutline(PixelBuffer& into, const Outline& outline, Color color);

// A coverage mask: one byte a pixel, rows top to bottom (rendered text, for one).
struct AlphaMask {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> alpha;

  bool Empty() const { return width <= 0 || height <= 0; }
  // The smallest rectangle holding every pixel of at least `threshold` (the ink of a glyph).
  Rect InkBounds(unsigned char threshold = 24) const;
};

// Blends the colour through the mask, placed by `maskToPixels` (mask pixels to picture pixels,
// any affine map: scaled, squeezed or turned), sampled bilinearly.
void DrawMask(PixelBuffer& into, const AlphaMask& mask, const Affine2& maskToPixels, Color color);

// Blends `color` with `coverage` (0 to 1) over one pixel; straight (not premultiplied) alpha.
void BlendPixel(PixelBuffer& into, int x, int y, Color color, float coverage);

}  // namespace platform
