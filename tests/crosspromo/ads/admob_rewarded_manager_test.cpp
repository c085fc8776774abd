/*
 * Drives the rewarded-video manager through scripted loads and showings: the result of a showing,
 * the waits after a failed load, the hold on the splash, a disabled module and the debug commands.
 * The manager is a plain object that can announce its splash wait while being constructed, so
 * module settings and load scripts have to be set before Make. ShowAs ties one scripted showing to
 * the results its caller hears, and the splash list keeps wait and release messages in the order
 * they arrive.
 */
#include "crosspromo/ads/admob_rewarded_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "crosspromo/ads/debug_admob.h"
#include "platform/ads/local_ad_network.h"
#include "platform/scene/scene_object.h"
#include "support/debug_menu.h"
#include "support/core_fixture.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using platform::ads::LocalAdNetwork;
using platform::ads::LoadScript;
using platform::ads::ShowScript;
using End = ShowScript::End;

class AdMobRewardedManagerTest : public CoreTest {
 protected:
  AdMobRewardedManagerTest() {
    network.ResetForTests();
    modules.Add(&module);
    // Both kinds of splash message go into one list with a prefix, so that their order can be
    // checked as well as their number.
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<StickyChannel::SplashWaitForLoad>(&owner, [this](StickyChannel::SplashWaitForLoad& e) {
      splash.push_back("wait " + e.objectName);
    });
    bus.AddListener<StickyChannel::SplashFinishedLoading>(&owner, [this](StickyChannel::SplashFinishedLoading& e) {
      splash.push_back("finished " + e.objectName);
    });
  }
  ~AdMobRewardedManagerTest() override {
    // The manager goes first, while the network it uses has not yet been reset.
    manager.reset();
    EventBus::Instance().RemoveAllListeners(&owner);
    network.ResetForTests();
  }

  AdMobRewardedManager& Make() {
    // The new manager is constructed before the assignment destroys the old one. Loops therefore
    // reset the pointer at the end of a pass, so that two never exist side by side.
    manager = std::make_unique<AdMobRewardedManager>();
    return *manager;
  }

  // Frames for that many seconds of game time, each settled: the network's thread has raised
  // what fell due, and the next frame runs what it handed to the main thread.
  void Play(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Step();
      network.WaitIdle();
    }
  }

  // Shows the loaded video with the caller's callbacks and answers what the closed one heard.
  std::vector<bool> ShowAs(ShowScript script, float playFor) {
    // The callback holds a reference to this local list, so playFor has to be long enough for the
    // showing and its result to be over before the method returns.
    std::vector<bool> results;
    network.ScriptNextShowing(script);
    EXPECT_TRUE(manager->AddRewardedVideoCallbacks(nullptr, nullptr, nullptr,
                                                   [&results](const RewardedAdResultEventArgs& e) { results.push_back(e.result); },
                                                   nullptr));
    manager->ShowRewardedVideo();
    Play(playFor);
    return results;
  }

  LocalAdNetwork& network = LocalAdNetwork::Instance();
  AdMobRewardedQFModule module;
  TestModuleManager modules;
  std::unique_ptr<AdMobRewardedManager> manager;
  std::vector<std::string> splash;
  int owner = 0;
};

// One result a showing, whatever the order of the close and the reward and however late.
TEST_F(AdMobRewardedManagerTest, EachShowingEndsWithOneResult) {
  struct Case {
    const char* name;
    ShowScript script;
    std::vector<bool> results;
  };
  // A script names how the showing ends, how long it lasts and, where given, how long after the
  // close the reward comes. A reward 0.1 s late still counts and one 0.5 s late does not, so the
  // manager's wait after a close ends between the two.
  const Case cases[] = {
      {"closed, the reward 0.1 s later", {End::ClosedThenRewarded, 1.0f, 0.1f}, {true}},
      {"the reward, then closed", {End::RewardedThenClosed, 1.0f}, {true}},
      {"closed alone", {End::Closed, 1.0f}, {false}},
      {"the reward long after the wait", {End::ClosedThenRewarded, 1.0f, 0.5f}, {false}},
      {"left the app", {End::LeftApp, 1.0f}, {false}},
  };
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(0.1f);
    ASSERT_TRUE(manager->HasRewardedVideo());
    // The result comes no earlier than the end of the showing at 1.0 s and the reload a second
    // after it, so at 1.8 s there is a result but not yet a new video.
    EXPECT_EQ(ShowAs(c.script, 1.0f + 0.8f), c.results);
    EXPECT_FALSE(manager->HasRewardedVideo()) << "not until the reload";
    // The next load comes a second after the result.
    Play(1.2f);
    EXPECT_TRUE(manager->HasRewardedVideo());
  }
}

