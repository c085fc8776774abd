#pragma once

#include <string>

#include "core/base/qf_behaviour.h"
#include "platform/input/event_handlers.h"
#include "platform/maths/vector.h"
#include "platform/scene/handle.h"

namespace Quenfold {
class IEventBus;
}  // namespace Quenfold

namespace Quenfold::Debug {

// Announces each time its object is switched on or off, so the panel redraws when it is shown.
class DebugMenuRefresher : public QFBehaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A drag that begins and ends on the overlay shows or hides the debug menu (child 2 of its own
// object); a tap does nothing. Development builds only.
class DebugMenuTouchInput : public QFBehaviour,
                            public platform::IBeginDragHandler,
                            public platform::IDragHandler,
                            public platform::IEndDragHandler {
 public:
  void toggleMenu();
  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;

  bool IsShown() const { return isShown; }
  platform::SceneObject* DebugMenuObject() const { return debugMenu.Get(); }

 protected:
  void Start() override;

 private:
  // What the opener believes; it starts as hidden whatever the scene shows.
  bool isShown = false;
  platform::Handle<platform::SceneObject> debugMenu;
  platform::Vector2 _startPosition{};
};

// The strip a drag starts on lies over the game's own edge: a press, release and tap on it go to
// what lies under the overlay, so only a drag is the overlay's.
class DebugOverlayPassThrough : public platform::Component,
                                public platform::IPointerDownHandler,
                                public platform::IPointerUpHandler,
                                public platform::IPointerClickHandler {
 public:
  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;
  void OnPointerClick(platform::PointerEventData& eventData) override;

 private:
  // The top-most object under the point that is not part of the overlay.
  platform::SceneObject* Below(platform::Vector2 point) const;
  platform::Handle<platform::SceneObject> pressed_;
};

// The controller's debug toggle on the main input dashboard; it only writes a log line.
class DebugMenuKeyInput : public QFBehaviour {
 public:
  static constexpr const char* dashboardId = "mainDashboard";
  void ToggleDebug();
  IEventBus* InputBus() const { return inputBus; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine AfterOneFrame();
  IEventBus* inputBus = nullptr;
};

}  // namespace Quenfold::Debug
