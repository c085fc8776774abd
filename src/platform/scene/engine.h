#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame/dispatcher.h"
#include "platform/frame/routine.h"
#include "platform/frame/time.h"
#include "platform/scene/scene_changes.h"

namespace platform {

class AudioPlayer;
class Component;
class RoutineScheduler;
class SceneObject;
class TweenSystem;
class Worker;

// The frame loop and the owner of the scene. One per process in the game, one per test; the
// constructor makes it current and the destructor clears that.
class Engine {
 public:
  using DrawHookId = int;

  Engine();
  // Joins the workers, writes the crash tabs, stops the routines and destroys the scene: every
  // OnDisable, then every OnDestroy, then the work left for that moment, then the objects.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();  // throws std::logic_error when no engine is live
  static Engine* CurrentOrNull();

  // One frame: advance time; let the audio backend move on; drain the dispatcher; resume
  // routines; Start then Update of the enabled components; tweens; LateUpdate; deferred destroys;
  // layout hooks; draw hooks. Real time moves by dt, or to the reading of the real clock the frame
  // loop hands over.
  void Tick(float dt);
  void Tick(float dt, double realtimeSinceStartup);

  Time& GetTime() { return time_; }
  MainThreadDispatcher& Dispatcher() { return dispatcher_; }
  TweenSystem& Tweens() { return *tweens_; }
  SceneObject& Root() { return *root_; }
  // The one sound player; silent until the game gives it a sound device.
  AudioPlayer& Audio() { return *audio_; }

  // A routine with no host: it runs until it ends or is stopped. The first step runs here.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  bool IsRoutineRunning(RoutineId id) const;

  DrawHookId AddDrawHook(std::function<void()> hook);
  void RemoveDrawHook(DrawHookId id);
  // A hook with nothing to draw sleeps: the frames pass it over until its owner wakes it.
  void SetDrawHookAsleep(DrawHookId id, bool asleep);

  // Work of the layout phase, after the frame's updates and destroys and before the draw hooks,
  // in the order added. A subsystem adds its pass once under a key of its own: adding a key that
  // is there already only wakes its hook.
  void AddLayoutHook(const void* key, std::function<void()> hook);
  void RemoveLayoutHook(const void* key);
  // A hook that has nothing to do until the scene changes sleeps: the frames skip it until the
  // scene's change count is no longer `sceneCount`, the screen changes, or its key is added again.
  void SleepLayoutHook(const void* key, std::uint64_t sceneCount);
  // The same on a count of changes of the hook's own, which must outlive the hook: it sleeps until
  // `wakeCount` is no longer `at`, the screen changes, or its key is added again.
  void SleepLayoutHookOn(const void* key, const std::atomic<std::uint64_t>& wakeCount, std::uint64_t at);
  void RunLayoutHooks();

  // The first active object with this name, depth-first from the root; nullptr when none.
  SceneObject* FindObject(std::string_view name);

  // Waits for every worker started so far.
  void JoinWorkers();

  // True while the destructor takes the scene down.
  bool TearingDown() const { return tearingDown_; }
  // While the scene goes: `work` runs once every OnDestroy of the scene has run, before any
  // object is deleted (the last handed over first). What the whole scene may use as it goes (the
  // modules) closes there. At any other time it runs at once.
  void AfterSceneCallbacks(std::function<void()> work);

 private:
  friend class Component;
  friend class SceneObject;
  friend std::shared_ptr<Worker> StartWorker(std::string, std::function<void()>);

  RoutineId StartRoutineFor(Component* owner, Routine routine);
  void StopRoutinesOf(Component* owner);
  bool OwnsRoutine(const Component* owner, RoutineId id) const;

