#pragma once

#include "platform/render/renderer.h"

namespace platform {

// Draws nothing and only counts (tests, headless runs without a picture). Text is measured with
// fixed proportions of the font size, so layouts are the same on every machine.
class NullRenderer : public Renderer {
 public:
  static constexpr float kAdvancePerSize = 0.55f;  // width of one code point
  static constexpr float kLinePerSize = 1.2f;

  NullRenderer(int width = 1080, int height = 1920) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  float LineHeight(const TextStyle& style) override { return kLinePerSize * style.size; }
  bool ReadPixels(PixelBuffer&) override { return false; }

  int ClipChanges() const { return clipChanges_; }  // of the current frame

 protected:
  void DoBeginFrame(Color) override { clipChanges_ = 0; }
  void DoEndFrame() override {}
  void DoSetClip(const ClipRect*) override { ++clipChanges_; }
  bool DoBeginLayer(int, int) override { return true; }
  void DoEndLayer(const ClipRect&, float) override {}
  void DoDrawTriangles(std::span<const Vertex>, std::span<const int>, const Texture*) override {}
  void DoDrawText(const Affine2&, Vector2, std::string_view, const TextStyle&, Color) override {}

 private:
  int width_;
  int height_;
  int clipChanges_ = 0;
};

}  // namespace platform
