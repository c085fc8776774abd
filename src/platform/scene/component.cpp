#include "platform/scene/component.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"

namespace platform {

Component::Component() = default;

Component::~Component() {
  alive_.End();
  if (object_ != nullptr) object_->engine_->Unregister(this);
}

bool Component::IsActiveAndEnabled() const {
  // A closing scene's components act no more, though their objects are still shown as active.
  return enabled_ && !destroyed_ && object_ != nullptr && !object_->BeingDestroyed() && object_->ActiveInHierarchy();
}

Transform& Component::GetTransform() const { return object_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ != nullptr) object_->engine_->RefreshComponent(this);
}

void Component::PauseUpdates() {
  if (updatesPaused_) return;
  updatesPaused_ = true;
  if (object_ != nullptr) object_->engine_->SyncPhases(this);
}

void Component::ResumeUpdates() {
  if (!updatesPaused_) return;
  updatesPaused_ = false;
  if (object_ != nullptr) {
    object_->engine_->StopWaitingForInput(this);
    object_->engine_->SyncPhases(this);
  }
}

void Component::PauseUntilInput() {
  PauseUpdates();
  if (object_ != nullptr && !destroyed_) object_->engine_->WaitForInput(this);
}

void Component::RunNextCallsAnyway() {
  steadyAt_[0] = steadyAt_[1] = 0;
  if (object_ != nullptr) object_->engine_->Unpark(this);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (object_ == nullptr) return 0;
  return object_->engine_->StartRoutineFor(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (object_ != nullptr && object_->engine_->OwnsRoutine(this, id)) {
    object_->engine_->StopRoutine(id);
  }
}

void Component::StopAllRoutines() {
  if (object_ != nullptr) object_->engine_->StopRoutinesOf(this);
}

}  // namespace platform
