#include "ui/widgets/safe_area_fit.h"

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

platform::SceneObject* SafeAreaFit::Reference() const {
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
  if (!Near(own->OffsetMin(), min)) own->SetOffsetMin(min);
  if (!Near(own->OffsetMax(), max)) own->SetOffsetMax(max);
}

}  // namespace Quenfold::UI
