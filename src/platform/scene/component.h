#pragma once

#include <cstddef>
#include <cstdint>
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
//                         has its own are visited, in the order they were added (one that is
//                         switched on during a walk is still visited there when it comes later
//                         in that order)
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

  // Takes the component out of the Update and LateUpdate walks until ResumeUpdates, for one with
  // nothing to do until it is told; being disabled and enabled again does not end the pause.
  void PauseUpdates();
  void ResumeUpdates();
  bool UpdatesPaused() const { return updatesPaused_; }
  // Like PauseUpdates, until the first frame that brings input (a key, mouse or pad button going
  // down or up, a touch beginning, moving or ending, the pointer or a stick moving): that frame
  // calls it as usual. For a part that only acts on input and has nothing in hand.
  void PauseUntilInput();
  // The Update and LateUpdate of a part that only fits itself to the scene: each is skipped while
  // the scene (see SceneChanges) and the screen are as they were when that call last ended, and a
  // steady one costs the walks nothing.
  void RunOnlyWhenSceneChanges() { onSceneChangeOnly_ = true; }
  // The same for a part that reads only objects it watches (Transform::Watch) and the screen:
  // changes of other objects leave it skipped too. Its calls must watch what they read (again
  // when what they read is other objects); a part's first calls run whatever the count.
  void RunOnlyWhenWatchedObjectsChange() {
    onSceneChangeOnly_ = true;
    watchedOnly_ = true;
  }
  // The next Update and LateUpdate run even if the scene stands still: for a change of the part's
  // own settings, which the scene's count does not see.
  void RunNextCallsAnyway();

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
  // Handed out of its object's block when it is added.
  platform::Liveness alive_{platform::Liveness::OnFirstUse{}};
  // Places in the engine's lists, so removing a component does not search them. A component is
  // in a phase's list only while its class has its own Update (LateUpdate), it has started, is
  // live and is not paused; the lists keep the order components were added in (`order_`).
  enum Phase : unsigned { kUpdatePhase = 1, kLateUpdatePhase = 2 };
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  static constexpr std::size_t kWaiting = static_cast<std::size_t>(-2);  // in the list's waiting part
  static constexpr std::size_t kParked = static_cast<std::size_t>(-3);   // steady, out of the walk
  std::size_t phaseIndex_[2] = {kNotListed, kNotListed};
  std::size_t parkedIndex_[2] = {0, 0};
  std::size_t inputIndex_ = kNotListed;  // in the engine's list of those paused until input
  // The scene's change count when the phase's last call ended, for RunOnlyWhenSceneChanges.
  std::uint64_t steadyAt_[2] = {0, 0};
  std::uint64_t order_ = 0;
  unsigned phases_ = 0;
  bool updatesPaused_ = false;
  bool onSceneChangeOnly_ = false;
  bool watchedOnly_ = false;  // gated on SceneChanges::NowWatched
  std::size_t startIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;  // in the engine's start queue at startIndex_
  bool starting_ = false;     // in the batch being started, at startIndex_
  bool pendingDestroy_ = false;
  bool destroyed_ = false;  // OnDestroy called
  // A routine was started for it once: most never start one, and their disabling or going asks
  // the routines nothing.
  bool hadRoutines_ = false;
};

}  // namespace platform
