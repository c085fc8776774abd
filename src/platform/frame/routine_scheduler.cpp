/*
 * Runs coroutines from start to end: Start puts each in a slot and steps it at once, ResumeReady
 * later steps those whose wait is over, and Kill frees their frames. Routines and the destructors
 * of their locals may call back in to start or stop others in the middle of a walk. So iterating_
 * counts the walks and frame destructions under way, and while it is above zero Compact leaves
 * slots_ alone and dead slots keep their places. Afterwards they move to spare_, from which Start
 * takes them again.
 */
#include "platform/frame/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/frame/time.h"
#include "platform/system/log_sink.h"

namespace platform {

using detail::RoutineSlot;
using detail::WaitKind;

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineId RoutineScheduler::Start(Routine routine, const Component* owner) {
  Routine::CoroutineHandle handle = routine.Release();
  if (!handle) return 0;
  std::unique_ptr<RoutineSlot> fresh;
  if (!spare_.empty()) {
    fresh = std::move(spare_.back());
    spare_.pop_back();
    *fresh = RoutineSlot{};
  } else {
    fresh = std::make_unique<RoutineSlot>();
  }
  RoutineSlot& slot = *fresh;
  // Ids count up from 1, as 0 is the answer for an empty routine; a reused slot gets a new id, so
  // an old one does not match it.
  slot.id = nextId_++;
  slot.owner = owner;
  if (owner != nullptr) {
    if (auto it = ownerCounts_.find(owner); it != ownerCounts_.end()) {
      ++it->second;
    } else if (!spareOwners_.empty()) {
      auto node = std::move(spareOwners_.back());
      spareOwners_.pop_back();
      node.key() = owner;
      node.mapped() = 1;
      ownerCounts_.insert(std::move(node));
    } else {
      ownerCounts_.emplace(owner, 1);
    }
    ownerBits_ |= OwnerBit(owner);
  }
  slot.time = &time_;
  slot.root = handle;
  slot.current = handle;
  handle.promise().slot = &slot;
  slots_.push_back(std::move(fresh));
  // Copied first, since a routine that ends in its first step may have its slot in spare_ by the
  // time Step returns.
  const RoutineId id = slot.id;
  Step(slot);
  return id;
}

RoutineSlot* RoutineScheduler::Find(RoutineId id) const {
  for (const auto& slot : slots_) {
    if (slot->id == id && !slot->dead) return slot.get();
  }
  return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  const RoutineSlot* slot = Find(id);
  return slot != nullptr && !slot->stopRequested;
}

bool RoutineScheduler::Owns(const Component* owner, RoutineId id) const {
  const RoutineSlot* slot = Find(id);
  return slot != nullptr && slot->owner == owner;
}

void RoutineScheduler::Stop(RoutineId id) {
  if (RoutineSlot* slot = Find(id)) Kill(*slot);
}

void RoutineScheduler::StopOwnerRoutines(const Component* owner) {
  // Two owners can share a bit, so StopOwner may let through one without routines; this look-up
  // turns it away before the walk.
  if (!ownerCounts_.contains(owner)) return;
  ++iterating_;
  // The size is read anew each turn, so routines that destructors start for this owner meanwhile
  // are stopped too.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    RoutineSlot& slot = *slots_[i];
    if (!slot.dead && slot.owner == owner) Kill(slot);
  }
  --iterating_;
  Compact();
}

void RoutineScheduler::StopAll() {
  // Destroying a frame may start or stop other routines; go until none is left.
  while (!slots_.empty()) {
    ++iterating_;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]->dead) Kill(*slots_[i]);
    }
    --iterating_;
    Compact();
    // Routines inside a resume were only marked and cannot be freed here; with nothing else left,
    // the loop would never end.
    if (std::all_of(slots_.begin(), slots_.end(), [](const auto& s) { return s->running; })) break;
  }
}

namespace {
constexpr std::size_t kSpareOwnerNodes = 32;
}  // namespace

void RoutineScheduler::ForgetOwner(const Component* owner) {
  if (spareOwners_.size() < kSpareOwnerNodes) {
    spareOwners_.push_back(ownerCounts_.extract(owner));
  } else {
    ownerCounts_.erase(owner);
  }
  // Another owner may share the bit of the one that left, so the mask is rebuilt from the owners
  // still counted.
  ownerBits_ = 0;
  for (const auto& [kept, count] : ownerCounts_) ownerBits_ |= OwnerBit(kept);
}

