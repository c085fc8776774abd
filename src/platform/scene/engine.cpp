#include "platform/scene/engine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/audio/audio_player.h"
#include "platform/frame/routine_scheduler.h"
#include "platform/maths/rect.h"
#include "platform/render/screen.h"
#include "platform/scene/component.h"
#include "platform/scene/disk_clock.h"
#include "platform/scene/frame_end.h"
#include "platform/scene/input_reports.h"
#include "platform/scene/scene_changes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/worker.h"
#include "platform/system/crash_reporter.h"
#include "platform/system/log_sink.h"
#include "platform/tween/tween_system.h"

namespace platform {
namespace {

std::atomic<Engine*> current{nullptr};

// Only the thread running a frame keeps work for its end; any other runs its work at once.
struct FrameEndWork {
  const void* key;
  std::function<void()> work;
};
// How deep this thread is in frames: an engine frame within a game frame cut into steps is one
// deeper; the work waits for the outermost to end.
thread_local int frameDepth = 0;
thread_local std::vector<FrameEndWork> frameEndWork;

void EndFrame() {
  if (--frameDepth != 0 || frameEndWork.empty()) return;
  // Work handed over from here on runs at once.
  std::vector<FrameEndWork> due = std::move(frameEndWork);
  frameEndWork.clear();
  for (FrameEndWork& entry : due) {
    try {
      entry.work();
    } catch (const std::exception& e) {
      LogSink::Write(LogLevel::Exception, std::string("Work for the end of the frame failed: ") + e.what());
    } catch (...) {
      LogSink::Write(LogLevel::Exception, "Work for the end of the frame failed with an unknown exception");
    }
  }
}

// The crash tabs change with almost every message; writing them more often than this (on the
// disk's clock, whatever the time scale) costs disk time for nothing.
constexpr double kCrashFlushInterval = 1.0;
// Once the frames have been seen to run ahead of the disk (a sped-up run), the disk's clock is
// read again after at least this much of the frames' real time, not on nearly every frame near the
// interval's end.
constexpr double kCrashLookGap = 0.5;
// The most frames between two readings, in case the frames' time runs behind the disk's.
constexpr std::int64_t kCrashLookFrames = 32;

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable != nullptr ? readable : mangled;
  std::free(readable);
  return name;
}

// Inside a catch block: logs the exception being handled.
[[gnu::noinline]] void ReportFailure(const char* what, const Component* component) {
  try {
    throw;
  } catch (const std::exception& e) {
    LogSink::Write(LogLevel::Exception,
                   std::string(what) + " of " + TypeName(*component) + " failed: " + e.what());
  } catch (...) {
    LogSink::Write(LogLevel::Exception, std::string(what) + " of " + TypeName(*component) +
                                            " failed with an unknown exception");
  }
}

// A failing callback is logged and the frame goes on. The report is out of line, so a call
// costs no more than the callback itself.
template <class F>
void Guarded(const char* what, const Component* component, F&& call) {
  try {
    call();
  } catch (...) {
    ReportFailure(what, component);
  }
}

// Both out of the layout pass, which runs every frame and seldom needs them.
[[gnu::noinline]] void ReportLayoutHookFailure(const std::exception& e) {
  LogSink::Write(LogLevel::Exception, std::string("Layout hook failed: ") + e.what());
}

template <class Hooks>
[[gnu::noinline]] void DropRemoved(Hooks& hooks) {
  std::erase_if(hooks, [](const auto& h) { return h->removed; });
}

}  // namespace

Engine::Engine() {
  Engine* expected = nullptr;
  if (!current.compare_exchange_strong(expected, this)) {
    throw std::logic_error("An engine is already live; only one may exist at a time");
  }
  try {
    audio_ = std::make_unique<AudioPlayer>();
    tweens_ = std::make_unique<TweenSystem>();
    routines_ = std::make_unique<RoutineScheduler>(time_);
    root_.reset(new SceneObject("Root", this, nullptr));
  } catch (...) {
    current.store(nullptr);
    throw;
  }
}

