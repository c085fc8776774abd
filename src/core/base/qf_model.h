#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/qf_services.h"
#include "core/bus/listener_owner.h"
#include "platform/frame/routine.h"
#include "platform/scene/handle.h"
#include "platform/tween/tween.h"

namespace Quenfold {

class ModelAnimator;

// The base of plain objects (models, managers, stores): module lookups, the debug log line,
// logging from worker threads, and a shared host component for frame-stepped routines. Its bus
// entries, routines and delayed calls go away with it.
class QFModel : public ListenerOwner, public QFServices<QFModel> {
 public:
  static constexpr const char* kRoutineHostName = "AnimationManager";

  QFModel() : QFServices(true) {}
  QFModel(const QFModel& other) : ListenerOwner(other), QFServices(other) {}
  QFModel& operator=(const QFModel& other) {
    QFServices::operator=(other);
    return *this;
  }
  virtual ~QFModel();

  // Forgets the cached module manager; the next lookup asks the bus again.
  static void ClearModuleMaster();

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

 private:
  static platform::Handle<ModelAnimator>& _mono();

  std::vector<std::pair<platform::Handle<ModelAnimator>, platform::RoutineId>> routines_;
};

}  // namespace Quenfold
