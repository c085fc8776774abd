#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/qf_services.h"
#include "core/bus/listener_owner.h"
#include "platform/frame/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

namespace platform {
class Canvas;
}  // namespace platform

namespace Quenfold {

namespace UI {
class CustomCanvasScaler;
}
class IEventBus;

// The base of the system's scene components: the master bus (taken at Start), module lookups
// through the module manager, the debug log line and logging from worker threads. Its bus
// entries and delayed calls go away with it.
class QFBehaviour : public platform::Component, public ListenerOwner, public QFServices<QFBehaviour> {
 public:
  // Development builds raise an exception carrying the message; others log it as an error.
  void LogDebugException(const std::string& message) const;

  // Waits `seconds` of game time once; run it from a routine with co_await.
  platform::Routine Delay(float seconds);
  // A delayed call that is killed when this component goes away.
  platform::Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

  // The UI canvas on this component's object or its nearest ancestor; nullptr when none.
  platform::Canvas* GetMyCanvas() const;
  // The screen-fitting scaler on this component's object or its nearest ancestor; nullptr when
  // none. A template, so only its callers need the scaler's type.
  template <class Scaler = UI::CustomCanvasScaler>
  Scaler* GetMyCustomCanvasScaler() const {
    return GetComponentInParentOfMine<Scaler>();
  }
  // The modal layer "CanvasModal": under the canvas's object when that is the navigation root
  // ("QFNavManager") or a top-level object, else under the scaler's holder, else under the nearest
  // "QFNavManager" above the canvas. Logs an error and answers nullptr when none is found.
  platform::SceneObject* GetCanvasModal() const;

  // The nearest proper ancestor named `name`; the object itself is not examined.
  static platform::SceneObject* FindParentWithName(const platform::SceneObject* childObject,
                                                   std::string_view name);

  static void ResetForTests();

  static constexpr const char* kNavManagerName = "QFNavManager";
  static constexpr const char* kCanvasModalName = "CanvasModal";

 protected:
  QFBehaviour() : QFServices(false) {}
  ~QFBehaviour() override;

  // Takes the master bus. A subclass with its own start step calls this first.
  void Start() override;

  IEventBus* eventBus = nullptr;

 private:
  template <class T>
  T* GetComponentInParentOfMine() const;
};

template <class T>
T* QFBehaviour::GetComponentInParentOfMine() const {
  platform::SceneObject* object = GetSceneObject();
  return object ? object->template GetComponentInParent<T>() : nullptr;
}

}  // namespace Quenfold
