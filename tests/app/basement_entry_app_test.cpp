// The basement entered through the transition, on the shipped binary against the loopback document
// and event-list services: an Orlun run is under way when a basement event starts; the event's
// popup is seen, the transition popup comes next and its button moves the player in; autoplay then
// climbs the basement floor by floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "event_list_app_test.h"
#include "qf_build_paths.h"

namespace {

namespace fs = std::filesystem;
using qftest::EventsService;

// Where each line first appears after the one before; npos once one is missing.
std::size_t InOrder(const std::string& log, const std::vector<std::string>& lines, std::string* missing) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    at = log.find(line, at);
    if (at == std::string::npos) {
      *missing = line;
      return at;
    }
    at += line.size();
  }
  return at;
}

class BasementEntryAppTest : public qftest::EventListAppTest {
 protected:
  BasementEntryAppTest() : EventListAppTest("qf-basement-entry-") {}
  std::string Run(const std::vector<std::string>& commands, const char* frames) { return EventListAppTest::Run(commands, frames, "20"); }
};

TEST_F(BasementEntryAppTest, AnOrlunRunUnderWayMovesInThroughTheTransitionPopupAndClimbs) {
  // A first start without rounds takes the cloud document, so a late first document does not reset
  // the climb below halfway on a busy machine.
  Run({}, "300");
  // No event yet: two Orlun floors won, so the run has something to lose.
  const std::string orlun = Run({"Game/AutoPlay/ON"}, "900");
  ASSERT_NE(orlun.find("Orlun round: result=Won4K floor=2"), std::string::npos) << Tail(orlun);

  EventsService::Event basement = RunningEvent("basement-entry", "basement_1_flash");
  basement.activePopup = true;
  events.SetEvents({basement});
  const std::string log = Run({"Game/AutoPlay/ON", "UI/Tap when shown=PopupActionButton", "UI/Tap when shown=OKButton"}, "4500");
  for (const char* fault : {"[Exception]", "SecondPowerShopScreen"}) {
    EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << Tail(log);
  }
  std::string missing;
  InOrder(log,
          {"Screen opened: DashboardEventPopupScreen", "Screen opened: TransitionPopup", "UI/Tap when shown taps OKButton",
           "<Basement floor ><2>< multiplier ><2>", "<Basement floor ><3>< multiplier ><3>"},
          &missing);
  if (!missing.empty()) {
    // The whole run, kept where a person can read it.
    fs::create_directories(QF_TEST_OUTPUT_DIR);
    std::ofstream(fs::path(QF_TEST_OUTPUT_DIR) / "basement_entry.log") << log;
  }
  EXPECT_TRUE(missing.empty()) << "missing in its place: " << missing << "\n" << Tail(log);
  EXPECT_EQ(log.find("Screen opened: TransitionPopup", log.find("Screen opened: TransitionPopup") + 1), std::string::npos)
      << "the popup shows once";
}

}  // namespace