Engine::~Engine() {
  JoinWorkers();
  // What the workers handed over last still runs, with the scene intact.
  dispatcher_.Drain();
  // Before the teardown, while whatever feeds lazy crash values is still there; on disk before
  // the engine is gone.
  CrashReporter::Flush();
  CrashReporter::WaitForWrites();
  routines_->StopAll();
  // The scene goes in one order: every OnDisable, then every OnDestroy, then what the objects
  // that the others use left for the end (the modules they started close there, after the rounds
  // and boards that use them), then the objects themselves.
  tearingDown_ = true;
  root_->RunDestroyCallbacks();
  while (!afterSceneCallbacks_.empty()) {
    std::function<void()> work = std::move(afterSceneCallbacks_.back());
    afterSceneCallbacks_.pop_back();
    try {
      work();
    } catch (const std::exception& e) {
      LogSink::Write(LogLevel::Exception, std::string("Work left for the end of the scene failed: ") + e.what());
    }
  }
  root_.reset();
  // OnDestroy may have started routines.
  routines_->StopAll();
  tweens_.reset();
  current.store(nullptr);
}

FrameEndScope::FrameEndScope() { ++frameDepth; }
FrameEndScope::~FrameEndScope() { EndFrame(); }

void AtFrameEnd(const void* key, std::function<void()> work) {
  if (frameDepth == 0) {
    work();
    return;
  }
  for (const FrameEndWork& entry : frameEndWork) {
    if (entry.key == key) return;
  }
  frameEndWork.push_back({key, std::move(work)});
}

void DropFrameEndWork(const void* key) {
  std::erase_if(frameEndWork, [key](const FrameEndWork& entry) { return entry.key == key; });
}

Engine& Engine::Current() {
  Engine* engine = current.load();
  if (engine == nullptr) throw std::logic_error("No engine is live");
  return *engine;
}

Engine* Engine::CurrentOrNull() { return current.load(); }

void Engine::AfterSceneCallbacks(std::function<void()> work) {
  if (!tearingDown_) {
    work();
    return;
  }
  afterSceneCallbacks_.push_back(std::move(work));
}

void Engine::Tick(float dt) { Tick(dt, time_.RealtimeSinceStartupPrecise() + (dt > 0.0f ? dt : 0.0f)); }

void Engine::Tick(float dt, double realtimeSinceStartup) {
  if (ticking_) {
    LogSink::Write(LogLevel::Error, "Engine::Tick called from inside a frame; ignored");
    return;
  }
  ticking_ = true;
  ++frameDepth;
  struct EndOfFrame {
    bool& flag;
    ~EndOfFrame() {
      flag = false;
      EndFrame();
    }
  } endOfFrame{ticking_};
  time_.Advance(dt, realtimeSinceStartup);
  if (inputWaiterCount_ != 0 && InputReports::lastFrame >= time_.FrameCount()) WakeOnInput();
  audio_->Update(time_.UnscaledDeltaTime());
  dispatcher_.Drain();
  routines_->ResumeAll();
  if (!startQueue_.empty()) RunStarts();
  // The screen changes between frames: with the window's events, or at the draw.
  NoteScreenChange();
  // A phase with no one listed or waiting, and no one parked whom the scene has woken, has
  // nothing to walk.
  auto walk = [this](int phase) {
    const PhaseList& list = phaseLists_[phase];
    if (!list.slots.empty() || !list.waiting.empty() || ParkedWoken()) {
      WalkPhase(phase);
    }
  };
  // Components added during this walk wait for their Start next frame.
  walk(0);
  tweens_->Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
  walk(1);

  if (!destroyQueue_.empty()) RunDestroys();
  RunLayoutHooks();

  for (std::size_t i = 0; awakeDrawHooks_ != 0 && i < drawHooks_.size(); ++i) {
    try {
      if (drawHooks_[i].hook && !drawHooks_[i].asleep) drawHooks_[i].hook();
    } catch (const std::exception& e) {
      LogSink::Write(LogLevel::Exception, std::string("Draw hook failed: ") + e.what());
    }
  }
  if (drawHooksRemoved_) {
    drawHooksRemoved_ = false;
    std::erase_if(drawHooks_, [](const DrawHook& h) { return !h.hook; });
  }
  if (!addedDrawHooks_.empty()) {
    for (DrawHook& h : addedDrawHooks_) {
      if (!h.hook) drawHooksRemoved_ = true;
      drawHooks_.push_back(std::move(h));
    }
    addedDrawHooks_.clear();
  }

  for (int phase = 0; phase < 2; ++phase) {
    if (phaseLists_[phase].holes || !phaseLists_[phase].waiting.empty()) MergePhase(phase);
  }
  FlushCrashTabsWhenDue();
}

