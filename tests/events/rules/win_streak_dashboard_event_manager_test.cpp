/*
 * Plays win streaks through the events manager by publishing round results and leaderboard resets,
 * and checks the progress, the goal and the completion they lead to. A streak that reaches the
 * goal completes the event, and a leaderboard reset with a newer version opens it again with a
 * higher goal. Wins, completed sets and the event's slug live in player prefs, so tests seed them
 * directly and read them back after the rules are gone. The identity switch is tested on a
 * separate instance that hears the bus without a manager.
 */
#include "events/rules/win_streak_dashboard_event_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/dxl_event_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "events/events_manager_fixture.h"
#include "leaderboards/last_leaderboard_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "support/test_module_manager.h"

namespace Quenfold::EventsTest {
namespace {

using Streak = DashboardEvents::WinStreakDashboardEventManager;

// A round result that carries a result type and nothing else of use; win and loss are worked out
// from it, and the scores are zero.
class StreakResult : public IEndGameResult {
 public:
  explicit StreakResult(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  ResultType result;
};

// A win streak running on the loopback list, its rules made by the events manager.
class WinStreakTest : public EventsManagerTest {
 protected:
  WinStreakTest() {
    modules.Add(&module);
    Streak::Register();
  }
  // Stored wins and sets are left as they are, so a test can seed them before the call. A failed
  // ASSERT ends this helper but not the calling test.
  void Start(const std::string& slug = "win_streak_1") {
    auto streak = Running(slug, "win_streak");
    streak.hasCompleted = true;
    streak.challenge = true;
    service.SetEvents({streak});
    Make();
    Announce();
    ASSERT_TRUE(Settle());
    ASSERT_NE(Rules(), nullptr);
  }
  Streak* Rules() { return dynamic_cast<Streak*>(manager->GetEventInternalManager("win_streak")); }
  // Sends one end-of-round event per round, each with a result of its own, so times = 4 counts as
  // four rounds.
  static void EndRound(ResultType result, int times = 1) {
    for (int i = 0; i < times; ++i) {
      EventBus::Instance().Publish(GameChannel::BeforeStopGame(std::make_shared<StreakResult>(result)));
    }
  }
  // The version is the one thing that differs between these resets, and it decides whether the
  // rules act on them.
  static void LeaderboardResets(int version) {
    LastLeaderboardData last;
    last.lastVersion = version;
    EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset(false, 0, 1, 0, last));
  }
  bool Completed() { return manager->allDashboardEvents.list[0]->eventCompletedByUser; }

