#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/handle.h"

namespace platform {

class SceneObject;

// Pooled instances of named object templates (TemplateRegistry). Idle instances wait inactive
// under a hidden "ObjectPool" object of the scene, which owns them like any other object; the
// pool only keeps liveness handles, so an instance destroyed while pooled is simply dropped.
class ObjectPool {
 public:
  using ReleaseCallback = std::function<void(SceneObject&)>;

  static ObjectPool& Instance();
  static void ResetForTests();

  // Makes idle instances until `count` wait in the pool; answers how many it made. An unknown
  // template logs an error and makes none.
  int WarmUp(std::string_view templateName, int count);
  // An idle instance moved under `parent` (the scene root when null) and activated, or a new one
  // when none waits. nullptr, with an error logged, when the template is not registered.
  SceneObject* Spawn(std::string_view templateName, SceneObject* parent = nullptr);
  // Hands a spawned instance back: its template's release callback runs, then it is deactivated
  // and parked. Releasing an idle instance again does nothing; an object that did not come from
  // the pool is destroyed, with a warning.
  void Release(SceneObject* object);
  // Called with each released instance of that template, before it is parked.
  void SetReleaseCallback(std::string_view templateName, ReleaseCallback callback);

  bool IsIdle(const SceneObject* object) const;
  bool IsSpawned(const SceneObject* object) const;
  int IdleCount(std::string_view templateName) const;
  int SpawnedCount(std::string_view templateName) const;
  // The hidden inactive object idle instances wait under (made when missing).
  SceneObject* Root() { return Container(); }
  // Destroys the idle instances and forgets every template.
  void Clear();

 private:
  struct Pool {
    std::string name;
    std::vector<Handle<SceneObject>> idle;
    ReleaseCallback onRelease;
  };
  // What the pool knows of an instance. One entry follows it between spawned and idle, so an
  // instance going back and forth makes and frees nothing; an empty handle answers nothing.
  struct Entry {
    Handle<SceneObject> object;
    std::size_t pool = 0;  // for a spawned one
    bool idle = false;
  };

  Pool& PoolFor(std::string_view templateName);
  const Pool* FindPool(std::string_view templateName) const;
  SceneObject* Container();
  // Drops what was destroyed while spawned or idle, once the lists have doubled since the last
  // sweep: looking an object up stays constant in time and the lists do not grow with the dead.
  void SweepIfGrown();
  void Sweep();

  std::vector<Pool> pools_;
  // Spawned and idle instances by address; an entry whose object is gone answers nothing (the
  // address may be taken again).
  std::unordered_map<const SceneObject*, Entry> entries_;
  std::size_t sweptSize_ = 0;
  Handle<SceneObject> container_;
};

}  // namespace platform
