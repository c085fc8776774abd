/*
 * Runs the end-of-round countdown through game time and checks when its messages arrive and which
 * whole seconds it shows. Build puts an EndGameTimer on the user's board and subscribes the
 * listeners that fill shown, firstPhaseAt and endAt. The countdown is started over the user's
 * board bus, by a stuck report or by bought minutes, while pauses and the round's closing travel
 * over the global bus. The last two tests need no board and check the settings module alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "board/model/board_channel.h"
#include "core/bus/event_bus.h"
#include "round/end_game/end_game_timer.h"
#include "round/end_game/end_game_timer_qf_module.h"
#include "round/game_channel.h"
#include "round/multiple_boards_fixture.h"

namespace Quenfold::AidsTest {
namespace {

// The user's board with its countdown, the opponent's board beside it; the countdown's messages on
// the user's board bus and its shown values are noted with their game time.
class EndGameTimerTest : public MultipleBoardsTest {
 protected:
  struct Shown {
    std::int32_t seconds;
    float time;
  };

  void SetUp() override {
    MultipleBoardsTest::SetUp();
    // Registered before any test builds a timer, so that the countdown finds its settings.
    modules.Add(&timerModule);
  }

  // Called by the tests and not by SetUp, because the settings tests need no boards and the table
  // test builds a fresh pair for each case. Each call points user, opponent and timer at the
  // newest ones.
  void Build() {
    user = &User();
    opponent = &Opponent();
    timer = user->managers->AddComponent<EndGameTimer>(user);
    timer->AddTimerUpdate(this, [this](std::int32_t seconds) { shown.push_back({seconds, Now()}); });
    user->myBus->AddListener<BoardChannel::Elapsed20SecondsTimer>(this, [this](auto&) { firstPhaseAt.push_back(Now()); });
    user->myBus->AddListener<BoardChannel::ElapsedEndGameTimer>(this, [this](auto&) { endAt.push_back(Now()); });
  }
  // The report goes to the user's board bus even when the opponent is stuck; only the player it
  // carries tells the two apart.
  void StuckReport(SolitaireBoardModel& board) {
    BoardChannel::StartEndGameTimer start(board.player);
    user->myBus->Publish(start);
  }
  void Bought(std::int32_t minutes) {
    BoardChannel::StartNarrowLossTimer start(minutes);
    user->myBus->Publish(start);
  }
  // The value shown at that time after the countdown started.
  std::int32_t ShownAt(float time) const {
    // Stays -1 when nothing had been shown by then. The entries are in time order, so the last one
    // that qualifies is the value on display; both times are readings of Now(), and half a frame
    // absorbs float rounding.
    std::int32_t value = -1;
    for (const Shown& s : shown) {
      if (s.time <= time + kFrame / 2) value = s.seconds;
    }
    return value;
  }
  static void Near(float actual, float expected) { EXPECT_NEAR(actual, expected, 2 * kFrame); }

  EndGameTimerQFModule timerModule;
  SolitaireBoardModel* user = nullptr;
  SolitaireBoardModel* opponent = nullptr;
  EndGameTimer* timer = nullptr;
  std::vector<Shown> shown;
  std::vector<float> firstPhaseAt;
  std::vector<float> endAt;
};

TEST_F(EndGameTimerTest, TheUsersStuckBoardShowsThreeMinutesAtOnceAndEndsTheFirstPhaseAfter20Seconds) {
  Build();
  const float t0 = Now();
  StuckReport(*user);
  ASSERT_FALSE(shown.empty());
  // The first value has to arrive during the publish itself, with no frame in between, which is
  // why its time equals t0 exactly.
  EXPECT_EQ(shown[0].seconds, 180);
  EXPECT_FLOAT_EQ(shown[0].time, t0);
  RunUntil(t0 + 200.0f);
  ASSERT_EQ(firstPhaseAt.size(), 1u);
  // The countdown holds its first value for half a second before it starts ticking: 0.5 + 20 =
  // 20.5 s for the first phase and 0.5 + 180 = 180.5 s for the end. By the first message 20 of the
  // 180 seconds are gone, leaving 160.
  Near(firstPhaseAt[0] - t0, 20.5f);
  EXPECT_EQ(ShownAt(firstPhaseAt[0]), 160);
  ASSERT_EQ(endAt.size(), 1u);
  Near(endAt[0] - t0, 180.5f);
  EXPECT_EQ(shown.back().seconds, 0);
  // Every whole second shown once, counting down.
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i].seconds, shown[i - 1].seconds - 1);
}

TEST_F(EndGameTimerTest, CountdownsByWhoStartedThemPausesAndBoughtTime) {
  struct Case {
    const char* name;
    bool userStuck;
    float pauseAt;  // 0: no pause
    float pauseFor;
    std::vector<float> firstPhase;
    float end;
  };
  const Case cases[] = {
      {"the opponent stuck first: no first-phase message", false, 0.0f, 0.0f, {}, 180.5f},
      {"a pause in the first phase shifts both", true, 10.0f, 5.0f, {25.5f}, 185.5f},
      {"a pause in the second phase shifts the end", true, 100.0f, 3.0f, {20.5f}, 183.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    const float t0 = Now();
    StuckReport(c.userStuck ? *user : *opponent);
    if (c.pauseAt > 0.0f) {
      RunUntil(t0 + c.pauseAt);
      EventBus::Instance().Publish(GameChannel::PauseGame());
      RunUntil(t0 + c.pauseAt + c.pauseFor);
      EventBus::Instance().Publish(GameChannel::ResumeGame());
    }
    // Well past the latest expected end, 185.5 s, so a message sent twice would be counted too.
    RunUntil(t0 + 200.0f);
    ASSERT_EQ(firstPhaseAt.size(), c.firstPhase.size());
    for (std::size_t i = 0; i < c.firstPhase.size(); ++i) Near(firstPhaseAt[i] - t0, c.firstPhase[i]);
    ASSERT_EQ(endAt.size(), 1u);
    Near(endAt[0] - t0, c.end);
    // The next case's boards come beside these, whose countdown is over.
    shown.clear();
    firstPhaseAt.clear();
    endAt.clear();
  }
}

TEST_F(EndGameTimerTest, BoughtMinutesJoinWhatIsLeftCappedAtTheCountdownsLength) {
  Build();
  // After an end without any countdown: only the bought time.
  Bought(2);
  EXPECT_EQ(shown.back().seconds, 120);
  float t0 = Now();
  RunUntil(t0 + 125.0f);
  // Bought time has no first phase, so its only message is the end.
  EXPECT_TRUE(firstPhaseAt.empty());
  ASSERT_EQ(endAt.size(), 1u);
  Near(endAt[0] - t0, 120.5f);

  // After a countdown that ran out: 180 + 0 + 120, capped.
  StuckReport(*user);
  t0 = Now();
  // Runs beyond 180.5 s, so the minutes are bought with nothing left on the clock.
  RunUntil(t0 + 185.0f);
  ASSERT_EQ(endAt.size(), 2u);
  Bought(2);
  EXPECT_EQ(shown.back().seconds, 180);
  EXPECT_EQ(timer->totalTime, 180);
}

TEST_F(EndGameTimerTest, TheRoundsClosingZeroesTheCountdownAndNothingElapsesAfterIt) {
  Build();
  const float t0 = Now();
  StuckReport(*user);
  RunUntil(t0 + 5.0f);
  // The end manager pauses the round with its result first, then closes it.
  EventBus::Instance().Publish(GameChannel::PauseGame());
  EventBus::Instance().Publish(GameChannel::BeforeStopGame());
  // The resume after the closing is what matters: if it revived the paused countdown, both
  // messages would fall due within the 200 s waited.
  EventBus::Instance().Publish(GameChannel::ResumeGame());
  RunUntil(t0 + 200.0f);
  EXPECT_EQ(timer->totalTime, 0);
  EXPECT_EQ(timer->remainingSeconds, 0);
  EXPECT_TRUE(firstPhaseAt.empty());
  EXPECT_TRUE(endAt.empty());
}

TEST_F(EndGameTimerTest, TheFirstPhaseIsDrawnFromFiveToFourteenSecondsWhenRandom) {
  timerModule.end_game_soon_random_duration.OverwriteValue("true");
  // The upper bound of 15 is exclusive, which leaves the ten values 5 to 14. With even draws, the
  // chance that 600 of them miss one is about 10 × 0.9^600, practically zero.
  std::set<std::int32_t> drawn;
  for (int i = 0; i < 600; ++i) drawn.insert(timerModule.DrawFirstPhase());
  EXPECT_EQ(*drawn.begin(), 5);
  EXPECT_EQ(*drawn.rbegin(), 14);
  EXPECT_EQ(drawn.size(), 10u);
}

// The cases sit on either side of each limit. A first phase may equal the countdown, 180, but not
// exceed it; the random minimum must stay below the exclusive maximum of 15, so 14 still leaves
// one value to draw and 15 leaves none.
TEST_F(EndGameTimerTest, CountdownSettingsThatCannotRunFallBackToTheDefaults) {
  struct Case {
    const char* name;
    const char* key;
    const char* value;
    bool valid;
  };
  const Case cases[] = {
      {"a first phase as long as the countdown", "end_game_soon_duration", "180", true},
      {"a first phase longer than the countdown", "end_game_soon_duration", "181", false},
      {"a countdown of 0", "end_game_timer_duration", "0", false},
      {"a negative countdown", "end_game_timer_duration", "-5", false},
      {"a random range without room", "end_game_soon_random_duration_min", "15", false},
      {"a random minimum below its maximum", "end_game_soon_random_duration_min", "14", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndGameTimerQFModule module;
    for (QFModuleProperty* property : module.GetAllProperties()) {
      if (property->Name() == c.key) property->OverwriteValue(c.value);
    }
    // Emptied for each case, so an error logged by an earlier one is not taken for this one's.
    logs.Clear();
    const EndGameTimerQFModule::Lengths read = module.Read();
    EXPECT_EQ(logs.Contains(platform::LogLevel::Error, EndGameTimerQFModule::kBadSettingsError), !c.valid);
    if (!c.valid) {
      EXPECT_EQ(read.duration, 180);
      EXPECT_EQ(read.soonDuration, 20);
      EXPECT_EQ(read.soonRandomMin, 5);
      EXPECT_EQ(read.soonRandomMax, 15);
    }
  }
}

}  // namespace
}  // namespace Quenfold::AidsTest
