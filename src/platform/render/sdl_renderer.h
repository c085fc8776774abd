#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/cache_budgets.h"
#include "platform/render/renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

// The SDL2 backend: triangles through SDL_RenderGeometry (solid upright rectangles through SDL's
// fill), text through SDL2_ttf, layers through target textures. It draws into a window or, with
// no display at all, into a software surface of its own.
class SdlRenderer : public Renderer {
 public:
  static constexpr std::size_t kDefaultTextCacheBytes = std::size_t{16} << 20;
  static constexpr std::size_t kDefaultImageCacheBytes = std::size_t{32} << 20;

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

  // Rendered lines of text are kept while their pixels fit this budget (least recently drawn
  // go first); measured widths are kept for a few thousand lines.
  void SetTextCacheBudget(std::size_t bytes);
  // The text budget and the one of the copies of pictures (of those not drawn in the frame being
  // drawn, the least recently drawn go first).
  void SetBudgets(const CacheBudgets& budgets);
  struct CacheSizes {
    std::size_t texts = 0;
    std::size_t textBytes = 0;
    std::size_t measures = 0;
    std::size_t layerPictures = 0;
    std::size_t fonts = 0;  // font files open (one for every size)
    std::size_t images = 0;
    std::size_t imageBytes = 0;
  };
  CacheSizes Caches() const;

  struct Impl;

 protected:
  void DoBeginFrame(Color clear) override;
  void DoEndFrame() override;
  void DoSetClip(const ClipRect* clip) override;
  bool DoBeginLayer(int width, int height) override;
  void DoEndLayer(const ClipRect& place, float alpha) override;
  void DoDrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                       const Texture* texture) override;
  void DoDrawText(const Affine2& localToScreen, Vector2 topLeft, std::string_view utf8,
                  const TextStyle& style, Color color) override;

 private:
  explicit SdlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