  // One list per phase, of the components that take part in it now (their class has the phase,
  // they have started, are live and not paused), in the order they were added. Slots are cleared
  // on removal; one that joins behind the list's end waits in a sorted side list; both are merged
  // at the next walk or at the end of the frame, so the walk tolerates changes made by the
  // callbacks it runs and a component costs nothing in a frame while it is out.
  struct PhaseList {
    std::vector<Component*> slots;
    std::vector<Component*> waiting;  // sorted by order
    std::uint64_t lastOrder = 0;      // order of the last slot filled
    bool holes = false;
  };
  void Register(Component* component, unsigned phases);
  void Unregister(Component* component);
  // Puts the component into or out of each phase's list, as its state says.
  void SyncPhases(Component* component);
  [[gnu::noinline]] void SyncListedPhases(Component* component);
  void JoinPhase(Component* component, int phase);
  void LeavePhase(Component* component, int phase);
  void MergePhase(int phase);
  void WalkPhase(int phase);
  // Steady scene-gated components wait out of the walks until the count they are gated on moves;
  // then those it wakes all go back, in their order.
  void Park(Component* component, int phase);
  void Unpark(Component* component);
  void UnparkGroup(int group);
  // The count a scene-gated component, or its group of parked ones, is gated on.
  static std::uint64_t GateCount(bool watchedOnly) {
    return watchedOnly ? SceneChanges::NowWatched() : SceneChanges::Now();
  }
  bool GroupWoken(int group) const { return parked_[group].count != 0 && parked_[group].at != GateCount(group == 1); }
  // Asked after every call of a walk, so the test is here and the work out of line.
  bool ParkedWoken() const { return GroupWoken(0) || GroupWoken(1); }
  void UnparkIfSceneMoved() {
    if (ParkedWoken()) [[unlikely]] UnparkWoken();
  }
  [[gnu::noinline]] void UnparkWoken();
  // Those paused until input, woken at the start of a frame that brings some.
  void WaitForInput(Component* component);
  void StopWaitingForInput(Component* component);
  void WakeOnInput();
  // A new screen size or safe area counts as a change of the scene.
  void NoteScreenChange();
  // Brings a component's lifecycle in line with its enabled flag and its object's activity:
  // Awake once when first active, then OnEnable or OnDisable on a change.
  void RefreshComponent(Component* component);
  void DisableSubtree(SceneObject* object);
  void RunOnDestroy(SceneObject* object);
  void ForgetObject(SceneObject* object);
  void QueueDestroy(SceneObject* object);
  void RunStarts();
  void RunDestroys();
  void DeleteBatch();
  void AddWorker(std::shared_ptr<Worker> worker);

  Time time_;
  // Made first and gone last, so components can still stop their sounds while the scene goes.
  std::unique_ptr<AudioPlayer> audio_;
  MainThreadDispatcher dispatcher_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneObject> root_;

  PhaseList phaseLists_[2];
  // The parked, by the count that wakes them: every change of the scene (0), or every change of
  // a watched object (1).
  struct ParkedGroup {
    std::vector<Component*> lists[2];  // by phase
    std::size_t count = 0;
    std::uint64_t at = 0;  // the count they were parked at
  };
  ParkedGroup parked_[2];
  std::vector<Component*> inputWaiters_;
  std::size_t inputWaiterCount_ = 0;
  std::uint64_t nextOrder_ = 1;
  unsigned screenVersion_ = ~0u;  // none seen yet
  std::vector<Component*> startQueue_;
  std::vector<Component*> starting_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<SceneObject*> destroying_;
  std::vector<SceneObject*> sweptParents_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;

  struct DrawHook {
    DrawHookId id;
    std::function<void()> hook;
    bool asleep = false;
  };
  std::vector<DrawHook> drawHooks_;
  struct LayoutHook {
    const void* key;
    std::function<void()> hook;
    bool removed = false;  // dropped after the pass, so a hook may remove itself
    bool asleep = false;
    // The count it sleeps on (the scene's or its own), its value then, and the screen's version.
    const std::atomic<std::uint64_t>* wakeCount = nullptr;
    std::uint64_t sleptAt = 0;
    unsigned screenAt = 0;
  };
  // Held by pointer, so a hook that adds hooks does not move the one running.
  std::vector<std::unique_ptr<LayoutHook>> layoutHooks_;
  bool layoutHooksRemoved_ = false;
  std::vector<DrawHook> addedDrawHooks_;
  bool drawHooksRemoved_ = false;  // some slot cleared, to be erased after the frame's walk
  // Hooks with something to call and awake, in either list: a frame with none walks neither.
  std::size_t awakeDrawHooks_ = 0;
  DrawHookId nextDrawHookId_ = 1;

  mutable std::mutex workersMutex_;
  std::vector<std::shared_ptr<Worker>> workers_;
  // On the disk's clock; none before the first write.
  std::optional<double> lastCrashFlush_;
  // While a change waits for the interval to end: the frames' real time and the frame at which
  // the disk's clock is read again (whichever comes first).
  double crashLookAt_ = 0.0;
  std::int64_t crashLookFrame_ = 0;
  bool crashLookArmed_ = false;  // the two above are set
  void FlushCrashTabsWhenDue();
  [[gnu::noinline]] void FlushCrashTabsNow();
  bool ticking_ = false;
  bool tearingDown_ = false;
  std::vector<std::function<void()>> afterSceneCallbacks_;
};

}  // namespace platform
