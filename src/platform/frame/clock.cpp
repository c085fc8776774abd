#include "platform/frame/clock.h"

#include <atomic>
#include <chrono>

namespace platform {
namespace {

std::atomic<bool> pinned{false};
std::atomic<std::int64_t> pinnedMs{0};

std::int64_t RealMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Floor division, so times before 1970 round towards the past like the real clock.
std::int64_t FloorSeconds(std::int64_t ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); }

}  // namespace

std::int64_t Clock::UnixNowMilliseconds() {
  return pinned.load(std::memory_order_acquire) ? pinnedMs.load(std::memory_order_acquire)
                                                : RealMilliseconds();
}

std::int64_t Clock::UnixNow() { return FloorSeconds(UnixNowMilliseconds()); }

void Clock::SetForTestsMilliseconds(std::int64_t unixMilliseconds) {
  pinnedMs.store(unixMilliseconds, std::memory_order_release);
  pinned.store(true, std::memory_order_release);
}

void Clock::SetForTests(std::int64_t unixSeconds) { SetForTestsMilliseconds(unixSeconds * 1000); }

void Clock::AdvanceMilliseconds(std::int64_t milliseconds) {
  if (!pinned.load(std::memory_order_acquire)) SetForTestsMilliseconds(RealMilliseconds());
  pinnedMs.fetch_add(milliseconds, std::memory_order_acq_rel);
}

void Clock::Advance(std::int64_t seconds) { AdvanceMilliseconds(seconds * 1000); }

void Clock::UseRealClock() { pinned.store(false, std::memory_order_release); }

bool Clock::IsPinned() { return pinned.load(std::memory_order_acquire); }

}  // namespace platform
