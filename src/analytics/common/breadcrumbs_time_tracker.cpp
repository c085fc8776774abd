/*
 * Measures the time between tracked steps and publishes each as an event. Instance creates the
 * tracker and reads the clock, and each Track measures from the last reading and then replaces it.
 * That reading is static, so it is shared by all callers.
 */
#include "analytics/common/breadcrumbs_time_tracker.h"

#include <memory>

#include "analytics/breadcrumbs_channel.h"
#include "core/bus/event_bus.h"
#include "core/time/date_time_util.h"

namespace Quenfold {

namespace {
std::unique_ptr<BreadcrumbsTimeTracker>& BreadcrumbsInstanceSlot() {
  static std::unique_ptr<BreadcrumbsTimeTracker> instance;
  return instance;
}
}  // namespace

BreadcrumbsTimeTracker& BreadcrumbsTimeTracker::Instance() {
  auto& slot = BreadcrumbsInstanceSlot();
  if (!slot) {
    slot = std::make_unique<BreadcrumbsTimeTracker>();
    elapsedTime = DateTimeUtil::GetUnixTimestampMillis();
  }
  return *slot;
}

void BreadcrumbsTimeTracker::Track(const std::string& actionName, const std::string& labelName) {
  const std::int64_t now = DateTimeUtil::GetUnixTimestampMillis();
  // With a last reading of 1000 and now at 1250, the event carries 250.
  EventBus::Instance().Publish(BreadcrumbsChannel::LogEvent(actionName, labelName, now - elapsedTime));
  // Read again: the listeners' own time is not part of the next step.
  elapsedTime = DateTimeUtil::GetUnixTimestampMillis();
}

void BreadcrumbsTimeTracker::ResetForTests() {
  BreadcrumbsInstanceSlot().reset();
  elapsedTime = 0;
}

}  // namespace Quenfold
