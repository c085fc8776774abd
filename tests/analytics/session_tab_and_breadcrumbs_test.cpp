/*
 * Checks what the crash reporter's session tab shows as bus events arrive, and how breadcrumb
 * durations are measured. The tests drive the code from outside: they publish on the shared bus or
 * call the time tracker, move the test clock by hand, and read the result from the reporter's tab
 * or a bus listener. Clock, reporter and time tracker are process-wide state, so the fixture sets
 * or resets them around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/player_properties_channel.h"
#include "analytics/breadcrumbs_channel.h"
#include "analytics/common/breadcrumbs_time_tracker.h"
#include "analytics/common/bugsnag_session_info.h"
#include "core/bus/event_bus.h"
#include "core/storage/qf_session_id.h"
#include "economy/currencies_channel.h"
#include "platform/frame/clock.h"
#include "platform/scene/scene_object.h"
#include "platform/system/crash_reporter.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

class SessionTabTest : public StorageTest {
 protected:
  SessionTabTest() {
    platform::CrashReporter::ResetForTests();
    BreadcrumbsTimeTracker::ResetForTests();
    // A tracker created by a test's first Instance() call measures from this time.
    platform::Clock::SetForTestsMilliseconds(1'700'000'000'000);
  }
  ~SessionTabTest() override {
    BreadcrumbsTimeTracker::ResetForTests();
    platform::CrashReporter::ResetForTests();
  }
  static std::string TabValue(const std::string& key) {
    for (const auto& [name, value] : platform::CrashReporter::Tab(BugsnagSessionInfo::kTab)) {
      if (name == key) return value;
    }
    // A key missing from the tab gives this marker, so it cannot pass for the text "null" that the
    // tab shows for an empty id.
    return "<none>";
  }
};

TEST_F(SessionTabTest, TheSessionTabFollowsThePlayer) {
  platform::SceneObject::Create("Session")->AddComponent<BugsnagSessionInfo>();
  Step();
  EXPECT_EQ(TabValue("QFSessionID"), QFSessionID::Get());
  IEventBus& bus = EventBus::Instance();
  struct Case {
    const char* name;
    std::function<void()> say;
    const char* key;
    const char* value;
  };
  const std::vector<Case> cases = {
      {"no social id", [&] { bus.Publish(PlayerPropertiesChannel::FacebookIdPropertyUpdate("")); }, "fb_id", "null"},
      {"a social id", [&] { bus.Publish(PlayerPropertiesChannel::FacebookIdPropertyUpdate("1234")); }, "fb_id", "1234"},
      {"a business token", [&] { bus.Publish(PlayerPropertiesChannel::FacebookBusinessTokenUpdate("tok-secret")); },
       "fb_btoken", "set"},
      {"no business token", [&] { bus.Publish(PlayerPropertiesChannel::FacebookBusinessTokenUpdate("")); }, "fb_btoken",
       "null"},
      {"paying", [&] { bus.Publish(PlayerPropertiesChannel::PayingStatusPropertyUpdate(PayingStatus::nonPayer, PayingStatus::dolphin)); },
       "paying", "dolphin"},
      {"magic",
       [&] { bus.Publish(CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>(3, 7, CurrencyUpdateSource::Shop)); },
       "magic", "7"},
      {"level", [&] { bus.Publish(PlayerPropertiesChannel::AiLevelPropertyUpdate(12)); }, "ai_level", "12"},
      {"lifetime", [&] { bus.Publish(PlayerPropertiesChannel::UserLifetimePropertyUpdate(0)); }, "lifetime", "0"},
  };
  // The cases share one component and run in order: fb_id goes from null to 1234 and fb_btoken
  // from set back to null, so a later event must overwrite the earlier value.
  for (const Case& c : cases) {
    c.say();
    EXPECT_EQ(TabValue(c.key), c.value) << c.name;
  }
  for (const auto& [name, value] : platform::CrashReporter::Tab(BugsnagSessionInfo::kTab)) {
    EXPECT_EQ(value.find("tok-secret"), std::string::npos) << name;
  }
}

// Each step measures from the last one, or from the tracker's creation; the listeners' time is not counted.
TEST_F(SessionTabTest, BreadcrumbDurationsLeaveOutTheListenersTime) {
  std::vector<std::int64_t> durations;
  EventBus::Instance().AddListener<BreadcrumbsChannel::LogEvent>(this, [&](BreadcrumbsChannel::LogEvent& e) {
    durations.push_back(e.timeSinceLastEvent);
    EXPECT_EQ(e.action, "Round 1");
    // A slow listener.
    platform::Clock::SetForTestsMilliseconds(platform::Clock::UnixNowMilliseconds() + 40);
  });
  BreadcrumbsTimeTracker& tracker = BreadcrumbsTimeTracker::Instance();
  platform::Clock::SetForTestsMilliseconds(1'700'000'000'100);
  tracker.Track("Round 1", "Opening");
  platform::Clock::SetForTestsMilliseconds(platform::Clock::UnixNowMilliseconds() + 250);
  // The first listener call left the clock 140 ms past the start, so this event comes at 390 ms.
  // Counted from the listeners' return that is 250; counted from the first Track call it would be
  // 290.
  BreadcrumbsTimeTracker::Instance().Track("Round 1", "Loaded");
  EXPECT_EQ(durations, (std::vector<std::int64_t>{100, 250}));
  // The listener holds the local vector by reference, so it must leave the bus before the test
  // body ends.
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace
}  // namespace Quenfold
