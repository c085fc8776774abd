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
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// A canvas below another that sorts on its own: it draws (and is hit) in its own place among the
// root canvases instead of as part of its parent canvas.
bool SortsOnItsOwn(const RectTransform::Parts& parts) {
  return parts.canvas != nullptr && parts.canvas->Enabled() && parts.canvas->OverrideSorting();
}

bool AnyNestedCanvasSortsOnItsOwn() {
  for (Canvas* c : Canvas::Registered()) {
    if (c->OverrideSorting() && !c->IsRootCanvas()) return true;
  }
  return false;
}

// Active root canvases, and nested canvases that sort on their own, in drawing order; the buffer
// is reused from frame to frame.
const std::vector<Canvas*>& RootCanvases() {
  static std::vector<Canvas*> roots;
  roots.clear();
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return roots;
  // Only when there are nested ones does the walk go inside the canvases.
  const bool nested = AnyNestedCanvasSortsOnItsOwn();
  // Depth-first, so the order found is the hierarchy order.
  auto visit = [nested](auto& self, SceneObject* o, bool inCanvas) -> void {
    if (!o->ActiveSelf()) return;
    if (const RectTransform* rt = RectTransform::Of(o)) {
      const RectTransform::Parts& parts = rt->GetParts();
      Canvas* canvas = parts.canvas;
      if (canvas != nullptr && canvas->Enabled() && (!inCanvas || SortsOnItsOwn(parts))) {
        roots.push_back(canvas);
        if (!nested) return;
        inCanvas = true;
      }
    }
    for (const auto& child : o->Children()) self(self, child.get(), inCanvas);
  };
  visit(visit, &engine->Root(), false);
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

// What the objects above a nested canvas that sorts on its own hand down to it: the clip of their
// masks (none for a root canvas).
std::optional<Rect> ClipAbove(const SceneObject* root) {
  std::optional<Rect> clip;
  for (const SceneObject* o = root->Parent(); o != nullptr; o = o->Parent()) {
    const RectTransform* rt = RectTransform::Of(o);
    if (rt == nullptr) continue;
    if (const RectMask2D* mask = rt->GetParts().mask; mask != nullptr && mask->Enabled()) {
      const Rect bounds = rt->WorldRect();
      clip = clip ? clip->Intersect(bounds) : bounds;
    }
  }
  return clip;
}

// The key of the layout pass among the engine's layout hooks.
constexpr char kLayoutPassKey = 0;

class Painter {
 public:
  explicit Painter(Renderer& renderer)
      : renderer_(renderer), toScreen_{1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(Screen::Height())} {}

  void DrawCanvas(Canvas& canvas) {
    SceneObject* root = canvas.GetSceneObject();
    root_ = root;
    if (canvas.IsRootCanvas()) {
      Node(root, WorldAffine(root->Parent()), 1.0f, std::nullopt);
    } else {
      Node(root, WorldAffine(root->Parent()), CanvasGroup::EffectiveAlpha(root->Parent()), ClipAbove(root));
    }
    ApplyClip(std::nullopt);
  }

 private:
  void Node(SceneObject* o, const Affine2& parentWorld, float alpha, std::optional<Rect> clip) {
    if (!o->ActiveSelf()) return;
    const Affine2 world = parentWorld * LocalAffine(*o);
    if (const RectTransform* rt = RectTransform::Of(o)) {
      const RectTransform::Parts& parts = rt->GetParts();
      if (o != root_ && SortsOnItsOwn(parts)) return;  // drawn in its own turn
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
  const SceneObject* root_ = nullptr;
};

// Every hit below `o` in drawing order.
void RaycastNode(const SceneObject* root, SceneObject* o, const Affine2& parentWorld, bool blocks, Vector2 point,
                 std::vector<SceneObject*>& hits) {
  if (!o->ActiveSelf()) return;
  const Affine2 world = parentWorld * LocalAffine(*o);
  if (const RectTransform* rt = RectTransform::Of(o)) {
    const RectTransform::Parts& parts = rt->GetParts();
    if (o != root && SortsOnItsOwn(parts)) return;  // hit in its own turn
    if (parts.group != nullptr && parts.group->Enabled()) {
      blocks = parts.group->IgnoreParentGroups() ? parts.group->BlocksRaycasts()
                                                 : blocks && parts.group->BlocksRaycasts();
    }
    if (parts.mask != nullptr && parts.mask->Enabled() && !world.ApplyBounds(rt->GetRect()).Contains(point)) return;
    const Graphic* g = parts.graphic;
    if (blocks && g != nullptr && g->Enabled() && g->RaycastTarget() && g->HitTest(world.Inverse().Apply(point))) {
      hits.push_back(o);
    }
  }
  for (const auto& child : o->Children()) RaycastNode(root, child.get(), world, blocks, point, hits);
}

void RaycastCanvas(Canvas& canvas, Vector2 point, std::vector<SceneObject*>& hits) {
  SceneObject* root = canvas.GetSceneObject();
  bool blocks = true;
  if (!canvas.IsRootCanvas()) {
    if (const std::optional<Rect> clip = ClipAbove(root); clip && !clip->Contains(point)) return;
    blocks = CanvasGroup::AllowsRaycasts(root->Parent());
  }
  RaycastNode(root, root, WorldAffine(root->Parent()), blocks, point, hits);
}

}  // namespace

void UiSystem::UpdateLayout() {
  // By index: fitting a canvas changes no registration, but stays safe if it ever does.
  const std::vector<Canvas*>& canvases = Canvas::Registered();
  for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->FitToScreen();
  LayoutRebuilder::Run();
}

void UiSystem::EnsureLayoutPass() {
  if (Engine* engine = Engine::CurrentOrNull()) engine->AddLayoutHook(&kLayoutPassKey, [] { UpdateLayout(); });
}

void UiSystem::Draw(Renderer& renderer) {
  Painter painter(renderer);
  for (Canvas* canvas : RootCanvases()) painter.DrawCanvas(*canvas);
}

void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<SceneObject*>& hits) {
  hits.clear();
  for (Canvas* canvas : RootCanvases()) RaycastCanvas(*canvas, screenPoint, hits);
  // Found in drawing order; the one drawn last is on top.
  std::reverse(hits.begin(), hits.end());
}

SceneObject* UiSystem::Raycast(Vector2 screenPoint) {
  static std::vector<SceneObject*> hits;  // reused, so a pointer move allocates nothing
  RaycastAll(screenPoint, hits);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace platform
