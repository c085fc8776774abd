/*
 * Checks the table of notification ids: the name and analytics label of an id, the lookup of a
 * dashboard event's id from its bundle name, and the delay carried by a schedule request.
 * Everything here is a pure lookup or a plain value, so no fixture is needed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "services/notifications_channel.h"
#include "services/notifications_ids.h"

namespace Quenfold::Notifications {
namespace {

TEST(NotificationsIdsTest, EveryIdHasItsNameAndAnalyticsLabel) {
  struct Case {
    int id;
    const char* name;
    const char* label;
  };
  // A named id may still have an empty label, as 1 and 3 do. An id without a name, such as 999,
  // yields its number as text and an empty label instead of failing.
  const std::vector<Case> cases{{1, "COOLDOWN", ""},
                                {3, "DAILY_FREE", ""},
                                {4, "LEADERBOARD_RESET", "Leaderboard reset"},
                                {5, "EVENT_START_MIGHY_MULTIPLIER", "Event started"},
                                {37, "EVENT_START_THE_TREASURE_HUNT", "Event started"},
                                {38, "EVENT_END_THE_TREASURE_HUNT", "Event ending soon"},
                                {100, "100", ""},
                                {999, "999", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(NotificationsIDs::GetNotification(c.id), c.name);
    EXPECT_EQ(NotificationsIDs::GetLabelForNotificationID(c.id), c.label);
  }
}

TEST(NotificationsIdsTest, DashboardEventsTakeAStartAndAnEndIdPerKind) {
  const auto entries = NotificationsIDs::GetAllDashboardEventsNotificationIds();
  // Ids 5 to 38 make 34 entries, or 17 pairs of a start and an end.
  ASSERT_EQ(entries.size(), 34u);
  EXPECT_EQ(entries.front()->id, 5);
  EXPECT_EQ(entries.back()->id, 38);
  // An entry stands where an id is expected.
  const int asId = *entries.front();
  EXPECT_EQ(asId, 5);

  struct Case {
    const char* bundle;
    bool start;
    int id;
  };
  // An end id follows its start id: 27 and 28 for basement_2_quick. The two xpromo bundles differ
  // only in the order of their last parts and are separate events, so swapping the parts picks
  // another pair.
  const std::vector<Case> cases{{"basement_2_quick", true, 27},         {"basement_2_quick", false, 28},
                                {"xpromo_challenge_crv_orl", true, 29}, {"xpromo_challenge_orl_crv", false, 32},
                                {"mighty_multiplier", true, 5},         {"trick_or_treat_slow", false, 34}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    EXPECT_EQ(NotificationsIDs::GetDashboardEventNotificationId(c.bundle, c.start), c.id);
  }
  // Bundles compare exactly.
  EXPECT_THROW(NotificationsIDs::GetDashboardEventNotificationId("Basement_2_quick", true), std::logic_error);
  // An unknown bundle throws and gives no fallback id, whichever end is asked for.
  EXPECT_THROW(NotificationsIDs::GetDashboardEventNotificationId("no_such_event", false), std::logic_error);
}

TEST(NotificationsIdsTest, AScheduleRequestByTypeAloneHasNoForcedDelay) {
  const NotificationsChannel::ScheduleNotification request(NotificationType::DailyFree);
  // Zero stands for "no forced delay".
  EXPECT_EQ(request.forcedNotificationDelay, 0);
  EXPECT_EQ(NotificationsChannel::ScheduleNotification(NotificationType::LeaderboardReset, 60).forcedNotificationDelay, 60);
}

}  // namespace
}  // namespace Quenfold::Notifications
