/*
 * Schedules, cancels and taps local notifications through the provider and compares what comes out
 * in several places: the ids the provider lists, the JSON record in the player prefs, and the
 * requests and pending list of the service behind it. The clock is set by the tests, so the
 * absolute times in the record can be predicted, and a restart followed by a clock change plays a
 * later launch. The tap tests add a manager that, stepped after a focus change, turns a tap held
 * by the service into a bus event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/storage/qf_player_prefs.h"
#include "platform/system/application.h"
#include "services/notifications/notifications_provider_device.h"
#include "services/notifications/notifications_fixture.h"

namespace Quenfold::Notifications {
namespace {

using Device = NotificationsProviderDevice;

// Reads the raw text, so the tests pin the stored format itself: two parallel arrays, where the id
// at one index in keys is due at the Unix second at the same index in values.
std::string StoredRecord() { return QFPlayerPrefs::GetPref(Device::localSetNotificationsKey, std::string()); }

class NotificationsProviderTest : public NotificationsTest {};

TEST_F(NotificationsProviderTest, ARequestUnderAPendingIdReplacesItInTheRecordAndTheService) {
  auto created = Record<NotificationsChannel::NotificationCreated>();
  Provider().ScheduleLocalNotification(3, "Solitaire", "first", 600);
  Provider().ScheduleLocalNotification(3, "Solitaire", "second", 900);
  EXPECT_EQ(Provider().GetScheduledNotifications(), std::vector<int>{3});
  EXPECT_EQ(StoredRecord(), R"({"keys":[3],"values":[)" + std::to_string(platform::Clock::UnixNow() + 900) + "]}");
  // The service heard both; it keeps the second.
  EXPECT_EQ(Service().RequestsForTests(), (std::vector<int>{3, 3}));
  ASSERT_EQ(Service().PendingNotifications().size(), 1u);
  EXPECT_EQ(Service().PendingNotifications()[0].request.message, "second");
  EXPECT_EQ(SecondsUntil(3), 900);
  // 2023-11-14 22:13:20 UTC plus 900 s.
  ASSERT_EQ(created->size(), 2u);
  // The full time is 22:28:20; the text drops the seconds and puts the day before the month.
  EXPECT_EQ(created->back().notificationTime, "14/11 22:28");
}

TEST_F(NotificationsProviderTest, ACancelAlwaysReachesTheServiceAndSavesOnlyAChange) {
  Provider().ScheduleLocalNotification(1, "Solitaire", "cooldown", 900);
  const std::string stored = StoredRecord();
  // Id 4 was not scheduled. The cancel still has to reach the service, while the record must stay
  // the same to the character.
  Provider().CancelLocalNotification(4);
  EXPECT_EQ(StoredRecord(), stored);
  Provider().CancelLocalNotification(1);
  // Removing the last entry leaves two empty arrays; the pref itself is not deleted.
  EXPECT_EQ(StoredRecord(), R"({"keys":[],"values":[]})");
  // The service logs a schedule as its id and a cancel as the negated id, so 1, -4, -1 also proves
  // the order of the calls.
  EXPECT_EQ(Service().RequestsForTests(), (std::vector<int>{1, -4, -1}));
  EXPECT_TRUE(Service().PendingNotifications().empty());
}

TEST_F(NotificationsProviderTest, AStartDropsTheEntriesWhoseTimeHasPassedAndRewritesOnlyThen) {
  Provider().ScheduleLocalNotification(2, "Solitaire", "tutorial", 100);
  Provider().ScheduleLocalNotification(3, "Solitaire", "daily", 1000);
  const std::string both = StoredRecord();

  RestartNotifications();
  // The clock moves after the restart, and the pruning still follows it: entries are judged by the
  // time of the first use, not by the time of the restart.
  SetUnixTime(kDefaultUnixTime + 50);
  EXPECT_EQ(Provider().GetScheduledNotifications(), (std::vector<int>{2, 3}));
  EXPECT_EQ(StoredRecord(), both);

  RestartNotifications();
  // Entry 2 is due at exactly this second, and a due time equal to the clock already counts as
  // passed. Entry 3, due 900 s later, stays with its saved time unchanged.
  SetUnixTime(kDefaultUnixTime + 100);
  EXPECT_EQ(Provider().GetScheduledNotifications(), std::vector<int>{3});
  EXPECT_EQ(StoredRecord(), R"({"keys":[3],"values":[)" + std::to_string(kDefaultUnixTime + 1000) + "]}");
}

// The record holds UTC seconds: the device's zone moves neither the pruning nor the saved time,
// only the text the notice shows.
TEST_F(NotificationsProviderTest, TheRecordIsTheSameEastAndWestOfUtc) {
  struct Case {
    const char* zone;
    const char* shown;
  };
  // POSIX zone strings count hours west of UTC, so QFT-2 is two hours ahead and QFT5 five behind.
  // The notice is due at 23:13:20 UTC on 14 November, which is 01:13 the next day in the first
  // zone and 18:13 the same day in the second.
  const std::vector<Case> cases{{"QFT-2", "15/11 01:13"}, {"QFT5", "14/11 18:13"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    ScopedTimeZone zone(c.zone);
    // The previous zone's record must go before the restart, and the clock must go back by an hour
    // after it, or this case would start from the last one's state.
    QFPlayerPrefs::DeletePref(Device::localSetNotificationsKey);
    RestartNotifications();
    SetUnixTime(kDefaultUnixTime);
    auto created = Record<NotificationsChannel::NotificationCreated>();
    Provider().ScheduleLocalNotification(4, "Solitaire", "reset", 3600);
    ASSERT_FALSE(created->empty());
    EXPECT_EQ(created->back().notificationTime, c.shown);

    // An hour minus a second later the entry is still pending; at the hour it is gone.
    RestartNotifications();
    SetUnixTime(kDefaultUnixTime + 3599);
    EXPECT_EQ(Provider().GetScheduledNotifications(), std::vector<int>{4});
    RestartNotifications();
    SetUnixTime(kDefaultUnixTime + 3600);
    EXPECT_TRUE(Provider().GetScheduledNotifications().empty());
  }
}

TEST_F(NotificationsProviderTest, AnUnreadableOrMissingRecordStartsEmpty) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    const char* logged;
  };
  // The two kinds of bad start are told apart by the log: nothing or an empty text means no
  // record, the other two a broken one. Two ids against one time drop the whole record, not just
  // the id without a partner.
  const std::vector<Case> cases{{"absent", nullptr, Device::kNoneStored},
                                {"empty", "", Device::kNoneStored},
                                {"not JSON", "{keys", "Local notifications record"},
                                {"mismatched", R"({"keys":[1,2],"values":[5]})", "Local notifications record"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces what the previous case scheduled; this has to happen before the restart, which
    // makes the provider read the pref again.
    if (c.stored != nullptr) {
      QFPlayerPrefs::SetPref(Device::localSetNotificationsKey, std::string(c.stored));
    } else {
      QFPlayerPrefs::DeletePref(Device::localSetNotificationsKey);
    }
    RestartNotifications();
    EXPECT_TRUE(Provider().GetScheduledNotifications().empty());
    EXPECT_TRUE(logs.Contains(c.logged));
    // Still usable.
    Provider().ScheduleLocalNotification(2, "Solitaire", "tutorial", 60);
    EXPECT_EQ(Provider().GetScheduledNotifications(), std::vector<int>{2});
  }
}

TEST_F(NotificationsProviderTest, ThePermissionIsTheServicesAnswer) {
  EXPECT_EQ(Provider().GetNotificationPermissionStatus(), NotificationPermissionStatus::NotAsked);
  // A player who has not been asked yet counts as enabled, although the status is not Granted.
  EXPECT_TRUE(Provider().AreNotificationsEnabled());
  // Scheduling asks for the permission by itself, which is the one request counted below.
  Provider().ScheduleLocalNotification(2, "Solitaire", "tutorial", 60);
  EXPECT_EQ(Provider().GetNotificationPermissionStatus(), NotificationPermissionStatus::Granted);
  EXPECT_EQ(Service().PermissionRequestsForTests(), 1);

  // A refusal is never reported as granted or enabled.
  Service().SetPermissionForTests(false);
  Provider().RequestNotificationsPermission();
  EXPECT_EQ(Provider().GetNotificationPermissionStatus(), NotificationPermissionStatus::Denied);
  EXPECT_FALSE(Provider().AreNotificationsEnabled());
}

TEST_F(NotificationsProviderTest, TheServiceKeepsWhatIsPendingAcrossARestart) {
  Provider().ScheduleLocalNotification(1, "Solitaire", "cooldown", 900);
  Service().Restart();
  ASSERT_EQ(Service().PendingNotifications().size(), 1u);
  EXPECT_EQ(Service().PendingNotifications()[0].request.title, "Solitaire");
  EXPECT_EQ(Service().PendingNotifications()[0].request.largeIcon, "");  // not kept: the service shows it
  // At the due second itself the service no longer lists it as pending.
  SetUnixTime(kDefaultUnixTime + 900);
  EXPECT_TRUE(Service().PendingNotifications().empty());
}

// Adds the manager and steps once, so that it is running before a test records, schedules or taps.
class NotificationTapTest : public NotificationsTest {
 protected:
  NotificationTapTest() {
    Make<NotificationsProviderManager>("NotificationsProvider");
    Step();
  }
  void Focus() {
    // Losing the focus first makes the second call a real change, whatever the state was before.
    platform::Application::SimulateFocus(false);
    platform::Application::SimulateFocus(true);
  }
};

TEST_F(NotificationTapTest, ATapIsReportedOnceTwoSecondsAfterTheFocusReturns) {
  auto opened = Record<NotificationsChannel::AppOpenedFromNotification>();
  Provider().ScheduleLocalNotification(3, "Solitaire", "daily", 60);
  Service().TapForTests(3);
  // The tapped notification leaves the record.
  Focus();
  EXPECT_TRUE(Provider().GetScheduledNotifications().empty());
  // The report must fall between 110 and 125 steps after the focus, which fits two seconds at 60
  // steps a second.
  Step(110);
  EXPECT_TRUE(opened->empty());
  Step(15);
  ASSERT_EQ(opened->size(), 1u);
  EXPECT_EQ(opened->front().notificationCallback.Id, "3");
  // This is the moment of the tap, not the due time a minute later.
  EXPECT_EQ(opened->front().notificationCallback.Time, "2023-11-14 22:13:20");

  // The same tap seen again at the next focus is not reported again.
  Focus();
  Step(150);
  EXPECT_EQ(opened->size(), 1u);

  // A later tap of the same id is.
  SetUnixTime(kDefaultUnixTime + 600);
  Provider().ScheduleLocalNotification(3, "Solitaire", "daily", 60);
  Service().TapForTests(3);
  Focus();
  Step(150);
  ASSERT_EQ(opened->size(), 2u);
  EXPECT_EQ(opened->back().notificationCallback.Time, "2023-11-14 22:23:20");
}

TEST_F(NotificationTapTest, AFocusWithoutATapReportsNothing) {
  auto opened = Record<NotificationsChannel::AppOpenedFromNotification>();
  Provider().ScheduleLocalNotification(3, "Solitaire", "daily", 60);
  Focus();
  Step(150);
  EXPECT_TRUE(opened->empty());
  EXPECT_EQ(Provider().GetScheduledNotifications(), std::vector<int>{3});
}

}  // namespace
}  // namespace Quenfold::Notifications
