#pragma once

#include <array>
#include <cstddef>

#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Sends an event to the components of an object that implement a handler interface. Also the way
// to deliver an event straight to an object (a simulated tap). Any interface works, so features
// can add their own event kinds.
namespace ExecuteEvents {

// Calls `call(handler)` on every enabled component of an active `target` implementing Handler,
// in component order; answers how many were called.
template <class Handler, class Call>
int Execute(SceneObject* target, Call&& call) {
  if (target == nullptr || !target->ActiveInHierarchy()) return 0;
  // Collected first: a handler may add components while the others wait.
  std::array<Handler*, 16> found{};
  std::size_t n = 0;
  for (const auto& c : target->Components()) {
    if (n == found.size()) break;
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c.get())) found[n++] = h;
  }
  for (std::size_t i = 0; i < n; ++i) call(*found[i]);
  return static_cast<int>(n);
}

template <class Handler>
bool CanHandle(const SceneObject* target) {
  if (target == nullptr || !target->ActiveInHierarchy()) return false;
  for (const auto& c : target->Components()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) return true;
  }
  return false;
}

// The object itself or its nearest ancestor that handles the event; null when none does.
template <class Handler>
SceneObject* GetEventHandler(SceneObject* start) {
  for (SceneObject* o = start; o != nullptr; o = o->Parent()) {
    if (CanHandle<Handler>(o)) return o;
  }
  return nullptr;
}

// Sends the event to GetEventHandler(start); answers the object that took it.
template <class Handler, class Call>
SceneObject* ExecuteHierarchy(SceneObject* start, Call&& call) {
  SceneObject* target = GetEventHandler<Handler>(start);
  if (target != nullptr) Execute<Handler>(target, call);
  return target;
}

}  // namespace ExecuteEvents

}  // namespace platform
