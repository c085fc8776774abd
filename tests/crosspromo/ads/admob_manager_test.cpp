/*
 * Drives the interstitial manager against the scripted local ad network: its banner settings, its
 * cycle of load, show and reload, its waits after a failure, and the test devices its requests
 * carry. The fixture registers the module, records splash releases from the event bus and builds
 * the manager as a scene component. Modules, build flags and load scripts therefore have to be in
 * place before Make runs. Play then advances the frames, and Loads counts the interstitial
 * requests the network has recorded.
 */
#include "crosspromo/ads/admob_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "platform/ads/local_ad_network.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "support/core_fixture.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using platform::ads::BannerPosition;
using platform::ads::BannerSize;
using platform::ads::LocalAdNetwork;

TEST(AdMobBannerDataTest, NamesAreReadInAnyCaseWithFallbacks) {
  struct Case {
    const char* size;
    const char* position;
    BannerSize expectedSize;
    BannerPosition expectedPosition;
  };
  // The first three rows spell known names in varying case. The last has a size and a position
  // that are both unknown, and falls back to a smart banner at the top.
  const Case cases[] = {
      {"LEADERBOARD", "Bottom", BannerSize::Leaderboard, BannerPosition::Bottom},
      {"mediumRectangle", "topleft", BannerSize::MediumRectangle, BannerPosition::TopLeft},
      {"IABBanner", "BottomRight", BannerSize::IABBanner, BannerPosition::BottomRight},
      {"huge", "center", BannerSize::SmartBanner, BannerPosition::Top},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const AdMobBannerData data("unit", c.size, c.position, {});
    EXPECT_EQ(data.adSize, c.expectedSize);
    EXPECT_EQ(data.adPosition, c.expectedPosition);
    EXPECT_FALSE(data.loadTestData);
  }
}

class AdMobManagerTest : public CoreTest {
 protected:
  AdMobManagerTest() {
    network.ResetForTests();
    modules.Add(&module);
    EventBus::Instance().AddListener<StickyChannel::SplashFinishedLoading>(
        &owner, [this](StickyChannel::SplashFinishedLoading& e) { finished.push_back(e.objectName); });
  }
  ~AdMobManagerTest() override {
    // The bus is shared and outlives the fixture, and the listener captures this; left registered,
    // it would write into a destroyed object. The address of owner is the key that finds it again.
    EventBus::Instance().RemoveAllListeners(&owner);
    network.ResetForTests();
  }

  AdMobManager& Make() {
    manager = platform::SceneObject::Create("AdMobManager")->AddComponent<AdMobManager>();
    // One frame lets the new component start and the wait settles the network, so callers receive
    // a manager that is already under way.
    Step();
    network.WaitIdle();
    return *manager;
  }

  void Play(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    // The network is settled in each frame and not just at the end, so that an event which sets
    // off further work still gets its share of the frames.
    for (int i = 0; i < frames; ++i) {
      Step();
      network.WaitIdle();
    }
  }

  int Loads() const {
    int count = 0;
    // Searching backwards from position 0 can match only at the start of the text, which makes
    // this a prefix test; the bool adds 0 or 1.
    for (const std::string& request : network.Requests()) count += request.rfind("load interstitial", 0) == 0;
    return count;
  }

  LocalAdNetwork& network = LocalAdNetwork::Instance();
  AdMobQFModule module;
  TestModuleManager modules;
  // Owned by its scene object, so it must not be used once that object is destroyed; Make replaces
  // it.
  AdMobManager* manager = nullptr;
  std::vector<std::string> finished;
  int owner = 0;
};

TEST_F(AdMobManagerTest, TheInterstitialIsReplacedAfterEachShowing) {
  network.ScriptLoads("", {0.4f, ""});
  Make();
  EXPECT_TRUE(network.IsMediationReady());
  Play(0.5f);
  ASSERT_TRUE(manager->HasInterstitial());
  EXPECT_EQ(finished, std::vector<std::string>{"AdMobManager"}) << "the first load releases the splash";
  int closes = 0;
  ASSERT_TRUE(manager->AddInterstitialCallbacks(nullptr, nullptr, nullptr, [&] { ++closes; }, nullptr));
  // The showing closes at 2 s, the new request follows at 3 s and its 0.4 s load ends at 3.4 s.
  // The checks below fall at 2.1, 3.1 and 3.6 s, one after each of these.
  network.ScriptNextShowing({platform::ads::ShowScript::End::Closed, 2.0f});
  manager->ShowInterstitial();
  Play(2.1f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(manager->HasInterstitial()) << "none from the showing to the next load";
  EXPECT_EQ(Loads(), 1);
  Play(1.0f);
  EXPECT_EQ(Loads(), 2) << "a second after the close, a new request";
  Play(0.5f);
  EXPECT_TRUE(manager->HasInterstitial());
  EXPECT_EQ(finished.size(), 1u) << "the splash is released once";
}

TEST_F(AdMobManagerTest, AFailedLoadIsTriedAgainAfterTheWaitItsTextNames) {
  struct Case {
    std::string error;
    float wait;
  };
  for (const Case& c : {Case{AdMobManager::kNetworkError, 60.0f}, Case{"No fill", 30.0f}}) {
    SCOPED_TRACE(c.error);
    // The reset also drops the recorded requests, so that Loads counts from zero for each row.
    network.ResetForTests();
    network.ScriptLoads("", {0.0f, c.error});
    Make();
    // The checks stand half a second on either side of the wait: with 60 s, one request at 59.5 s
    // and two at 60.5 s.
    Play(c.wait - 0.5f);
    EXPECT_EQ(Loads(), 1);
    Play(1.0f);
    EXPECT_EQ(Loads(), 2);
    platform::SceneObject::Destroy(manager->GetSceneObject());
    // The frame lets the destruction finish before the next row builds its manager.
    Step();
  }
}

TEST_F(AdMobManagerTest, RequestsCarryTestDevicesOnlyInDevelopmentBuildsThatAskForThem) {
  module.load_test_ads.OverwriteValue("true");
  // The empty part between the two commas is skipped. From the dictionary the value is taken, not
  // its key, so "three" joins the list and "tablet" does not.
  module.test_device_ids.OverwriteValue("one,,two");
  module.testDeviceIdsDict = {{"tablet", "three"}};
  // The module settings stay the same in both passes, so the build flag alone decides whether test
  // devices and test data are used.
  for (const bool debug : {true, false}) {
    SCOPED_TRACE(debug);
    platform::Application::SetDebugBuildForTests(debug);
    Make();
    const std::vector<std::string> expected =
        debug ? std::vector<std::string>{"SIMULATOR", "one", "two", "three"} : std::vector<std::string>{};
    EXPECT_EQ(manager->GetRequest().testDevices, expected);
    const std::optional<AdMobBannerData> banner = manager->GetBannerData();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->loadTestData, debug);
    platform::SceneObject::Destroy(manager->GetSceneObject());
    Step();
  }
}

TEST_F(AdMobManagerTest, WithoutItsModuleTheManagerSwitchesItselfOff) {
  // The list is emptied before Make, so the manager finds no module when it starts.
  modules.Clear();
  Make();
  EXPECT_FALSE(manager->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(network.IsInitialized());
  EXPECT_FALSE(manager->HasInterstitial());
  EXPECT_FALSE(manager->GetBannerData().has_value());
  Play(2.0f);
  EXPECT_TRUE(finished.empty()) << "it never waited for the splash";
}

}  // namespace
}  // namespace Quenfold