// A routine cannot destroy itself while it runs; that waits until it suspends.
void RoutineScheduler::Kill(RoutineSlot& slot) {
  if (slot.dead) return;
  if (slot.running) {
    slot.stopRequested = true;
    return;
  }
  // Marked before the frame goes, so a destructor that stops this same routine finds it dead
  // already and does not destroy it twice.
  slot.dead = true;
  hasDead_ = true;
  if (slot.owner != nullptr) {
    if (auto it = ownerCounts_.find(slot.owner); it != ownerCounts_.end() && --it->second <= 0) ForgetOwner(slot.owner);
  }
  slot.condition = nullptr;
  Routine::CoroutineHandle root = std::exchange(slot.root, {});
  slot.current = {};
  // Frees the root frame, whose nested Routine objects free theirs. Destructors of locals may
  // start or stop routines; the list is kept still until they are done.
  ++iterating_;
  if (root) root.destroy();
  --iterating_;
  Compact();
}

void RoutineScheduler::Step(RoutineSlot& slot) {
  stepped_ = true;
  slot.running = true;
  slot.wait = WaitKind::Running;
  slot.condition = nullptr;
  slot.current.resume();
  // Cleared before either Kill below, which would otherwise only set stopRequested and leave the
  // routine in place.
  slot.running = false;
  if (slot.finished) {
    // The error lives in the root's promise, so it is logged before Kill destroys that frame.
    if (auto error = slot.root.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        LogSink::Write(LogLevel::Exception, std::string("Routine failed: ") + e.what());
      } catch (...) {
        LogSink::Write(LogLevel::Exception, "Routine failed with an unknown exception");
      }
    }
    Kill(slot);
  } else if (slot.stopRequested) {
    Kill(slot);
  }
}

void RoutineScheduler::ResumeReady() {
  ++iterating_;
  // Start has already stepped what it appends, so the count taken here leaves routines started
  // during this walk to the next one.
  const std::size_t count = slots_.size();
  for (std::size_t i = 0; i < count && i < slots_.size(); ++i) {
    RoutineSlot& slot = *slots_[i];
    if (slot.dead || slot.running) continue;
    bool ready = false;
    switch (slot.wait) {
      case WaitKind::Running: break;
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::GameTime:
        ready = time_.TimeSinceStartPrecise() + kTimeSlack >= slot.until;
        break;
      case WaitKind::RealTime:
        ready = time_.RealtimeSinceStartupPrecise() + kTimeSlack >= slot.until;
        break;
      case WaitKind::Condition:
        try {
          // A missing condition counts as met; one that throws ends its routine rather than being
          // asked again.
          ready = !slot.condition || slot.condition();
        } catch (const std::exception& e) {
          LogSink::Write(LogLevel::Exception, std::string("Routine condition failed: ") + e.what());
          Kill(slot);
        } catch (...) {
          LogSink::Write(LogLevel::Exception, "Routine condition failed");
          Kill(slot);
        }
        break;
    }
    if (ready && !slot.dead) Step(slot);
  }
  --iterating_;
  Compact();
  NoteNextDue();
}

void RoutineScheduler::NoteNextDue() {
  stepped_ = false;
  everyFrame_ = false;
  // Infinity stands for no wait on that clock; with game waits until 5.0 and 2.0, nextGameDue_
  // ends at 2.0.
  nextGameDue_ = nextRealDue_ = std::numeric_limits<double>::infinity();
  for (const auto& slot : slots_) {
    if (slot->dead) continue;
    switch (slot->wait) {
      case WaitKind::GameTime: nextGameDue_ = std::min(nextGameDue_, slot->until); break;
      case WaitKind::RealTime: nextRealDue_ = std::min(nextRealDue_, slot->until); break;
      default: everyFrame_ = true; break;
    }
  }
}

void RoutineScheduler::Compact() {
  if (iterating_ > 0 || !hasDead_) return;
  hasDead_ = false;
  auto keep = slots_.begin();
  // Keeps the start order: of A, dead B and C, B goes to spare_, C moves up to second place and
  // the emptied tail is erased.
  for (auto it = slots_.begin(); it != slots_.end(); ++it) {
    if ((*it)->dead) {
      spare_.push_back(std::move(*it));
    } else {
      if (keep != it) *keep = std::move(*it);
      ++keep;
    }
  }
  slots_.erase(keep, slots_.end());
}

}  // namespace platform
