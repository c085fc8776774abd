// The treasure hunt on the shipped binary against the loopback document, event-list and
// leaderboard services: the run taps the event's popup, so the player has seen it, and autoplay
// climbs the Orlun floors. The tutorial shows on the chest's floor, the chest comes there, the key
// on the target floor, and the claim, tapped by the run, pays its magic once.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "event_list_app_test.h"
#include "qf_build_paths.h"

namespace {

namespace fs = std::filesystem;
using qftest::EventsService;

std::size_t CountOfHunt(const std::string& log, const std::string& line) {
  std::size_t count = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + line.size())) ++count;
  return count;
}

// The number after the last `label` before `at`; -1 without one.
int LastNumberBefore(const std::string& log, const std::string& label, std::size_t at) {
  const std::size_t found = log.rfind(label, at);
  if (found == std::string::npos) return -1;
  return std::stoi(log.substr(found + label.size(), 12));
}

// The floor being played at `at`: where the last round's end moved the run to, else the first.
int FloorAt(const std::string& log, std::size_t at) {
  const int floor = LastNumberBefore(log, "Updating orlun , new round = ", at);
  return floor < 0 ? 1 : floor;
}

class TreasureHuntAppTest : public qftest::EventListAppTest {
 protected:
  TreasureHuntAppTest() : EventListAppTest("qf-treasure-hunt-") {}
};

TEST_F(TreasureHuntAppTest, TheTutorialTheChestAndTheKeyComeOnTheirFloorsAndTheClaimPaysOnce) {
  EventsService::Event hunt = RunningEvent("treasure-hunt", "the_treasure_hunt");
  hunt.activePopup = true;
  hunt.hasFTUE = true;
  hunt.hasCompleted = true;
  events.SetEvents({hunt});
  // The popup's button closes it as a player would; the chest's floor is told at each round start.
  const std::string log = Run({"Game/AutoPlay/ON", "UI/Tap when shown=PopupActionButton", "UI/Tap when shown=ClaimButton",
                               "Dashboard Events/TreasureHunt Chest FLOOR"},
                              "1200", "1000");
  const std::size_t chest = log.find("Consuming card  TreasureHuntCard: Chest");
  const std::size_t key = log.find("Consuming card  TreasureHuntCard: Key", chest == std::string::npos ? 0 : chest);
  if (chest == std::string::npos || key == std::string::npos) {
    // The whole run, kept where a person can read it.
    fs::create_directories(QF_TEST_OUTPUT_DIR);
    std::ofstream(fs::path(QF_TEST_OUTPUT_DIR) / "treasure_hunt.log") << log;
  }
  EXPECT_EQ(log.find("[Exception]"), std::string::npos) << Tail(log);
  ASSERT_NE(chest, std::string::npos) << "no chest found\n" << Tail(log);
  ASSERT_NE(key, std::string::npos) << "no key found after the chest\n" << Tail(log);

  const int chestFloor = LastNumberBefore(log, "Treasure hunt floor chest floor: ", chest);
  EXPECT_GE(chestFloor, 1);
  EXPECT_EQ(FloorAt(log, chest), chestFloor) << "the chest comes on its floor";
  // The tutorial needs the popup seen and the chest among the face-down cards.
  const std::size_t popupSeen = log.find("UI/Tap when shown taps PopupActionButton");
  const std::size_t tutorial = log.find("NTVM NodeEnter TheTreasureHuntFTUENode");
  ASSERT_NE(popupSeen, std::string::npos) << Tail(log);
  ASSERT_NE(tutorial, std::string::npos) << "no tutorial\n" << Tail(log);
  EXPECT_LT(popupSeen, tutorial);
  EXPECT_LT(tutorial, chest) << "the tutorial shows the chest before it is found";
  EXPECT_EQ(FloorAt(log, tutorial), chestFloor);
  EXPECT_EQ(CountOfHunt(log, "NTVM NodeEnter TheTreasureHuntFTUENode"), 1u) << "the tutorial shows once";
  // The target the chest's challenge started with, logged as it starts.
  const std::size_t started = log.find("Treasure target floor: ", chest);
  ASSERT_NE(started, std::string::npos);
  const int target = std::stoi(log.substr(started + std::string("Treasure target floor: ").size(), 12));
  EXPECT_EQ(target - chestFloor, 10) << "a first hunt with a magic balance of 10 or less";
  EXPECT_EQ(FloorAt(log, key), target) << "the key comes on the target floor";

  EXPECT_EQ(CountOfHunt(log, "SetEventComplete: DashboardEvent: treasure-hunt"), 1u);
  EXPECT_EQ(CountOfHunt(log, "UI/Tap when shown taps ClaimButton"), 1u) << "one claim";
  EXPECT_NE(log.find("UI/Tap when shown taps ClaimButton", key), std::string::npos);
  EXPECT_EQ(CountOfHunt(log, "LogEvent category: magic_in | action: event | label: 1_magic"), 1u) << "1 magic, paid once";
  EXPECT_EQ(CountOfHunt(log, "LogEvent category: magic_in"), 1u);
}

}  // namespace
