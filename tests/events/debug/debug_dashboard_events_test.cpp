/*
 * Runs the debug menu of the dashboard events against a real events manager fed by a loopback
 * server. The fixture collects each command the component puts on the bus, and the tests call them
 * by name and look at logs, toasts, payments, notifications or server requests. Build type and the
 * sample-data switch are global state, so the fixture sets and restores them around each test. The
 * last test checks the built-in sample events without any fixture.
 */
#include "events/debug/debug_dashboard_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/debug_channel.h"
#include "events/events_manager_fixture.h"
#include "events/manager/dashboard_events_mockup_server_data.h"
#include "events/the_treasure_hunt_event_manager.h"
#include "platform/notifications/local_notification_service.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "platform/system/log_sink.h"
#include "services/notifications/notifications_provider_manager.h"
#include "services/notifications_ids.h"
#include "support/test_module_manager.h"
#include "ui/toasts/base_toast_notification.h"
#include "ui/toasts/toast_notifications_channel.h"

namespace Quenfold::EventsTest {
namespace {

using Mockup = DashboardEvents::Testing::DashboardEventsMockupServerData;
using Strings = std::vector<std::string>;
using platform::LogLevel;
using platform::LogSink;
// The order matters: the notification commands are expected bundle by bundle in this sequence.
constexpr const char* kFiveBundles = "speed_climber,win_streak,zenith_orlun,winter_holidays,magic_almighty";

// Whatever the debug menu asks of the treasure hunt, in order.
class RecordingTreasureHunt : public TheTreasureHuntEventManager {
 public:
  explicit RecordingTreasureHunt(Strings& journal) : journal_(journal) {}
  void ConsumeTreasureHuntCard(BoardV2::TreasureHuntCard&) override {}
  void StartTheChallenge() override { journal_.push_back("start"); }
  void ChallengeCompleted() override { journal_.push_back("complete"); }
  void DebugResetAll() override { journal_.push_back("reset"); }
  bool Condition_TreasureHuntCardInBoard() const override { return true; }
  int GetChallengeFloorStartFromStorage() const override { return 7; }

 private:
  // Held by reference, so the journal must outlive the hunt wherever it is used.
  Strings& journal_;
};

// The events manager against the loopback list, with the debug component on a scene object and
// every command it adds kept by name.
class DebugDashboardEventsTest : public EventsManagerTest {
 protected:
  // The build flag is remembered before it is forced on, because the component adds its commands
  // in debug builds only.
  DebugDashboardEventsTest() : wasDebugBuild_(platform::Application::IsDebugBuild()) {
    platform::Application::SetDebugBuildForTests(true);
    platform::notifications::LocalNotificationService::ResetForTests();
    Notifications::NotificationsProviderManager::SetInstanceForTests(nullptr);
    modules.Add(&module);
    module.supported_events.OverwriteValue(kFiveBundles);
    IEventBus& bus = EventBus::Instance();
    // These listeners are registered under recorder instead of the fixture, so the destructor can
    // remove them as one group.
    bus.AddListener<DebugChannel::AddDebugFunction>(&recorder, [this](DebugChannel::AddDebugFunction& e) {
      commands.emplace_back(e.name, e.function);
    });
    bus.AddListener<ToastNotificationsChannel::AddToast>(&recorder,
                                                         [this](ToastNotificationsChannel::AddToast& e) { toasts.push_back(e.toast); });
    bus.AddListener<DashboardEventsChannel::UpdateEventsDataFromServer>(
        &recorder, [this](DashboardEventsChannel::UpdateEventsDataFromServer& e) { forced.push_back(e.forceServerUpdate); });
  }
  ~DebugDashboardEventsTest() override {
    // The switch is static and would otherwise carry over into the next test.
    Mockup::overrideServerData = false;
    // The inherited manager is destroyed here, while the modules and listeners of this class still
    // exist. Left to the base fixture, it would outlive them.
    manager.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(&recorder));
    Notifications::NotificationsProviderManager::SetInstanceForTests(nullptr);
    platform::notifications::LocalNotificationService::ResetForTests();
    platform::Application::SetDebugBuildForTests(wasDebugBuild_);
  }

