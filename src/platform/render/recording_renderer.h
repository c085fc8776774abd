#pragma once

#include <vector>

#include "platform/render/null_renderer.h"

namespace platform {

// The null renderer that also keeps the corners of every triangle drawn in the current frame, one
// triangle after another, so tests can look at what was drawn.
class RecordingRenderer : public NullRenderer {
 public:
  using NullRenderer::NullRenderer;

  const std::vector<Vertex>& KeptVertices() const { return kept_; }
  int Batches() const { return batches_; }

 protected:
  void DoBeginFrame(Color clear) override {
    NullRenderer::DoBeginFrame(clear);
    kept_.clear();
    batches_ = 0;
  }
  void DoDrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Texture*) override {
    ++batches_;
    for (int i : indices) kept_.push_back(vertices[static_cast<std::size_t>(i)]);
  }

 private:
  std::vector<Vertex> kept_;
  int batches_ = 0;
};

}  // namespace platform
