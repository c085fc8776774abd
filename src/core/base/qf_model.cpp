/*
 * Runs frame-stepped routines and delayed calls for plain objects, which are not scene components
 * and need a host. The routines go to a ModelAnimator found in the scene and shared by all models.
 * Each model records the host and id of what it started, so its destructor can stop its routines,
 * while delayed calls are killed by target.
 */
#include "core/base/qf_model.h"

#include "core/base/model_animator.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"

namespace Quenfold {

QFModel::~QFModel() {
  for (auto& [host, id] : routines_) {
    // The host may have been destroyed before the model; its handle then answers null and there is
    // nothing to stop.
    if (ModelAnimator* animator = host.Get()) animator->StopRoutine(id);
  }
  if (platform::Engine::CurrentOrNull() != nullptr) platform::KillTarget(this);
}

void QFModel::ClearModuleMaster() { moduleMaster() = nullptr; }

void QFModel::LogDebugException(const std::string& message) const {
  Logger::DebugException(Exception(message));
}

platform::Handle<ModelAnimator>& QFModel::_mono() {
  static platform::Handle<ModelAnimator> host;
  return host;
}

ModelAnimator* QFModel::mono() {
  if (ModelAnimator* cached = _mono().Get()) return cached;
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  platform::SceneObject* holder = engine ? engine->FindObject(kRoutineHostName) : nullptr;
  // Null is stored when there is no host, so the next call searches the scene again.
  _mono() = holder ? holder->GetComponent<ModelAnimator>() : nullptr;
  return _mono().Get();
}

platform::RoutineId QFModel::StartRoutine(platform::Routine routine) {
  ModelAnimator* host = mono();
  if (host == nullptr) throw NullReferenceException();
  // Forget routines that have ended meanwhile, so the list stays short.
  std::erase_if(routines_, [](const auto& entry) {
    const platform::Handle<ModelAnimator>& handle = entry.first;
    return handle.IsDestroyed() ||
           !platform::Engine::Current().IsRoutineRunning(entry.second);
  });
  platform::RoutineId id = host->StartRoutine(std::move(routine));
  // Id 0 is not recorded, so neither StopRoutine nor the destructor acts on it.
  if (id != 0) routines_.emplace_back(host, id);
  return id;
}

void QFModel::StopRoutine(platform::RoutineId id) {
  for (auto it = routines_.begin(); it != routines_.end(); ++it) {
    if (it->second != id) continue;
    if (ModelAnimator* host = it->first.Get()) host->StopRoutine(id);
    // The erase invalidates the iterator, so the loop has to end here. An id that this model did
    // not record matches no entry and is ignored.
    routines_.erase(it);
    return;
  }
}

platform::Tween QFModel::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  platform::Tween tween = platform::DelayedCall(seconds, std::move(callback), unscaled);
  tween.SetTarget(this);
  return tween;
}

void QFModel::ResetForTests() {
  moduleMaster() = nullptr;
  _mono().Reset();
}

}  // namespace Quenfold
