#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/maths/affine.h"
#include "platform/maths/color.h"
#include "platform/maths/vector.h"

namespace platform {

class Texture;
struct PixelBuffer;

// One corner of a triangle: screen pixels (x right, y down), a colour that multiplies the
// texture (or is the fill without one) and texture coordinates in [0, 1].
struct Vertex {
  Vector2 position;
  Color color;
  Vector2 uv;
};

// A rectangle of target pixels (a clip, a layer's area).
struct ClipRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldItalic };

// A font by family name ("DejaVuSans"), size in local units and style.
struct TextStyle {
  std::string_view font = "DejaVuSans";
  int size = 14;
  FontStyle style = FontStyle::Normal;
};

// Draws one frame at a time into a target of Width() x Height() pixels. The public operations
// count what they draw (the null backend only counts) and hand over to the backend, in the
// coordinates of the layer being drawn when one is open.
class Renderer {
 public:
  struct Stats {
    int drawCalls = 0;  // triangle batches and text lines
    int triangles = 0;
    int texts = 0;
    int layers = 0;  // off-screen layers laid onto the frame
  };

  virtual ~Renderer() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  void BeginFrame(Color clear);
  void EndFrame();
  // Only pixels inside the rectangle (target pixels) are drawn until the next call; nullptr
  // lifts the clip.
  void SetClip(const ClipRect* clip);

  // What is drawn from here to the matching EndLayer goes into an off-screen picture over `area`
  // (target pixels), which EndLayer lays onto what lies below with `alpha`: a group of
  // overlapping pictures then fades as one. Layers nest. False, and nothing opened, when the
  // backend cannot make one (the caller draws straight through instead).
  bool BeginLayer(const ClipRect& area);
  void EndLayer(float alpha);
  int LayerDepth() const { return static_cast<int>(layers_.size()); }

  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                     const Texture* texture = nullptr);
  // A quad from four screen corners in order around it (the first at the texture's top-left).
  // A quad that is not a parallelogram is drawn as a grid of smaller ones, so the texture does
  // not shear along the diagonal between its two triangles.
  void FillQuad(const Vector2 (&corners)[4], Color color, const Texture* texture = nullptr);
  // One line of UTF-8 text whose top-left corner sits at `topLeft` of a local space where y
  // grows upwards; `localToScreen` carries that space to the screen, so the text turns and
  // scales with it. Sizes are in local units.
  void DrawText(const Affine2& localToScreen, Vector2 topLeft, std::string_view utf8,
                const TextStyle& style, Color color);

  // Extent of one line in local units (width, height of the line box).
  virtual Vector2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;
  virtual float LineHeight(const TextStyle& style) = 0;

  // The last finished frame's pixels; false when the backend keeps none.
  virtual bool ReadPixels(PixelBuffer& out) = 0;

  const Stats& FrameStats() const { return frame_; }  // of the frame being drawn or last drawn
  std::int64_t FramesDrawn() const { return frames_; }

 protected:
  virtual void DoBeginFrame(Color clear) = 0;
  virtual void DoEndFrame() = 0;
  // In the coordinates of the layer drawn into (or of the target).
  virtual void DoSetClip(const ClipRect* clip) = 0;
  // Makes a cleared off-screen picture of the size the current drawing target for what follows.
  virtual bool DoBeginLayer(int width, int height) = 0;
  // Returns to the drawing target below and lays the layer's picture on it at `place`.
  virtual void DoEndLayer(const ClipRect& place, float alpha) = 0;
  virtual void DoDrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                               const Texture* texture) = 0;
  virtual void DoDrawText(const Affine2& localToScreen, Vector2 topLeft, std::string_view utf8,
                          const TextStyle& style, Color color) = 0;

 private:
  Vector2 Offset() const;
  void ApplyClip();

  Stats frame_;
  std::int64_t frames_ = 0;
  std::optional<ClipRect> clip_;   // in target pixels
  std::vector<ClipRect> layers_;   // areas of the open layers, in target pixels
  std::vector<Vertex> moved_;      // vertices carried into a layer, reused
  std::vector<Vertex> grid_;       // a subdivided quad, reused
  std::vector<int> gridIndices_;
};

}  // namespace platform
