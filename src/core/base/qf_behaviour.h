#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/debug_log.h"
#include "core/bus/listener_owner.h"
#include "core/modules/iqf_module_manager.h"
#include "core/util/type_name.h"
#include "platform/frame/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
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
class QFBehaviour : public platform::Component, public ListenerOwner {
 public:
  // The build's module of class T; nullptr (logged by the manager) when the build lacks it.
  // Raises "Missing QFModuleManager or not initialized yet." before the manager has started.
  template <class T>
  static T* GetQFModule() {
    return ModuleManager().template GetModuleFromBuild<T>();
  }
  template <class T>
  static bool TryGetQFModule(T*& module) {
    return ModuleManager().TryGetModuleFromBuild(module);
  }

  // The debug line "<game time>: <what> <a><b>", in development builds when enabledLogging.
  template <class... A>
  void Log(std::string_view what, const A&... some) const {
    if (enabledLogging && platform::Application::IsDebugBuild()) DebugLog::Write(what, {ToText(some)...});
  }
  // The same with the component's class name as the label.
  template <class... A>
  void LogWithClassName(const A&... some) const {
    Log(ShortTypeName(typeid(*this)), some...);
  }
  // LogWithClassName from any thread: the line is written later on the main thread.
  template <class... A>
  void LogThreadSafe(const A&... some) const {
    if (enabledLogging) DebugLog::WriteLater(ShortTypeName(typeid(*this)), {ToText(some)...});
  }
  // Logger::Error from any thread, written later on the main thread.
  void LogErrorThreadSafe(std::string error) const;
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

  // A manager that goes away takes itself out of the shared cache, so no lookup reaches it.
  static void ForgetModuleManager(const IQFModuleManager* manager);
  static void ResetForTests();

  static constexpr const char* kNavManagerName = "QFNavManager";
  static constexpr const char* kCanvasModalName = "CanvasModal";

  bool enabledLogging = false;

 protected:
  QFBehaviour() = default;
  ~QFBehaviour() override;

  // Takes the master bus. A subclass with its own start step calls this first.
  void Start() override;

  IEventBus* eventBus = nullptr;

 private:
  template <class T>
  T* GetComponentInParentOfMine() const;

  static IQFModuleManager& ModuleManager();
  static IQFModuleManager*& moduleMaster();
};

template <class T>
T* QFBehaviour::GetComponentInParentOfMine() const {
  platform::SceneObject* object = GetSceneObject();
  return object ? object->template GetComponentInParent<T>() : nullptr;
}

}  // namespace Quenfold
