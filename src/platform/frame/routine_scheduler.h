#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/frame/routine.h"
#include "platform/frame/time.h"

namespace platform {

class Component;

namespace detail {

enum class WaitKind { Running, NextFrame, GameTime, RealTime, Condition };

// The engine's record of one started routine: what it waits for and which of its nested frames
// to resume.
struct RoutineSlot {
  RoutineId id = 0;
  const Component* owner = nullptr;
  const Time* time = nullptr;
  Routine::CoroutineHandle root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::Running;
  double until = 0.0;
  std::function<bool()> condition;
  bool finished = false;  // the root routine returned
  bool running = false;   // inside a resume
  bool stopRequested = false;
  bool dead = false;
};

}  // namespace detail

// Runs the engine's routines once a frame, in start order. Internal to the engine.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId Start(Routine routine, const Component* owner);
  void Stop(RoutineId id);
  // Most components that go away or turn off have no routines: a bit per owner answers nearly
  // all of those without a look-up.
  void StopOwner(const Component* owner) {
    if ((ownerBits_ & OwnerBit(owner)) != 0) StopOwnerRoutines(owner);
  }
  void StopAll();
  bool IsRunning(RoutineId id) const;
  bool Owns(const Component* owner, RoutineId id) const;
  // Resumes every routine whose wait is over, except those started during this call. Until the
  // earliest wait ends no routine is ready; a routine stepped since (a new one, or one resumed
  // from outside) may wait for less, so it makes the walk look again.
  void ResumeAll() {
    if (!stepped_ && !everyFrame_ && time_.TimeSinceStartPrecise() + kTimeSlack < nextGameDue_ &&
        time_.RealtimeSinceStartupPrecise() + kTimeSlack < nextRealDue_) {
      return;
    }
    ResumeReady();
  }

 private:
  // Float steps do not add up exactly (60 x 1/60 s is a hair off 1 s); a microsecond of slack
  // keeps "after N frames" waits on the frame one expects.
  static constexpr double kTimeSlack = 1e-6;

  void ResumeReady();
  void StopOwnerRoutines(const Component* owner);
  static std::uint64_t OwnerBit(const Component* owner) {
    const auto at = reinterpret_cast<std::uintptr_t>(owner);
    return std::uint64_t{1} << (((at >> 4) ^ (at >> 10)) & 63);
  }
  void ForgetOwner(const Component* owner);
  detail::RoutineSlot* Find(RoutineId id) const;
  void Step(detail::RoutineSlot& slot);
  void Kill(detail::RoutineSlot& slot);
  void Compact();
  // Notes when the next wait can end, so frames before it skip the walk.
  void NoteNextDue();

  const Time& time_;
  std::vector<std::unique_ptr<detail::RoutineSlot>> slots_;
  // Live routines per owner, so stopping the routines of an owner that has none (most
  // components, when they are destroyed) does not walk every routine.
  std::unordered_map<const Component*, int> ownerCounts_;
  std::uint64_t ownerBits_ = 0;  // the OwnerBit of every key of ownerCounts_
  // Nodes of owners whose routines all ended, for the next owner, so starting routines does not
  // allocate once as many owners have had routines at once as will.
  std::vector<std::unordered_map<const Component*, int>::node_type> spareOwners_;
  std::vector<std::unique_ptr<detail::RoutineSlot>> spare_;  // reused, so steady frames don't allocate
  RoutineId nextId_ = 1;
  int iterating_ = 0;
  bool hasDead_ = false;
  // Set when a routine ran outside the last walk's look at the waits (its wait may be new).
  bool stepped_ = false;
  // From the last walk: a routine waiting a frame or on a condition, and the earliest ends of
  // the game-time and real-time waits.
  bool everyFrame_ = false;
  double nextGameDue_ = 0.0;
  double nextRealDue_ = 0.0;
};

}  // namespace platform
