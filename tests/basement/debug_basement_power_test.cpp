/*
 * Runs the debug menu commands of DebugBasementPower through a recording menu and checks what they
 * do to the stored run. The fixture turns the debug build flag on and counts power updates and
 * reward screens seen on the global bus. A component registers its commands once it has been
 * stepped, after which tests run them by full path, with a text argument where a command takes
 * one. The flag has to be set before the component starts, because a release build registers
 * nothing.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basement/basement_fixture.h"
#include "basement/views/debug_basement_power.h"
#include "navigation/core/navigation_channel.h"
#include "navigation/flows/basement_navigation_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "support/debug_menu.h"

namespace {

using namespace BasementTesting;

class DebugBasementPowerTest : public BasementTest {
 protected:
  DebugBasementPowerTest() {
    platform::Application::SetDebugBuildForTests(true);
    EventBus::Instance().AddListener<BasementChannel::UpdatePowerVisually>(&records, [this](auto&) { ++shown; });
    EventBus::Instance().AddListener<NavigationChannel::Open>(&records, [this](NavigationChannel::Open& e) {
      if (dynamic_cast<BasementNavigationChannel::RewardScreen*>(e.screen.get())) ++rewards;
    });
  }
  // The flag is static and outlives the fixture, so it is put back for the tests that follow.
  ~DebugBasementPowerTest() override { platform::Application::SetDebugBuildForTests(false); }

  void StartComponent() {
    platform::SceneObject::Create("Debug")->AddComponent<DebugBasementPower>();
    // The component adds its commands during this step, so the menu is filled only after it.
    Step();
  }
  static std::string Path(const char* name) { return std::string(DebugBasementPower::kMenu) + name; }

  DebugMenu menu;
  int shown = 0;
  int rewards = 0;
};

TEST_F(DebugBasementPowerTest, TheCommandsChangeTheRunThroughItsSetters) {
  Start();
  StartComponent();
  std::vector<std::string> names;
  for (const char* name : {"Clear power", "Power +1", "Power +10", "Power -1", "Clear scraps", "Scraps +1", "Scraps +10",
                           "Scraps -1", "Set generator parts", "Set upgrade token", "Set max power LEVEL", "Reward popup",
                           "RESET"}) {
    names.push_back(Path(name));
  }
  // Compares the whole list, so a missing, extra or reordered command fails here.
  EXPECT_EQ(menu.order, names);

  storage->SetHealthPoints(95);
  menu.Run(Path("Power +10"));
  // 95 + 10 would be 105, and the setter cuts it to the maximum of 100.
  EXPECT_EQ(storage->GetHealthPoints(), 100);  // kept within the lamp
  menu.Run(Path("Power -1"));
  menu.Run(Path("Power -1"));
  EXPECT_EQ(storage->GetHealthPoints(), 98);
  menu.Run(Path("Clear power"));
  menu.Run(Path("Power -1"));
  EXPECT_EQ(storage->GetHealthPoints(), 0);
  // Five power commands ran, giving five updates: the last Power -1 announces itself even though
  // power stayed at 0, while the direct SetHealthPoints(95) above announces nothing.
  EXPECT_EQ(shown, 5);

  menu.Run(Path("Scraps +10"));
  menu.Run(Path("Scraps -1"));
  EXPECT_EQ(storage->GetScraps(), 9);
  menu.Run(Path("Clear scraps"));
  // Taking a scrap from an empty store leaves 0 rather than going negative.
  menu.Run(Path("Scraps -1"));
  EXPECT_EQ(storage->GetScraps(), 0);

  // The argument is typed text: 9 is cut to the cap of 5 parts, and a word that is not a number
  // leaves the value as it was.
  menu.Run(Path("Set generator parts"), "9");
  EXPECT_EQ(storage->GetGeneratorParts(), 5);
  menu.Run(Path("Set generator parts"), "two");
  EXPECT_EQ(storage->GetGeneratorParts(), 5);
  menu.Run(Path("Set max power LEVEL"), "3");
  EXPECT_EQ(storage->GetMaxHealthPointsTier(), 3);
  menu.Run(Path("Set upgrade token"));
  EXPECT_TRUE(storage->GetUpgradeToken());
  menu.Run(Path("Reward popup"));
  EXPECT_EQ(rewards, 1);

  storage->round = 23;
  storage->SetPassedCheckpoint(true);
  menu.Run(Path("RESET"));
  // 23 - 10 = 13, the same ten-floor drop that a lost run takes, and the checkpoint is cleared
  // along with it.
  EXPECT_EQ(storage->GetRound(), 13);
  EXPECT_FALSE(storage->GetPassedCheckpoint());
}

// Start() is left out on purpose: the commands are still registered, but those that change the run
// must do nothing, without even a power update.
TEST_F(DebugBasementPowerTest, WithoutARunOnlyTheRewardPopupActsAndReleaseBuildsAddNothing) {
  StartComponent();
  menu.Run(Path("Power +1"));
  menu.Run(Path("Set generator parts"), "2");
  EXPECT_EQ(shown, 0);
  menu.Run(Path("Reward popup"));
  EXPECT_EQ(rewards, 1);

  platform::Application::SetDebugBuildForTests(false);
  // The first component's names are still listed, so they are cleared to make sure that anything
  // found afterwards comes from the second one.
  menu.order.clear();
  StartComponent();
  EXPECT_TRUE(menu.order.empty());
}

}  // namespace
