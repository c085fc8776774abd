/*
 * Runs the notifications manager through whole starts of the app. A start publishes the tutorial's
 * state, creates the manager and steps until its routines are done; moving to the next start
 * destroys it and restarts the provider and service, while stored settings and the pending list
 * stay. In between, tests publish round, cooldown and schedule events and compare the service's
 * pending list and request log with the expected ids and delays. The log writes a cancel as the
 * negated id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bus/application_channel.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "round/game_channel.h"
#include "services/notifications/leaderboard_notifications_manager.h"
#include "services/notifications/leaderboard_notifications_qf_module.h"
#include "services/notifications/local_notifications_qf_module.h"
#include "services/notifications/notifications_fixture.h"
#include "services/notifications/notifications_manager.h"
#include "services/notifications_ids.h"
#include "tournaments/base_tournament_manager_qf_module.h"
#include "tournaments/tournament_channel.h"
#include "ui/ftue_storage.h"

namespace Quenfold::Notifications {
namespace {

// The tutorial's main flow at a step, finished or not.
class Tutorial : public IFtueStorage {
 public:
  Tutorial(int step, bool finished) : step(step), finished(finished) {}
  // Only the "main" flow has a state; any other key reads as step 0 and not finished.
  int GetStepFor(std::string_view key) const override { return key == "main" ? step : 0; }
  // The setters do nothing, so the state given by the test holds for the whole start.
  void SetStepFor(int, std::string_view, bool) override {}
  std::uint8_t GetVersion() const override { return 1; }
  bool HasFinished(std::string_view key) const override { return key == "main" && finished; }
  void SetFinished(bool, std::string_view) override {}
  int GetVersionInWhichFinished(std::string_view) const override { return -1; }
  void Reset(std::string_view) override {}
  const FtueMaxSteps& GetMaxSteps() const override { return maxSteps; }
  void OverrideFtueDataWithDXLdata(bool, const Json*) override {}
  int step;
  bool finished;
  FtueMaxSteps maxSteps;
};

class NotificationsManagerTest : public NotificationsTest {
 protected:
  // withTournament already has its initial value here, since member initializers run before the
  // constructor's body.
  NotificationsManagerTest() { AddModules(); }
  ~NotificationsManagerTest() override {
    // The sticky event holds the bare address of the tutorial this fixture owns, and the bus
    // outlives the fixture.
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IFtueStorage>>();
  }

  void AddModules() {
    // Cleared first, so it can be called again on a manager that already has modules, after
    // withTournament has changed.
    modules->Clear();
    modules->Add(&notificationsModule);
    if (withTournament) modules->Add(&tournamentModule);
  }
  // One start of the app with the tutorial in this state; the manager's routines run out.
  NotificationsManager* StartApp(std::optional<Tutorial> state) {
    if (state) {
      // Kept in the fixture and not in this function, because the manager may ask for the tutorial
      // after StartApp returns.
      tutorial = std::make_unique<Tutorial>(*state);
      EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<IFtueStorage>>(tutorial.get()));
    }
    manager = Make<NotificationsManager>("LocalNotifications");
    Step(10);
    return manager;
  }
  // The next start: the settings and the service's list stay, the rest is fresh.
  void NextStart() {
    // No manager exists when a test calls this before its first StartApp.
    if (manager != nullptr) platform::SceneObject::Destroy(manager->GetSceneObject());
    // Cleared so that a second call in a row does not destroy the same object twice.
    manager = nullptr;
    // Lets the destruction finish while the old provider and service are still there.
    Step();
    RestartNotifications();
    // The restart builds a new module manager, which starts without these modules.
    AddModules();
  }

  static void StartRound() { EventBus::Instance().Publish(GameChannel::StartGame({}, nullptr, nullptr)); }

  LocalNotificationsQFModule notificationsModule;
  TournamentManagerQFModule tournamentModule;
  bool withTournament = true;
  std::unique_ptr<Tutorial> tutorial;
  NotificationsManager* manager = nullptr;
};

TEST_F(NotificationsManagerTest, TheFirstStartWithTheTutorialAheadSchedulesItsReminderADayLater) {
  auto registered = Record<NotificationsChannel::NotificationPermissionGrantedAtRegister>();
  // An unfinished tutorial at its first step is what makes the manager schedule the reminder.
  StartApp(Tutorial(1, false));
  EXPECT_EQ(NotificationsManager::GetAppStartCounter(), 1);
  EXPECT_EQ(SecondsUntil(NotificationsIDs::FTUE), 86'400);
  // Guards the [0] accesses below.
  ASSERT_FALSE(Service().PendingNotifications().empty());
  EXPECT_EQ(Service().PendingNotifications()[0].request.title, AppName());
  EXPECT_EQ(Service().PendingNotifications()[0].request.message,
            "Your first round of " + AppName() + " is waiting. Come back and play!");
  EXPECT_EQ(registered->size(), 1u);
  // Cancelled before it was scheduled.
  EXPECT_EQ(Service().RequestsForTests(), (std::vector<int>{-2, 2}));
}

TEST_F(NotificationsManagerTest, TheFinishedTutorialsReminderIsCancelledFromTheSecondStartOn) {
  struct Case {
    int start;
    bool cancelled;
  };
  // The first start leaves the reminder alone although the tutorial is finished; each later start
  // cancels it once more.
  const std::vector<Case> cases{{1, false}, {2, true}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    StartApp(Tutorial(4, true));
    const std::vector<int>& requests = Service().RequestsForTests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), -NotificationsIDs::FTUE), c.cancelled ? 1 : 0);
    // Also begins a new request log, so the count in the next round of the loop covers that start
    // alone.
    NextStart();
  }
  // A tutorial neither at its start nor finished leaves the reminder alone.
  StartApp(Tutorial(3, false));
  // Step 3 and not finished: neither a cancel nor a scheduling is logged.
  EXPECT_TRUE(Service().RequestsForTests().empty());
}

TEST_F(NotificationsManagerTest, OnlyATutorialNotYetBegunGetsItsReminder) {
  // Being finished outweighs the step: step 1 schedules when unfinished and does not when
  // finished. The second case is already the app's second start, so the reminder is not limited to
  // the first one.
  struct Case {
    int step;
    bool finished;
    bool scheduled;
  };
  // The tournament storage counts "main" from 1; the Orlun one from 0 and finishes it at 1.
  const std::vector<Case> cases{{1, false, true}, {0, false, true}, {1, true, false}, {2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << (c.finished ? " finished" : ""));
    StartApp(Tutorial(c.step, c.finished));
    const std::vector<int>& requests = Service().RequestsForTests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), NotificationsIDs::FTUE), c.scheduled ? 1 : 0);
    NextStart();
  }
}

TEST_F(NotificationsManagerTest, TheStartCounterStopsAtFive) {
  for (int start = 1; start <= 7; ++start) {
    StartApp(std::nullopt);
    // The count lives in the stored settings, which NextStart keeps: seven starts read 1, 2, 3, 4,
    // 5, 5, 5.
    EXPECT_EQ(NotificationsManager::GetAppStartCounter(), std::min(start, 5));
    NextStart();
  }
}

TEST_F(NotificationsManagerTest, EachRoundStartMovesTheDailyFreeReminderAndTheLastRequestWins) {
  StartApp(std::nullopt);
  StartRound();
  Step(10);
  // 25 hours after the round start.
  EXPECT_EQ(SecondsUntil(NotificationsIDs::DAILY_FREE), 90'000);

  SetUnixTime(kDefaultUnixTime + 3600);
  StartRound();
  Step(10);
  // An hour has passed, so a reminder left in its place would show 86,400; 90,000 again means that
  // it was moved.
  EXPECT_EQ(SecondsUntil(NotificationsIDs::DAILY_FREE), 90'000);

  // Two starts a frame apart: both cancel before they schedule, the later one stays.
  StartRound();
  // One step only, so the first request is still on its way when the second round starts.
  Step();
  SetUnixTime(kDefaultUnixTime + 7200);
  StartRound();
  Step(10);
  // Exactly one entry: the second request replaces the first and does not add to it.
  EXPECT_EQ(Provider().GetScheduledNotifications(), std::vector<int>{NotificationsIDs::DAILY_FREE});
  EXPECT_EQ(SecondsUntil(NotificationsIDs::DAILY_FREE), 90'000);
}

TEST_F(NotificationsManagerTest, TheCooldownReminderFollowsTheTournamentsSwitchAndTheRemoteDelay) {
  struct Case {
    const char* name;
    bool withTournament;
    const char* cooldownEnabled;
    const char* minutes;
    std::optional<std::int64_t> delay;
  };
  // The remote value is in minutes and the delay in seconds: 15 gives 900, 30 gives 1,800. The
  // reminder needs the tournament module present and its cooldown switched on; without either
  // nothing becomes pending.
  const std::vector<Case> cases{{"default", true, "True", "15", 900},
                                {"remote 30 minutes", true, "True", "30", 1800},
                                {"cooldown off", true, "False", "15", std::nullopt},
                                {"no tournament", false, "True", "15", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    withTournament = c.withTournament;
    // Called after withTournament is set, because it is what adds the modules again for this case.
    NextStart();
    // The module objects belong to the fixture and keep their values from case to case, so both
    // values are written each time, before the manager starts.
    tournamentModule.cooldown_enabled.OverwriteValue(c.cooldownEnabled);
    notificationsModule.after_cooldown_minutes.OverwriteValue(c.minutes);
    StartApp(std::nullopt);
    EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::CooldownCleared));
    Step(10);
    EXPECT_EQ(SecondsUntil(NotificationsIDs::COOLDOWN), c.delay);
    // Without this the notice below would be checked against the reminder left from the first
    // request. The cancel at the end of the loop does the same for the next case, as the pending
    // list survives a restart.
    Provider().CancelLocalNotification(NotificationsIDs::COOLDOWN);
    // The tournament's own notice schedules it too.
    EventBus::Instance().Publish(TournamentChannel::CooldownFinished());
    Step(10);
    EXPECT_EQ(SecondsUntil(NotificationsIDs::COOLDOWN), c.delay);
    Provider().CancelLocalNotification(NotificationsIDs::COOLDOWN);
  }
}

TEST_F(NotificationsManagerTest, ACooldownCancelReachesTheServiceThreeFramesLater) {
  StartApp(std::nullopt);
  EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::CooldownCleared));
  Step(10);
  ASSERT_TRUE(SecondsUntil(NotificationsIDs::COOLDOWN));
  EventBus::Instance().Publish(NotificationsChannel::CancelNotification(NotificationType::CooldownCleared));
  // The cancel waits three steps: after two the reminder is still pending, and the next one
  // removes it.
  Step(2);
  EXPECT_TRUE(SecondsUntil(NotificationsIDs::COOLDOWN));
  Step();
  EXPECT_FALSE(SecondsUntil(NotificationsIDs::COOLDOWN));
}

TEST_F(NotificationsManagerTest, TypesOfOtherManagersAreIgnoredAndTheDebugOneFiresSoon) {
  StartApp(std::nullopt);
  // Daily-free and tutorial reminders come from a round start and from the app's start; asking
  // this manager for them by type has no effect.
  for (NotificationType type : {NotificationType::LeaderboardReset, NotificationType::DailyFree, NotificationType::Ftue}) {
    EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(type));
  }
  Step(10);
  EXPECT_TRUE(Service().PendingNotifications().empty());
  EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::Debug));
  Step(10);
  // The debug request borrows the tutorial reminder's id, with a delay of 5 s and a text of its
  // own.
  EXPECT_EQ(SecondsUntil(NotificationsIDs::FTUE), 5);
  EXPECT_EQ(Service().PendingNotifications()[0].request.message,
            AppName() + " is waiting for you! Come back for a round of Solitaire!");
}

TEST_F(NotificationsManagerTest, WithItsModuleOffNothingIsScheduledAndItsObjectIsOff) {
  // Two ways to be off: the module is there but disabled, or it is not registered at all.
  for (const bool inBuild : {true, false}) {
    SCOPED_TRACE(inBuild);
    NextStart();
    notificationsModule.enabled.OverwriteValue("False");
    // After NextStart, which has just added the modules again.
    if (!inBuild) modules->Clear();
    // A state that would schedule the tutorial reminder if the module were on.
    StartApp(Tutorial(1, false));
    StartRound();
    EventBus::Instance().Publish(NotificationsChannel::ScheduleNotification(NotificationType::CooldownCleared));
    Step(10);
    // The log is empty, so no cancel was sent either.
    EXPECT_TRUE(Service().RequestsForTests().empty());
    EXPECT_FALSE(manager->GetSceneObject()->ActiveSelf());
  }
}

TEST_F(NotificationsManagerTest, TheFirstRunNoticeGoesOutOnceAcrossBothManagers) {
  LeaderboardNotificationsQFModule leaderboardModule;
  modules->Add(&leaderboardModule);
  auto registered = Record<NotificationsChannel::NotificationPermissionGrantedAtRegister>();
  // Created before the other manager, so both go through their first run within the steps of
  // StartApp.
  Make<LeaderboardNotificationsManager>("LeaderboardNotifications");
  StartApp(std::nullopt);
  EXPECT_EQ(registered->size(), 1u);
  NextStart();
  // A new record, so that the first start's notice is not counted again.
  registered = Record<NotificationsChannel::NotificationPermissionGrantedAtRegister>();
  StartApp(std::nullopt);
  EXPECT_TRUE(registered->empty());
}

TEST_F(NotificationsManagerTest, TheFirstRunNoticeNeedsNotificationsEnabled) {
  // Set before the start, because the check is made while the manager starts.
  Service().SetPermissionForTests(false);
  auto registered = Record<NotificationsChannel::NotificationPermissionGrantedAtRegister>();
  StartApp(std::nullopt);
  // The stored flag below is read with false as its default, so it passes only if the manager
  // wrote it, even though no notice went out.
  EXPECT_TRUE(registered->empty());
  // The check is done once, also then.
  EXPECT_TRUE(QFPlayerPrefs::GetPref(NotificationsManager::userRegisterPermissionPPKey, false));
}

}  // namespace
}  // namespace Quenfold::Notifications
