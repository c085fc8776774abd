/*
 * Scales a board to its parent and pins it to the parent's top centre. OnEnable starts watching
 * the board's own transform and runs Fit, which takes the scale from ScaleFor. Fit writes a value
 * only where it differs from the wanted one, since its own writes touch the placement being
 * watched.
 */
#include "board_view/views/board_view_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"

namespace Quenfold {

namespace {

constexpr float kTolerance = 0.001f;

bool NearlyEqual(float a, float b) { return std::abs(a - b) < kTolerance; }

}  // namespace

// The smaller of the width and height ratios wins. For a parent of 2160 by 2708, a maxWidth of
// 1620 and a minHeight of 1354, width allows 1.5 and height 2, so the result is 1.5. A maxWidth
// below the reference width is raised to it.
float BoardViewFit::ScaleFor(platform::Vector2 parentSize, float maxWidth, float minHeight) {
  constexpr float width = BoardLayout::kReferenceWidth;
  const float widest = std::min(parentSize.x, std::max(maxWidth, width));
  const float scale = std::min(widest / width, parentSize.y / minHeight);
  // A parent with no size yet keeps the design size.
  return scale > 0.0f ? scale : 1.0f;
}

// The fit reads the board's own placement, so its moves wake it, and the parent's size, which
// follows the rectangles above; the cards' moves do not.
void BoardViewFit::OnEnable() {
  GetSceneObject()->GetTransform().Watch();
  Fit();
}

float BoardViewFit::Scale() const { return GetSceneObject()->GetTransform().LocalScale().x; }

void BoardViewFit::Fit() {
  platform::SceneObject* object = GetSceneObject();
  if (object->Parent() != nullptr) object->Parent()->KeepTheWayUpWatched(wayWatchedAt_, platform::Transform::Watching::kAllButMoves);
  platform::RectTransform* own = platform::RectTransform::Of(object);
  platform::RectTransform* parent = object->Parent() ? platform::RectTransform::Of(object->Parent()) : nullptr;
  if (own == nullptr || parent == nullptr) return;
  const platform::Vector2 room = parent->Size();
  const float scale = ScaleFor(room, maxWidth_, minHeight_);
  const platform::Vector2 top{0.5f, 1.0f};
  if (!(own->AnchorMin() == top) || !(own->AnchorMax() == top)) own->SetAnchors(top, top);
  if (!(own->Pivot() == top)) own->SetPivot(top);
  // Dividing by the scale makes the scaled board fill the parent's height: a room of 2700 at scale
  // 1.5 gives 1800 units.
  const platform::Vector2 size{BoardLayout::kReferenceWidth, room.y / scale};
  if (!NearlyEqual(own->SizeDelta().x, size.x) || !NearlyEqual(own->SizeDelta().y, size.y)) own->SetSizeDelta(size);
  const platform::Vector2 at = own->AnchoredPosition();
  if (!NearlyEqual(at.x, 0.0f) || !NearlyEqual(at.y, 0.0f)) own->SetAnchoredPosition({0.0f, 0.0f});
  platform::Transform& transform = object->GetTransform();
  if (!NearlyEqual(transform.LocalScale().x, scale) || !NearlyEqual(transform.LocalScale().y, scale)) {
    transform.SetLocalScale({scale, scale, 1.0f});
  }
}

}  // namespace Quenfold
