#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Sends an event to the components of an object that implement a handler interface. Also the way
// to deliver an event straight to an object (a simulated tap). Any interface works, so features
// can add their own event kinds.
namespace ExecuteEvents {

// Calls `call(handler)` on every enabled component of an active `target` implementing Handler,
// in component order; answers how many were called. One destroyed by an earlier one is skipped.
template <class Handler, class Call>
int Execute(SceneObject* target, Call&& call) {
  if (target == nullptr || !target->ActiveInHierarchy()) return 0;
  // Collected first: a handler may add components while the others wait. Each keeps its
  // liveness token, since a handler may also destroy the others (a close button its dialog).
  struct Found {
    Handler* handler;
    LivenessToken alive;
  };
  // The usual few fit in place, so a dispatch allocates nothing; an object with more handlers
  // than that keeps the rest in a list of its own.
  std::array<Found, 16> found{};
  std::vector<Found> more;
  std::size_t n = 0;
  for (const auto& c : target->Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    auto* h = dynamic_cast<Handler*>(c.get());
    if (h == nullptr) continue;
    if (n < found.size()) {
      found[n++] = {h, c->Liveness()};
    } else {
      more.push_back({h, c->Liveness()});
    }
  }
  int called = 0;
  auto callLive = [&](Found& f) {
    if (!IsAlive(f.alive)) return;
    call(*f.handler);
    ++called;
  };
  for (std::size_t i = 0; i < n; ++i) callLive(found[i]);
  for (Found& f : more) callLive(f);
  return called;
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

// Sends the event to GetEventHandler(start); answers the object that took it, or null when
// none did or its handler destroyed it.
template <class Handler, class Call>
SceneObject* ExecuteHierarchy(SceneObject* start, Call&& call) {
  SceneObject* target = GetEventHandler<Handler>(start);
  if (target == nullptr) return nullptr;
  const Handle<SceneObject> taken = target;
  Execute<Handler>(target, call);
  return taken.Get();
}

}  // namespace ExecuteEvents

}  // namespace platform
