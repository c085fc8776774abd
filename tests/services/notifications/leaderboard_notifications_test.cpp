/*
 * Runs the leaderboard notification managers against a real bus, provider and notification
 * service, with test doubles for the leaderboard, its current type and the started round. A test
 * gives the leaderboard new ranks, publishes an event and steps the scene, then reads the outcome
 * from the service's pending list, its request log or the recorded bus messages. The doubles reach
 * the manager as sticky provider events, so they must be published before it starts and taken off
 * the bus afterwards. The Orlun tests add the permission request, which begins at a round start
 * and ends at a return to the app.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/stats/user_login_times_manager.h"
#include "account/user/user_manager_qf_module.h"
#include "core/bus/application_channel.h"
#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "leaderboards/base/leaderboard_base.h"
#include "leaderboards/base/leaderboard_ranks_server_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "leaderboards/leaderboard_types.h"
#include "services/notifications/leaderboard_notifications_manager.h"
#include "services/notifications/leaderboard_notifications_qf_module.h"
#include "round/iend_game_result.h"
#include "services/notifications/notifications_fixture.h"
#include "services/notifications/notifications_provider_device.h"
#include "services/notifications_ids.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/navigation_channel_tournament.h"

namespace Quenfold::Notifications {
namespace {

constexpr int kReset = NotificationsIDs::LEADERBOARD_RESET;
constexpr int HourOfDay(int hour, int minute = 0) { return hour * 3600 + minute * 60; }
// 2026-03-10 14:00 UTC, the device's local time in these tests.
constexpr std::int64_t kTwoPm = 1'773'100'800 + HourOfDay(14);

class Types : public ILeaderboardTypes {
 public:
  // The same type that Rank() and Update() use, so the manager's question and the published ranks
  // concern one leaderboard.
  LeaderboardTypes::Types GetCurrentLeaderboardType() const override { return LeaderboardTypes::Types::GLOBAL_WEEKLY; }
};

// The leaderboard's latest ranks, with or without the player, and the time to the reset.
class Leaderboard : public LeaderboardBase {
 public:
  // Without ranks until the first Rank() call, which lets a test begin with a leaderboard that has
  // nothing to offer.
  bool HasRanksFor(LeaderboardTypes::Types) override { return ranks != nullptr; }
  std::shared_ptr<LeaderboardRanksServerData> GetLatestRank(LeaderboardTypes::Types) override { return ranks; }
  void Rank(bool ranked, int secondsUntilReset) {
    LeaderboardRows rows{std::make_shared<LeaderboardRanksRow>("me", 3, 3, 100, 100, 0, "Me", ranked, 0, "ldb")};
    // A new object on each call, so an earlier update that the manager may still be working on
    // keeps its own seconds.
    ranks = std::make_shared<LeaderboardRanksServerData>(LeaderboardTypes::Types::GLOBAL_WEEKLY, rows, secondsUntilReset, 1);
    ranks->modalRanks3 = rows;
    // Stamped as fetched now, so that no part of secondsUntilReset has already run off when the
    // manager reads it.
    ranks->secondsTimeWhenFecthed = LeaderboardRanksServerData::SecondsSinceStart();
    ranks->version_payload_seconds = secondsUntilReset;
  }
  std::shared_ptr<LeaderboardRanksServerData> ranks;
};

// The Orlun manager, with the run's started round set by the test.
class OrlunManager : public LeaderboardNotificationsManagerOrlun {
 public:
  std::optional<int> round;

 protected:
  // With no round set, the real lookup runs; the test with another game's tournament manager
  // depends on that.
  std::optional<int> StartedRound() const override { return round ? round : LeaderboardNotificationsManagerOrlun::StartedRound(); }
};

class LeaderboardNotificationsTest : public NotificationsTest {
 protected:
  // The clock is set to 14:00 UTC first, and the delays expected in the tests are counted from
  // there. The two provider events carry plain addresses of members of this fixture.
  LeaderboardNotificationsTest() {
    SetUnixTime(kTwoPm);
    modules->Add(&module);
    modules->Add(&userModule);
    userModule.loginTimesManager = std::make_unique<UserLoginTimesManager>();
    SetLoginHours({HourOfDay(9), HourOfDay(13), HourOfDay(20)});
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>(&types));
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<LeaderboardBase>>(&leaderboard));
  }
  // The bus is a singleton that outlives the test, while the sticky events point at objects that
  // go away with it. An event left behind would hand the next test a dangling address. The last
  // two types are published by a single test and by the manager itself.
  ~LeaderboardNotificationsTest() override {
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<ILeaderboardTypes>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardBase>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<LeaderboardNotificationsManager>>();
  }

  void SetLoginHours(const std::vector<int>& hours) {
    // Writes straight into the stored login times, replacing those of the case before, so no real
    // logins have to be played through.
    Buffer<int>& kept = userModule.loginTimesManager->lastLoginTimes;
    kept.Clear();
    for (int hour : hours) kept.Add(hour);
  }
  template <class Manager = LeaderboardNotificationsManager>
  Manager* StartManager() {
    auto* made = Make<Manager>("LeaderboardNotifications");
    // One step lets the new component start before the test sends it events.
    Step();
    return made;
  }
  void Update(bool ranked, int secondsUntilReset) {
    // The leaderboard changes before the event goes out, so a listener that asks the leaderboard
    // sees the same ranks as the event carries.
    leaderboard.Rank(ranked, secondsUntilReset);
    EventBus::Instance().Publish(LeaderboardChannel::RankUpdate(LeaderboardTypes::Types::GLOBAL_WEEKLY, leaderboard.ranks));
  }

  LeaderboardNotificationsQFModule module;
  UserManagerQFModule userModule;
  Types types;
  Leaderboard leaderboard;
};

// The reset's time of day is matched to a login hour, and the reminder is then set for the next
// time the clock shows that hour. The date of the reset drops out: a reset at 15:30 in three days
// still gives 20:00 today, 21,600 s from 14:00.
TEST_F(LeaderboardNotificationsTest, TheResetReminderMovesToAUsualLoginHour) {
  struct Case {
    const char* name;
    const char* useLoginTimes;
    std::vector<int> hours;
    int secondsUntilReset;
    std::int64_t delay;
  };
  const int day = 86'400;
  // From 14:00, 7 h 30 min leads to 21:30, which has no later login hour and becomes 9:00
  // tomorrow, 19 hours or 68,400 s away. One day less 1 h 30 min leads to 12:30, within an hour of
  // 13:00, so it is kept at 81,000 s. With two login hours the time of day stays 15:30, but again
  // today's: 5,400 s.
  const std::vector<Case> cases{
      {"in ten hours, not moved", "False", {HourOfDay(9), HourOfDay(13), HourOfDay(20)}, 36'000, 36'000},
      {"15:30 today goes to 20:00", "True", {HourOfDay(9), HourOfDay(13), HourOfDay(20)}, HourOfDay(1, 30), 21'600},
      {"12:30 tomorrow is near 13:00", "True", {HourOfDay(9), HourOfDay(13), HourOfDay(20)}, day - HourOfDay(1, 30), 81'000},
      {"21:30 today goes to 09:00", "True", {HourOfDay(9), HourOfDay(13), HourOfDay(20)}, HourOfDay(7, 30), 68'400},
      {"three days ahead, 20:00 today", "True", {HourOfDay(9), HourOfDay(13), HourOfDay(20)}, 3 * day + HourOfDay(1, 30), 21'600},
      {"two hours known: its own time", "True", {HourOfDay(9), HourOfDay(13)}, 3 * day + HourOfDay(1, 30), HourOfDay(1, 30)},
  };
  auto* manager = StartManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    module.use_last_login_times.OverwriteValue(c.useLoginTimes);
    SetLoginHours(c.hours);
    Update(true, c.secondsUntilReset);
    // Scheduling is spread over several frames; only after these steps is the creation over and
    // the delay readable. The one manager serves every case, each update replacing the reminder of
    // the last.
    Step(5);
    EXPECT_FALSE(manager->CreatingNotification());
    EXPECT_EQ(SecondsUntil(kReset), c.delay);
  }
}

TEST_F(LeaderboardNotificationsTest, TheSetNoticeGoesOutOnlyForAnIdNotPendingYet) {
  auto set = Record<NotificationsChannel::OnlySetNotification>();
  StartManager();
  Update(true, 36'000);
  Step(5);
  Update(true, 30'000);
  Step(5);
  // Both updates schedule, but the second finds the id still pending and sends no notice.
  ASSERT_EQ(set->size(), 1u);
  EXPECT_EQ(set->front().notificationId, kReset);
  // Cancelled before each scheduling.
  EXPECT_EQ(Service().RequestsForTests(), (std::vector<int>{-kReset, kReset, -kReset, kReset}));
}

TEST_F(LeaderboardNotificationsTest, ASecondUpdateWithinThreeFramesIsDropped) {
  // With login hours off the delay equals the seconds until the reset, so the number shows which
  // update was used.
  module.use_last_login_times.OverwriteValue("False");
  StartManager();
  Update(true, 36'000);
  Step();
  Update(true, 1'000);
  Step(5);
  // The leaderboard already holds the 1,000 s ranks here, so 36,000 can only come from the first
  // update, whose creation was still running when the second arrived.
  EXPECT_EQ(SecondsUntil(kReset), 36'000);
  // The same update is accepted once the first creation has ended, so the drop is tied to the
  // running one and not to the values.
  Update(true, 1'000);
  Step(5);
  EXPECT_EQ(SecondsUntil(kReset), 1'000);
}

TEST_F(LeaderboardNotificationsTest, FallingOutOfTheLeaderboardCancelsThePendingReminder) {
  auto cancelled = Record<NotificationsChannel::OnlyCancelNotification>();
  StartManager();
  // Not pending: nothing to cancel.
  Update(false, 36'000);
  EXPECT_TRUE(cancelled->empty());
  Update(true, 36'000);
  Step(5);
  ASSERT_TRUE(SecondsUntil(kReset));
  Update(false, 36'000);
  // No step in between: the cancel takes effect within the publish, unlike the scheduling.
  EXPECT_FALSE(SecondsUntil(kReset));
  ASSERT_EQ(cancelled->size(), 1u);
  EXPECT_EQ(cancelled->front().notificationId, kReset);
}

TEST_F(LeaderboardNotificationsTest, ForcedRequestsScheduleAtOnce) {
  StartManager();
  // The debug one, with the debug id and title.
  EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::Debug));
  // A single entry and no negated id: the forced debug request goes out without a cancel before
  // it, and without a step.
  EXPECT_EQ(Service().RequestsForTests(), std::vector<int>{NotificationsIDs::DEBUG});
  EXPECT_EQ(Provider().GetScheduledNotifications(), std::vector<int>{NotificationsIDs::DEBUG});

  // The reset one only while ranked, without moving it to a login hour.
  EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::LeaderboardReset, 60));
  // The leaderboard has no ranks at all yet, so the request is ignored.
  EXPECT_FALSE(SecondsUntil(kReset));
  // Rank() and not Update(): no rank event is sent, so the manager has to look the ranks up itself
  // when the request comes.
  leaderboard.Rank(true, 36'000);
  EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::LeaderboardReset, 60));
  EXPECT_EQ(SecondsUntil(kReset), 60);
}

TEST_F(LeaderboardNotificationsTest, DebugTitlesAndTheAppNameTitle) {
  auto* manager = StartManager();
  // The key is resolved to its localized text, and the debug request puts "DEBUG: " in front of
  // it.
  manager->notificationTitleKey = "DAILY_LDB_RESET_NOTIFICATION_TITLE";
  EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::Debug, 30));
  ASSERT_EQ(Service().PendingNotifications().size(), 1u);
  EXPECT_EQ(Service().PendingNotifications()[0].request.title, "DEBUG: The leaderboard resets soon");
  // The flag wins over the title key set above.
  manager->useAppNameAsNotificationTitle = true;
  EXPECT_EQ(manager->GetNotificationTitle(), AppName());
}

TEST_F(LeaderboardNotificationsTest, WithItsModuleOffItStillAnnouncesItselfAndSchedulesNothing) {
  module.enabled.OverwriteValue("False");
  LeaderboardNotificationsManager* announced = nullptr;
  // Added before the manager is made, so that its announcement at the start is caught. The lambda
  // writes to a local variable, which is why the listener is removed at the end of the test.
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<LeaderboardNotificationsManager>>(
      this, [&announced](StickyChannel::ProviderRequestAsync<LeaderboardNotificationsManager>& e) { announced = e.Instance(); });
  auto* manager = StartManager();
  EXPECT_EQ(announced, manager);
  // The manager switches off its own scene object, yet only after it has announced itself.
  EXPECT_FALSE(manager->GetSceneObject()->ActiveSelf());
  Update(true, 36'000);
  Step(5);
  EXPECT_TRUE(Service().RequestsForTests().empty());
  EventBus::Instance().RemoveAllListeners(this);
}

// A tournament manager that is not the Orlun one, for the lookup that expects that type.
class OtherGame : public BaseTournamentManager {
 public:
  std::shared_ptr<IEndGameResult> GetGameResult() override { return nullptr; }
};

class OrlunPermissionTest : public LeaderboardNotificationsTest {
 protected:
  void RoundStart(int round) {
    // The round must be in place before the event, since the manager asks for it while handling
    // the round start.
    manager->round = round;
    EventBus::Instance().Publish(NavigationChannelTournament::TournamentRoundStart());
  }
  void PauseAndResume() {
    EventBus::Instance().Publish(ApplicationChannel::ApplicationPaused());
    EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(30));
  }
  // The whole body of the two tests below. A failing ASSERT in it returns from this function only,
  // so nothing should follow the call in a test.
  void ExpectAnswerAtFirstReturn(bool granted);

  // Member initializers run after the base constructor, so modules, login hours and providers are
  // ready when the manager starts.
  OrlunManager* manager = StartManager<OrlunManager>();
};

TEST_F(OrlunPermissionTest, PermissionIsAskedPastTheFifthRoundOnlyWhenNeverAsked) {
  auto requested = Record<NotificationsChannel::RequestedNotificationsPermission>();
  // The limit is strict: round 5 asks nothing, round 6 is the first that does.
  RoundStart(5);
  EXPECT_TRUE(requested->empty());
  RoundStart(6);
  EXPECT_EQ(requested->size(), 1u);
  EXPECT_EQ(Provider().GetNotificationPermissionStatus(), NotificationPermissionStatus::Granted);
  // Asked once: the status is no longer NotAsked.
  RoundStart(7);
  EXPECT_EQ(requested->size(), 1u);
}

// On a fresh installation: the answer comes at the first return to the app after the request.
void OrlunPermissionTest::ExpectAnswerAtFirstReturn(bool granted) {
  // Set before the request, so that the service already has its answer when the manager asks.
  Service().SetPermissionForTests(granted);
  auto answers = Record<NotificationsChannel::NotificationPermissionResponse>();
  // Ranks without an event: the reminder expected further down can then come only from the
  // manager's own check after the grant.
  leaderboard.Rank(true, 36'000);
  RoundStart(6);
  // A resume without a pause first is not the return from the dialog.
  EventBus::Instance().Publish(ApplicationChannel::ApplicationResumed(0));
  EXPECT_TRUE(answers->empty());
  PauseAndResume();
  ASSERT_EQ(answers->size(), 1u);
  EXPECT_EQ(answers->front().permissionGranted, granted);
  EXPECT_EQ(Provider().GetNotificationPermissionStatus(),
            granted ? NotificationPermissionStatus::Granted : NotificationPermissionStatus::Denied);
  // Granted: the ranks are checked at once and the reminder scheduled.
  Step(5);
  // When denied, the player is ranked just the same, but no reminder is made.
  EXPECT_EQ(SecondsUntil(kReset).has_value(), granted);
  // The answer is reported once; a later pause and return adds nothing.
  PauseAndResume();
  EXPECT_EQ(answers->size(), 1u);
}

TEST_F(OrlunPermissionTest, AGrantedPermissionIsReportedAtTheFirstReturnToTheApp) { ExpectAnswerAtFirstReturn(true); }

TEST_F(OrlunPermissionTest, ADeniedPermissionIsReportedAsDenied) { ExpectAnswerAtFirstReturn(false); }

TEST_F(OrlunPermissionTest, AnotherGamesTournamentManagerIsLoggedAndAsksNothing) {
  OtherGame other;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(&other));
  auto requested = Record<NotificationsChannel::RequestedNotificationsPermission>();
  // Leaves the round to the real lookup, which finds a manager of the wrong type, logs the error
  // and gives no round, so nothing is asked.
  manager->round.reset();
  EventBus::Instance().Publish(NavigationChannelTournament::TournamentRoundStart());
  EXPECT_TRUE(requested->empty());
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, LeaderboardNotificationsManagerOrlun::kNotOrlunManager));
}

TEST_F(LeaderboardNotificationsTest, TheDebugCommandsReachTheProvider) {
  std::map<std::string, std::function<void()>> commands;
  // Commands are announced on the bus when the debug component starts, so the listener has to be
  // there first. The functions are copied into the map and still work after the listener is
  // removed.
  EventBus::Instance().AddListener<DebugChannel::AddDebugFunction>(
      this, [&commands](DebugChannel::AddDebugFunction& e) { commands[e.name] = e.function; });
  StartManager();
  Make<DebugLeaderboardNotifications>("DebugNotifications");
  Step();
  EventBus::Instance().RemoveAllListeners(this);
  // The map is keyed by name, so two commands with one name would count once.
  ASSERT_EQ(commands.size(), 11u);

  commands.at("Notifications/TEST set notif (Debug 1 min)")();
  EXPECT_EQ(SecondsUntil(DebugLeaderboardNotifications::kTestNotificationId), 60);
  commands.at("Notifications/TEST cancel notif")();
  EXPECT_FALSE(SecondsUntil(DebugLeaderboardNotifications::kTestNotificationId));
  // The forced reset request is ignored without ranks, so they are set before its command runs.
  leaderboard.Rank(true, 36'000);
  commands.at("Notifications/LDB reset notif (Debug 1 min)")();
  EXPECT_EQ(SecondsUntil(kReset), 60);
  commands.at("Notifications/Cancel LDB reset notif")();
  EXPECT_FALSE(SecondsUntil(kReset));
  commands.at("Notifications/Check Status")();
  EXPECT_TRUE(logs.Contains("Notifications status: Granted"));
  commands.at("Notifications/Are Enabled?")();
  EXPECT_TRUE(logs.Contains("Notifications enabled: True"));
  commands.at("Log last login times")();
  // The stored 32,400 s of the first login hour, written as a clock time.
  EXPECT_TRUE(logs.Contains("09:00"));
}

}  // namespace
}  // namespace Quenfold::Notifications
