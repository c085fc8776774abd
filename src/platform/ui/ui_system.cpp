#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// Active root canvases in drawing order; the buffer is reused from frame to frame.
const std::vector<Canvas*>& RootCanvases() {
  static std::vector<Canvas*> roots;
  roots.clear();
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return roots;
  // Depth-first, so the order found is the hierarchy order.
  auto visit = [](auto& self, SceneObject* o) -> void {
    if (!o->ActiveSelf()) return;
    if (const RectTransform* rt = RectTransform::Of(o)) {
      Canvas* canvas = rt->GetParts().canvas;
      if (canvas != nullptr && canvas->Enabled()) {
        roots.push_back(canvas);
        return;
      }
    }
    for (const auto& child : o->Children()) self(self, child.get());
  };
  visit(visit, &engine->Root());
  // Stable insertion sort by sorting order (few canvases, and no allocation).
  for (std::size_t i = 1; i < roots.size(); ++i) {
    Canvas* c = roots[i];
    std::size_t j = i;
    while (j > 0 && roots[j - 1]->SortingOrder() > c->SortingOrder()) {
      roots[j] = roots[j - 1];
      --j;
    }
    roots[j] = c;
  }
  return roots;
}

void LayoutNode(SceneObject* o) {
  if (!o->ActiveSelf()) return;
  if (const RectTransform* rt = RectTransform::Of(o)) {
    LayoutGroup* layout = rt->GetParts().layout;
    if (layout != nullptr && layout->Enabled()) layout->ApplyLayout();
  }
  for (const auto& child : o->Children()) LayoutNode(child.get());
}

class Painter {
 public:
  explicit Painter(Renderer& renderer)
      : renderer_(renderer), toScreen_{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(Screen::Height())} {}

  void DrawCanvas(SceneObject* root) {
    Node(root, WorldAffine(root->Parent()), 1.0f, std::nullopt);
    ApplyClip(std::nullopt);
  }

 private:
  void Node(SceneObject* o, const Affine2& parentWorld, float alpha, std::optional<Rect> clip) {
    if (!o->ActiveSelf()) return;
    const Affine2 world = parentWorld * LocalAffine(*o);
    if (const RectTransform* rt = RectTransform::Of(o)) {
      const RectTransform::Parts& parts = rt->GetParts();
      if (parts.group != nullptr && parts.group->Enabled()) {
        alpha = parts.group->IgnoreParentGroups() ? parts.group->Alpha() : alpha * parts.group->Alpha();
      }
      if (parts.mask != nullptr && parts.mask->Enabled()) {
        const Rect bounds = world.ApplyBounds(rt->GetRect());
        clip = clip ? clip->Intersect(bounds) : bounds;
      }
      if (parts.graphic != nullptr && parts.graphic->Enabled() && alpha > 0.0f) {
        ApplyClip(clip);
        parts.graphic->Draw(DrawContext{renderer_, toScreen_ * world, alpha});
      }
    }
    for (const auto& child : o->Children()) Node(child.get(), world, alpha, clip);
  }

  void ApplyClip(const std::optional<Rect>& clip) {
    std::optional<ClipRect> wanted;
    if (clip) {
      const int x0 = static_cast<int>(std::floor(clip->XMin()));
      const int x1 = static_cast<int>(std::ceil(clip->XMax()));
      const int y0 = static_cast<int>(std::floor(toScreen_.ty - clip->YMax()));
      const int y1 = static_cast<int>(std::ceil(toScreen_.ty - clip->YMin()));
      wanted = ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    if (wanted == current_) return;
    current_ = wanted;
    renderer_.SetClip(current_ ? &*current_ : nullptr);
  }

  Renderer& renderer_;
  Affine2 toScreen_;
  std::optional<ClipRect> current_;
};

void RaycastNode(SceneObject* o, const Affine2& parentWorld, bool blocks, Vector2 point, SceneObject*& hit) {
  if (!o->ActiveSelf()) return;
  const Affine2 world = parentWorld * LocalAffine(*o);
  if (const RectTransform* rt = RectTransform::Of(o)) {
    const RectTransform::Parts& parts = rt->GetParts();
    if (parts.group != nullptr && parts.group->Enabled()) {
      blocks = parts.group->IgnoreParentGroups() ? parts.group->BlocksRaycasts()
                                                 : blocks && parts.group->BlocksRaycasts();
    }
    if (parts.mask != nullptr && parts.mask->Enabled() && !world.ApplyBounds(rt->GetRect()).Contains(point)) return;
    const Graphic* g = parts.graphic;
    if (blocks && g != nullptr && g->Enabled() && g->RaycastTarget() && g->HitTest(world.Inverse().Apply(point))) {
      hit = o;
    }
  }
  for (const auto& child : o->Children()) RaycastNode(child.get(), world, blocks, point, hit);
}

}  // namespace

void UiSystem::UpdateLayout() {
  for (Canvas* canvas : RootCanvases()) {
    canvas->FitToScreen();
    LayoutNode(canvas->GetSceneObject());
  }
}

void UiSystem::LayOut(SceneObject* root) {
  if (root != nullptr) LayoutNode(root);
}

void UiSystem::Draw(Renderer& renderer) {
  Painter painter(renderer);
  for (Canvas* canvas : RootCanvases()) painter.DrawCanvas(canvas->GetSceneObject());
}

SceneObject* UiSystem::Raycast(Vector2 screenPoint) {
  SceneObject* hit = nullptr;
  // Later canvases draw on top, so the last hit found wins.
  for (Canvas* canvas : RootCanvases()) {
    SceneObject* root = canvas->GetSceneObject();
    RaycastNode(root, WorldAffine(root->Parent()), true, screenPoint, hit);
  }
  return hit;
}

}  // namespace platform
