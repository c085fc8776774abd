#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"

namespace platform {

Canvas* CanvasScaler::GetCanvas() {
  if (canvas_ == nullptr) canvas_ = GetSceneObject()->GetComponent<Canvas>();
  return canvas_;
}

// The fit reads the canvas's own placement, so its moves wake it; other objects' do not.
void CanvasScaler::OnEnable() {
  GetSceneObject()->GetTransform().Watch();
  Handle();
}

CanvasScaler::FitInputs CanvasScaler::CurrentFitInputs() const {
  return {SceneChanges::NowWatched(), Screen::Width(), Screen::Height(), scaleMode_, referenceResolution_, matchMode_, match_,
          constantScaleFactor_, referencePixelsPerUnit_};
}

// A fit of the same inputs gives the same scale: a steady screen costs one comparison a frame.
// The count of watched changes covers whether it is a root (the canvas watches its way up) and
// the canvas's own moves (OnEnable); it is read after the fit, so the fit's own changes do not
// call for another.
void CanvasScaler::Update() {
  if (fittedAt_ && *fittedAt_ == CurrentFitInputs()) return;
  Handle();
  fittedAt_ = CurrentFitInputs();
}

void CanvasScaler::OnDisable() {
  ApplyScaleFactor(1.0f);
  ApplyReferencePixelsPerUnit(100.0f);
}

void CanvasScaler::Handle() {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || !canvas->IsRootCanvas()) return;
  if (scaleMode_ == ScaleMode::ScaleWithScreenSize) {
    HandleScaleWithScreenSize();
  } else {
    HandleConstantPixelSize();
  }
}

void CanvasScaler::HandleConstantPixelSize() {
  ApplyScaleFactor(constantScaleFactor_);
  ApplyReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::HandleScaleWithScreenSize() {
  const int w = Screen::Width();
  const int h = Screen::Height();
  if (!screenScale_ || screenScale_->width != w || screenScale_->height != h ||
      !(screenScale_->referenceResolution == referenceResolution_) || screenScale_->matchMode != matchMode_ ||
      !(screenScale_->match == match_)) {
    screenScale_ = {w, h, referenceResolution_, matchMode_, match_,
                    ScaleForScreen(static_cast<float>(w), static_cast<float>(h))};
  }
  ApplyScaleFactor(screenScale_->factor);
  ApplyReferencePixelsPerUnit(referencePixelsPerUnit_);
}

float CanvasScaler::ScaleForScreen(float w, float h) const {
  if (!(referenceResolution_.x > 0.0f) || !(referenceResolution_.y > 0.0f) || !(w > 0.0f) || !(h > 0.0f)) return 1.0f;
  const float sx = w / referenceResolution_.x;
  const float sy = h / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending the logarithms keeps a screen twice as wide and half as high at factor 1.
  const float t = std::clamp(match_, 0.0f, 1.0f);
  const float lx = std::log2(sx);
  const float ly = std::log2(sy);
  return std::exp2(lx + (ly - lx) * t);
}

void CanvasScaler::ApplyScaleFactor(float factor) {
  if (Canvas* canvas = GetCanvas()) canvas->SetScaleFactor(factor);
}

void CanvasScaler::ApplyReferencePixelsPerUnit(float value) {
  if (Canvas* canvas = GetCanvas()) canvas->SetReferencePixelsPerUnit(value);
}

}  // namespace platform
