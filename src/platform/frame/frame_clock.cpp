/*
 * Implements the frame clock on std::chrono::steady_clock, counting seconds from the moment the
 * object was made.
 */
#include "platform/frame/frame_clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

class SteadyClock final : public FrameClock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
  }
  void SleepUntil(double time) override {
    const auto at = origin_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(time));
    std::this_thread::sleep_until(at);
  }

 private:
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace

// Built on the first call, so its zero lies there, and shared by all callers, whose times can
// therefore be compared.
FrameClock& FrameClock::Real() {
  static SteadyClock clock;
  return clock;
}

}  // namespace platform
