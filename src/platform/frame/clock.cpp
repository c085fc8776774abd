/*
 * Keeps a process-wide wall clock that is either the system time plus a shift or a pinned value,
 * and lets threads sleep on it. Each change to the clock ends in WakeSleepers, and each sleeper
 * then reads the time again and decides whether to go on waiting. One mutex and one condition
 * variable serve all ClockWait objects and the callers of WaitForSleepers.
 */
#include "platform/frame/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/frame/clock_wait.h"
#include "platform/frame/wall_clock_start.h"

namespace platform {
namespace {

std::atomic<bool> pinned{false};
std::atomic<std::int64_t> pinnedMs{0};

// The sleepers of ClockWait, woken whenever the clock is set or moved.
std::mutex& WaitMutex() {
  static std::mutex mutex;
  return mutex;
}
std::condition_variable& WaitChanged() {
  static std::condition_variable changed;
  return changed;
}
// The times the sleepers wait for, under WaitMutex.
std::vector<std::int64_t>& SleeperTimes() {
  static std::vector<std::int64_t> times;
  return times;
}
// Call with WaitMutex held. A time already reached doesn't count even if its thread has yet to
// wake: at 1000, the times 900, 1000 and 1500 give 1.
int WaitingSleepers() {
  const std::int64_t now = Clock::UnixNowMilliseconds();
  int count = 0;
  for (std::int64_t time : SleeperTimes()) count += time > now ? 1 : 0;
  return count;
}

// Call after changing the clock and without holding WaitMutex. A sleeper holds the mutex from
// reading the clock until it waits, so passing through the lock keeps the notification from
// falling between the two and being missed.
void WakeSleepers() {
  { std::lock_guard<std::mutex> lock(WaitMutex()); }
  WaitChanged().notify_all();
}

// Set once at start, before other threads read the clock.
std::atomic<std::int64_t> startShiftMs{0};

std::int64_t SystemMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t RealMilliseconds() { return SystemMilliseconds() + startShiftMs.load(std::memory_order_relaxed); }

// Floor division, so times before 1970 round towards the past like the real clock.
std::int64_t FloorSeconds(std::int64_t ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); }

}  // namespace

std::int64_t Clock::UnixNowMilliseconds() {
  return pinned.load(std::memory_order_acquire) ? pinnedMs.load(std::memory_order_acquire)
                                                : RealMilliseconds();
}

// For example, -1500 ms gives -2 seconds, where plain division would give -1.
std::int64_t Clock::UnixNow() { return FloorSeconds(UnixNowMilliseconds()); }

void Clock::SetForTestsMilliseconds(std::int64_t unixMilliseconds) {
  // The value is stored before the flag, so a reader that sees the clock pinned also sees this
  // time.
  pinnedMs.store(unixMilliseconds, std::memory_order_release);
  pinned.store(true, std::memory_order_release);
  WakeSleepers();
}

void Clock::SetForTests(std::int64_t unixSeconds) { SetForTestsMilliseconds(unixSeconds * 1000); }

void Clock::AdvanceMilliseconds(std::int64_t milliseconds) {
  // A real clock is first pinned at its present time: from 5000 ms, an advance of 2000 leaves it
  // standing at 7000.
  if (!pinned.load(std::memory_order_acquire)) SetForTestsMilliseconds(RealMilliseconds());
  pinnedMs.fetch_add(milliseconds, std::memory_order_acq_rel);
  WakeSleepers();
}

void Clock::Advance(std::int64_t seconds) { AdvanceMilliseconds(seconds * 1000); }

void StartWallClockAt(std::int64_t unixSeconds) {
  // Only the difference is kept, so the clock runs on from the given time: three seconds after a
  // start at 2000 it reads 2003.
  startShiftMs.store(unixSeconds * 1000 - SystemMilliseconds(), std::memory_order_relaxed);
  WakeSleepers();
}

void Clock::UseRealClock() {
  startShiftMs.store(0, std::memory_order_relaxed);
  pinned.store(false, std::memory_order_release);
  WakeSleepers();
}

bool Clock::IsPinned() { return pinned.load(std::memory_order_acquire); }

bool ClockWait::SleepUntil(std::int64_t unixMilliseconds) {
  std::unique_lock<std::mutex> lock(WaitMutex());
  std::vector<std::int64_t>& times = SleeperTimes();
  times.push_back(unixMilliseconds);
  // Wakes WaitForSleepers, which can recount only once this thread gives up the mutex by waiting
  // or returning.
  WaitChanged().notify_all();
  bool reached = false;
  while (!Stopped()) {
    const std::int64_t now = Clock::UnixNowMilliseconds();
    if (now >= unixMilliseconds) {
      reached = true;
      break;
    }
    if (Clock::IsPinned()) {
      // Pinned time passes only through a call that notifies, so no timeout is needed.
      WaitChanged().wait(lock);
    } else {
      WaitChanged().wait_for(lock, std::chrono::milliseconds(unixMilliseconds - now));
    }
  }
  // Removes one entry; sleepers with equal times have equal entries, so it doesn't matter whose
  // goes.
  times.erase(std::find(times.begin(), times.end(), unixMilliseconds));
  WaitChanged().notify_all();
  return reached;
}

bool ClockWait::SleepFor(std::int64_t milliseconds) {
  return SleepUntil(Clock::UnixNowMilliseconds() + milliseconds);
}

void ClockWait::Stop() {
  {
    // Set under the mutex so that a sleeper can't miss it between checking Stopped and waiting.
    // The flag is never cleared, so later sleeps return false at once.
    std::lock_guard<std::mutex> lock(WaitMutex());
    stopped_.store(true, std::memory_order_release);
  }
  WaitChanged().notify_all();
}

int ClockWait::Sleeping() {
  std::lock_guard<std::mutex> lock(WaitMutex());
  return WaitingSleepers();
}

bool ClockWait::WaitForSleepers(int count, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(WaitMutex());
  return WaitChanged().wait_for(lock, limit, [count] { return WaitingSleepers() >= count; });
}

}  // namespace platform
