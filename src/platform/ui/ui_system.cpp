#include "platform/ui/ui_system.h"

#include <vector>

#include "platform/maths/affine3.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_painter.h"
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

void RaycastNode(SceneObject* o, const Affine3& parentWorld, bool blocks, Vector2 point, SceneObject*& hit) {
  if (!o->ActiveSelf()) return;
  const Affine3 world3 = parentWorld * o->GetTransform().LocalMatrix();
  const Affine2 world = world3.Project();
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
  for (const auto& child : o->Children()) RaycastNode(child.get(), world3, blocks, point, hit);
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
  CanvasPainter painter(renderer);
  for (Canvas* canvas : RootCanvases()) painter.DrawCanvas(canvas->GetSceneObject());
}

SceneObject* UiSystem::Raycast(Vector2 screenPoint) {
  SceneObject* hit = nullptr;
  // Later canvases draw on top, so the last hit found wins.
  for (Canvas* canvas : RootCanvases()) {
    SceneObject* root = canvas->GetSceneObject();
    const SceneObject* parent = root->Parent();
    RaycastNode(root, parent != nullptr ? parent->GetTransform().LocalToWorldMatrix() : Affine3{}, true, screenPoint, hit);
  }
  return hit;
}

}  // namespace platform
