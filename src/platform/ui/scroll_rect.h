#pragma once

#include "platform/input/event_handlers.h"
#include "platform/maths/rect.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;

// A viewport that shows part of a larger content rectangle, dragged by the pointer. Clamped
// movement keeps the content covering the viewport; after a release the content glides on and
// slows down (inertia). With page snapping the content comes to rest on a whole page (one
// viewport along the scroll axis): the nearest one, or the next one in the direction of a flick.
// Positions are in the viewport's local units; time is real time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  // The viewport; its own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);
  bool Horizontal() const { return horizontal_; }
  bool Vertical() const { return vertical_; }
  void SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Fraction of the speed kept after one second of gliding.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

  Vector2 Velocity() const { return velocity_; }
  void StopMovement();
  bool IsDragging() const { return dragging_; }

  // 0 at the left (bottom), 1 at the right (top) end of the content.
  float HorizontalNormalizedPosition() const;
  float VerticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  UIEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

  // Page snapping, along the horizontal axis when it scrolls horizontally, else the vertical one.
  bool SnapToPages() const { return snap_; }
  void SetSnapToPages(bool snap) { snap_ = snap; }
  float SnapDuration() const { return snapDuration_; }
  void SetSnapDuration(float seconds) { snapDuration_ = seconds; }
  // Release speed (units per second) from which a drag goes on to the next page.
  float FlickSpeed() const { return flickSpeed_; }
  void SetFlickSpeed(float speed) { flickSpeed_ = speed; }
  float PageSize() const;
  int PageCount() const;
  // The page nearest to the current position.
  int CurrentPage() const;
  void ScrollToPage(int page, bool animate = true);
  bool IsSnapping() const { return snapping_; }
  UIEvent<int>& OnPageChanged() { return onPageChanged_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;

 private:
  bool ScrollsX() const { return horizontal_ || !vertical_; }
  // Content bounds in viewport space, widened to the view where the content is smaller.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  // How far along the pages the view is: 0 at the first page.
  float ScrollPosition() const;
  // Moves the content by a delta in viewport space.
  void MoveContent(Vector2 delta);
  // The offset that would bring content moved by `delta` back inside the limits.
  Vector2 ClampOffset(Vector2 delta) const;
  void StartSnap(int page);
  void FinishSnap();
  void Changed();

  Handle<RectTransform> content_;
  Handle<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Clamped;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  bool snap_ = false;
  float snapDuration_ = 0.2f;
  float flickSpeed_ = 400.0f;

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;  // content anchored position at the start of the drag
  Vector2 velocity_;
  Vector2 previousPosition_;
  bool hasPrevious_ = false;
  int dragStartPage_ = 0;
  bool snapping_ = false;
  float snapElapsed_ = 0.0f;
  Vector2 snapFrom_;
  Vector2 snapTo_;
  int snapPage_ = 0;
  int lastPage_ = 0;
  UIEvent<Vector2> onValueChanged_;
  UIEvent<int> onPageChanged_;
};

}  // namespace platform