TEST_F(AdMobRewardedManagerTest, AFailedLoadIsTriedAgainAfterTheWaitItsTextNames) {
  struct Case {
    const char* name;
    std::string error;
    float wait;
  };
  const Case cases[] = {
      {"no network", AdMobRewardedManager::kNoNetworkError, 60.0f},
      {"any other failure", "Internal error", 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network.ScriptLoads("", {0.0f, c.error});
    Make();
    Play(0.1f);
    EXPECT_FALSE(manager->AdRequestRunning());
    // The failure has been taken by now, so the next load is scripted to succeed and only the wait
    // holds it back.
    network.ScriptLoads("", LoadScript{});
    // With the 0.1 s already played, the 5 s row is checked at 4.6 s and again at 5.6 s, once on
    // either side of its wait.
    Play(c.wait - 0.5f);
    EXPECT_FALSE(manager->HasRewardedVideo()) << "no load before the wait is over";
    Play(1.0f);
    EXPECT_TRUE(manager->HasRewardedVideo());
    manager.reset();
  }
}

TEST_F(AdMobRewardedManagerTest, TheSplashWaitsForTheFirstLoadOutcomeAtMostASecond) {
  struct Case {
    const char* name;
    LoadScript load;
    bool loadAtStart;
    float finishedBy;  // seconds; negative: never waited for
  };
  // A load that ends after 0.3 s releases the splash whether it succeeds or fails. The 3 s load
  // would hold it too long, so the one-second limit releases it, which the check at 1.1 s
  // confirms.
  const Case cases[] = {
      {"a quick load", {0.3f, ""}, true, 0.4f},
      {"a quick failure", {0.3f, "Internal error"}, true, 0.4f},
      {"a load slower than the wait", {3.0f, ""}, true, 1.1f},
      {"no load at start", {0.3f, ""}, false, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    splash.clear();
    network.ScriptLoads("", c.load);
    module.load_rewared_video_at_start.OverwriteValue(c.loadAtStart ? "true" : "false");
    Make();
    if (c.finishedBy < 0.0f) {
      Play(2.0f);
      EXPECT_TRUE(splash.empty());
      EXPECT_FALSE(manager->AdRequestRunning()) << "no load until someone asks";
    } else {
      // No frame has run since Make, so the wait must have been announced during construction.
      EXPECT_EQ(splash, std::vector<std::string>{"wait AdMobRewardedManager"});
      Play(c.finishedBy);
      EXPECT_EQ(splash, (std::vector<std::string>{"wait AdMobRewardedManager", "finished AdMobRewardedManager"}));
      // Four more seconds take in the slow load, which arrives at 3 s and must not release the
      // splash a second time.
      Play(4.0f);
      EXPECT_EQ(splash.size(), 2u) << "released once";
    }
    manager.reset();
  }
}

TEST_F(AdMobRewardedManagerTest, ADisabledModuleLeavesNoManager) {
  module.enabled.OverwriteValue("false");
  // Asking for the instance throws both before and after the module starts. The start still
  // creates a manager object, but with the module disabled it does not run and is not made
  // available as the instance.
  EXPECT_THROW(AdMobRewardedManager::Instance(), InvalidOperationException);
  module.AtStartApp();
  ASSERT_NE(module.adMobRewardedManager, nullptr);
  EXPECT_FALSE(module.adMobRewardedManager->Running());
  EXPECT_THROW(AdMobRewardedManager::Instance(), InvalidOperationException);
  EXPECT_FALSE(module.adMobRewardedManager->AddRewardedVideoCallbacks(nullptr, nullptr, nullptr, nullptr, nullptr));
  Play(2.0f);
  EXPECT_TRUE(network.Requests().empty());
  // The fixture's destructor resets its own manager before the network; this one belongs to the
  // module and has to be dropped by hand to go as early.
  module.adMobRewardedManager.reset();
}

// The developer loads and shows the video by hand; without the rewarded module only the
// mediation's command is there.
TEST_F(AdMobRewardedManagerTest, TheDebugCommandsLoadAndShowTheVideoByHand) {
  // The pass with the module runs first, because the other one clears the module list and nothing
  // fills it again.
  for (const bool withModule : {true, false}) {
    SCOPED_TRACE(withModule);
    DebugMenu menu;
    // Without this setting the manager would start a load by itself, and the load command would
    // have nothing left to show.
    module.load_rewared_video_at_start.OverwriteValue("false");
    if (withModule) Make();
    else modules.Clear();
    platform::SceneObject::Create("AdMobDebug")->AddComponent<DebugAdMob>();
    // The commands are expected in the menu once the debug component has had its first frame.
    Step();
    if (!withModule) {
      EXPECT_EQ(menu.order, std::vector<std::string>{DebugAdMob::kMediationTest});
      continue;
    }
    EXPECT_EQ(menu.order, (std::vector<std::string>{DebugAdMob::kLoad, DebugAdMob::kShow, DebugAdMob::kMediationTest}));
    EXPECT_FALSE(manager->AdRequestRunning());
    menu.Run(DebugAdMob::kLoad);
    Play(0.1f);
    ASSERT_TRUE(manager->HasRewardedVideo());
    menu.Run(DebugAdMob::kLoad);
    EXPECT_FALSE(manager->AdRequestRunning()) << "a loaded video is not loaded again";
    menu.Run(DebugAdMob::kShow);
    // Showing uses the loaded video up at once, so no frame is needed before this check.
    EXPECT_FALSE(manager->HasRewardedVideo());
    manager.reset();
  }
}

}  // namespace
}  // namespace Quenfold
