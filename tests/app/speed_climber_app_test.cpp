// The speed climber on the shipped binary against the loopback document and event-list services:
// autoplay wins a set of rounds within the set's time, which completes the event once; the sets
// after it are played without completing it again.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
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

TEST_F(SpeedClimberAppTest, AWonSetCompletesTheEventOnce) {
  EventsService::Event climber;
  climber.slug = "speed-climber";
  climber.bundle = "speed_climber";
  climber.start = static_cast<std::int64_t>(std::time(nullptr)) - 3600;
  climber.end = climber.start + 48 * 3600;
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
}

}  // namespace
