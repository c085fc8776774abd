/*
 * Plays a speed climber through the real events manager with a controlled clock, publishing board
 * and end-of-round events and reading back the countdown, the progress and the stored values. A
 * set is five wins inside one countdown; the first set begins by itself after five seconds, later
 * ones when a board is ready. The fixture records label and completion events on the bus, so tests
 * can check how often they were sent as well as the final state. The stored values are read
 * through static methods and can still be checked once the manager has dropped the rules.
 */
#include "events/rules/speed_climber_dashboard_event_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/qf_player_prefs.h"
#include "events/events_manager_fixture.h"
#include "leaderboards/last_leaderboard_data.h"
#include "leaderboards/leaderboard_channel.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "round/solitaire_channel.h"
#include "support/test_module_manager.h"

namespace Quenfold::EventsTest {
namespace {

using DashboardEvents::SpeedClimberDashboardEventManager;
using Climber = SpeedClimberDashboardEventManager;
constexpr std::int64_t kClimberHour = 3600;

// A round result in which the result type is the one thing that varies; win and loss follow from
// it, and the scores and card counts are zero.
class ClimberResult : public IEndGameResult {
 public:
  explicit ClimberResult(ResultType r) : result(r) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  ResultType result;
};

// A speed climber running on the loopback list, its rules made by the events manager.
class SpeedClimberTest : public EventsManagerTest {
 protected:
  SpeedClimberTest() {
    modules.Add(&module);
    Climber::Register();
    IEventBus& bus = EventBus::Instance();
    // The three listeners share one owner, so the destructor can remove them together.
    bus.AddListener<DashboardEventsChannel::DashboardEventHideLabel>(&labels, [this](auto&) { labelJournal.push_back("hide"); });
    bus.AddListener<DashboardEventsChannel::DashboardEventTryShowLabel>(&labels, [this](auto&) { labelJournal.push_back("show"); });
    bus.AddListener<DashboardEventsChannel::SetEventCompleteStatus>(
        &labels, [this](DashboardEventsChannel::SetEventCompleteStatus& e) { completions.push_back(e.eventCompleted); });
  }
  // The listeners capture this fixture, so they must leave the bus before its journals are
  // destroyed.
  ~SpeedClimberTest() override { EventBus::Instance().RemoveAllListeners(static_cast<ListenerOwner*>(&labels)); }

  // The event began 60 seconds ago and length counts from that start, so a length of 360 leaves
  // 300 seconds. A failed ASSERT here leaves this helper but does not stop the test that called
  // it.
  void Start(std::int64_t length = 48 * kClimberHour) {
    auto climber = Running("speed_climber_2", "speed_climber", -60, length);
    climber.hasCompleted = true;
    climber.challenge = true;
    service.SetEvents({climber});
    Make();
    Announce();
    ASSERT_TRUE(Settle());
    ASSERT_NE(Rules(), nullptr);
  }
  Climber* Rules() { return dynamic_cast<Climber*>(manager->GetEventInternalManager("speed_climber")); }
  // Seconds of the running set's countdown, none between sets.
  std::optional<int> SetSeconds() {
    SmarterCountdown* countdown = Rules()->GetCustomTimer();
    return countdown != nullptr ? std::optional<int>(countdown->countToSeconds) : std::nullopt;
  }
  static void BoardReady() { EventBus::Instance().Publish(SolitaireChannel::BoardReadyAfterInitPlayer(nullptr)); }
  static void EndRound(ResultType result) {
    EventBus::Instance().Publish(GameChannel::BeforeStopGame(std::make_shared<ClimberResult>(result)));
  }
  // Start serves a single event, so index 0 is the climber.
  bool Completed() { return manager->allDashboardEvents.list[0]->eventCompletedByUser; }

