// The speed climber on the shipped binary against the loopback document, event-list and
// leaderboard services: autoplay wins a set of rounds within the set's time, which completes the
// event once; the sets after it are played without completing it again. The end of the
// leaderboard's version makes the event playable again at the next start.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "event_list_app_test.h"

namespace {

using qftest::EventsService;

std::size_t CountOf(const std::string& log, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++count;
  return count;
}

class SpeedClimberAppTest : public qftest::EventListAppTest {
 protected:
  SpeedClimberAppTest() : EventListAppTest("qf-speed-climber-") {}
};

TEST_F(SpeedClimberAppTest, AWonSetCompletesTheEventOnceUntilTheLeaderboardResets) {
  EventsService::Event climber = RunningEvent("speed-climber", "speed_climber");
  climber.activePopup = false;
  climber.hasCompleted = true;  // the event can be completed by the player
  events.SetEvents({climber});
  // The info command runs again at each round start: the set's wins and time left, round by round.
  const std::string log = Run({"Game/AutoPlay/ON", "Dashboard Events/Speed Climber Info"}, "3000", "1000");
  EXPECT_EQ(log.find("[Exception]"), std::string::npos) << Tail(log);
  const std::size_t fourth = log.find("(sec) and 4/5 (wins)");
  ASSERT_NE(fourth, std::string::npos) << "no set came near its end\n" << Tail(log);
  const std::size_t complete = log.find("Speed climber complete - show toast and pay reward!");
  ASSERT_NE(complete, std::string::npos) << Tail(log);
  EXPECT_LT(fourth, complete) << "the fifth win completes the set";
  EXPECT_EQ(CountOf(log, "Speed climber complete"), 1u) << "completed once";
  EXPECT_EQ(CountOf(log, "SetEventComplete: "), 1u) << "the events manager marks it done, and pays, once";
  EXPECT_NE(log.find("SPEED CLIMBER time left", complete), std::string::npos) << "sets go on after the event is done";
  EXPECT_EQ(log.find("SetEventUncomplete: "), std::string::npos) << "no reset yet";

  // The daily board's version ends with the player fifth (no move to the hall of fame), owed a
  // reward: the next start's ranks reply tells the game of the reset.
  const std::string game = LeaderboardGame();
  ASSERT_FALSE(game.empty());
  for (int i = 1; i <= 4; ++i) {
    leaderboards.AddPlayer(game, "orlun_daily", "ahead-" + std::to_string(i), "Ahead " + std::to_string(i),
                           std::int64_t{1} << (50 + i));
  }
  leaderboards.EndVersion(game, "orlun_daily", 5);
  const std::string next = Run({"Game/AutoPlay/ON", "Dashboard Events/Speed Climber Info"}, "1500", "1000");
  EXPECT_EQ(next.find("[Exception]"), std::string::npos) << Tail(next);
  const std::size_t reset = next.find("SetEventUncomplete: DashboardEvent: speed-climber");
  ASSERT_NE(reset, std::string::npos) << "the reset makes the event playable again\n" << Tail(next);
  EXPECT_EQ(CountOf(next, "SetEventUncomplete: "), 1u) << "one reset, handled once";
  EXPECT_NE(next.find("(sec) and 0/5 (wins)", reset), std::string::npos) << "a new set runs after the reset\n" << Tail(next);
}

}  // namespace
