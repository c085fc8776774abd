/*
 * Declares a slider that holds its value in the units of its range and works out the fraction when
 * asked. Both public value setters go through the private Set, and direction is reduced to two
 * questions, which axis and which end, that drawing and dragging share.
 */
#pragma once

#include "platform/input/event_handlers.h"
#include "platform/scene/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class RectTransform;

// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value and the handle sits at the value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  // Each name runs from the minimum's end to the maximum's end.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  // Clamps and redraws like SetValue, but leaves the listeners out.
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float NormalizedValue() const;
  // Takes 0 to 1, clamped, and notifies as SetValue does.
  void SetNormalizedValue(float value);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);

  RectTransform* FillRect() const { return fill_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* rect);

  UIEvent<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool Horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
  // Positions grow to the right and upwards, so the directions running left or down are the
  // flipped ones.
  bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  // Both parts are optional: each use fetches the pointer again and checks it for null.
  Handle<RectTransform> fill_;
  Handle<RectTransform> handle_;
  UIEvent<float> onValueChanged_;
};

}  // namespace platform
