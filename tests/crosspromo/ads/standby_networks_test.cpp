/*
 * Checks how two ad components release the splash screen. The audience network's module publishes
 * the finished message as it starts and then offers no ads; the mediation's listener makes the
 * splash wait for a result text, the splash's own end or a timeout. The fixture keeps the wait and
 * finished messages as strings in order. The tests drive the components directly or over the bus,
 * advance the engine by steps and compare that list.
 */
#include "crosspromo/ads/standby_networks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "navigation/screens/splash_screen_loader_channel.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "support/core_fixture.h"

namespace Quenfold {
namespace {

class StandByNetworksTest : public CoreTest {
 protected:
  StandByNetworksTest() {
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<StickyChannel::SplashWaitForLoad>(&owner, [this](StickyChannel::SplashWaitForLoad& e) {
      splash.push_back("wait " + e.objectName);
    });
    bus.AddListener<StickyChannel::SplashFinishedLoading>(&owner, [this](StickyChannel::SplashFinishedLoading& e) {
      splash.push_back("finished " + e.objectName);
    });
  }
  // The listeners capture this and the bus outlives the fixture, so they have to go before splash
  // does.
  ~StandByNetworksTest() override { EventBus::Instance().RemoveAllListeners(&owner); }

  std::vector<std::string> splash;
  int owner = 0;
};

TEST_F(StandByNetworksTest, TheAudienceNetworkReleasesTheSplashAtOnceAndHasNothing) {
  EXPECT_THROW(FANManager::Instance(), InvalidOperationException);
  FANQFModule module;
  module.AtStartApp();
  EXPECT_EQ(splash, std::vector<std::string>{"finished FANManager"});
  EXPECT_FALSE(FANManager::Instance().HasBanner());
  EXPECT_FALSE(FANManager::Instance().HasInterstitial());
  EXPECT_FALSE(FANManager::Instance().AddInterstitialCallbacks());
  AdFanSmallNativeButton button;
  EXPECT_THROW(button.AtNativeAdReady(), InvalidOperationException);
}

// The mediation's first interstitial result, the splash's end or a second, whichever comes first.
TEST_F(StandByNetworksTest, TheMediationsListenerHoldsTheSplashUntilItsFirstLoadResult) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    bool splashClosesFirst;
    bool releasedEarly;
  };
  // A load is matched anywhere in the text, a failure only as the whole text in the same case, so
  // loadinterfailed and LOADINTERFAILED! leave the listener waiting.
  const Case cases[] = {
      {"a load inside a longer text", {"xxLOADEDINTERyy"}, false, true},
      {"a failed load, exactly", {"LOADINTERFAILED"}, false, true},
      {"a failed load in other words", {"loadinterfailed", "LOADINTERFAILED!"}, false, false},
      {"a second result after the first", {"LOADEDINTER", "LOADINTERFAILED"}, false, true},
      {"the splash closes first", {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    splash.clear();
    const std::string name = AppLovinDummyListener::CreateDummyListener();
    platform::SceneObject* object = engine().FindObject(name);
    ASSERT_NE(object, nullptr);
    auto* listener = object->GetComponent<AppLovinDummyListener>();
    Step();
    EXPECT_EQ(splash, std::vector<std::string>{"wait AppLovinDummyListener"});
    if (c.splashClosesFirst) EventBus::Instance().Publish(SplashScreenLoaderChannel::SplashScreenLoaderFinished(1.0f));
    for (const std::string& text : c.texts) listener->onAppLovinEventReceived(text);
    // Read before the next steps, after which the destroyed object can no longer be found.
    const bool gone = listener->destroyed;
    EXPECT_EQ(gone, c.releasedEarly || c.splashClosesFirst);
    const std::size_t early = splash.size();
    // A result adds the finished message to the wait, making 2; when the splash ends by itself the
    // wait stays alone.
    EXPECT_EQ(early, c.releasedEarly ? 2u : 1u);
    Step(70);
    // The timeout releases the splash but leaves the object, so the test destroys it before the
    // next case.
    if (!gone) {
      EXPECT_EQ(splash.back(), "finished AppLovinDummyListener") << "a second at most";
      EXPECT_EQ(splash.size(), 2u);
      platform::SceneObject::Destroy(object);
      Step();
    } else {
      EXPECT_EQ(engine().FindObject(name), nullptr);
    }
  }
}

}  // namespace
}  // namespace Quenfold
