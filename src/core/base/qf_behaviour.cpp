/*
 * Gives scene components their bus pointer, debug exceptions, delayed calls and canvas lookups.
 * The bus is taken in Start, so eventBus is null before that. Delayed calls carry the component as
 * their target, by which the destructor kills them. GetCanvasModal builds on the other lookups and
 * tries three places in turn.
 */
#include "core/base/qf_behaviour.h"

#include "core/bus/event_bus.h"
#include "core/util/logger.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"

namespace Quenfold {

QFBehaviour::~QFBehaviour() {
  // A component may be destroyed when there is no engine any more; its tweens are killed only
  // while there is one.
  if (platform::Engine::CurrentOrNull() != nullptr) platform::KillTarget(this);
}

void QFBehaviour::Start() { eventBus = &EventBus::Instance(); }

// This clears the cache of QFServices<QFBehaviour> only; QFModel has its own.
void QFBehaviour::ResetForTests() { moduleMaster() = nullptr; }

void QFBehaviour::LogDebugException(const std::string& message) const {
  if (platform::Application::IsDebugBuild()) throw Exception(message);
  // Callers have to cope with both outcomes, because in this build execution goes on after the
  // call.
  Logger::Error(message);
}

platform::Routine QFBehaviour::Delay(float seconds) { co_await platform::Seconds(seconds); }

platform::Tween QFBehaviour::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
  platform::Tween tween = platform::DelayedCall(seconds, std::move(callback), unscaled);
  // The target ties the call to this component, so the destructor can cancel a callback that is
  // still waiting.
  tween.SetTarget(this);
  return tween;
}

platform::Canvas* QFBehaviour::GetMyCanvas() const {
  platform::SceneObject* object = GetSceneObject();
  return object ? object->GetComponentInParent<platform::Canvas>() : nullptr;
}

platform::SceneObject* QFBehaviour::GetCanvasModal() const {
  platform::Canvas* canvas = GetMyCanvas();
  platform::SceneObject* canvasObject = canvas ? canvas->GetSceneObject() : nullptr;
  platform::SceneObject* found = nullptr;
  if (canvasObject != nullptr) {
    // Objects made without a parent hang under the engine's root: for the scene they are roots.
    platform::SceneObject* parent = canvasObject->Parent();
    // A nested canvas that is not the navigation root is passed over here, even if it has such a
    // child; the later steps decide.
    if (canvasObject->Name() == kNavManagerName || parent == nullptr || parent->IsRoot()) {
      found = canvasObject->Find(kCanvasModalName);
    }
  }
  if (found == nullptr) {
    // The screen-fitting scaler keeps its content under a holder of its own.
    if (auto* scaler = GetComponentInParentOfMine<platform::CanvasScaler>()) {
      // This step starts from the component, not from the canvas, so it can succeed even without a
      // canvas.
      if (platform::SceneObject* holder = scaler->ContentHolder()) found = holder->Find(kCanvasModalName);
    }
  }
  if (found == nullptr && canvasObject != nullptr) {
    // The search begins above the canvas object; one that bears this name itself was handled by
    // the first step.
    if (platform::SceneObject* nav = FindParentWithName(canvasObject, kNavManagerName)) {
      found = nav->Find(kCanvasModalName);
    }
  }
  if (found == nullptr) platform::LogSink::Write(platform::LogLevel::Error, "CanvasModal not found in QFNavManager");
  return found;
}

platform::SceneObject* QFBehaviour::FindParentWithName(const platform::SceneObject* childObject,
                                                       std::string_view name) {
  if (childObject == nullptr) return nullptr;
  for (platform::SceneObject* parent = childObject->Parent(); parent != nullptr; parent = parent->Parent()) {
    if (parent->Name() == name) return parent;
  }
  return nullptr;
}

}  // namespace Quenfold