// Nothing changed costs a look at the change marks; a change waiting for the interval to end
// reads the disk's clock only when the frames' real time says the interval may be over, or every
// few frames in case the frames' time runs behind the disk's.
void Engine::FlushCrashTabsWhenDue() {
  // While the interval runs nothing is done whether or not there are changes, so they are not
  // asked for (a bus's messages keep them coming).
  if (crashLookArmed_ && time_.RealtimeSinceStartupPrecise() < crashLookAt_ && time_.FrameCount() < crashLookFrame_) {
    return;
  }
  if (CrashReporter::HasChanges()) FlushCrashTabsNow();
}

void Engine::FlushCrashTabsNow() {
  const double realNow = time_.RealtimeSinceStartupPrecise();
  const double diskNow = DiskClock::Now();
  if (!lastCrashFlush_ || diskNow - *lastCrashFlush_ >= kCrashFlushInterval) {
    if (CrashReporter::Flush()) lastCrashFlush_ = diskNow;
    crashLookArmed_ = false;
    return;
  }
  // The frames' time said the interval might be over and the disk's says not: the frames run ahead.
  const bool framesAhead = crashLookArmed_ && realNow >= crashLookAt_;
  const double remaining = kCrashFlushInterval - (diskNow - *lastCrashFlush_);
  crashLookArmed_ = true;
  crashLookAt_ = realNow + (framesAhead ? std::max(remaining, kCrashLookGap) : remaining);
  crashLookFrame_ = time_.FrameCount() + kCrashLookFrames;
}

RoutineId Engine::StartRoutine(Routine routine) { return routines_->Start(std::move(routine), nullptr); }

RoutineId Engine::StartRoutineFor(Component* owner, Routine routine) {
  if (owner != nullptr && !owner->IsActiveAndEnabled()) {
    LogSink::Write(LogLevel::Error, "Routine couldn't be started because " + TypeName(*owner) +
                                        " is not active and enabled");
    return 0;
  }
  if (owner != nullptr) owner->hadRoutines_ = true;
  return routines_->Start(std::move(routine), owner);
}

void Engine::StopRoutine(RoutineId id) { routines_->Stop(id); }

bool Engine::IsRoutineRunning(RoutineId id) const { return routines_->IsRunning(id); }

void Engine::StopRoutinesOf(Component* owner) {
  if (owner->hadRoutines_) routines_->StopOwner(owner);
}

bool Engine::OwnsRoutine(const Component* owner, RoutineId id) const {
  return routines_->Owns(owner, id);
}

Engine::DrawHookId Engine::AddDrawHook(std::function<void()> hook) {
  const DrawHookId id = nextDrawHookId_++;
  // The list may be being walked right now; new hooks join after the frame.
  // An empty hook is dropped with the removed ones.
  if (!hook && !ticking_) drawHooksRemoved_ = true;
  if (hook) ++awakeDrawHooks_;
  (ticking_ ? addedDrawHooks_ : drawHooks_).push_back(DrawHook{id, std::move(hook)});
  return id;
}

// Cleared, not erased: the hook list may be being walked right now.
void Engine::RemoveDrawHook(DrawHookId id) {
  for (DrawHook& h : drawHooks_) {
    if (h.id == id) {
      if (h.hook && !h.asleep) --awakeDrawHooks_;
      h.hook = nullptr;
      drawHooksRemoved_ = true;
    }
  }
  std::erase_if(addedDrawHooks_, [this, id](const DrawHook& h) {
    if (h.id != id) return false;
    if (h.hook && !h.asleep) --awakeDrawHooks_;
    return true;
  });
  if (!ticking_) std::erase_if(drawHooks_, [](const DrawHook& h) { return !h.hook; });
}

