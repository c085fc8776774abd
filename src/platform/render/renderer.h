#pragma once

#include <cstdint>
#include <span>
#include <string_view>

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

// A clipping rectangle in screen pixels.
struct ClipRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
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
// count what they draw (the null backend only counts) and hand over to the backend.
class Renderer {
 public:
  struct Stats {
    int drawCalls = 0;  // triangle batches and text lines
    int triangles = 0;
    int texts = 0;
  };

  virtual ~Renderer() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  void BeginFrame(Color clear);
  void EndFrame();
  // Only pixels inside the rectangle are drawn until the next call; nullptr lifts the clip.
  void SetClip(const ClipRect* clip) { DoSetClip(clip); }

  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                     const Texture* texture = nullptr);
  // A quad from four screen corners in order around it (the first at the texture's top-left).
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
  virtual void DoSetClip(const ClipRect* clip) = 0;
  virtual void DoDrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                               const Texture* texture) = 0;
  virtual void DoDrawText(const Affine2& localToScreen, Vector2 topLeft, std::string_view utf8,
                          const TextStyle& style, Color color) = 0;

 private:
  Stats frame_;
  std::int64_t frames_ = 0;
};

}  // namespace platform