  TestModuleManager modules;
};

TEST_F(WinStreakTest, WinsInARowCompleteTheEventAndEachSetRaisesTheGoal) {
  struct Case {
    const char* override;  // of the key both goal settings share
    int first, second, third;
  };
  // The goal grows by the increment with each completed set: 10, 15, 20 with an increment of 5. An
  // override of 12 reaches both settings, so the goals are 12, 24 and 36.
  for (const Case& c : {Case{nullptr, 10, 15, 20}, Case{"12", 12, 24, 36}}) {
    // The old rules go before the prefs are zeroed, so the second case does not start with the
    // three sets won in the first.
    manager.reset();
    QFPlayerPrefs::SetPref(Streak::winStreakCompletedSetsKey, 0);
    QFPlayerPrefs::SetPref(Streak::winStreakEventWinsKey, 0);
    // Two properties answer to this name, the goal and its increment, so matching by name writes
    // both. Without an override the increment is therefore set to 5 separately afterwards.
    for (QFModuleProperty* property : module.GetAllProperties()) {
      if (property->Name() == "win_streak_rounds_to_win") property->OverwriteValue(c.override ? c.override : "10");
    }
    if (c.override == nullptr) module.win_streak_rounds_to_win_increment.OverwriteValue("5");
    Start();
    int version = 10;
    for (const int goal : {c.first, c.second, c.third}) {
      ASSERT_FALSE(Completed());
      EXPECT_EQ(Rules()->GetRequiredProgress(), goal);
      // The streak stops one win short and is broken, then the same number of wins is played
      // again. Had the loss kept even one win, the event would complete before the Won4K round.
      EndRound(ResultType::Won, goal - 1);
      EndRound(ResultType::Lost);
      EXPECT_EQ(Rules()->GetCurrentProgress(), 0) << "a loss breaks the streak of " << goal - 1;
      EndRound(ResultType::Won, goal - 1);
      EXPECT_FALSE(Completed());
      EndRound(ResultType::Won4K);
      EXPECT_TRUE(Completed()) << goal << " wins in a row";
      EndRound(ResultType::Won, 3);
      EXPECT_EQ(Rules()->GetCurrentProgress(), 0) << "a completed event counts nothing";
      LeaderboardResets(version);
      // The repeated version must change nothing: the next goal is one step higher, not two, and
      // three sets are counted at the end.
      LeaderboardResets(version);
      ++version;
    }
    EXPECT_EQ(Streak::GetStoredCompletedSets(), 3);
  }
  // The override case left both settings at 12, so the usual goal and increment are put back.
  module.win_streak_rounds_to_win.OverwriteValue("10");
  module.win_streak_rounds_to_win_increment.OverwriteValue("5");
}

// Version 4 is newer than anything seen, so it opens the event with a goal of 15. After that, 4
// again and 3 both leave the completed event as it is.
TEST_F(WinStreakTest, AResetWithAnOlderVersionDoesNothing) {
  Start();
  EndRound(ResultType::Won, 10);
  ASSERT_TRUE(Completed());
  LeaderboardResets(4);
  ASSERT_FALSE(Completed());
  EndRound(ResultType::Won, 15);
  ASSERT_TRUE(Completed());
  for (int version : {4, 3}) {
    LeaderboardResets(version);
    EXPECT_TRUE(Completed()) << version;
  }
}

// Starting under a new slug does not clear the old values, so progress still reads 7. The first
// win notices the change and counts as 1, not 8, and the sets drop to 0, which brings the goal
// back to 10.
TEST_F(WinStreakTest, ANewEventSlugStartsFromScratchOnItsFirstWin) {
  QFPlayerPrefs::SetPref(Streak::winStreakEventSlugKey, "win_streak_0");
  QFPlayerPrefs::SetPref(Streak::winStreakEventWinsKey, 7);
  QFPlayerPrefs::SetPref(Streak::winStreakCompletedSetsKey, 2);
  Start("win_streak_1");
  EXPECT_EQ(Rules()->GetCurrentProgress(), 7);
  EndRound(ResultType::Won);
  EXPECT_EQ(Rules()->GetCurrentProgress(), 1);
  EXPECT_EQ(Streak::GetStoredCompletedSets(), 0);
  EXPECT_EQ(Rules()->GetRequiredProgress(), 10);
  EXPECT_EQ(Streak::GetStoredSlug(), "win_streak_1");
}

TEST_F(WinStreakTest, TheEventsEndOrAnIdentitySwitchClearsTheStreak) {
  Start();
  EndRound(ResultType::Won, 4);
  ASSERT_EQ(Streak::GetStoredWins(), 4);
  JumpTo(now + 48 * 3600);
  EXPECT_EQ(Rules(), nullptr);
  EXPECT_EQ(Streak::GetStoredWins(), 0) << "the streak ends with the event";

  // The event's end has cleared the storage, so new values are written for the switch to clear.
  QFPlayerPrefs::SetPref(Streak::winStreakEventWinsKey, 4);
  QFPlayerPrefs::SetPref(Streak::winStreakCompletedSetsKey, 1);
  // The rules alone, as they hear a switch the registry does not drop them for.
  Streak alone;
  alone.AddListeners();
  // With the last flag false this is no identity switch, and the stored wins stay.
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, false));
  EXPECT_EQ(Streak::GetStoredWins(), 4);
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, true));
  EXPECT_EQ(Streak::GetStoredWins(), 0);
  EXPECT_EQ(Streak::GetStoredCompletedSets(), 0);
  // The instance is a local, so it leaves the bus before it is destroyed.
  alone.RemoveListeners();
}

}  // namespace
}  // namespace Quenfold::EventsTest
