/*
 * Builds tweens that move a UI rectangle or change its size delta over time. The public functions
 * differ only in the getter and setter they hand to Make, which adds the handle, the snapping and
 * the target object shared by them.
 */
#include "platform/ui/rect_tweens.h"

#include <cmath>
#include <utility>

#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

float Snap(float v, bool snapping) { return snapping ? std::round(v) : v; }
Vector2 Snap(Vector2 v, bool snapping) { return {Snap(v.x, snapping), Snap(v.y, snapping)}; }

// T is float for one axis or Vector2 for both, and picks the Snap overload. Rounding touches only
// the value written: with snapping 2.4 is set as 2, while the end value is passed on unrounded.
template <class T, class Get, class Set>
Tween Make(RectTransform& rect, T end, float duration, bool snapping, Get get, Set set) {
  Handle<RectTransform> ref(&rect);
  auto snapped = [set, snapping](RectTransform& r, T v) { set(r, Snap(v, snapping)); };
  return MakeTween(MakeTargetApply([ref] { return ref.Get(); }, get, snapped, end), duration)
      .SetTarget(rect.GetSceneObject());
}

}  // namespace

Tween AnchoredPositionTo(RectTransform& rect, Vector2 anchored, float duration, bool snapping) {
  return Make(
      rect, anchored, duration, snapping, [](RectTransform& r) { return r.AnchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}

Tween AnchoredPositionX(RectTransform& rect, float x, float duration, bool snapping) {
  // The setter reads y afresh at each step, so an X and a Y tween can run on the same rectangle
  // together.
  return Make(
      rect, x, duration, snapping, [](RectTransform& r) { return r.AnchoredPosition().x; },
      [](RectTransform& r, float v) { r.SetAnchoredPosition({v, r.AnchoredPosition().y}); });
}

Tween AnchoredPositionY(RectTransform& rect, float y, float duration, bool snapping) {
  return Make(
      rect, y, duration, snapping, [](RectTransform& r) { return r.AnchoredPosition().y; },
      [](RectTransform& r, float v) { r.SetAnchoredPosition({r.AnchoredPosition().x, v}); });
}

Tween SizeDeltaTo(RectTransform& rect, Vector2 size, float duration, bool snapping) {
  return Make(
      rect, size, duration, snapping, [](RectTransform& r) { return r.SizeDelta(); },
      [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}

}  // namespace platform
