/*
 * Fits the canvas scale and a holder child to the screen. Update compares a snapshot of what the
 * last fit read and left with the present state and returns early while they agree; otherwise it
 * runs the base scaler and, if that came through Handle, takes a new snapshot. On a screen taller
 * than the default aspect ratio the holder gets its size and scale within the fit. In the other
 * case LateUpdate sizes it from the object's own rectangle and then completes the snapshot's
 * holder part.
 */
#include "ui/widgets/custom_canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/render/screen.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/widgets/aspect_ratio.h"

namespace Quenfold::UI {

// The handle is tried first, then a child of the known name, so a holder already in the scene is
// adopted and a new one is made only when there is none.
platform::SceneObject* CustomCanvasScaler::GetScaledHolder() {
  if (platform::SceneObject* known = scaledHolder.Get()) return known;
  platform::SceneObject* own = GetSceneObject();
  platform::SceneObject* holder = own->Find(kScaledHolderName);
  if (holder == nullptr) {
    holder = platform::CreateUiObject(kScaledHolderName, own);
    holder->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
  scaledHolder = holder;
  // The fit reads the holder's placement too.
  holder->GetTransform().Watch();
  platform::SceneChanges::Note();
  return holder;
}

float CustomCanvasScaler::GetRealScaleFactor() {
  platform::Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

// The inverse of the shrink given to the holder on a tall screen: with a real factor of 1.25 and a
// used factor of 1 the holder has scale 0.8, and a child scaled by 1.25 is back at 1.
platform::Vector3 CustomCanvasScaler::GetRelativeScaleToHolder() {
  const float real = GetRealScaleFactor();
  if (real > usedScaleFactor) {
    const float relative = real / usedScaleFactor;
    return {relative, relative, relative};
  }
  return {1.0f, 1.0f, 1.0f};
}

// Mixes the two ratios in log space, so double and half balance out. Against a reference of 1080
// by 1920, a screen of 1080 by 3840 with match 0.5 and base 2 gives logs 0 and 1, and 2 to the
// power 0.5, about 1.41. The base cancels out of the result, but it must be positive and not 1,
// whose log of 0 would be the divisor. Both sizes must be positive too.
float CustomCanvasScaler::Blend(float x, float y) const {
  const platform::Vector2 reference = ReferenceResolution();
  const float base = std::log(newLogBase);
  const float lx = std::log(x / reference.x) / base;
  const float ly = std::log(y / reference.y) / base;
  const float t = std::clamp(MatchWidthOrHeight(), 0.0f, 1.0f);
  return std::pow(newLogBase, lx + (ly - lx) * t);
}

void CustomCanvasScaler::HandleScaleWithScreenSize() {
  const float w = static_cast<float>(platform::Screen::Width());
  const float h = static_cast<float>(platform::Screen::Height());
  const platform::Vector2 reference = ReferenceResolution();
  float scaleFactor = 1.0f;
  switch (MatchMode()) {
    case ScreenMatchMode::Expand:
      scaleFactor = std::min(w / reference.x, h / reference.y);
      break;
    case ScreenMatchMode::Shrink:
      scaleFactor = std::max(w / reference.x, h / reference.y);
      break;
    case ScreenMatchMode::MatchWidthOrHeight: {
      // The tallest height that still counts as normal for this width: 1920 for a width of 1080 at
      // 9 by 16.
      const float nineBySixteen = static_cast<float>(AspectRatio::GetHeightFromWithAndRatio(w, defaultAspectRatio));
      scaleFactor = Blend(w, h);
      if (h > nineBySixteen) {
        scaleAdjusted = true;
        // The factor the screen would have if it ended at that height; the extra height affects
        // only the real factor.
        usedScaleFactor = Blend(w, nineBySixteen);
      } else {
        usedScaleFactor = scaleFactor;
        // At exactly the limit the flag keeps its earlier value.
        if (h < nineBySixteen) scaleAdjusted = false;
      }
      break;
    }
  }
  holderLeftToLateUpdate_ = !scaleAdjusted;
  if (scaleAdjusted) {
    // Brings the content back to the size it has at the limit. With a reference of 1080 by 1920
    // and match 1, a screen of 1080 by 2400 has factor 1.25 and used factor 1, so the scale is
    // 0.8.
    SetHolder(defaultScreenSize, usedScaleFactor / scaleFactor);
  } else {
    // The holder takes the object's own size here, which is read in LateUpdate, after the new
    // factor has been applied below.
    forceLateUpdate = true;
    // This frame's LateUpdate must run, though the fit may leave the scene as it was.
    RunNextCallsAnyway();
  }
  ApplyScaleFactor(scaleFactor);
  ApplyReferencePixelsPerUnit(ReferencePixelsPerUnit());
}

void CustomCanvasScaler::Update() {
  if (const Settings now{defaultScreenSize, defaultAspectRatio, newLogBase}; !(now == fittedSettings_)) {
    fittedSettings_ = now;
    Refit();
  }
  // The fit has nothing to do while what it reads stands as it left it; the scene's count alone
  // would have it fit again on every frame in which a card moves.
  if (fitState_ && !stateAwaitsLateUpdate_ && FitStateStands(*fitState_)) return;
  // Dropped before the base runs and taken again only if Handle was reached, so without a
  // completed fit the next frame tries again.
  fitState_.reset();
  stateAwaitsLateUpdate_ = false;
  handled_ = false;
  holderLeftToLateUpdate_ = false;
  CanvasScaler::Update();
  if (!handled_) return;
  fitState_ = CurrentFitState();
  // While this is set the snapshot's holder part is provisional, and Update does not trust it to
  // skip a fit.
  stateAwaitsLateUpdate_ = holderLeftToLateUpdate_;
}

void CustomCanvasScaler::Handle() {
  CanvasScaler::Handle();
  // Set after the base returns; it tells Update that a fit took place.
  handled_ = true;
}

void CustomCanvasScaler::LateUpdate() {
  if (!forceLateUpdate) return;
  forceLateUpdate = false;
  platform::RectTransform* own = platform::RectTransform::Of(GetSceneObject());
  // The holder covers the whole own rectangle unscaled, or the default size when the object has no
  // rectangle.
  SetHolder(own ? own->Size() : defaultScreenSize, 1.0f);
  if (stateAwaitsLateUpdate_ && fitState_) {
    // Only the holder's part: the canvas must still be as the fit in Update left it.
    fitState_->holder = CurrentHolderState();
  }
  stateAwaitsLateUpdate_ = false;
}

// Taken after the fit, so it also holds what the fit wrote, such as usedScaleFactor and the
// canvas's factor. A field added here must be compared in FitStateStands as well, or a change to
// it goes unnoticed.
CustomCanvasScaler::FitState CustomCanvasScaler::CurrentFitState() {
  FitState state;
  state.width = platform::Screen::Width();
  state.height = platform::Screen::Height();
  state.settings = {defaultScreenSize, defaultAspectRatio, newLogBase};
  state.scaleMode = UiScaleMode();
  state.referenceResolution = ReferenceResolution();
  state.matchMode = MatchMode();
  state.match = MatchWidthOrHeight();
  state.constantScaleFactor = ScaleFactor();
  state.referencePixelsPerUnit = ReferencePixelsPerUnit();
  state.usedScaleFactor = usedScaleFactor;
  state.scaleAdjusted = scaleAdjusted;
  if (platform::Canvas* canvas = GetCanvas()) {
    state.canvas = canvas;
    state.root = canvas->IsRootCanvas();
    state.canvasScaleFactor = canvas->ScaleFactor();
    state.canvasPixelsPerUnit = canvas->ReferencePixelsPerUnit();
  }
  if (const platform::RectTransform* own = platform::RectTransform::Of(GetSceneObject())) {
    const platform::Transform& transform = GetSceneObject()->GetTransform();
    state.anchorMin = own->AnchorMin();
    state.anchorMax = own->AnchorMax();
    state.pivot = own->Pivot();
    state.sizeDelta = own->SizeDelta();
    state.size = own->Size();
    state.position = transform.LocalPosition();
    state.angles = transform.LocalEulerAngles();
    state.scale = transform.LocalScale();
  }
  state.holder = CurrentHolderState();
  return state;
}

// The same answer as comparing with CurrentFitState(), read in place: it runs in every frame.
bool CustomCanvasScaler::FitStateStands(const FitState& state) {
  // Stands in for the parts CurrentFitState leaves at their defaults when there is no canvas or
  // rectangle, so one that has appeared or gone since can show up as a difference.
  static const FitState blank;
  if (state.width != platform::Screen::Width() || state.height != platform::Screen::Height()) return false;
  if (!(state.settings == Settings{defaultScreenSize, defaultAspectRatio, newLogBase})) return false;
  if (state.scaleMode != UiScaleMode() || !(state.referenceResolution == ReferenceResolution()) ||
      state.matchMode != MatchMode() || !(state.match == MatchWidthOrHeight()) ||
      !(state.constantScaleFactor == ScaleFactor()) || !(state.referencePixelsPerUnit == ReferencePixelsPerUnit()) ||
      !(state.usedScaleFactor == usedScaleFactor) || state.scaleAdjusted != scaleAdjusted) {
    return false;
  }
  platform::Canvas* canvas = GetCanvas();
  if (state.canvas != canvas) return false;
  const bool canvasStands = canvas ? state.root == canvas->IsRootCanvas() && state.canvasScaleFactor == canvas->ScaleFactor() &&
                                         state.canvasPixelsPerUnit == canvas->ReferencePixelsPerUnit()
                                   : state.root == blank.root && state.canvasScaleFactor == blank.canvasScaleFactor &&
                                         state.canvasPixelsPerUnit == blank.canvasPixelsPerUnit;
  if (!canvasStands) return false;
  if (const platform::RectTransform* own = platform::RectTransform::Of(GetSceneObject())) {
    const platform::Transform& transform = GetSceneObject()->GetTransform();
    if (!(state.anchorMin == own->AnchorMin() && state.anchorMax == own->AnchorMax() && state.pivot == own->Pivot() &&
          state.sizeDelta == own->SizeDelta() && state.size == own->Size() && state.position == transform.LocalPosition() &&
          state.angles == transform.LocalEulerAngles() && state.scale == transform.LocalScale())) {
      return false;
    }
  } else if (!(state.anchorMin == blank.anchorMin && state.anchorMax == blank.anchorMax && state.pivot == blank.pivot &&
               state.sizeDelta == blank.sizeDelta && state.size == blank.size && state.position == blank.position &&
               state.angles == blank.angles && state.scale == blank.scale)) {
    return false;
  }
  const FitState::Holder& holder = state.holder;
  // Read from the handle and not through GetScaledHolder, which could create an object during a
  // mere comparison. A holder that has gone reads as null, differs from the snapshot and leads to
  // a new fit.
  platform::SceneObject* object = scaledHolder.Get();
  if (holder.object != object) return false;
  if (const platform::RectTransform* rect = platform::RectTransform::Of(object)) {
    return holder.anchorMin == rect->AnchorMin() && holder.anchorMax == rect->AnchorMax() &&
           holder.sizeDelta == rect->SizeDelta() && holder.size == rect->Size() &&
           holder.scale == object->GetTransform().LocalScale();
  }
  return holder.anchorMin == blank.holder.anchorMin && holder.anchorMax == blank.holder.anchorMax &&
         holder.sizeDelta == blank.holder.sizeDelta && holder.size == blank.holder.size &&
         holder.scale == blank.holder.scale;
}

CustomCanvasScaler::FitState::Holder CustomCanvasScaler::CurrentHolderState() {
  FitState::Holder state;
  state.object = scaledHolder.Get();
  if (const platform::RectTransform* holder = platform::RectTransform::Of(state.object)) {
    state.anchorMin = holder->AnchorMin();
    state.anchorMax = holder->AnchorMax();
    state.sizeDelta = holder->SizeDelta();
    state.size = holder->Size();
    state.scale = state.object->GetTransform().LocalScale();
  }
  return state;
}

void CustomCanvasScaler::SetHolder(platform::Vector2 size, float scale) {
  platform::RectTransform* holder = platform::RectTransform::Of(GetScaledHolder());
  // An adopted holder may lack a rectangle; it is then left as it is.
  if (holder == nullptr) return;
  holder->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, size.x);
  holder->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, size.y);
  // Set only when it differs: the late update fits the holder every frame, and a steady scene
  // must stay steady for what fits itself to it.
  platform::Transform& transform = holder->GetSceneObject()->GetTransform();
  if (const platform::Vector3 wanted{scale, scale, scale}; !(transform.LocalScale() == wanted)) transform.SetLocalScale(wanted);
}

}  // namespace Quenfold::UI