  // The list from the server, a fresh events manager, then the component started.
  void Boot(std::vector<qftest::EventsService::Event> events) {
    // The list is set before the manager is made and settled before the component is added, so
    // commands find the events in place. A failed assertion leaves only this helper, not the test
    // that called it.
    service.SetEvents(std::move(events));
    Make();
    Announce();
    ASSERT_TRUE(Settle());
    AddComponent();
  }
  void AddComponent() {
    platform::SceneObject::Create("Debug")->AddComponent<DebugDashboardEvents>();
    Step();
  }
  Strings Names() const {
    Strings names;
    for (const auto& [name, command] : commands) names.push_back(name);
    return names;
  }
  // Takes the first command with exactly this path. An unknown name fails the test instead of
  // passing unnoticed.
  void Run(const std::string& name) {
    for (const auto& [path, command] : commands) {
      if (path == "Dashboard Events/" + name) return command();
    }
    ADD_FAILURE() << "no command " << name;
  }

  TestModuleManager modules;
  ListenerOwner recorder;
  std::vector<std::pair<std::string, std::function<void()>>> commands;
  std::vector<ToastPtr> toasts;
  std::vector<bool> forced;

 private:
  bool wasDebugBuild_;
};

// The whole list is compared, so a new, renamed or moved command must be entered here at the same
// position. Each bundle contributes its Start before its End.
TEST_F(DebugDashboardEventsTest, CommandsComeInTheirOrderThenTwoNotificationsForEachSupportedBundle) {
  Boot({});
  Strings expected;
  for (const char* name :
       {"Print All", "Print Valid Events", "Mark Events Complete", "Print Active Event", "*UPDATE FROM SERVER",
        "Toasts/Magic almighty end", "Toasts/MultiBoost reward", "Session Count +1", "Open Event Popup", "Zenith reward",
        "Win Streak reward", "Speed Climber Info", "Xpromo progress +5", "TreasureHunt Start", "TreasureHunt Complete",
        "TreasureHunt RESET", "TreasureHunt Card", "TreasureHunt Chest FLOOR", "WinteHoliday RESET",
        "WinteHoliday Complete"}) {
    expected.push_back(std::string("Dashboard Events/") + name);
  }
  for (const char* bundle : {"speed_climber", "win_streak", "zenith_orlun", "winter_holidays", "magic_almighty"}) {
    expected.push_back(std::string("Dashboard Events/Notifications/") + bundle + " Start");
    expected.push_back(std::string("Dashboard Events/Notifications/") + bundle + " End");
  }
  EXPECT_EQ(Names(), expected);

  struct Case {
    const char* command;
    const char* bundle;
    bool start;
  };
  for (const Case& c : {Case{"Notifications/win_streak Start", "win_streak", true},
                        Case{"Notifications/speed_climber End", "speed_climber", false}}) {
    Run(c.command);
    const int id = Notifications::NotificationsIDs::GetDashboardEventNotificationId(c.bundle, c.start);
    // Stays empty when no pending notification has the id, so a notification that was never
    // scheduled fails the comparison with 60 as well.
    std::optional<std::int64_t> firesIn;
    for (const auto& pending : platform::notifications::LocalNotificationService::Instance().PendingNotifications()) {
      if (pending.request.id == id) firesIn = pending.fireAtUnix - platform::Clock::UnixNow();
    }
    EXPECT_EQ(firesIn, 60) << c.command;
  }
}

TEST_F(DebugDashboardEventsTest, AReleaseBuildAddsNoCommandAndIgnoresTheSampleSwitch) {
  // The loopback list answers development builds only (plain http).
  service.SetEvents({Running("win_streak_1", "win_streak")});
  Make();
  Announce();
  ASSERT_TRUE(Settle());
  // Turned off only after the list has settled, since the loopback server would not be asked in a
  // release build.
  platform::Application::SetDebugBuildForTests(false);
  AddComponent();
  EXPECT_TRUE(commands.empty());
  Mockup::overrideServerData = true;
  // The query itself clears the switch in a release build, so it has to run before the next check.
  EXPECT_FALSE(Mockup::UseMockupServerData());
  EXPECT_FALSE(Mockup::overrideServerData) << "release builds clear the switch";
}

TEST_F(DebugDashboardEventsTest, TheSampleSwitchEmptiesTheListAndHoldsTheSupplyReport) {
  auto limited = Running("limited_1", "special_sale_limited");
  limited.challenge = true;
  limited.individual = false;
  limited.supplyStart = 10;
  limited.supplyEnd = 100;
  limited.counter = 20;
  Boot({limited});
  ASSERT_EQ(Slugs(), Strings{"limited_1"});
  // A copy, because the refresh below empties the list while the event is still needed for both
  // reports.
  DashboardEvent event(*manager->allDashboardEvents.list[0]);

  Mockup::overrideServerData = true;
  manager->SendUpdateEvent(&event);
  Step();
  Advance(11);
  ASSERT_TRUE(Refresh(true));
  EXPECT_TRUE(Slugs().empty()) << "the sample list, empty, replaces the server's";
  EXPECT_TRUE(service.UpdateTypes().empty()) << "no supply report is sent";

  // The same event is reported once more. Now the report arrives, which shows that the switch held
  // it back and not something in the event.
  Mockup::overrideServerData = false;
  manager->SendUpdateEvent(&event);
  ASSERT_TRUE(PumpUntil([this] { return !service.UpdateTypes().empty(); }));
}

TEST_F(DebugDashboardEventsTest, PrintingTheActiveEventNamesItOrNull) {
  struct Case {
    bool running;
    const char* expected;
  };
  for (const Case& c : {Case{false, "ACTIVE DASHBOARD EVENT: NULL"}, Case{true, "ACTIVE DASHBOARD EVENT: "}}) {
    // Run picks the first match, so commands left from the previous pass would be called in place
    // of the new ones.
    commands.clear();
    manager.reset();
    Boot(c.running ? std::vector{Running("win_streak_1", "win_streak")} : std::vector<qftest::EventsService::Event>{});
    // Capturing starts after the boot, so its log lines do not disturb the count of exactly one.
    LogSink::Capture logs;
    Run("Print Active Event");
    const Strings lines = logs.Texts(LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    if (c.running) {
      EXPECT_EQ(lines[0], std::string(c.expected) + manager->GetActiveEvent()->ToString());
    } else {
      EXPECT_EQ(lines[0], c.expected);
    }
  }
}

// The boot has just fetched the list, which makes one request. The command must send the forced
// flag over the bus and raise the count to two.
TEST_F(DebugDashboardEventsTest, AForcedRefreshRightAfterASuccessStillAsks) {
  Boot({Running("win_streak_1", "win_streak")});
  ASSERT_EQ(service.GetEventsRequests(), 1u);
  Run("*UPDATE FROM SERVER");
  EXPECT_EQ(forced, std::vector<bool>{true});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(service.GetEventsRequests(), 2u);
}

// Only win_streak is running, so none of the managers these commands look for exists. Each must
// log exactly one error and not crash.
TEST_F(DebugDashboardEventsTest, RuleCommandsWithoutTheirManagerLogWhatIsMissing) {
  Boot({Running("win_streak_1", "win_streak")});
  struct Case {
    const char* command;
    const char* error;
  };
  for (const Case& c : {Case{"TreasureHunt Start", "No Treasure Hunt event manager!"},
                        Case{"TreasureHunt Chest FLOOR", "No Treasure Hunt event manager!"},
                        Case{"WinteHoliday RESET", "No Winter Holiday event manager!"},
                        Case{"WinteHoliday Complete", "No Winter Holiday event manager!"},
                        Case{"Speed Climber Info", "No SPEED CLIMBER event manager!"}}) {
    LogSink::Capture logs;
    Run(c.command);
    EXPECT_EQ(logs.Texts(LogLevel::Error), Strings{c.error}) << c.command;
  }
}

TEST_F(DebugDashboardEventsTest, TreasureHuntCommandsReachTheRunningHunt) {
  Strings journal;
  // The factory is registered and the bundle added to the supported list before the boot, because
  // the manager made there has to find both.
  ServerDashboardEventsManager::RegisterInternalManager(
      "the_treasure_hunt", [&journal] { return std::make_unique<RecordingTreasureHunt>(journal); });
  module.supported_events.OverwriteValue(std::string(kFiveBundles) + ",the_treasure_hunt");
  Boot({Running("the_treasure_hunt_1", "the_treasure_hunt")});
  ASSERT_NE(manager->GetEventInternalManager("the_treasure_hunt"), nullptr);
  LogSink::Capture logs;
  for (const char* command : {"TreasureHunt Start", "TreasureHunt Complete", "TreasureHunt RESET", "TreasureHunt Card",
                              "TreasureHunt Chest FLOOR"}) {
    Run(command);
  }
  // Only three of the five commands change the hunt; Card and FLOOR just ask it and log the
  // answers.
  EXPECT_EQ(journal, (Strings{"start", "complete", "reset"}));
  EXPECT_EQ(logs.Texts(LogLevel::Info),
            (Strings{"Treasure hunt card in board: True", "Treasure hunt floor chest floor: 7"}));
  EXPECT_TRUE(logs.Texts(LogLevel::Error).empty());
}

TEST_F(DebugDashboardEventsTest, SampleRewardsShowThreeMagicPaidWhenFirstShown) {
  Boot({});
  ASSERT_NE(manager->notificationsManager, nullptr);
  for (const char* command : {"Zenith reward", "Win Streak reward"}) {
    toasts.clear();
    // Payments and toasts are cleared for each command, so the second one cannot pass on the
    // results of the first.
    paid.clear();
    Run(command);
    ASSERT_EQ(toasts.size(), 1u) << command;
    auto* reward = dynamic_cast<RewardToastNotification*>(toasts[0].get());
    ASSERT_NE(reward, nullptr) << command;
    EXPECT_EQ(reward->rewardAmount, 3) << command;
    EXPECT_TRUE(paid.empty()) << command << ": nothing is paid before the toast shows";
    // The callback runs twice on purpose: the first call pays 3 Magic and the second nothing, so
    // the list holds one payment and not two.
    reward->RunShowCallback(nullptr, true);
    reward->RunShowCallback(nullptr, true);
    EXPECT_EQ(paid, (std::vector<std::pair<CurrencyName, int>>{{CurrencyName::Magic, 3}})) << command;
  }
}

// Each row is checked for consistency as well as for its values: the end must lie the stated hours
// after the start, so 240 hours give 864000 seconds.
TEST(DashboardEventsMockupServerDataTest, SamplesKeepTheirDatesWindowsAndSwitches) {
  using Builder = std::unique_ptr<DashboardEvent> (*)();
  struct Case {
    Builder make;
    const char* slug;
    const char* bundle;
    std::int64_t start;
    int duration, pre, post;
    bool completable, challenge, rewardNotice;
  };
  const Case cases[] = {
      {Mockup::MightyMultiplierEvent, "mighty_multiplier_1", "mighty_multiplier", 1545372000, 1000, 24, 0, false, false, false},
      {Mockup::ZenithOrlunEvent, "zenith_orlun_2", "zenith_orlun", 1526382000, 1, 24, 24, true, true, true},
      {Mockup::SpeedClimberEvent, "speed_climber_2", "speed_climber", 1534237200, 240, 48, 0, true, true, true},
      {Mockup::BasementWithScrapsEvent, "basement_4", "basement_2_quick", 1542261600, 1000, 48, 48, false, false, false},
      {Mockup::TheTreasureHunt, "the_treasure_hunt_1", "the_treasure_hunt", 1547186400, 1000, 48, 48, true, false, false},
      {Mockup::TheOrlun, "xpromo_challenge_crv_orl", "xpromo_challenge_crv_orl", 1533895800, 1000, 1, 1, true, true, true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<DashboardEvent> e = c.make();
    EXPECT_EQ(e->slug, c.slug);
    EXPECT_EQ(e->functionalityBundle, c.bundle) << c.slug;
    EXPECT_EQ(e->startDateTime, c.start) << c.slug;
    EXPECT_EQ(e->endDateTime - e->startDateTime, std::int64_t{c.duration} * 3600) << c.slug;
    // The extra parentheses keep the commas inside the braces from splitting the macro arguments.
    EXPECT_EQ((std::vector{e->eventDurationInHours, e->preEventDurationInHours, e->postEventDurationInHours}),
              (std::vector{c.duration, c.pre, c.post}))
        << c.slug;
    EXPECT_EQ((std::vector{e->hasEventCompleted, e->isChallenge, e->hasRewardNotification}),
              (std::vector{c.completable, c.challenge, c.rewardNotice}))
        << c.slug;
    EXPECT_TRUE(e->enabled && e->abovePayingStatus) << c.slug;
    EXPECT_EQ(e->eligiblePlatforms,
              (std::vector<std::int32_t>{DashboardEvent::kPlatformAndroid, DashboardEvent::kPlatformIPhone}))
        << c.slug;
  }
  // The remaining supply is checked by range, not by value, and over 20 builds, since it may
  // differ each time. The limited sale never starts below 10, while the zenith event may be at 0.
  for (int i = 0; i < 20; ++i) {
    const auto zenith = Mockup::ZenithOrlunEvent();
    EXPECT_TRUE(zenith->currentLimitedItems >= 0 && zenith->currentLimitedItems < 100);
    const auto limited = Mockup::SpecialSaleLimitedEvent();
    EXPECT_TRUE(limited->currentLimitedItems >= 10 && limited->currentLimitedItems < 100);
  }
  // The builders are not part of the served list. It is empty, which is why turning the switch on
  // clears the manager's events.
  EXPECT_EQ(Mockup::GetMockupServerEvents().Count(), 0u);
}

}  // namespace
}  // namespace Quenfold::EventsTest
