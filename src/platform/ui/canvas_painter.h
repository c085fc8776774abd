#pragma once

#include <optional>

#include "platform/maths/affine.h"
#include "platform/maths/affine3.h"
#include "platform/maths/rect.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class SceneObject;

// Draws the trees of root canvases into a renderer: objects in hierarchy order (a parent before
// its children), turned objects as their orthographic view, masks as clip rectangles (a graphic
// wholly outside its mask is not drawn at all), and canvas groups' alpha. A group fading several
// graphics goes through an off-screen layer, so where they overlap it fades as one picture
// instead of showing the lower ones through the upper ones. Nested canvases that sort on their
// own are left for their own turn.
class CanvasPainter {
 public:
  explicit CanvasPainter(Renderer& renderer);
  ~CanvasPainter();  // lifts the clip it set
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  // A nested canvas that sorts on its own is drawn in its own turn, with the alpha and clip of
  // what is above it; inside another canvas's tree it is skipped.
  void DrawCanvas(SceneObject* root, float alpha = 1.0f, std::optional<Rect> clip = std::nullopt);

 private:
  struct Extent {
    int graphics = 0;
    bool bounded = true;      // every graphic stays inside its rectangle
    bool ownAlphas = false;   // a group below ignores the groups above it
    std::optional<Rect> box;  // world (screen points, y up) around what draws
  };

  bool InItsOwnTurn(const SceneObject* o, const RectTransform::Parts& parts) const;
  void Node(SceneObject* o, const Affine3& parentWorld, float alpha, std::optional<Rect> clip);
  void Contents(SceneObject* o, const Affine3& world, float alpha, std::optional<Rect> clip);
  // Draws the object's subtree through a layer faded to `alpha`; false when a layer is not worth
  // it (fewer than two graphics) or cannot be had, and the caller draws it directly.
  bool Layered(SceneObject* o, const Affine3& world, float alpha, const std::optional<Rect>& clip);
  void Measure(SceneObject* o, const Affine3& world, Extent& extent, bool root) const;
  void ApplyClip(const std::optional<Rect>& clip);
  ClipRect ToPixels(const Rect& world) const;

  Renderer& renderer_;
  Affine2 toScreen_;  // world (y up) to target pixels (y down)
  std::optional<ClipRect> current_;
  const SceneObject* root_ = nullptr;  // of the canvas being drawn
};

}  // namespace platform
