/*
 * Draws a canvas tree depth first, handing world transform, alpha and clip down by value so that
 * siblings do not affect each other. Node deals with what an object brings along (inactive, a
 * canvas with its own turn, a fading group); Contents then masks, draws the graphic and sends each
 * child back to Node. For a fading group Node first asks Layered, which sizes the subtree with
 * Measure and redraws it through Contents into a layer. The clip last set on the renderer is
 * remembered between draws.
 */
#include "platform/ui/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"

namespace platform {
namespace {

Rect Union(const Rect& a, const Rect& b) {
  return Rect::FromMinMax({std::min(a.XMin(), b.XMin()), std::min(a.YMin(), b.YMin())},
                          {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

// Node multiplies in an object's local matrix itself, so the walk must start from the parent's
// world, not the root's own.
Affine3 ParentWorld(const SceneObject* o) {
  const SceneObject* parent = o->Parent();
  return parent != nullptr ? parent->GetTransform().LocalToWorldMatrix() : Affine3{};
}

}  // namespace

// Flips y: on a screen 1080 high, world y 1080 lands on pixel row 0. The height is read once,
// here.
CanvasPainter::CanvasPainter(Renderer& renderer)
    : renderer_(renderer), toScreen_{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(Screen::Height())} {}

CanvasPainter::~CanvasPainter() { ApplyClip(std::nullopt); }

void CanvasPainter::DrawCanvas(SceneObject* root, float alpha, std::optional<Rect> clip) {
  // Must be set before the walk: InItsOwnTurn exempts the root by it, and a nested canvas drawn in
  // its own turn would otherwise skip itself.
  root_ = root;
  Node(root, ParentWorld(root), alpha, std::move(clip));
  ApplyClip(std::nullopt);
  root_ = nullptr;
}

bool CanvasPainter::InItsOwnTurn(const SceneObject* o, const RectTransform::Parts& parts) const {
  return o != root_ && parts.canvas != nullptr && parts.canvas->SortsOnItsOwn();
}

void CanvasPainter::Node(SceneObject* o, const Affine3& parentWorld, float alpha, std::optional<Rect> clip) {
  if (!o->ActiveSelf()) return;
  const Affine3 world = parentWorld * o->GetTransform().LocalMatrix();
  if (const RectTransform* rt = RectTransform::Of(o)) {
    if (InItsOwnTurn(o, rt->GetParts())) return;
    const CanvasGroup* group = rt->GetParts().group;
    if (group != nullptr && group->Enabled()) {
      const float own = group->Alpha();
      // Under an inherited 0.5, a group at 0.5 draws at 0.25, or at 0.5 when it ignores its
      // parents.
      const float combined = group->IgnoreParentGroups() ? own : alpha * own;
      // At combined alpha 0 the walk still goes on, since a group further down may ignore this one
      // and show.
      if (combined > 0.0f && own < 1.0f && Layered(o, world, combined, clip)) return;
      alpha = combined;
    }
  }
  Contents(o, world, alpha, std::move(clip));
}

void CanvasPainter::Contents(SceneObject* o, const Affine3& world, float alpha, std::optional<Rect> clip) {
  if (const RectTransform* rt = RectTransform::Of(o)) {
    const RectTransform::Parts& parts = rt->GetParts();
    const Affine2 flat = world.Project();
    if (parts.mask != nullptr && parts.mask->Enabled()) {
      const Rect bounds = flat.ApplyBounds(rt->GetRect());
      // Nested masks can only narrow the clip. A turned mask clips to the upright box around its
      // projection.
      clip = clip ? clip->Intersect(bounds) : bounds;
    }
    Graphic* graphic = parts.graphic;
    if (graphic != nullptr && graphic->Enabled() && alpha > 0.0f) {
      // Culled when it lies wholly outside its masks.
      const bool hidden = clip && graphic->StaysInRect() && !clip->Overlaps(flat.ApplyBounds(rt->GetRect()));
      if (!hidden) {
        ApplyClip(clip);
        graphic->Draw(DrawContext{renderer_, toScreen_ * flat, alpha, world.AxisLengths()});
      }
    }
  }
  // Children are visited even when this graphic is culled or off, as they may lie outside its
  // rectangle.
  for (const auto& child : o->Children()) Node(child.get(), world, alpha, clip);
}

// True means the subtree is dealt with, even if nothing was drawn; on false nothing has been drawn
// yet, so Node can go on directly.
bool CanvasPainter::Layered(SceneObject* o, const Affine3& world, float alpha, const std::optional<Rect>& clip) {
  Extent extent;
  Measure(o, world, extent, true);
  // One graphic fades right by its own alpha; below a group that keeps its own alpha the layer's
  // fade would reach where it must not.
  if (extent.graphics < 2 || extent.ownAlphas) return false;
  if (!extent.box) return true;
  Rect area = extent.bounded ? *extent.box
                             : Rect{0.0f, 0.0f, static_cast<float>(renderer_.Width()), static_cast<float>(renderer_.Height())};
  if (clip) area = area.Intersect(*clip);
  ClipRect pixels = ToPixels(area);
  // Only the part on the target.
  const int x1 = std::min(pixels.x + pixels.width, renderer_.Width());
  const int y1 = std::min(pixels.y + pixels.height, renderer_.Height());
  pixels.x = std::max(pixels.x, 0);
  pixels.y = std::max(pixels.y, 0);
  pixels.width = x1 - pixels.x;
  pixels.height = y1 - pixels.y;
  if (pixels.Empty()) return true;  // nothing of it would show
  if (!renderer_.BeginLayer(pixels)) return false;
  // Full alpha here, because EndLayer applies the fade; passing 0.5 on would give 0.25. Going
  // through Node instead would meet the same group again and recurse without end.
  Contents(o, world, 1.0f, clip);
  renderer_.EndLayer(alpha);
  return true;
}

// `root` marks the group being layered: its own IgnoreParentGroups is already in the combined
// alpha, so only groups below it set ownAlphas.
void CanvasPainter::Measure(SceneObject* o, const Affine3& world, Extent& extent, bool root) const {
  if (const RectTransform* rt = RectTransform::Of(o)) {
    const RectTransform::Parts& parts = rt->GetParts();
    if (InItsOwnTurn(o, parts)) return;
    if (!root && parts.group != nullptr && parts.group->Enabled() && parts.group->IgnoreParentGroups()) {
      extent.ownAlphas = true;
    }
    if (parts.graphic != nullptr && parts.graphic->Enabled()) {
      // A text with a shadow draws twice, over itself.
      extent.graphics += parts.shadow != nullptr && parts.shadow->Enabled() ? 2 : 1;
      if (!parts.graphic->StaysInRect()) extent.bounded = false;
      const Rect bounds = world.Project().ApplyBounds(rt->GetRect());
      extent.box = extent.box ? Union(*extent.box, bounds) : bounds;
    }
  }
  for (const auto& child : o->Children()) {
    if (child->ActiveSelf()) Measure(child.get(), world * child->GetTransform().LocalMatrix(), extent, false);
  }
}

// Rounds outwards so no partly covered pixel is lost, and swaps the y edges: at height 1080, y
// from 50 to 100.5 gives rows 979 to 1030, height 51.
ClipRect CanvasPainter::ToPixels(const Rect& world) const {
  const int x0 = static_cast<int>(std::floor(world.XMin()));
  const int x1 = static_cast<int>(std::ceil(world.XMax()));
  const int y0 = static_cast<int>(std::floor(toScreen_.ty - world.YMax()));
  const int y1 = static_cast<int>(std::ceil(toScreen_.ty - world.YMin()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void CanvasPainter::ApplyClip(const std::optional<Rect>& clip) {
  std::optional<ClipRect> wanted;
  if (clip) wanted = ToPixels(*clip);
  // Compared in whole pixels, so neighbours under one mask cost a single SetClip.
  if (wanted == current_) return;
  current_ = wanted;
  renderer_.SetClip(current_ ? &*current_ : nullptr);
}

}  // namespace platform
