#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/debug_log.h"
#include "core/bus/listener_owner.h"
#include "core/modules/iqf_module_manager.h"
#include "core/util/type_name.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "platform/system/application.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class ModelAnimator;

// The base of plain objects (models, managers, stores): module lookups, the debug log line,
// logging from worker threads, and a shared host component for frame-stepped routines. Its bus
// entries, routines and delayed calls go away with it.
class QFModel : public ListenerOwner {
 public:
  static constexpr const char* kRoutineHostName = "AnimationManager";

  QFModel() = default;
  QFModel(const QFModel& other) : ListenerOwner(other), enabledLogging(other.enabledLogging) {}
  QFModel& operator=(const QFModel& other) {
    enabledLogging = other.enabledLogging;
    return *this;
  }
  virtual ~QFModel();

  template <class T>
  static T* GetQFModule() {
    return ModuleManager().template GetModuleFromBuild<T>();
  }
  template <class T>
  static bool TryGetQFModule(T*& module) {
    return ModuleManager().TryGetModuleFromBuild(module);
  }
  // Forgets the cached module manager; the next lookup asks the bus again.
  static void ClearModuleMaster();
  static void ForgetModuleManager(const IQFModuleManager* manager);

  template <class... A>
  void Log(std::string_view what, const A&... some) const {
    if (enabledLogging && platform::Application::IsDebugBuild()) DebugLog::Write(what, {ToText(some)...});
  }
  template <class... A>
  void LogWithClassName(const A&... some) const {
    Log(ShortTypeName(typeid(*this)), some...);
  }
  template <class... A>
  void LogThreadSafe(const A&... some) const {
    if (enabledLogging) DebugLog::WriteLater(ShortTypeName(typeid(*this)), {ToText(some)...});
  }
  void LogErrorThreadSafe(std::string error) const;
  // Logged through Logger::DebugException; nothing is raised.
  void LogDebugException(const std::string& message) const;

  // The ModelAnimator on the scene object "AnimationManager", looked up again once destroyed;
  // nullptr when the scene has none.
  static ModelAnimator* mono();

  // Runs the routine on the host; it stops when this model goes away. Raises
  // NullReferenceException when the scene has no host.
  platform::RoutineId StartRoutine(platform::Routine routine);
  void StopRoutine(platform::RoutineId id);
  // A delayed call that is killed when this model goes away.
  platform::Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

  static void ResetForTests();

  bool enabledLogging = true;

 private:
  static IQFModuleManager& ModuleManager();
  static IQFModuleManager*& moduleMaster();
  static platform::Handle<ModelAnimator>& _mono();

  std::vector<std::pair<platform::Handle<ModelAnimator>, platform::RoutineId>> routines_;
};

}  // namespace Quenfold
