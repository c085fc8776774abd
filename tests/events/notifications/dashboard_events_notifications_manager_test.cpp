/*
 * Checks how local notifications and toasts follow the life of a dashboard event: when they are
 * scheduled, when they are withdrawn and what is reported. Start feeds a server list to a fresh
 * events manager, the tests then move the clock or publish messages, and the results are read from
 * the device's notification service and from listeners that record the bus. The service, the
 * language and the time zone are shared by the whole process, so the fixture resets or restores
 * them around each test.
 */
#include "events/notifications/dashboard_events_notifications_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <time.h>

#include "account/player_properties_channel.h"
#include "account/stats/user_login_times_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "events/events_manager_fixture.h"
#include "platform/notifications/local_notification_service.h"
#include "round/game_channel.h"
#include "services/localization/language.h"
#include "services/notifications/notifications_provider_manager.h"
#include "services/notifications_channel.h"
#include "services/notifications_ids.h"
#include "support/test_module_manager.h"
#include "ui/toasts/toast_notifications_channel.h"

namespace Quenfold::EventsTest {
namespace {

using Notifications::NotificationsIDs;
using Service = platform::notifications::LocalNotificationService;
constexpr std::int64_t kHour = 3600;

// Switches the process to another time zone for one scope and then puts the old one back. Scopes
// may nest, as when a test case lays its own zone over the fixture's UTC, provided that they end
// in reverse order.
class DeviceZone {
 public:
  explicit DeviceZone(const char* zone) {
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~DeviceZone() {
    // A TZ that was not set before is removed again, since an empty value would not mean the same
    // as none.
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  DeviceZone(const DeviceZone&) = delete;
  DeviceZone& operator=(const DeviceZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

// The events manager with its notifications, the player's login hours and the device's
// notification service; the device is at UTC unless a test moves it.
class EventNotificationsTest : public EventsManagerTest {
 protected:
  // The login times manager belongs to the user module, which stays alive in the fixture even when
  // a test takes it off the module list.
  EventNotificationsTest() {
    ResetDevice();
    Language::Create<Language>();
    userModule.loginTimesManager = std::make_unique<UserLoginTimesManager>();
    modules.Add(&userModule);
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<NotificationsChannel::OnlySetNotification>(
        &recorder, [this](NotificationsChannel::OnlySetNotification& e) { setNotices.push_back(e.notificationId); });
    bus.AddListener<NotificationsChannel::OnlyCancelNotification>(
        &recorder, [this](NotificationsChannel::OnlyCancelNotification& e) { cancelNotices.push_back(e.notificationId); });
    bus.AddListener<ToastNotificationsChannel::AddToast>(
        &recorder, [this](ToastNotificationsChannel::AddToast& e) { toasts.push_back(e.toast); });
  }
  // The events manager goes first, while the language and the device service still exist. The
  // listeners capture this, so they are removed before the vectors they write to are destroyed.
  ~EventNotificationsTest() override {
    manager.reset();
    EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(&recorder));
    Language::ResetForTests();
    ResetDevice();
  }

  static void ResetDevice() {
    Service::ResetForTests();
    Notifications::NotificationsProviderManager::SetInstanceForTests(nullptr);
  }
  // Stores each hour as seconds after midnight, so 9 becomes 32,400. The zone case expects it to
  // be read as an hour on the device's clock.
  void LoginHours(std::vector<int> hours) {
    for (int hour : hours) userModule.loginTimesManager->lastLoginTimes.Add(hour * 3600);
  }
  // The list from the server, taken by a fresh events manager.
  void Start(std::vector<qftest::EventsService::Event> events) {
    // The list is in the service before the new manager is made, and the old manager is gone by
    // then, so the two never run side by side. A failed ASSERT in here ends only this helper, not
    // the calling test.
    service.SetEvents(std::move(events));
    manager.reset();
    Make();
    Announce();
    ASSERT_TRUE(Settle());
  }
  static int Id(const char* bundle, bool start) { return NotificationsIDs::GetDashboardEventNotificationId(bundle, start); }
  // Seconds until the pending notification fires; none when it is not pending.
  static std::optional<std::int64_t> SecondsUntil(int id) {
    // Measured from the clock at the moment of the call, so the same notification gives a smaller
    // number once time has moved on.
    for (const auto& pending : Service::Instance().PendingNotifications()) {
      if (pending.request.id == id) return pending.fireAtUnix - platform::Clock::UnixNow();
    }
    return std::nullopt;
  }
  // One login: the update and its follow-up, in that order. The test of the maximum counts each
  // call as one.
  static void Session() {
    IEventBus& bus = EventBus::Instance();
    bus.Publish(PlayerPropertiesChannel::LoginTimesUpdated(""));
    bus.Publish(PlayerPropertiesChannel::AfterLoginTimesUpdated(""));
  }
  // Null when the events manager made no notifications manager, or one of another type. The events
  // manager itself must exist.
  DashboardEventsNotificationsManager* Notifier() const {
    return dynamic_cast<DashboardEventsNotificationsManager*>(manager->notificationsManager.get());
  }

  TestModuleManager modules;
  UserManagerQFModule userModule;
  ListenerOwner recorder;
  std::vector<int> setNotices;
  std::vector<int> cancelNotices;
  std::vector<ToastPtr> toasts;
  // Initialised before the constructor body runs, so the setup there already happens at UTC.
  DeviceZone utc{"UTC0"};
};

// The clock starts at 22:13:20 UTC.
TEST_F(EventNotificationsTest, NotificationsFireAtTheUsualLoginHoursWithinTheirWindows) {
  struct Case {
    const char* name;
    const char* zone;
    std::vector<int> hours;
    std::int64_t startsIn;
    std::int64_t length;
    std::optional<std::int64_t> startAfter;
    std::optional<std::int64_t> endAfter;
  };
  // With two login hours the offsets are fixed: a start in 2 h gives 7200 + 1800 = 9000 s, and an
  // end at 50 h gives 44 h. With three, the times move to a login hour: from 22:13:20 to 09:00 is
  // 10 h 46 min 40 s, or 38,800 s. The limit for the end, 44 h away, falls at 18:13:20, and the
  // last login hour before it is 13:00, 139,600 s away.
  const std::vector<Case> cases{
      {"two login hours: 30 minutes after the start, 6 hours before the end", "UTC0", {8, 20}, 2 * kHour, 48 * kHour,
       2 * kHour + 1800, 44 * kHour},
      {"three hours: 09:00 after the start, 13:00 before end - 6 h", "UTC0", {9, 13, 19}, 2 * kHour, 48 * kHour,
       38'800, 139'600},
      {"starting in 10 minutes, no hour left that day: the next morning", "UTC0", {9, 13, 19}, 600, 48 * kHour,
       38'800, std::nullopt},
      {"starting in 10 minutes with two hours", "UTC0", {9, 13}, 600, 48 * kHour, 2400, std::nullopt},
      {"login hours are the device's: 09:00 two hours east is 07:00 UTC", "QFT-2", {9, 13, 19}, 2 * kHour,
       48 * kHour, 31'600, std::nullopt},
      {"running and ending in 2 hours: both in the past", "UTC0", {}, -kHour, 3 * kHour, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // POSIX zone strings count westward, so QFT-2 is two hours ahead of UTC. Its clock starts at
    // 00:13:20, which leaves 8 h 46 min 40 s, or 31,600 s, until 09:00.
    DeviceZone zone(c.zone);
    // The rows share one bundle and so the same notification ids; an entry left from the previous
    // row could pass for a new one.
    ResetDevice();
    userModule.loginTimesManager->lastLoginTimes.Clear();
    LoginHours(c.hours);
    Start({Running("streak", "win_streak", c.startsIn, c.length)});
    EXPECT_EQ(SecondsUntil(Id("win_streak", true)), c.startAfter);
    // For an event still to start, an empty endAfter means not checked. For the running one it
    // means that nothing may be pending: it ends in 2 hours, so 6 hours before the end has already
    // passed.
    if (c.endAfter || c.startsIn < 0) {
      EXPECT_EQ(SecondsUntil(Id("win_streak", false)), c.endAfter);
    }
  }
}

TEST_F(EventNotificationsTest, LoginHoursFromAUserModuleStartedAfterTheEventsAreUsed) {
  // Without the user module no login hours are known, and the start notification falls back to 30
  // minutes after the event begins.
  modules.Clear();
  Start({Running("streak", "win_streak", 2 * kHour)});
  EXPECT_EQ(SecondsUntil(Id("win_streak", true)), 2 * kHour + 1800);
  modules.Add(&userModule);
  LoginHours({9, 13, 19});
  Advance(11);
  ASSERT_TRUE(Refresh());
  // The refresh schedules again with the hours now known. The target is 09:00 as before, but 11
  // seconds of the wait are over.
  EXPECT_EQ(SecondsUntil(Id("win_streak", true)), 38'800 - 11);
}

TEST_F(EventNotificationsTest, TheNotificationsAreMadeOnlyWhenTheModuleSendsThem) {
  // Changed before Start, because the notifications manager is created, or left out, along with
  // the new events manager.
  module.send_local_notifications.OverwriteValue("false");
  Start({Running("streak", "win_streak", kHour)});
  EXPECT_EQ(manager->notificationsManager, nullptr);
  EXPECT_TRUE(Service::Instance().PendingNotifications().empty());
  module.send_local_notifications.OverwriteValue("true");
  Start({Running("streak", "win_streak", kHour)});
  ASSERT_NE(Notifier(), nullptr);
  EXPECT_TRUE(SecondsUntil(Id("win_streak", true)).has_value());
}

TEST_F(EventNotificationsTest, AnEventsStartNotificationGoesAtActiveAndTheNoticesTellOnlyChanges) {
  const int startId = Id("win_streak", true);
  const int endId = Id("win_streak", false);
  const std::int64_t t0 = now;
  Start({Running("streak", "win_streak", kHour)});
  EXPECT_EQ(SecondsUntil(startId), kHour + 1800);
  // The event lasts 48 hours by default and so ends 49 hours from now; 6 hours earlier is 1 + 42.
  EXPECT_EQ(SecondsUntil(endId), kHour + 42 * kHour);
  EXPECT_EQ(setNotices, (std::vector<int>{startId, endId}));

  // A refresh rebuilds them; nothing changed, so no notice.
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(SecondsUntil(startId), kHour + 1800);
  EXPECT_EQ(setNotices.size(), 2u);
  EXPECT_TRUE(cancelNotices.empty());

  // The start notification is due 30 minutes after the start, so it is still pending when the
  // event turns active and has to be withdrawn.
  JumpTo(t0 + kHour);
  ASSERT_EQ(changes, std::vector<std::string>{"streak:Active"});
  EXPECT_EQ(SecondsUntil(startId), std::nullopt);
  EXPECT_EQ(cancelNotices, std::vector<int>{startId});
  EXPECT_TRUE(SecondsUntil(endId).has_value());

  // The event leaves the list: its end notification goes, and the notice says so.
  Advance(11);
  service.SetEvents({});
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(SecondsUntil(endId), std::nullopt);
  EXPECT_EQ(cancelNotices, (std::vector<int>{startId, endId}));
}

TEST_F(EventNotificationsTest, WithNotificationsOffTheyAreStillScheduledButNotReported) {
  Service::Instance().SetPermissionForTests(false);
  Start({Running("streak", "win_streak", kHour)});
  EXPECT_TRUE(SecondsUntil(Id("win_streak", true)).has_value());
  EXPECT_TRUE(setNotices.empty());
}

// The days are rounded first and doubled afterwards. 36 h is 1.5 days, becomes 2 and gives 4; 60 h
// is 2.5 days, also becomes 2 and gives 4; 84 h is 3.5 days, becomes 4 and gives 8. Half a day
// becomes 0.
TEST_F(EventNotificationsTest, TheMaximumOfLoginsIsTwiceTheDaysRoundedHalvesToEven) {
  struct Case {
    std::int64_t hours;
    int maximum;
  };
  for (const Case& c : std::vector<Case>{{12, 0}, {36, 4}, {48, 4}, {60, 4}, {84, 8}}) {
    DashboardEvent event;
    event.startDateTime = now;
    event.endDateTime = now + c.hours * kHour;
    EXPECT_EQ(DashboardEventsNotificationsManager::GetMaximumNumberOfLogins(event), c.maximum) << c.hours << " hours";
  }
}

// The count has to pass the maximum, not just reach it: the 48-hour event keeps its notification
// through 4 logins and loses it at the fifth, the 12-hour event loses it at the first.
TEST_F(EventNotificationsTest, LoggingInMoreThanTheMaximumDropsTheEndNotification) {
  const int endId = Id("win_streak", false);
  struct Case {
    std::int64_t hours;
    int keptSessions;
  };
  for (const Case& c : std::vector<Case>{{12, 0}, {48, 4}}) {
    SCOPED_TRACE(c.hours);
    ResetDevice();
    cancelNotices.clear();
    Start({Running("streak" + std::to_string(c.hours), "win_streak", -60, c.hours * kHour)});
    ASSERT_TRUE(SecondsUntil(endId).has_value());
    for (int i = 0; i < c.keptSessions; ++i) Session();
    EXPECT_TRUE(SecondsUntil(endId).has_value()) << "kept up to the maximum";
    EXPECT_TRUE(cancelNotices.empty());
    Session();
    EXPECT_EQ(SecondsUntil(endId), std::nullopt);
    EXPECT_EQ(cancelNotices, std::vector<int>{endId});
    Advance(11);
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(SecondsUntil(endId), std::nullopt) << "a refresh no longer schedules it";
  }
}

TEST_F(EventNotificationsTest, ACompletedEventLosesItsEndNotificationAtTheNextRefresh) {
  const int endId = Id("win_streak", false);
  auto streak = Running("streak", "win_streak");
  // This flag alone does not remove the notification, as the check after Start shows. The
  // completion message does, once a refresh follows.
  streak.hasCompleted = true;
  Start({streak});
  ASSERT_TRUE(SecondsUntil(endId).has_value());
  EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(std::string("streak"), true));
  Advance(11);
  ASSERT_TRUE(Refresh());
  EXPECT_EQ(SecondsUntil(endId), std::nullopt);
  EXPECT_EQ(cancelNotices, std::vector<int>{endId});
}

// A toast needs a round in progress and a bundle that has one; special_sale stays silent even in a
// round. With a post phase the toast comes when the active phase ends, and the end of the post
// phase adds no second one.
TEST_F(EventNotificationsTest, SomeEventsEndingDuringARoundShowAToast) {
  struct Case {
    const char* bundle;
    int postHours;
    bool inRound;
    std::size_t toastsAtEnd;  // right after the end
    std::size_t toastsAfterPost;
  };
  const std::vector<Case> cases{
      {"win_streak", 0, true, 1, 1},     {"win_streak", 0, false, 0, 0},   {"the_elevator", 1, true, 1, 1},
      {"magic_almighty", 1, true, 1, 1}, {"special_sale", 0, true, 0, 0},
  };
  int toastCase = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bundle) + (c.inRound ? " in a round" : " outside a round"));
    toasts.clear();
    auto event = Running(std::string(c.bundle) + std::to_string(toastCase++), c.bundle, 60, kHour);
    event.postHours = c.postHours;
    Start({event});
    if (c.inRound) EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr));
    JumpTo(event.end + 1);
    EXPECT_EQ(toasts.size(), c.toastsAtEnd);
    // Without post hours this is 10 seconds past the end; with one hour it is 3610 seconds past
    // it, beyond the post phase.
    JumpTo(event.end + c.postHours * kHour + 10);
    EXPECT_EQ(toasts.size(), c.toastsAfterPost);
    if (!toasts.empty()) {
      EXPECT_EQ(toasts[0]->priority, BaseToastNotification::Priority::EventEnded);
      EXPECT_TRUE(toasts[0]->autoHide);
      EXPECT_TRUE(toasts[0]->hasCloseButton);
      EXPECT_EQ(toasts[0]->timeOnScreen, 5.0f);
      EXPECT_NE(toasts[0]->message.find("has ended"), std::string::npos) << toasts[0]->message;
    }
    // Sent after a case outside a round as well, so that the next case begins with no round
    // running.
    EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  }
}

TEST_F(EventNotificationsTest, ARewardPaidThroughItsToastIsPaidOnceAtTheFirstShow) {
  module.supported_events.OverwriteValue(module.supported_events.AsString() + ",xpromo_challenge_crv_orl");
  auto challenge = Running("xpromo", "xpromo_challenge_crv_orl");
  challenge.hasCompleted = true;
  // Moves the payment into the toast: completing the event only adds the toast, and showing it
  // pays the reward.
  challenge.rewardNotification = true;
  Start({challenge});
  EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(std::string("xpromo"), true));
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_TRUE(paid.empty()) << "nothing before the player sees it";
  auto* toast = dynamic_cast<RewardToastNotification*>(toasts[0].get());
  ASSERT_NE(toast, nullptr);
  const int reward = module.xpromo_reward_crv_to_orl.AsInt();
  EXPECT_EQ(toast->priority, BaseToastNotification::Priority::ChallengeEventReward);
  EXPECT_FALSE(toast->autoHide);
  EXPECT_EQ(toast->timeOnScreen, -1.0f);
  EXPECT_EQ(toast->rewardAmount, reward);
  EXPECT_EQ(toast->rewardName, module.GetRewardTypeForEvent(challenge.bundle));
  EXPECT_EQ(toast->rewardSource, CurrencyUpdateSource::EventReward);
  EXPECT_NE(toast->message.find(std::to_string(reward)), std::string::npos) << toast->message;
  // Run twice, as for a toast shown again; the second run must not pay, so the list holds a single
  // payment.
  toast->RunShowCallback(nullptr, true);
  toast->RunShowCallback(nullptr, true);
  EXPECT_EQ(paid, (std::vector<std::pair<CurrencyName, int>>{{toast->rewardName, reward}}));

  // From the debug options the reward is 3.
  DashboardEvent* event = manager->allDashboardEvents.list[0].get();
  EventBus::Instance().Publish(DashboardEventsChannel::EventCompletedByUser(manager.get(), event, true));
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(dynamic_cast<RewardToastNotification&>(*toasts[1]).rewardAmount, 3);
}

TEST_F(EventNotificationsTest, ARewardPaidDirectlyHasNoToast) {
  // Without rewardNotification the completion message itself triggers the payment.
  auto streak = Running("win_streak_1", "win_streak");
  streak.hasCompleted = true;
  Start({streak});
  EventBus::Instance().Publish(DashboardEventsChannel::SetEventCompleteStatus(std::string("win_streak_1"), true));
  EXPECT_EQ(paid.size(), 1u);
  EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace Quenfold::EventsTest
