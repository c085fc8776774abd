#include "platform/render/renderer.h"

namespace platform {

void Renderer::BeginFrame(Color clear) {
  frame_ = {};
  DoBeginFrame(clear);
}

void Renderer::EndFrame() {
  DoEndFrame();
  ++frames_;
}

void Renderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                             const Texture* texture) {
  if (vertices.empty() || indices.size() < 3) return;
  ++frame_.drawCalls;
  frame_.triangles += static_cast<int>(indices.size() / 3);
  DoDrawTriangles(vertices, indices, texture);
}

void Renderer::FillQuad(const Vector2 (&corners)[4], Color color, const Texture* texture) {
  const Vertex v[4] = {{corners[0], color, {0.0f, 0.0f}},
                       {corners[1], color, {1.0f, 0.0f}},
                       {corners[2], color, {1.0f, 1.0f}},
                       {corners[3], color, {0.0f, 1.0f}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(v, kIndices, texture);
}

void Renderer::DrawText(const Affine2& localToScreen, Vector2 topLeft, std::string_view utf8,
                        const TextStyle& style, Color color) {
  if (utf8.empty() || style.size <= 0 || color.a <= 0.0f) return;
  ++frame_.drawCalls;
  ++frame_.texts;
  DoDrawText(localToScreen, topLeft, utf8, style, color);
}

}  // namespace platform