  TestModuleManager modules;
  ListenerOwner labels;
  std::vector<std::string> labelJournal;
  std::vector<bool> completions;
};

// Set n, counted from 0, gets 600 - 120 * n seconds, so the fifth gets 120 and a sixth would get
// none. Completion and the Magic payment come once, though five sets are won.
TEST_F(SpeedClimberTest, EachWonSetHasTwoMinutesLessUntilNoneIsLeft) {
  Start();
  EXPECT_EQ(SetSeconds(), std::nullopt) << "the first set waits five seconds";
  Advance(5);
  std::vector<std::optional<int>> sets;
  for (int set = 0; set < 6; ++set) {
    // The first set is already running after the five-second wait; each later one needs a ready
    // board.
    if (set > 0) BoardReady();
    sets.push_back(SetSeconds());
    // The missing countdown is recorded before the loop ends, which puts the nullopt at the end of
    // the expected list.
    if (!SetSeconds()) break;
    for (int win = 0; win < 5; ++win) {
      if (win == 2) EndRound(ResultType::Lost);  // a loss keeps the wins
      EndRound(win == 4 ? ResultType::Won4K : ResultType::Won);
      // 40 seconds pass before a set's fifth win, well inside even the last set's 120.
      Advance(10);
    }
  }
  EXPECT_EQ(sets, (std::vector<std::optional<int>>{600, 480, 360, 240, 120, std::nullopt}));
  EXPECT_EQ(completions, std::vector<bool>{true}) << "the event completes once";
  EXPECT_TRUE(Completed());
  EXPECT_EQ(paid, (std::vector<std::pair<CurrencyName, int>>{{CurrencyName::Magic, 1}}));
  EXPECT_EQ(Climber::GetStoredCompletedSets(), 5);
}

// Four wins are one short of a set, so the countdown is still running when time is up. Progress
// then reads -1 while no set runs, and 0 once a new set has begun without wins.
TEST_F(SpeedClimberTest, ACountdownThatRunsOutLosesTheSetsWins) {
  Start();
  Advance(5);
  for (int win = 0; win < 4; ++win) EndRound(ResultType::Won);
  EXPECT_EQ(Rules()->GetCurrentProgress(), 4);
  EXPECT_EQ(Climber::GetStoredWins(), 4);
  // The set has just started with 600 seconds, so this jump leaves two. The three seconds advanced
  // below carry the clock one second past the end.
  JumpTo(now + 598);
  EXPECT_EQ(labelJournal.back(), "hide") << "two seconds before the end the label goes";
  Advance(3);
  EXPECT_EQ(SetSeconds(), std::nullopt);
  EXPECT_EQ(Rules()->GetCurrentProgress(), -1);
  EXPECT_EQ(Climber::GetStoredWins(), 0);
  BoardReady();
  EXPECT_EQ(SetSeconds(), 600) << "the next round starts a new set";
  EXPECT_EQ(Rules()->GetCurrentProgress(), 0);
  EXPECT_TRUE(completions.empty());
}

// 360 seconds of event, less the 60 already gone and the five waited, leave 295, which is below
// the first set's usual 600.
TEST_F(SpeedClimberTest, ASetNeverOutlastsTheEvent) {
  Start(300 + 60);
  Advance(5);
  EXPECT_EQ(SetSeconds(), 295);
}

TEST_F(SpeedClimberTest, TimeAwayIsTakenOffTheStoredSecondsOrEndsTheSet) {
  Start();
  struct Case {
    int stored, awayFor;
    int left;
    bool reset;
  };
  // Being away for exactly the stored 100 seconds leaves 0 and keeps the wins; one second more
  // ends the set and clears the wins and the slug.
  for (const Case& c : {Case{100, 50, 50, false}, Case{100, 100, 0, false}, Case{100, 101, 0, true}}) {
    Climber::SaveWinsOnStorage(3, 1);
    Climber::SetStoredSecondsLeft(c.stored);
    // The absence is made by dating the loss of focus back, so the clock stays still. Every case
    // writes its stored values afresh, so none depends on the one before.
    Climber::SetLoseFocusTimestamp(static_cast<int>(now - c.awayFor));
    Climber::SetStoredSlug("speed_climber_2");
    Rules()->CheckIfTimeExpiredToResetValues();
    EXPECT_EQ(Climber::GetStoredSecondsLeft(), c.left) << c.awayFor;
    EXPECT_EQ(Climber::GetStoredWins(), c.reset ? 0 : 3) << c.awayFor;
    EXPECT_EQ(Climber::GetStoredSlug(), c.reset ? "" : "speed_climber_2") << c.awayFor;
  }
}

// The first reset takes the completion back, which adds false to the journal. The same version
// again and the older version 2 add nothing, so the expected list is the same for all three cases.
TEST_F(SpeedClimberTest, ALeaderboardResetMakesACompletedClimbPlayableAgain) {
  Start();
  Advance(5);
  for (int win = 0; win < 5; ++win) EndRound(ResultType::Won);
  ASSERT_TRUE(Completed());
  // One win in a second set gives the reset a running countdown and some progress to clear.
  BoardReady();
  EndRound(ResultType::Won);
  ASSERT_EQ(Rules()->GetCurrentProgress(), 1);
  struct Case {
    int version;
    std::vector<bool> completions;
  };
  for (const Case& c : {Case{3, {true, false}}, Case{3, {true, false}}, Case{2, {true, false}}}) {
    LastLeaderboardData last;
    last.lastVersion = c.version;
    EventBus::Instance().Publish(LeaderboardChannel::LeaderboardReset(false, 0, 1, 0, last));
    EXPECT_EQ(completions, c.completions) << c.version;
  }
  EXPECT_FALSE(Completed());
  EXPECT_EQ(SetSeconds(), std::nullopt) << "the running set is cleared";
  EXPECT_EQ(Rules()->GetCurrentProgress(), -1);
}

// The jump equals the event's full length, and the event began before now, so the clock lands past
// its end. The rules are gone by then, and the cleared values are read from storage.
TEST_F(SpeedClimberTest, TheEventLeavingItsActiveStatusForgetsTheCompletedSets) {
  Start(2 * kClimberHour);
  Advance(5);
  for (int win = 0; win < 5; ++win) EndRound(ResultType::Won);
  ASSERT_EQ(Climber::GetStoredCompletedSets(), 1);
  JumpTo(now + 2 * kClimberHour);
  EXPECT_EQ(Rules(), nullptr);
  EXPECT_EQ(Climber::GetStoredCompletedSets(), 0);
  EXPECT_EQ(Climber::GetStoredWins(), 0);
}

TEST_F(SpeedClimberTest, AnIdentitySwitchForgetsEverythingStored) {
  Start();
  Advance(5);
  EndRound(ResultType::Won);
  Climber* rules = Rules();
  // Non-zero wins and sets are put in place first, so the zeros checked at the end must come from
  // the switch.
  rules->completedSetsCount = 2;
  Climber::SaveWinsOnStorage(1, 2);
  // The rules alone, as they hear a switch the registry does not drop them for.
  rules->RemoveListeners();
  Climber alone;
  alone.AddListeners();
  // This instance never started a set, so it is given a countdown by hand; otherwise the null
  // timer checked below would prove nothing.
  alone.eventCountdown = std::make_unique<SmarterCountdown>("set", std::nullopt);
  EventBus::Instance().Publish(DxlEventChannel::ResetDeviceFlags(nullptr, nullptr, nullptr, true));
  EXPECT_EQ(Climber::GetStoredWins(), 0);
  EXPECT_EQ(Climber::GetStoredCompletedSets(), 0);
  EXPECT_EQ(alone.GetCustomTimer(), nullptr);
}

}  // namespace
}  // namespace Quenfold::EventsTest
