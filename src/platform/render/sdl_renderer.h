#pragma once

#include <memory>
#include <string>

#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// The SDL2 backend: triangles through SDL_RenderGeometry, text through SDL2_ttf. It draws into a
// window or, with no display at all, into a software surface of its own.
class SdlRenderer : public Renderer {
 public:
  // A software renderer over an off-screen surface; null (and a reason) when SDL refuses.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height,
                                                      std::string* error = nullptr);
  // A renderer for an open window (accelerated unless `software`); the window must outlive it.
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool software,
                                                      std::string* error = nullptr);

  ~SdlRenderer() override;

  int Width() const override;
  int Height() const override;
  Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  float LineHeight(const TextStyle& style) override;
  // Off-screen: the pixels as they stand. In a window: what was last drawn before presenting,
  // kept only while KeepFrames(true).
  bool ReadPixels(PixelBuffer& out) override;
  void KeepFrames(bool keep);

  struct Impl;

 protected:
  void DoBeginFrame(Color clear) override;
  void DoEndFrame() override;
  void DoSetClip(const ClipRect* clip) override;
  void DoDrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                       const Texture* texture) override;
  void DoDrawText(const Affine2& localToScreen, Vector2 topLeft, std::string_view utf8,
                  const TextStyle& style, Color color) override;

 private:
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
