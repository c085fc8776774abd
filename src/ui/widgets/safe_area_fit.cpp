#include "ui/widgets/safe_area_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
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

// The fit runs in every frame in which anything moved, the tree above a screen seldom changes:
// the search is made again only when something it read on the way up did.
platform::SceneObject* SafeAreaFit::Reference() const {
  if (!ReferenceStands()) {
    reference_ = FindReference();
    KeepWayUp();
  }
  return reference_;
}

bool SafeAreaFit::ReferenceStands() const {
  if (keptLevels_ == 0) return false;
  const platform::SceneObject* at = GetSceneObject()->Parent();
  for (int i = 0; i < keptLevels_; ++i, at = at->Parent()) {
    const Level& level = levels_[i];
    if (at == nullptr || level.object.Get() != at || at->Components().size() != level.components ||
        at->BeingDestroyed()) {
      return false;
    }
    if (level.canvas != nullptr && level.canvas->Enabled() != level.canvasEnabled) return false;
    if (level.scaler != nullptr && level.scaler->scaledHolder.Get() != level.holder) return false;
  }
  return !toRoot_ || at == nullptr;
}

// As far up as the search read: to the scaler whose holder it reached, and past each canvas on the
// way to the first enabled one above it (that one is why it is no root). A root canvas, or none
// found, hangs on the whole way up.
void SafeAreaFit::KeepWayUp() const {
  keptLevels_ = 0;
  int count = 0;
  for (platform::SceneObject* at = GetSceneObject()->Parent(); at != nullptr; at = at->Parent()) {
    if (count == kKeptLevels || at->BeingDestroyed()) return;
    Level& level = levels_[count++];
    level.object = at;
    level.components = at->Components().size();
    level.canvas = at->GetComponent<platform::Canvas>();
    level.canvasEnabled = level.canvas != nullptr && level.canvas->Enabled();
    level.scaler = at->GetComponent<CustomCanvasScaler>();
    level.holder = level.scaler != nullptr ? level.scaler->scaledHolder.Get() : nullptr;
  }
  keptLevels_ = count;
  toRoot_ = true;
  int needed = 0;
  for (int i = 0; i + 1 < count; ++i) {
    if (levels_[i + 1].scaler != nullptr && levels_[i + 1].holder == levels_[i].object.Get()) {
      keptLevels_ = std::max(needed, i + 2);
      toRoot_ = false;
      return;
    }
    if (levels_[i].canvas == nullptr) continue;
    int above = i + 1;
    while (above < count && !levels_[above].canvasEnabled) ++above;
    if (above == count) return;
    needed = std::max(needed, above + 1);
  }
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
  platform::RectTransform* own = platform::RectTransform::Of(GetSceneObject());
  platform::SceneObject* reference = Reference();
  platform::RectTransform* frame = reference ? platform::RectTransform::Of(reference) : nullptr;
  if (own == nullptr || frame == nullptr) return;
  const platform::Vector3 scale = reference->GetTransform().LossyScale();
  if (!(std::abs(scale.x) > 0.0f) || !(std::abs(scale.y) > 0.0f)) return;
  // The edges of the target, measured from the reference's edges in the reference's units.
  const platform::Rect world = frame->WorldRect();
  const platform::Rect target = Target();
  const platform::Vector2 min{(target.XMin() - world.XMin()) / scale.x, (target.YMin() - world.YMin()) / scale.y};
  const platform::Vector2 max{(target.XMax() - world.XMax()) / scale.x, (target.YMax() - world.YMax()) / scale.y};
  const platform::Vector2 zero{0.0f, 0.0f};
  const platform::Vector2 one{1.0f, 1.0f};
  if (!(own->AnchorMin() == zero) || !(own->AnchorMax() == one)) own->SetAnchors(zero, one);
  // Both offsets from one anchored position, as OffsetMin and OffsetMax work them out.
  const platform::Vector2 at = own->AnchoredPosition();
  const platform::Vector2 delta = own->SizeDelta();
  const platform::Vector2 pivot = own->Pivot();
  const platform::Vector2 ownMin{at.x - delta.x * pivot.x, at.y - delta.y * pivot.y};
  if (!Near(ownMin, min)) {
    own->SetOffsetMin(min);
    if (!Near(own->OffsetMax(), max)) own->SetOffsetMax(max);
    return;
  }
  const platform::Vector2 ownMax{at.x + delta.x * (1.0f - pivot.x), at.y + delta.y * (1.0f - pivot.y)};
  if (!Near(ownMax, max)) own->SetOffsetMax(max);
}

}  // namespace Quenfold::UI
