#include "ui/widgets/safe_area_fit.h"

#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/custom_canvas_scaler.h"

namespace Quenfold::UI {

namespace {

// Closer than this (in the reference's units) counts as unchanged, so a steady screen sets nothing.
constexpr float kTolerance = 0.01f;

bool Near(platform::Vector2 a, platform::Vector2 b) {
  return std::abs(a.x - b.x) < kTolerance && std::abs(a.y - b.y) < kTolerance;
}

}  // namespace

platform::Rect SafeAreaFit::Target() const {
  if (wholeScreen) {
    return {0.0f, 0.0f, static_cast<float>(platform::Screen::Width()), static_cast<float>(platform::Screen::Height())};
  }
  return platform::Screen::SafeArea();
}

// The fit runs in every frame in which anything moved; the way up from a screen seldom changes:
// the search is made again only when it, or something the search read on it, did.
bool SafeAreaFit::KeepReference() const {
  if (ReferenceStands()) return false;
  reference_ = FindReference();
  ownRect_ = platform::RectTransform::Of(GetSceneObject());
  frameRect_ = reference_ != nullptr ? platform::RectTransform::Of(reference_) : nullptr;
  KeepReads();
  // The fit reads the placements and rectangles on the way up, so their changes wake it.
  GetSceneObject()->GetTransform().WatchTheWayUp();
  return true;
}

bool SafeAreaFit::ReferenceStands() const {
  if (keptAt_ == 0 || !GetSceneObject()->WayUpStandsSince(keptAt_)) return false;
  for (int i = 0; i < keptReads_; ++i) {
    const Read& read = reads_[i];
    if (read.canvas != nullptr && read.canvas->Enabled() != read.canvasEnabled) return false;
    if (read.scaler != nullptr && read.scaler->scaledHolder.Get() != read.holder) return false;
  }
  // Standing now is as good as read now: the next look skips the walk while the tree stands.
  keptAt_ = platform::TreeChanges::Now();
  return true;
}

// The whole way up to the root: each canvas the search meets asks those above it.
void SafeAreaFit::KeepReads() const {
  keptAt_ = 0;
  keptReads_ = 0;
  if (GetSceneObject()->BeingDestroyed()) return;
  for (const platform::SceneObject* at = GetSceneObject()->Parent(); at != nullptr; at = at->Parent()) {
    if (at->BeingDestroyed()) return;
    const auto* canvas = at->GetComponent<platform::Canvas>();
    const auto* scaler = at->GetComponent<CustomCanvasScaler>();
    if (canvas == nullptr && scaler == nullptr) continue;
    if (keptReads_ == kKeptReads) return;
    reads_[keptReads_++] = {canvas, canvas != nullptr && canvas->Enabled(), scaler,
                            scaler != nullptr ? scaler->scaledHolder.Get() : nullptr};
  }
  keptAt_ = platform::TreeChanges::Now();
}

platform::SceneObject* SafeAreaFit::FindReference() const {
  for (platform::SceneObject* at = GetSceneObject()->Parent(); at != nullptr; at = at->Parent()) {
    if (platform::SceneObject* above = at->Parent()) {
      auto* scaler = above->GetComponent<CustomCanvasScaler>();
      if (scaler != nullptr && scaler->scaledHolder.Get() == at) return at;
    }
    auto* canvas = at->GetComponent<platform::Canvas>();
    if (canvas != nullptr && canvas->IsRootCanvas()) return at;
  }
  return nullptr;
}

void SafeAreaFit::Fit() {
  if (KeepReference()) steadyKnown_ = false;
  platform::RectTransform* own = ownRect_;
  platform::SceneObject* reference = reference_;
  platform::RectTransform* frame = frameRect_;
  if (own == nullptr || frame == nullptr) {
    steadyKnown_ = false;
    return;
  }
  const Steady now{own,
                   frame,
                   GetSceneObject()->GetTransform().PlacementStamp(),
                   frame->GetRect(),
                   platform::Screen::Version(),
                   wholeScreen,
                   own->AnchorMin(),
                   own->AnchorMax(),
                   own->Pivot(),
                   own->SizeDelta()};
  if (steadyKnown_ && now == steady_) return;
  steadyKnown_ = false;
  const platform::Vector3 scale = reference->GetTransform().LossyScale();
  if (!(std::abs(scale.x) > 0.0f) || !(std::abs(scale.y) > 0.0f)) {
    steady_ = now;
    steadyKnown_ = true;
    return;
  }
  // The edges of the target, measured from the reference's edges in the reference's units.
  const platform::Rect world = frame->WorldRect();
  const platform::Rect target = Target();
  const platform::Vector2 min{(target.XMin() - world.XMin()) / scale.x, (target.YMin() - world.YMin()) / scale.y};
  const platform::Vector2 max{(target.XMax() - world.XMax()) / scale.x, (target.YMax() - world.YMax()) / scale.y};
  const platform::Vector2 zero{0.0f, 0.0f};
  const platform::Vector2 one{1.0f, 1.0f};
  const bool anchorsMoved = !(now.anchorMin == zero) || !(now.anchorMax == one);
  if (anchorsMoved) own->SetAnchors(zero, one);
  // Both offsets from one anchored position, as OffsetMin and OffsetMax work them out.
  const platform::Vector2 at = own->AnchoredPosition();
  const platform::Vector2 delta = anchorsMoved ? own->SizeDelta() : now.sizeDelta;
  const platform::Vector2 pivot = anchorsMoved ? own->Pivot() : now.pivot;
  const platform::Vector2 ownMin{at.x - delta.x * pivot.x, at.y - delta.y * pivot.y};
  if (!Near(ownMin, min)) {
    own->SetOffsetMin(min);
    if (!Near(own->OffsetMax(), max)) own->SetOffsetMax(max);
    return;
  }
  const platform::Vector2 ownMax{at.x + delta.x * (1.0f - pivot.x), at.y + delta.y * (1.0f - pivot.y)};
  if (!Near(ownMax, max)) {
    own->SetOffsetMax(max);
    return;
  }
  if (anchorsMoved) return;
  steady_ = now;
  steadyKnown_ = true;
}

}  // namespace Quenfold::UI
