#include "platform/ui/canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/render/screen.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {
namespace {

std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void Unregister(Canvas* canvas) { std::erase(Registry(), canvas); }

}  // namespace

const std::vector<Canvas*>& Canvas::Registered() { return Registry(); }

// A canvas coming or going changes which canvases are roots, wherever it is: every part hears it.
void Canvas::OnEnable() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
  SceneChanges::Note();
  FitToScreen();
  UiSystem::EnsureLayoutPass();
}

void Canvas::OnDisable() {
  Unregister(this);
  SceneChanges::Note();
}

void Canvas::OnDestroy() {
  Unregister(this);
  SceneChanges::Note();
}

void Canvas::SetScaleFactor(float factor) {
  if (!(factor > 0.0f)) return;
  scaleFactor_ = factor;
  FitToScreen();
}

bool Canvas::IsRootCanvas() const {
  const bool kept = (aboveAt_ != 0 && GetSceneObject()->WayUpStandsSince(aboveAt_)) || KeepCanvasesAbove();
  if (!kept) {
    for (const SceneObject* o = GetSceneObject()->Parent(); o != nullptr; o = o->Parent()) {
      if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) return false;
    }
    return true;
  }
  for (std::size_t i = 0; i < aboveCount_; ++i) {
    if (above_[i]->Enabled()) return false;
  }
  return true;
}

bool Canvas::KeepCanvasesAbove() const {
  aboveAt_ = 0;
  aboveCount_ = 0;
  // Components end one by one while an object is destroyed, unseen by the count.
  if (GetSceneObject()->BeingDestroyed()) return false;
  for (const SceneObject* o = GetSceneObject()->Parent(); o != nullptr; o = o->Parent()) {
    if (o->BeingDestroyed()) return false;
    if (const Canvas* c = o->GetComponent<Canvas>()) {
      if (aboveCount_ == kKeptAbove) return false;
      above_[aboveCount_++] = c;
    }
  }
  aboveAt_ = TreeChanges::Now();
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (const SceneObject* o = GetSceneObject()->Parent(); o != nullptr; o = o->Parent()) {
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->Enabled()) root = c;
  }
  return root;
}

RectTransform* Canvas::GetRectTransform() const { return RectTransform::Of(GetSceneObject()); }

Canvas::Placement Canvas::Current() const {
  const RectTransform* rt = GetRectTransform();
  const Transform& t = GetSceneObject()->GetTransform();
  return {rt->AnchorMin(), rt->AnchorMax(), rt->Pivot(), rt->SizeDelta(),
          t.LocalScale(), t.LocalEulerAngles(), rt->AnchoredPosition()};
}

bool Canvas::Placement::SameFit(const Placement& other) const {
  return anchorMin == other.anchorMin && anchorMax == other.anchorMax && pivot == other.pivot &&
         sizeDelta == other.sizeDelta && scale == other.scale && angles == other.angles;
}

void Canvas::Restore(const Placement& placement) {
  RectTransform* rt = GetRectTransform();
  Transform& t = GetSceneObject()->GetTransform();
  t.SetLocalScale(placement.scale);
  t.SetLocalEulerAngles(placement.angles);
  rt->SetAnchors(placement.anchorMin, placement.anchorMax);
  rt->SetPivot(placement.pivot);
  rt->SetSizeDelta(placement.sizeDelta);
  rt->SetAnchoredPosition(placement.anchoredPosition);
}