void Engine::SetDrawHookAsleep(DrawHookId id, bool asleep) {
  for (std::vector<DrawHook>* list : {&drawHooks_, &addedDrawHooks_}) {
    for (DrawHook& h : *list) {
      if (h.id != id) continue;
      if (h.hook && h.asleep != asleep) asleep ? --awakeDrawHooks_ : ++awakeDrawHooks_;
      h.asleep = asleep;
    }
  }
}

void Engine::AddLayoutHook(const void* key, std::function<void()> hook) {
  for (const auto& h : layoutHooks_) {
    if (h->key == key && !h->removed) {
      h->asleep = false;
      return;
    }
  }
  layoutHooks_.push_back(std::make_unique<LayoutHook>(LayoutHook{key, std::move(hook)}));
}

void Engine::RemoveLayoutHook(const void* key) {
  for (auto& h : layoutHooks_) {
    if (h->key == key) h->removed = layoutHooksRemoved_ = true;
  }
}

void Engine::SleepLayoutHook(const void* key, std::uint64_t sceneCount) {
  SleepLayoutHookOn(key, SceneChanges::count, sceneCount);
}

void Engine::SleepLayoutHookOn(const void* key, const std::atomic<std::uint64_t>& wakeCount, std::uint64_t at) {
  for (const auto& h : layoutHooks_) {
    if (h->key != key || h->removed) continue;
    h->asleep = true;
    h->wakeCount = &wakeCount;
    h->sleptAt = at;
    h->screenAt = Screen::Version();
  }
}

void Engine::RunLayoutHooks() {
  // The list is looked at again only after a call: a hook may add hooks. A removed or empty one
  // that sleeps may be woken here, which no one sees.
  const std::unique_ptr<LayoutHook>* hooks = layoutHooks_.data();
  std::size_t count = layoutHooks_.size();
  for (std::size_t i = 0; i < count; ++i) {
    LayoutHook& h = *hooks[i];
    if (h.asleep) {
      if (h.sleptAt == h.wakeCount->load(std::memory_order_relaxed) && h.screenAt == Screen::Version()) continue;
      h.asleep = false;
    }
    if (h.removed || !h.hook) continue;
    try {
      h.hook();
    } catch (const std::exception& e) {
      ReportLayoutHookFailure(e);
    }
    hooks = layoutHooks_.data();
    count = layoutHooks_.size();
  }
  if (layoutHooksRemoved_) {
    layoutHooksRemoved_ = false;
    DropRemoved(layoutHooks_);
  }
}

