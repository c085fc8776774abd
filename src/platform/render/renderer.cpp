/*
 * Keeps the clip, the open layers and the frame's counters, and passes the drawing on to the
 * backend's Do methods. Callers work in screen pixels throughout; while a layer is open, the
 * origin of the innermost one is taken off clips, vertices and text before they are passed on.
 * BeginFrame resets this state and EndFrame closes the layers still open, so drawing belongs
 * between the two.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kMaxQuadCells = 16;     // a side of a subdivided quad
constexpr float kCellDeviation = 2.0f;  // pixels of bend one cell may take

Vector2 Mix(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

void Renderer::BeginFrame(Color clear) {
  frame_ = {};
  layers_.clear();
  clip_.reset();
  DoBeginFrame(clear);
}

void Renderer::EndFrame() {
  // A layer left open would leave the backend drawing off screen.
  while (!layers_.empty()) EndLayer(1.0f);
  DoEndFrame();
  ++frames_;
}

Vector2 Renderer::Offset() const {
  if (layers_.empty()) return {};
  return {static_cast<float>(layers_.back().x), static_cast<float>(layers_.back().y)};
}

void Renderer::SetClip(const ClipRect* clip) {
  if (clip != nullptr) {
    clip_ = *clip;
  } else {
    clip_.reset();
  }
  ApplyClip();
}

void Renderer::ApplyClip() {
  if (!clip_) {
    DoSetClip(nullptr);
    return;
  }
  // clip_ itself stays in screen pixels, so it can be worked out afresh whenever the innermost
  // layer changes: x = 100 inside a layer at x = 80 goes out as 20.
  ClipRect local = *clip_;
  if (!layers_.empty()) {
    local.x -= layers_.back().x;
    local.y -= layers_.back().y;
  }
  DoSetClip(&local);
}

bool Renderer::BeginLayer(const ClipRect& area) {
  // On false nothing was pushed, so the caller must not call EndLayer for it; that would close the
  // layer outside.
  if (area.Empty() || !DoBeginLayer(area.width, area.height)) return false;
  layers_.push_back(area);
  ApplyClip();
  return true;
}

void Renderer::EndLayer(float alpha) {
  if (layers_.empty()) return;
  ClipRect place = layers_.back();
  // Popped before the place is worked out, because the layer is drawn into the one beneath it and
  // needs that one's origin.
  layers_.pop_back();
  if (!layers_.empty()) {
    place.x -= layers_.back().x;
    place.y -= layers_.back().y;
  }
  DoEndLayer(place, std::clamp(alpha, 0.0f, 1.0f));
  ++frame_.layers;
  ApplyClip();
}

void Renderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                             const Texture* texture) {
  if (vertices.empty() || indices.size() < 3) return;
  ++frame_.drawCalls;
  frame_.triangles += static_cast<int>(indices.size() / 3);
  if (layers_.empty()) {
    DoDrawTriangles(vertices, indices, texture);
    return;
  }
  const Vector2 offset = Offset();
  // A copy, so the caller's vertices stay as they are. It cannot share grid_, which FillQuad
  // passes in as the source.
  moved_.assign(vertices.begin(), vertices.end());
  for (Vertex& v : moved_) v.position = {v.position.x - offset.x, v.position.y - offset.y};
  DoDrawTriangles(moved_, indices, texture);
}

void Renderer::FillQuad(const Vector2 (&corners)[4], Color color, const Texture* texture) {
  const Vector2 bend{corners[0].x + corners[2].x - corners[1].x - corners[3].x,
                     corners[0].y + corners[2].y - corners[1].y - corners[3].y};
  const float deviation = std::hypot(bend.x, bend.y);
  // The bend is 0 for a parallelogram; up to half a pixel is let through. The negated test also
  // sends a NaN here, away from the cast to int below.
  if (!(deviation > kCellDeviation * 0.25f)) {
    const Vertex v[4] = {{corners[0], color, {0.0f, 0.0f}},
                         {corners[1], color, {1.0f, 0.0f}},
                         {corners[2], color, {1.0f, 1.0f}},
                         {corners[3], color, {0.0f, 1.0f}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(v, kIndices, texture);
    return;
  }
  // Bilinear over a grid: each cell is nearly a parallelogram, which two triangles draw right.
  const int n = std::clamp(static_cast<int>(std::ceil(deviation / kCellDeviation)), 2, kMaxQuadCells);
  grid_.clear();
  gridIndices_.clear();
  for (int j = 0; j <= n; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(n);
    const Vector2 left = Mix(corners[0], corners[3], v);
    const Vector2 right = Mix(corners[1], corners[2], v);
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n);
      grid_.push_back({Mix(left, right, u), color, {u, v}});
    }
  }
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // Each row holds n + 1 vertices. With n = 2 the first cell has a = 0, b = 1, c = 4 and d =
      // 3, in the same corner order as the plain quad.
      const int a = j * (n + 1) + i;
      const int b = a + 1;
      const int c = a + n + 2;
      const int d = a + n + 1;
      gridIndices_.insert(gridIndices_.end(), {a, b, c, a, c, d});
    }
  }
  DrawTriangles(grid_, gridIndices_, texture);
}

void Renderer::DrawText(const Affine2& localToScreen, Vector2 topLeft, std::string_view utf8,
                        const TextStyle& style, Color color) {
  if (utf8.empty() || style.size <= 0 || color.a <= 0.0f) return;
  ++frame_.drawCalls;
  ++frame_.texts;
  if (layers_.empty()) {
    DoDrawText(localToScreen, topLeft, utf8, style, color);
    return;
  }
  // The origin comes off the transform and not off topLeft, which is in local units.
  const Vector2 offset = Offset();
  DoDrawText(Affine2::Translation(-offset.x, -offset.y) * localToScreen, topLeft, utf8, style, color);
}

}  // namespace platform
