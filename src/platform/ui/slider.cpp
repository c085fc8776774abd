/*
 * Keeps a number within a range and turns presses and drags along a track into that number. A
 * pointer position becomes a fraction of the track in UpdateDrag, then a value in
 * SetNormalizedValue, and ends in Set, which clamps, stores, redraws and last of all tells the
 * listeners. The fill and the handle are placed through their anchors, as fractions of their
 * parent.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/pointer_event_data.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// The visuals are updated even when Set finds the value unchanged: 5 in 0 to 10 is still 5 in 0 to
// 20, but its fraction drops from 0.5 to 0.25.
void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // The ends may be given in either order, while std::clamp needs the lower one first.
  float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero, so it counts as 0.
  if (min_ == max_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) { SetValue(min_ + (max_ - min_) * std::clamp(value, 0.0f, 1.0f)); }

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = rect;
  UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
  const float v = Clamp(value);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  // Listeners run after the value and the visuals are in place, so one that reads the slider sees
  // the new state.
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const int axis = Horizontal() ? 0 : 1;
  if (RectTransform* fill = fill_.Get()) {
    Vector2 lo = fill->AnchorMin();
    Vector2 hi = fill->AnchorMax();
    float& loAxis = axis == 0 ? lo.x : lo.y;
    float& hiAxis = axis == 0 ? hi.x : hi.y;
    // A reversed fill grows from the far edge: a fraction of 0.25 spans 0.75 to 1.
    if (Reversed()) {
      loAxis = 1.0f - n;
      hiAxis = 1.0f;
    } else {
      loAxis = 0.0f;
      hiAxis = n;
    }
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.Get()) {
    Vector2 lo = handle->AnchorMin();
    Vector2 hi = handle->AnchorMax();
    const float at = Reversed() ? 1.0f - n : n;
    (axis == 0 ? lo.x : lo.y) = at;
    (axis == 0 ? hi.x : hi.y) = at;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // The track is the area the handle or the fill moves in, else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* h = handle_.Get()) track = RectTransform::Of(h->GetSceneObject()->Parent());
  if (track == nullptr) {
    if (RectTransform* f = fill_.Get()) track = RectTransform::Of(f->GetSceneObject()->Parent());
  }
  if (track == nullptr) track = RectTransform::Of(GetSceneObject());
  if (track == nullptr) return;
  const Rect r = track->GetRect();
  const std::optional<Vector2> at = track->ScreenToLocal(eventData.position);
  const float length = Horizontal() ? r.width : r.height;
  // A track without length would divide by zero, and a position that can't be mapped leaves the
  // value alone.
  if (!at || length <= 0.0f) return;
  const Vector2 local = *at;
  // The rectangle's own origin is taken off first: with x -100 and width 200, a local x of 50
  // gives 0.75.
  float n = Horizontal() ? (local.x - r.x) / length : (local.y - r.y) / length;
  n = std::clamp(n, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(eventData);
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace platform
