#pragma once

#include "platform/input/event_handlers.h"
#include "platform/maths/vector.h"
#include "platform/scene/component.h"

namespace platform {
struct PointerEventData;
}

namespace Quenfold::BoardV2 {

// The cards' input: tells a tap from a drag by time and distance: a begun drag waits until the pointer moved
// `dragDistanceThreshold` on an axis or `dragTimeThreshold` passed; released before that, it is a
// tap. Subclasses act in AtTouch, AtBeginDrag, AtDrag and AtEndDrag.
class SmarterDragAndTouch : public platform::Component,
                            public platform::IPointerDownHandler,
                            public platform::IPointerClickHandler,
                            public platform::IBeginDragHandler,
                            public platform::IDragHandler,
                            public platform::IEndDragHandler {
 public:
  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerClick(platform::PointerEventData& eventData) override;
  // A tap made by code (the auto-win), with an event that carries nothing.
  virtual void OnPointerClick();
  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;
  void OnApplicationPause(bool paused);

  bool isInDrag() const { return isInDrag_; }
  void ForceTouchTriggered(bool value) { touchTriggered = value; }

  float dragAsTouchTime = 0.0f;
  float dragTimeThreshold = 0.2f;
  float dragDistanceThreshold = 35.0f;
  platform::Vector2 delta;
  bool touchTriggered = false;
  // Cleared by the animators on cards they are moving.
  bool inputEnabled = true;

 protected:
  virtual void AtTouch(platform::PointerEventData& eventData);
  virtual void AtBeginDrag(platform::PointerEventData& eventData);
  virtual void AtDrag(platform::PointerEventData& eventData);
  virtual void AtEndDrag(platform::PointerEventData& eventData);

 private:
  float Now() const;

  bool isInDrag_ = false;
};

}  // namespace Quenfold::BoardV2