void Canvas::FitToScreen() {
  RectTransform* rt = GetRectTransform();
  if (rt == nullptr) return;
  const bool root = IsRootCanvas();
  // A root's placement is read through the way up; another's, only whether it has become a root.
  if (root != wayWatchedAsRoot_) wayWatchedAt_ = 0;
  wayWatchedAsRoot_ = root;
  GetSceneObject()->KeepTheWayUpWatched(wayWatchedAt_, root ? Transform::Watching::kEverything : Transform::Watching::kParent);
  Transform& t = GetSceneObject()->GetTransform();
  // The same way up (and so no new parent, and no rectangle come above), the same placement, the
  // same rectangle, screen and scale as when it was last found fitted: nothing to look at.
  if (root && steady_.wayAt != 0 && steady_.wayAt == aboveAt_ && steady_.screen == Screen::Version() &&
      steady_.scaleFactor == scaleFactor_ && steady_.rectChanges == rt->Changes() &&
      steady_.placement == t.PlacementStamp()) {
    return;
  }
  steady_.wayAt = 0;
  if (!root) {
    // Untouched since it was fitted as a root: the screen's rectangle would be wrong in a parent.
    if (authored_ && Current().SameFit(fitted_)) Restore(*authored_);
    authored_.reset();
    return;
  }
  const auto w = static_cast<float>(Screen::Width());
  const auto h = static_cast<float>(Screen::Height());
  const Vector3 scale{scaleFactor_, scaleFactor_, 1.0f};
  const Vector2 zero{0.0f, 0.0f};
  const Vector2 center{0.5f, 0.5f};
  const Vector2 size{w / scaleFactor_, h / scaleFactor_};
  const Vector3 position{w * 0.5f, h * 0.5f, 0.0f};
  // Fitted already, and the last fit left that fit too: nothing moves, the placement found would
  // be the fitted one again (the anchored place is not part of a fit), so it need not be read.
  // Told by the bits, which say less often than == that two are the same (a -0 takes the long
  // way) and never wrongly: no value here is NaN. The anchored place of one in a rectangle is
  // still asked for, as that keeps the rectangle's size up to date just as a full look would.
  constexpr std::size_t kFitBytes = offsetof(Placement, anchoredPosition);
  const Placement target{zero, zero, center, size, scale, {}, {}};
  const Placement now{rt->AnchorMin(), rt->AnchorMax(), rt->Pivot(), rt->SizeDelta(), t.LocalScale(), t.LocalEulerAngles(), {}};
  const Vector3 local = t.LocalPosition();
  if (authored_ && std::memcmp(&fitted_, &target, kFitBytes) == 0 && std::memcmp(&now, &target, kFitBytes) == 0 &&
      std::memcmp(&local, &position, sizeof(Vector3)) == 0) {
    if (RectTransform::Of(GetSceneObject()->Parent()) != nullptr) {
      (void)rt->AnchoredPosition();
    } else if (aboveAt_ != 0) {
      steady_ = {aboveAt_, t.PlacementStamp(), rt->Changes(), Screen::Version(), scaleFactor_};
    }
    return;
  }
  // Read once: a steady screen moves nothing here, and the placement found is the one fitted.
  const Placement found = Current();
  if (!authored_ || !found.SameFit(fitted_)) authored_ = found;
  bool moved = false;
  if (!(t.LocalScale() == scale)) {
    t.SetLocalScale(scale);
    moved = true;
  }
  if (!(t.LocalEulerAngles() == Vector3{})) {
    t.SetLocalEulerAngles({});
    moved = true;
  }
  if (!(rt->AnchorMin() == zero) || !(rt->AnchorMax() == zero)) {
    rt->SetAnchors(zero, zero);
    moved = true;
  }
  if (!(rt->Pivot() == center)) {
    rt->SetPivot(center);
    moved = true;
  }
  if (!(rt->SizeDelta() == size)) {
    rt->SetSizeDelta(size);
    moved = true;
  }
  if (!(t.LocalPosition() == position)) {
    t.SetLocalPosition(position);
    moved = true;
  }
  fitted_ = moved ? Current() : found;
}

void Canvas::ForceUpdateCanvases() {
  const std::vector<Canvas*> canvases = Registry();  // a scaler may change the registry
  for (Canvas* canvas : canvases) {
    if (auto* scaler = canvas->GetSceneObject()->GetComponent<CanvasScaler>();
        scaler != nullptr && scaler->IsActiveAndEnabled()) {
      scaler->Handle();
    }
  }
  UiSystem::UpdateLayout();
}

}  // namespace platform
