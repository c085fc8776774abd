/*
 * Scrolls a content rectangle behind a viewport by drag, glide or page snap. Pointer events record
 * the drag and move the content at once, while LateUpdate measures the drag's speed and runs the
 * snap, the glide or the return to the limits. Positions are compared as bounds in the viewport's
 * space, and MoveContent turns each shift into a change of anchored position. Snapping and
 * dragging share velocity_, so the release must read it before StartSnap clears it.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/pointer_event_data.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace platform {
namespace {

// Without an engine the step is zero, so a glide or snap stands still instead of failing.
float UnscaledDeltaTime() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().UnscaledDeltaTime() : 0.0f;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) { content_ = content; }
void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport; }

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return RectTransform::Of(GetSceneObject());
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* view = Viewport();
  return view != nullptr ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  const RectTransform* content = content_.Get();
  const RectTransform* view = Viewport();
  if (content == nullptr || view == nullptr) return {};
  // A view scaled to nothing holds no content.
  const std::optional<Affine2> fromWorld = view->LocalToWorld().Inverse();
  if (!fromWorld) return {};
  const Affine2 toView = *fromWorld * content->LocalToWorld();
  Rect b = toView.ApplyBounds(content->GetRect());
  const Rect v = view->GetRect();
  const Vector2 pivot = content->Pivot();
  // Content smaller than the view rests where its pivot puts it.
  if (b.width < v.width) {
    const float extra = v.width - b.width;
    b = {b.x - extra * pivot.x, b.y, v.width, b.height};
  }
  if (b.height < v.height) {
    const float extra = v.height - b.height;
    b = {b.x, b.y - extra * pivot.y, b.width, v.height};
  }
  return b;
}

void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* content = content_.Get();
  const RectTransform* view = Viewport();
  if (content == nullptr || view == nullptr || (delta.x == 0.0f && delta.y == 0.0f)) return;
  // Viewport units to the units of the content's parent, where its position lives; a content or
  // parent scaled to nothing cannot be moved by a distance of the view.
  const std::optional<Affine2> fromContent = LocalAffine(*content->GetSceneObject()).Inverse();
  if (!fromContent) return;
  // The content's world map is its parent's map times its own, so multiplying by the inverse of
  // its own leaves the parent's. Its inverse takes the world shift into the units of the anchored
  // position.
  const std::optional<Affine2> fromWorld = (content->LocalToWorld() * *fromContent).Inverse();
  if (!fromWorld) return;
  const Vector2 world = view->LocalToWorld().ApplyVector(delta);
  const Vector2 local = fromWorld->ApplyVector(world);
  const Vector2 ap = content->AnchoredPosition();
  content->SetAnchoredPosition({ap.x + local.x, ap.y + local.y});
}

// The result is a correction to add to delta, not a replacement for it. For a view from 0 to 100,
// content that would span 20 to 320 gets -20, and content that would span -250 to 50 gets 50. The
// tolerance of 0.001 keeps rounding errors from causing endless tiny corrections.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Vector2 offset{0.0f, 0.0f};
  if (movementType_ == MovementType::Unrestricted) return offset;
  Rect b = ContentBounds();
  b.x += delta.x;
  b.y += delta.y;
  const Rect v = ViewBounds();
  auto axis = [](float viewMin, float viewMax, float min, float max) {
    const float minOffset = viewMin - min;
    const float maxOffset = viewMax - max;
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0.0f;
  };
  if (horizontal_) offset.x = axis(v.XMin(), v.XMax(), b.XMin(), b.XMax());
  if (vertical_) offset.y = axis(v.YMin(), v.YMax(), b.YMin(), b.YMax());
  return offset;
}

void ScrollRect::StopMovement() {
  velocity_ = {0.0f, 0.0f};
  snapping_ = false;
}

float ScrollRect::HorizontalNormalizedPosition() const {
  const Rect b = ContentBounds();
  const Rect v = ViewBounds();
  // Bounds no wider than the view leave nothing to scroll, and the division below would be by
  // zero. Otherwise a view from 0 to 100 over content from -50 to 250 gives 50 / 200 = 0.25.
  if (b.width <= v.width) return v.x > b.x ? 1.0f : 0.0f;
  return (v.x - b.x) / (b.width - v.width);
}

float ScrollRect::VerticalNormalizedPosition() const {
  const Rect b = ContentBounds();
  const Rect v = ViewBounds();
  if (b.height <= v.height) return v.y > b.y ? 1.0f : 0.0f;
  return (v.y - b.y) / (b.height - v.height);
}

// Solves the getter's formula for the content's left edge and moves by the difference. The value
// is not clamped here, and no change event is raised.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  const Rect b = ContentBounds();
  const Rect v = ViewBounds();
  MoveContent({v.x - value * (b.width - v.width) - b.x, 0.0f});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  const Rect b = ContentBounds();
  const Rect v = ViewBounds();
  MoveContent({0.0f, v.y - value * (b.height - v.height) - b.y});
}

float ScrollRect::PageSize() const {
  const Rect v = ViewBounds();
  return ScrollsX() ? v.width : v.height;
}

int ScrollRect::PageCount() const {
  const float page = PageSize();
  const RectTransform* content = content_.Get();
  if (page <= 0.0f || content == nullptr) return 1;
  const Rect b = ContentBounds();
  // Rounds to the nearest whole page, so content 950 long with pages of 300 counts as 3. At least
  // one page is reported, which keeps the upper limit of the page clamps from going below zero.
  return std::max(1, static_cast<int>(std::lround((ScrollsX() ? b.width : b.height) / page)));
}

float ScrollRect::ScrollPosition() const {
  const Rect b = ContentBounds();
  // Page 0 is at the left, or at the top when scrolling vertically, hence the maximum edges for y.
  const Rect v = ViewBounds();
  // Grows as the content moves left (horizontal) or up (vertical).
  return ScrollsX() ? v.XMin() - b.XMin() : b.YMax() - v.YMax();
}

int ScrollRect::CurrentPage() const {
  const float page = PageSize();
  if (page <= 0.0f) return 0;
  return std::clamp(static_cast<int>(std::lround(ScrollPosition() / page)), 0, PageCount() - 1);
}

void ScrollRect::StartSnap(int page) {
  page = std::clamp(page, 0, PageCount() - 1);
  // Distance still to go towards later pages. From position 450 to page 2 of size 300 it is 150,
  // which moves the content 150 left, or 150 up on the vertical axis.
  const float shift = page * PageSize() - ScrollPosition();
  const Rect b = ContentBounds();
  snapFrom_ = b.Min();
  snapTo_ = ScrollsX() ? Vector2{b.x - shift, b.y} : Vector2{b.x, b.y + shift};
  snapPage_ = page;
  snapElapsed_ = 0.0f;
  velocity_ = {0.0f, 0.0f};
  // A duration of zero or less skips the animation: the content jumps, and both events can fire
  // before this call returns.
  snapping_ = snapDuration_ > 0.0f;
  if (!snapping_) {
    MoveContent({snapTo_.x - snapFrom_.x, snapTo_.y - snapFrom_.y});
    Changed();
    FinishSnap();
  }
}

void ScrollRect::ScrollToPage(int page, bool animate) {
  if (animate) {
    StartSnap(page);
    return;
  }
  const float duration = snapDuration_;
  // A zero duration makes StartSnap take its immediate path; the configured one is put back
  // afterwards.
  snapDuration_ = 0.0f;
  StartSnap(page);
  snapDuration_ = duration;
}

void ScrollRect::Changed() {
  onValueChanged_.Invoke({HorizontalNormalizedPosition(), VerticalNormalizedPosition()});
}

void ScrollRect::FinishSnap() {
  snapping_ = false;
  // Coming to rest on the page last reported raises nothing, as when a short drag falls back. The
  // page is stored before the event, so a handler that scrolls again compares with the new page.
  if (snapPage_ == lastPage_) return;
  lastPage_ = snapPage_;
  onPageChanged_.Invoke(snapPage_);
}

// A press halts a glide or snap even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  const RectTransform* view = Viewport();
  if (eventData.button != InputButton::Left || view == nullptr || content_.Get() == nullptr) return;
  // From the press, so the movement made before the drag was recognised is not lost. A view
  // scaled to nothing cannot be dragged.
  const std::optional<Vector2> start = view->ScreenToLocal(eventData.pressPosition);
  if (!start) return;
  dragging_ = true;
  snapping_ = false;
  pointerStart_ = *start;
  // Kept as the lower-left corner of the bounds in viewport space, the measure OnDrag compares
  // with.
  contentStart_ = ContentBounds().Min();
  dragStartPage_ = CurrentPage();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  const RectTransform* view = Viewport();
  if (!dragging_ || eventData.button != InputButton::Left || view == nullptr) return;
  const std::optional<Vector2> at = view->ScreenToLocal(eventData.position);
  if (!at) return;
  const Vector2 local = *at;
  const Vector2 now = ContentBounds().Min();
  // The pointer's whole travel since the press less what the content has already moved: 30 against
  // 20 leaves 10. Working from the start avoids drift, and content held at an edge waits until the
  // pointer has come back by the overshoot.
  Vector2 delta{local.x - pointerStart_.x - (now.x - contentStart_.x),
                local.y - pointerStart_.y - (now.y - contentStart_.y)};
  if (!horizontal_) delta.x = 0.0f;
  if (!vertical_) delta.y = 0.0f;
  const Vector2 offset = ClampOffset(delta);
  MoveContent({delta.x + offset.x, delta.y + offset.y});
  Changed();
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != InputButton::Left) return;
  dragging_ = false;
  // Without page snapping the velocity is left as it is, for LateUpdate to glide on.
  if (!snap_) return;
  const float page = PageSize();
  if (page <= 0.0f) return;
  const float at = ScrollPosition() / page;
  const float speed = ScrollsX() ? -velocity_.x : velocity_.y;  // positive towards later pages
  int target = static_cast<int>(std::lround(at));
  if (std::fabs(speed) >= flickSpeed_) {
    // A flick goes to the next page boundary in its direction: from 1.2, forward gives 2 and back
    // gives 1. From exactly 2 they give 3 and 1. StartSnap clamps a target beyond the ends.
    target = speed > 0.0f ? static_cast<int>(std::floor(at)) + 1 : static_cast<int>(std::ceil(at)) - 1;
  }
  StartSnap(target);
}

// One branch runs per frame, a drag taking precedence over a snap and a snap over a glide. The
// pull back inside the limits runs only when none of these does.
void ScrollRect::LateUpdate() {
  if (content_.Get() == nullptr || Viewport() == nullptr) return;
  const float dt = UnscaledDeltaTime();
  const Vector2 position = ContentBounds().Min();
  if (dragging_) {
    if (hasPrevious_ && dt > 0.0f) {
      const Vector2 v{(position.x - previousPosition_.x) / dt, (position.y - previousPosition_.y) / dt};
      // Moves the velocity part of the way to the latest sample, so one uneven frame does not
      // decide a flick. A step of 0.02 s takes a fifth of the difference; from 0.1 s on the sample
      // is taken whole.
      const float k = std::min(dt * 10.0f, 1.0f);
      velocity_ = {velocity_.x + (v.x - velocity_.x) * k, velocity_.y + (v.y - velocity_.y) * k};
    }
  } else if (snapping_) {
    snapElapsed_ += dt;
    const float t = std::min(1.0f, snapElapsed_ / snapDuration_);
    // Starts fast and slows to the end: at half the time three quarters of the way is done.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const Vector2 target{snapFrom_.x + (snapTo_.x - snapFrom_.x) * eased, snapFrom_.y + (snapTo_.y - snapFrom_.y) * eased};
    MoveContent({target.x - position.x, target.y - position.y});
    Changed();
    if (t >= 1.0f) FinishSnap();
  } else if (dt > 0.0f && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
    Vector2 delta{0.0f, 0.0f};
    if (inertia_) {
      // The power makes the slowdown independent of the frame rate: two steps of half a second
      // keep as much speed as one of a second.
      const float keep = std::pow(decelerationRate_, dt);
      velocity_ = {velocity_.x * keep, velocity_.y * keep};
      // Decay alone would hardly ever reach zero, so speeds below one unit per second are cut off
      // to end the glide.
      if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
      if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
      delta = {horizontal_ ? velocity_.x * dt : 0.0f, vertical_ ? velocity_.y * dt : 0.0f};
    } else {
      velocity_ = {0.0f, 0.0f};
    }
    const Vector2 offset = ClampOffset(delta);
    // A correction means the edge was reached, so the glide ends on that axis while the other goes
    // on.
    if (offset.x != 0.0f) velocity_.x = 0.0f;
    if (offset.y != 0.0f) velocity_.y = 0.0f;
    MoveContent({delta.x + offset.x, delta.y + offset.y});
    Changed();
  } else if (movementType_ == MovementType::Clamped) {
    // Content that shrank or moved by itself comes back inside.
    const Vector2 offset = ClampOffset({0.0f, 0.0f});
    if (offset.x != 0.0f || offset.y != 0.0f) {
      MoveContent(offset);
      Changed();
    }
  }
  // Taken after this frame's own movement, so the next drag sample holds only what happened since.
  previousPosition_ = ContentBounds().Min();
  hasPrevious_ = true;
}

}  // namespace platform