namespace {
SceneObject* FindActive(SceneObject& at, std::string_view name) {
  for (const auto& child : at.Children()) {
    if (!child->ActiveSelf()) continue;
    if (child->Name() == name) return child.get();
    if (SceneObject* found = FindActive(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

SceneObject* Engine::FindObject(std::string_view name) {
  return root_->ActiveSelf() ? FindActive(*root_, name) : nullptr;
}

void Engine::AddWorker(std::shared_ptr<Worker> worker) {
  std::lock_guard lock(workersMutex_);
  // Finished workers are only kept until the next start, so the list stays short.
  std::erase_if(workers_, [](const std::shared_ptr<Worker>& w) {
    if (!w->Finished()) return false;
    w->Join();
    return true;
  });
  workers_.push_back(std::move(worker));
}

void Engine::JoinWorkers() {
  // Workers may start workers; join until none is left.
  for (;;) {
    std::vector<std::shared_ptr<Worker>> batch;
    {
      std::lock_guard lock(workersMutex_);
      batch.swap(workers_);
    }
    if (batch.empty()) return;
    for (auto& w : batch) w->Join();
  }
}

// --- components ---

void Engine::Register(Component* component, unsigned phases) {
  component->order_ = nextOrder_++;
  component->phases_ = phases;
}

// Every list a component is in knows its place there, so this costs the same however many
// components the scene holds.
void Engine::Unregister(Component* component) {
  if (component->hadRoutines_) routines_->StopOwner(component);
  StopWaitingForInput(component);
  LeavePhase(component, 0);
  LeavePhase(component, 1);
  if (component->startQueued_) startQueue_[component->startIndex_] = nullptr;
  if (component->starting_) starting_[component->startIndex_] = nullptr;
  component->startQueued_ = false;
  component->starting_ = false;
}

void Engine::SyncPhases(Component* c) {
  // Most components have neither Update nor LateUpdate, and are in no list to leave: they are
  // told apart before anything else is paid for.
  if (c->phases_ == 0 && c->phaseIndex_[0] == Component::kNotListed && c->phaseIndex_[1] == Component::kNotListed) {
    return;
  }
  SyncListedPhases(c);
}

void Engine::SyncListedPhases(Component* c) {
  const bool takesPart = c->started_ && c->live_ && !c->updatesPaused_ && !c->destroyed_;
  for (int phase = 0; phase < 2; ++phase) {
    const bool wanted = takesPart && (c->phases_ & (1u << phase)) != 0;
    const bool listed = c->phaseIndex_[phase] != Component::kNotListed;
    if (wanted && !listed) JoinPhase(c, phase);
    if (!wanted && listed) LeavePhase(c, phase);
  }
}

void Engine::JoinPhase(Component* c, int phase) {
  PhaseList& list = phaseLists_[phase];
  if (c->order_ > list.lastOrder) {
    // Behind every component listed: it takes the next slot, and a walk under way still reaches it.
    c->phaseIndex_[phase] = list.slots.size();
    list.slots.push_back(c);
    list.lastOrder = c->order_;
    return;
  }
  auto at = std::upper_bound(list.waiting.begin(), list.waiting.end(), c->order_,
                             [](std::uint64_t order, const Component* w) { return order < w->order_; });
  list.waiting.insert(at, c);
  c->phaseIndex_[phase] = Component::kWaiting;
}

void Engine::LeavePhase(Component* c, int phase) {
  PhaseList& list = phaseLists_[phase];
  std::size_t& index = c->phaseIndex_[phase];
  if (index == Component::kNotListed) return;
  if (index == Component::kWaiting) {
    auto at = std::lower_bound(list.waiting.begin(), list.waiting.end(), c->order_,
                               [](const Component* w, std::uint64_t order) { return w->order_ < order; });
    if (at != list.waiting.end() && *at == c) list.waiting.erase(at);
  } else if (index == Component::kParked) {
    ParkedGroup& group = parked_[c->watchedOnly_ ? 1 : 0];
    group.lists[phase][c->parkedIndex_[phase]] = nullptr;
    if (--group.count == 0) {
      group.lists[0].clear();
      group.lists[1].clear();
    }
  } else {
    if (index < list.slots.size() && list.slots[index] == c) list.slots[index] = nullptr;
    list.holes = true;
  }
  index = Component::kNotListed;
}

void Engine::Park(Component* c, int phase) {
  UnparkIfSceneMoved();
  LeavePhase(c, phase);
  ParkedGroup& group = parked_[c->watchedOnly_ ? 1 : 0];
  if (group.count == 0) group.at = GateCount(c->watchedOnly_);
  c->phaseIndex_[phase] = Component::kParked;
  c->parkedIndex_[phase] = group.lists[phase].size();
  group.lists[phase].push_back(c);
  ++group.count;
}

void Engine::Unpark(Component* c) {
  for (int phase = 0; phase < 2; ++phase) {
    if (c->phaseIndex_[phase] != Component::kParked) continue;
    LeavePhase(c, phase);
    JoinPhase(c, phase);
  }
}

void Engine::UnparkWoken() {
  for (int g = 0; g < 2; ++g) {
    if (GroupWoken(g)) UnparkGroup(g);
  }
}

// Into the waiting parts in one sort, so many parked components cost n log n, not n squared.
void Engine::UnparkGroup(int g) {
  ParkedGroup& group = parked_[g];
  for (int phase = 0; phase < 2; ++phase) {
    PhaseList& list = phaseLists_[phase];
    const std::size_t before = list.waiting.size();
    for (Component* c : group.lists[phase]) {
      if (c == nullptr) continue;
      c->phaseIndex_[phase] = Component::kWaiting;
      list.waiting.push_back(c);
    }
    group.lists[phase].clear();
    if (list.waiting.size() == before) continue;
    auto byOrder = [](const Component* a, const Component* b) { return a->order_ < b->order_; };
    std::sort(list.waiting.begin() + static_cast<std::ptrdiff_t>(before), list.waiting.end(), byOrder);
    std::inplace_merge(list.waiting.begin(), list.waiting.begin() + static_cast<std::ptrdiff_t>(before),
                       list.waiting.end(), byOrder);
  }
  group.count = 0;
}

void Engine::WaitForInput(Component* c) {
  if (c->inputIndex_ != Component::kNotListed) return;
  c->inputIndex_ = inputWaiters_.size();
  inputWaiters_.push_back(c);
  ++inputWaiterCount_;
}

void Engine::StopWaitingForInput(Component* c) {
  if (c->inputIndex_ == Component::kNotListed) return;
  inputWaiters_[c->inputIndex_] = nullptr;
  c->inputIndex_ = Component::kNotListed;
  if (--inputWaiterCount_ == 0) inputWaiters_.clear();
}

// Before the frame's walks, so each woken component sees the input as if it had never paused.
void Engine::WakeOnInput() {
  for (Component* c : inputWaiters_) {
    if (c == nullptr) continue;
    c->inputIndex_ = Component::kNotListed;
    c->updatesPaused_ = false;
    SyncPhases(c);
  }
  inputWaiters_.clear();
  inputWaiterCount_ = 0;
}

// Never during a walk: the walk goes by slot. In place, and only from the first slot that
// changes: the holes are closed, then the waiting ones are merged in from the back. Slots before
// those keep their places, and every listed component already knows its own.
void Engine::MergePhase(int phase) {
  PhaseList& list = phaseLists_[phase];
  std::vector<Component*>& slots = list.slots;
  if (list.holes) {
    const std::size_t count = slots.size();
    std::size_t kept = 0;
    while (kept < count && slots[kept] != nullptr) ++kept;
    for (std::size_t i = kept; i < count; ++i) {
      if (Component* c = slots[i]) {
        c->phaseIndex_[phase] = kept;
        slots[kept++] = c;
      }
    }
    slots.resize(kept);
  }
  if (!list.waiting.empty()) {
    std::size_t from = slots.size();
    std::size_t incoming = list.waiting.size();
    slots.resize(from + incoming);
    for (std::size_t to = slots.size(); incoming != 0;) {
      Component* c = from != 0 && slots[from - 1]->order_ > list.waiting[incoming - 1]->order_ ? slots[--from]
                                                                                               : list.waiting[--incoming];
      c->phaseIndex_[phase] = --to;
      slots[to] = c;
    }
    list.waiting.clear();
  }
  list.holes = false;
  list.lastOrder = slots.empty() ? 0 : slots.back()->order_;
}

// In the order components were added. One that joins during the walk is visited when it comes
// after the one being called, as it was when disabled components kept their places.
void Engine::WalkPhase(int phase) {
  PhaseList& list = phaseLists_[phase];
  UnparkIfSceneMoved();
  if (!list.waiting.empty()) MergePhase(phase);
  if (list.slots.empty()) return;
  auto walk = [this, &list](auto phaseConstant) {
    constexpr int kPhase = decltype(phaseConstant)::value;
    std::uint64_t last = 0;
    std::size_t next = 0;
    for (;;) {
      Component* c = nullptr;
      bool fromSlot = true;
      while (next < list.slots.size() && (c = list.slots[next]) == nullptr) ++next;
      if (next == list.slots.size()) c = nullptr;
      // Only a component that joined behind the list's end during this walk waits here.
      if (!list.waiting.empty()) [[unlikely]] {
        auto w = std::upper_bound(list.waiting.begin(), list.waiting.end(), last,
                                  [](std::uint64_t order, const Component* x) { return order < x->order_; });
        if (w != list.waiting.end() && (c == nullptr || (*w)->order_ < c->order_)) {
          c = *w;
          fromSlot = false;
        }
      }
      if (c == nullptr) return;
      const std::size_t slot = next;
      if (fromSlot) ++next;
      last = c->order_;
      const bool gated = c->onSceneChangeOnly_;
      if (gated && c->steadyAt_[kPhase] == GateCount(c->watchedOnly_)) {
        Park(c, kPhase);
        continue;
      }
      try {
        if constexpr (kPhase == 0) {
          c->Update();
        } else {
          c->LateUpdate();
        }
      } catch (...) {
        ReportFailure(kPhase == 0 ? "Update" : "LateUpdate", c);
      }
      UnparkIfSceneMoved();
      if (!gated) continue;
      // The call may have destroyed it; it is still there when its place still holds it.
      bool there = false;
      if (fromSlot) {
        there = slot < list.slots.size() && list.slots[slot] == c;
      } else {
        auto w = std::lower_bound(list.waiting.begin(), list.waiting.end(), last,
                                  [](const Component* x, std::uint64_t order) { return x->order_ < order; });
        there = w != list.waiting.end() && *w == c;
      }
      if (there) c->steadyAt_[kPhase] = GateCount(c->watchedOnly_);
    }
  };
  if (phase == 0) {
    walk(std::integral_constant<int, 0>{});
  } else {
    walk(std::integral_constant<int, 1>{});
  }
}

void Engine::NoteScreenChange() {
  const unsigned version = Screen::Version();
  if (version == screenVersion_) return;
  screenVersion_ = version;
  SceneChanges::Note();
}

void Engine::RefreshComponent(Component* c) {
  SceneChanges::NoteChangeOf(c->object_->GetTransform().ChangesWatched());
  if (c->destroyed_) return;
  SceneObject* object = c->object_;
  const bool active = object->ActiveInHierarchy();
  if (active && !c->awoken_) {
    c->awoken_ = true;
    Guarded("Awake", c, [c] { c->Awake(); });
    if (c->destroyed_) return;
  }
  // Awake may have changed either flag; read them again.
  const bool shouldLive = c->enabled_ && object->ActiveInHierarchy() && !object->destroying_;
  if (shouldLive && !c->live_) {
    c->live_ = true;
    SyncPhases(c);
    // One waiting in the batch being started gets its Start there.
    if (!c->started_ && !c->startQueued_ && !c->starting_) {
      c->startQueued_ = true;
      c->startIndex_ = startQueue_.size();
      startQueue_.push_back(c);
    }
    Guarded("OnEnable", c, [c] { c->OnEnable(); });
  } else if (!shouldLive && c->live_) {
    c->live_ = false;
    SyncPhases(c);
    if (c->hadRoutines_) routines_->StopOwner(c);
    Guarded("OnDisable", c, [c] { c->OnDisable(); });
  }
}

namespace scene_walks {
int refreshWalks = 0;
}  // namespace scene_walks

// Here, beside RefreshComponent, so that the walk takes it in: most objects hold a few components,
// and a call for each cost more than the little it finds to do.
[[gnu::flatten]] void SceneObject::RefreshActivity() {
  struct Walk {
    Walk() { ++scene_walks::refreshWalks; }
    ~Walk() { --scene_walks::refreshWalks; }
  } walk;
  // By index: callbacks may add components or children, or take children away.
  for (std::size_t i = 0; i < components_.size(); ++i) engine_->RefreshComponent(components_[i].get());
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (SceneObject* child = children_[i].get()) child->RefreshActivity();
  }
}

void Engine::RunStarts() {
  // Start may add components that need starting too; go until the queue stays empty.
  while (!startQueue_.empty()) {
    starting_.swap(startQueue_);
    for (Component* c : starting_) {
      if (c == nullptr) continue;
      c->startQueued_ = false;
      c->starting_ = true;
    }
    for (std::size_t i = 0; i < starting_.size(); ++i) {
      Component* c = starting_[i];
      if (c == nullptr) continue;
      c->starting_ = false;
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      SyncPhases(c);
      Guarded("Start", c, [c] { c->Start(); });
    }
    starting_.clear();
  }
}

void Engine::DisableSubtree(SceneObject* object) {
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->live_) {
      c->live_ = false;
      SyncPhases(c);
      if (c->hadRoutines_) routines_->StopOwner(c);
      Guarded("OnDisable", c, [c] { c->OnDisable(); });
    }
  }
  for (std::size_t i = 0; i < object->children_.size(); ++i) {
    SceneObject* child = object->children_[i].get();
    if (child == nullptr) continue;
    child->destroying_ = true;
    DisableSubtree(child);
  }
}

void Engine::RunOnDestroy(SceneObject* object) {
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    SyncPhases(c);
    SceneChanges::NoteChangeOf(object->GetTransform().ChangesWatched());
    if (c->hadRoutines_) routines_->StopOwner(c);
    // A component that never woke never ran, so it gets no OnDestroy either.
    if (c->awoken_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
  }
  for (std::size_t i = 0; i < object->children_.size(); ++i) {
    if (SceneObject* child = object->children_[i].get()) RunOnDestroy(child);
  }
}

void Engine::QueueDestroy(SceneObject* object) {
  object->destroyList_ = SceneObject::DestroyList::Queue;
  object->destroyIndex_ = destroyQueue_.size();
  destroyQueue_.push_back(object);
}

void Engine::RunDestroys() {
  while (!destroyQueue_.empty()) {
    destroying_.swap(destroyQueue_);
    for (SceneObject* o : destroying_) {
      if (o != nullptr) o->destroyList_ = SceneObject::DestroyList::Batch;
    }
    // Callbacks first for the whole batch, then the deletes, so OnDestroy can still look at the
    // objects destroyed with it.
    for (std::size_t i = 0; i < destroying_.size(); ++i) {
      if (SceneObject* o = destroying_[i]; o != nullptr && !o->destroying_) o->RunDestroyCallbacks();
    }
    DeleteBatch();
    destroying_.clear();
  }
}

// Takes the batch out of their parents with one pass over each parent's children (not one search
// per object), then deletes them. An object below another of the batch goes with that one, so
// children are still deleted before their parents.
void Engine::DeleteBatch() {
  for (SceneObject* o : destroying_) {
    if (o != nullptr) o->detachQueued_ = true;
  }
  for (SceneObject*& o : destroying_) {
    if (o == nullptr) continue;
    bool covered = false;
    for (const SceneObject* a = o->parent_; a != nullptr && !covered; a = a->parent_) covered = a->detachQueued_;
    if (covered) {
      o->detachQueued_ = false;
      o->destroyList_ = SceneObject::DestroyList::None;
      o = nullptr;
    }
  }
  sweptParents_.clear();
  for (SceneObject* o : destroying_) {
    if (o == nullptr) continue;
    SceneObject* parent = o->parent_;
    if (!parent->sweepQueued_) {
      parent->sweepQueued_ = true;
      sweptParents_.push_back(parent);
    }
  }
  for (SceneObject* parent : sweptParents_) {
    parent->sweepQueued_ = false;
    auto& children = parent->children_;
    auto keep = children.begin();
    for (auto it = children.begin(); it != children.end(); ++it) {
      if (*it == nullptr) continue;
      if ((*it)->detachQueued_) {
        graveyard_.push_back(std::move(*it));
      } else {
        (*it)->siblingSlot_ = static_cast<std::size_t>(keep - children.begin());
        if (keep != it) *keep = std::move(*it);
        ++keep;
      }
    }
    children.erase(keep, children.end());
    parent->holes_ = 0;
  }
  for (SceneObject*& o : destroying_) o = nullptr;
  for (auto& dead : graveyard_) dead.reset();
  graveyard_.clear();
  for (SceneObject* parent : sweptParents_) {
    if (!parent->destroying_) parent->NotifyChildrenChanged();
  }
  sweptParents_.clear();
}

void Engine::ForgetObject(SceneObject* object) {
  SceneChanges::NoteChangeOf(object->GetTransform().ChangesWatched());
  switch (object->destroyList_) {
    case SceneObject::DestroyList::Queue: destroyQueue_[object->destroyIndex_] = nullptr; break;
    case SceneObject::DestroyList::Batch: destroying_[object->destroyIndex_] = nullptr; break;
    case SceneObject::DestroyList::None: break;
  }
  object->destroyList_ = SceneObject::DestroyList::None;
}

}  // namespace platform
