#pragma once

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "ui/input/qf_pointer_event_data.h"

namespace Quenfold {

// The base of the UI's controls that must tell a tap from a drag: a drag that ends within
// `dragTimeThreshold` of its beginning also counts as a tap, unless the subclass took its end.
// Subclasses act in AtTouch, AtBeginDrag, AtDrag and AtEndDrag and may refuse with CanDrag and
// CanTouch. (The cards of the board have an input of their own, with other rules.)
class SmarterDragAndTouch : public QFBehaviour,
                            public platform::IPointerClickHandler,
                            public platform::IBeginDragHandler,
                            public platform::IDragHandler,
                            public platform::IEndDragHandler {
 public:
  void OnPointerClick(platform::PointerEventData& eventData) override;
  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;

  bool isInDrag() const { return isInDrag_; }
  // The open or last drag still counts as a touch.
  bool IsInWaitingDrag() const;

  float dragAsTouchTime = 0.0f;  // game seconds
  float dragTimeThreshold = 0.2f;

 protected:
  virtual bool CanDrag() { return true; }
  virtual bool CanTouch() { return true; }
  virtual void AtTouch(QFPointerEventData& eventData);
  virtual void AtTouchDiscarded(QFPointerEventData& eventData);
  virtual void AtBeginDrag(QFPointerEventData& eventData);
  virtual void AtDrag(QFPointerEventData& eventData);
  // Answers whether the subclass handled the end; a short swipe ended within the touch window.
  virtual bool AtEndDrag(QFPointerEventData& eventData, bool isShortSwipe);

 private:
  static float Now();

  bool isInDrag_ = false;
};

}  // namespace Quenfold
