#pragma once

#include <cstddef>
#include <typeinfo>

#include "platform/base/liveness.h"
#include "platform/frame/routine.h"

namespace platform {

class Engine;
class SceneObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the lifecycle operations:
//   Awake      once, when added to an object active in the hierarchy (else on first activation)
//   OnEnable   each time the component becomes enabled and its object active in the hierarchy
//   Start      once, at the next frame's update step, before its first Update
//   Update / LateUpdate   every frame while enabled and active; only components whose class
//                         has its own are visited, in the order they were added
//   OnDisable  each time it stops being enabled-and-active (also before OnDestroy)
//   OnDestroy  once, when its object is destroyed
// Routines started on a component stop when it is disabled or destroyed.
class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  SceneObject* GetSceneObject() const { return object_; }
  Transform& GetTransform() const;

  // Runs the first step at once. On a component that is not active and enabled nothing runs, an
  // error is logged and 0 is returned.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // True from the moment the component's object is marked for destruction.
  bool IsPendingDestroy() const { return pendingDestroy_; }
  LivenessToken Liveness() const { return alive_.Token(); }

 protected:
  Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The object was moved under another parent (its own components hear it); `keptWorldPlace`
  // says the move was asked to keep where the object stands in the world.
  virtual void OnTransformParentChanged(bool /*keptWorldPlace*/) {}
  // A child of the object was added, removed or moved among its siblings.
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class SceneObject;
  friend class Engine;

  SceneObject* object_ = nullptr;
  // The class it was added as, which for a final class is its exact class: a lookup of one
  // compares addresses instead of the names a typeid comparison falls back to.
  const std::type_info* addedAs_ = nullptr;
  platform::Liveness alive_;
  // Places in the engine's lists, so removing a component does not search them. A component is
  // in a phase's list only when its class has its own Update (LateUpdate).
  enum Phase : unsigned { kUpdatePhase = 1, kLateUpdatePhase = 2 };
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::size_t updateIndex_ = kNotListed;
  std::size_t lateUpdateIndex_ = kNotListed;
  std::size_t startIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;  // in the engine's start queue at startIndex_
  bool starting_ = false;     // in the batch being started, at startIndex_
  bool pendingDestroy_ = false;
  bool destroyed_ = false;  // OnDestroy called
};

}  // namespace platform
