#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/maths/affine3.h"
#include "platform/maths/rect.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_painter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

bool SortsOnItsOwn(const RectTransform::Parts& parts) { return parts.canvas != nullptr && parts.canvas->SortsOnItsOwn(); }

bool AnyNestedCanvasSortsOnItsOwn() {
  for (Canvas* c : Canvas::Registered()) {
    if (c->SortsOnItsOwn() && !c->IsRootCanvas()) return true;
  }
  return false;
}

// Active root canvases, and nested canvases that sort on their own, in drawing order, for the
// time it lives. Each nesting level (a callback of the walk may call in again) has its own
// buffer, reused from frame to frame.
class RootCanvases {
 public:
  RootCanvases() {
    if (depth_ == buffers_.size()) buffers_.emplace_back();
    roots_ = &buffers_[depth_++];
    Fill(*roots_);
  }
  ~RootCanvases() {
    roots_->clear();
    --depth_;
  }
  RootCanvases(const RootCanvases&) = delete;
  RootCanvases& operator=(const RootCanvases&) = delete;

  auto begin() const { return roots_->begin(); }
  auto end() const { return roots_->end(); }

 private:
  static void Fill(std::vector<Canvas*>& roots) {
    Engine* engine = Engine::CurrentOrNull();
    if (engine == nullptr) return;
    // Only when there are nested ones does the walk go inside the canvases.
    const bool nested = AnyNestedCanvasSortsOnItsOwn();
    // Depth-first, so the order found is the hierarchy order.
    auto visit = [nested, &roots](auto& self, SceneObject* o, bool inCanvas) -> void {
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
  }

  static inline std::deque<std::vector<Canvas*>> buffers_;  // a deque: outer levels' buffers stay put
  static inline std::size_t depth_ = 0;
  std::vector<Canvas*>* roots_;
};

// The clip of the masks above a nested canvas that sorts on its own (none for a root canvas).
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

Affine3 ParentWorld(const SceneObject* o) {
  const SceneObject* parent = o->Parent();
  return parent != nullptr ? parent->GetTransform().LocalToWorldMatrix() : Affine3{};
}

// The key of the layout pass among the engine's layout hooks.
constexpr char kLayoutPassKey = 0;

// Every hit below `o` in drawing order.
void RaycastNode(const SceneObject* root, SceneObject* o, const Affine3& parentWorld, bool blocks, Vector2 point,
                 std::vector<SceneObject*>& hits) {
  if (!o->ActiveSelf()) return;
  const Affine3 world3 = parentWorld * o->GetTransform().LocalMatrix();
  const Affine2 world = world3.Project();
  if (const RectTransform* rt = RectTransform::Of(o)) {
    const RectTransform::Parts& parts = rt->GetParts();
    if (o != root && SortsOnItsOwn(parts)) return;  // hit in its own turn
    if (parts.group != nullptr && parts.group->Enabled()) {
      blocks = parts.group->IgnoreParentGroups() ? parts.group->BlocksRaycasts()
                                                 : blocks && parts.group->BlocksRaycasts();
    }
    if (parts.mask != nullptr && parts.mask->Enabled() && !world.ApplyBounds(rt->GetRect()).Contains(point)) return;
    const Graphic* g = parts.graphic;
    if (blocks && g != nullptr && g->Enabled() && g->RaycastTarget()) {
      // A graphic folded onto a line (turned edge-on, scaled to nothing) covers no point.
      if (const std::optional<Affine2> toLocal = world.Inverse(); toLocal && g->HitTest(toLocal->Apply(point))) {
        hits.push_back(o);
      }
    }
  }
  for (const auto& child : o->Children()) RaycastNode(root, child.get(), world3, blocks, point, hits);
}

void RaycastCanvas(Canvas& canvas, Vector2 point, std::vector<SceneObject*>& hits) {
  SceneObject* root = canvas.GetSceneObject();
  bool blocks = true;
  if (!canvas.IsRootCanvas()) {
    if (const std::optional<Rect> clip = ClipAbove(root); clip && !clip->Contains(point)) return;
    blocks = CanvasGroup::AllowsRaycasts(root->Parent());
  }
  RaycastNode(root, root, ParentWorld(root), blocks, point, hits);
}

}  // namespace

void UiSystem::UpdateLayout() {
  // A canvas fits itself to the screen, its own placement and the canvases above it: with the
  // screen's size and the scene's change count the same as after the last fit, none would move.
  static std::uint64_t fittedAt = 0;
  static int fittedWidth = -1;
  static int fittedHeight = -1;
  // Each canvas watches its way up (Canvas::FitToScreen); cards and sparkles pass unheard.
  if (fittedAt != SceneChanges::NowWatched() || fittedWidth != Screen::Width() || fittedHeight != Screen::Height()) {
    // By index: fitting a canvas changes no registration, but stays safe if it ever does.
    const std::vector<Canvas*>& canvases = Canvas::Registered();
    for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->FitToScreen();
    fittedAt = SceneChanges::NowWatched();
    fittedWidth = Screen::Width();
    fittedHeight = Screen::Height();
  }
  LayoutRebuilder::Run();
  // Until the scene or the screen changes or a group is marked, the next pass would do nothing.
  if (!LayoutRebuilder::Pending()) {
    if (Engine* engine = Engine::CurrentOrNull()) {
      engine->SleepLayoutHookOn(&kLayoutPassKey, SceneChanges::watched, fittedAt);
    }
  }
}

void UiSystem::EnsureLayoutPass() {
  if (Engine* engine = Engine::CurrentOrNull()) engine->AddLayoutHook(&kLayoutPassKey, [] { UpdateLayout(); });
}

void UiSystem::Draw(Renderer& renderer) {
  CanvasPainter painter(renderer);
  for (Canvas* canvas : RootCanvases()) {
    SceneObject* root = canvas->GetSceneObject();
    if (canvas->IsRootCanvas()) {
      painter.DrawCanvas(root);
    } else {
      painter.DrawCanvas(root, CanvasGroup::EffectiveAlpha(root->Parent()), ClipAbove(root));
    }
  }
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
