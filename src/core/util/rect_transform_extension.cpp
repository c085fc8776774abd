/*
 * Resizes UI rectangles by moving their offsets, measures them from their corners and builds a
 * tween that moves them. The width and height setters go through SetSize, passing the current
 * value for the other axis.
 */
#include "core/util/rect_transform_extension.h"

#include "platform/base/liveness.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

void RectTransformExtension::SetSize(platform::RectTransform* rect, platform::Vector2 newSize) {
  platform::Vector2 size = rect->Size();
  platform::Vector2 d{newSize.x - size.x, newSize.y - size.y};
  platform::Vector2 pivot = rect->Pivot();
  platform::Vector2 offsetMin = rect->OffsetMin();
  platform::Vector2 offsetMax = rect->OffsetMax();
  // The growth is split by the pivot so that the pivot point stays put. Going from width 100 to
  // 140 with pivot x 0.25 moves the left edge by -10 and the right edge by +30.
  rect->SetOffsetMin({offsetMin.x - d.x * pivot.x, offsetMin.y - d.y * pivot.y});
  rect->SetOffsetMax({offsetMax.x + d.x * (1.0f - pivot.x), offsetMax.y + d.y * (1.0f - pivot.y)});
}

void RectTransformExtension::SetWidth(platform::RectTransform* rect, float width) {
  SetSize(rect, {width, rect->Size().y});
}

void RectTransformExtension::SetHeight(platform::RectTransform* rect, float height) {
  SetSize(rect, {rect->Size().x, height});
}

float RectTransformExtension::GetWidthFromLocalCorners(const platform::RectTransform* rect) {
  if (rect == nullptr) return 0.0f;
  platform::Vector3 corners[4];
  rect->GetLocalCorners(corners);  // bottom-left, top-left, top-right, bottom-right
  return corners[1].x - corners[2].x;
}

// The position is in world space while the size is the rectangle's own, so scale has to bridge the
// two: 200 by 50 at scale 0.5 gives 100 by 25.
platform::Rect RectTransformExtension::GetWorldRect(const platform::RectTransform* rect, platform::Vector2 scale) {
  platform::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  platform::Vector2 size = rect->Size();
  return {corners[0].x, corners[0].y, size.x * scale.x, size.y * scale.y};
}

platform::Tween RectTransformExtension::DoLocalMoveAnchoredPosition(platform::RectTransform* rect,
                                                                    platform::Vector2 destination, float duration,
                                                                    platform::Ease ease) {
  // The tween can outlive the rectangle, so the raw pointer is handed out only while its liveness
  // token holds; afterwards the target is null.
  auto apply = platform::MakeTargetApply<platform::Vector2>(
      [token = rect->Liveness(), rect]() -> platform::RectTransform* { return platform::IsAlive(token) ? rect : nullptr; },
      [](platform::RectTransform& r) { return r.AnchoredPosition(); },
      [](platform::RectTransform& r, platform::Vector2 v) { r.SetAnchoredPosition(v); }, destination);
  platform::Tween tween = platform::MakeTween(std::move(apply), duration);
  tween.SetEase(ease).SetTarget(rect);
  // Handed back paused, so the caller has to start it.
  tween.Pause();
  return tween;
}

}  // namespace Quenfold
