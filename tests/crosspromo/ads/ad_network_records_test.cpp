/*
 * Runs ad records against the scripted local ad network and asks them CanShow while loads,
 * showings and dates change. Make builds a record whose condition counts how often it is asked,
 * StartNetworks creates the managers the AdMob records depend on, and Play advances the frames.
 * Loads and showings have to be scripted before the step that sets them off. The last test follows
 * a banner view from its hidden load through show, tap, hide and release.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crosspromo/ads/ad_network_views.h"
#include "crosspromo/ads/admob_manager.h"
#include "crosspromo/ads/admob_rewarded_manager.h"
#include "crosspromo/xpromo/banner.h"
#include "crosspromo/xpromo/condition.h"
#include "platform/ads/local_ad_network.h"
#include "platform/scene/scene_object.h"
#include "support/core_fixture.h"
#include "support/test_module_manager.h"

// Whether a slot of an ad network may be offered: its dates, its condition, then whether the
// network can serve it right now.
namespace Quenfold {
namespace {

using Orientation = QFBannerVersion::Orientation;
using platform::ads::LocalAdNetwork;
using platform::ads::ShowScript;

// Gives a fixed answer and counts the questions in a counter that the fixture owns, so a test can
// prove that a condition was never asked. Holding a reference lets the const IsValid write to it.
class CountingCondition : public IConditionValidator {
 public:
  CountingCondition(int& calls, bool holds) : calls_(calls), holds_(holds) {}
  bool IsValid() const override {
    ++calls_;
    return holds_;
  }
  std::string ToString() const override { return "counting"; }

 private:
  int& calls_;
  bool holds_;
};

class AdNetworkRecordsTest : public CoreTest {
 protected:
  AdNetworkRecordsTest() {
    // The network is a singleton shared by the tests, so scripts and requests left from an earlier
    // one have to go first.
    network.ResetForTests();
    modules.Add(&interstitials);
    modules.Add(&videos);
  }
  ~AdNetworkRecordsTest() override {
    // Left to member destruction, the manager would go only after the network reset below.
    rewarded.reset();
    network.ResetForTests();
  }

  template <class Record>
  std::shared_ptr<Record> Make(bool holds = true) {
    auto record = std::make_shared<Record>();
    // With a single entry joined by AND, the whole condition answers exactly what the holds
    // argument says.
    record->condition->op = &Condition::Operation::AND;
    record->condition->type = Condition::Type::PARAM;
    record->condition->conditionParams.push_back(std::make_unique<CountingCondition>(conditionCalls, holds));
    return record;
  }

  void StartNetworks() {
    // This manager is a component owned by its scene object, while the rewarded one is a plain
    // object that the fixture owns.
    platform::SceneObject::Create("AdMobManager")->AddComponent<AdMobManager>();
    rewarded = std::make_unique<AdMobRewardedManager>();
  }

  void Play(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame; plain truncation would lose a frame
    // whenever the division lands just below a whole number.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Step();
      network.WaitIdle();
    }
  }

  LocalAdNetwork& network = LocalAdNetwork::Instance();
  AdMobQFModule interstitials;
  AdMobRewardedQFModule videos;
  TestModuleManager modules;
  std::unique_ptr<AdMobRewardedManager> rewarded;
  int conditionCalls = 0;
};

TEST_F(AdNetworkRecordsTest, AnAdMobSlotIsOfferedOnlyWhileItsAdIsLoaded) {
  // Loads take 0.5 s, so the ads are still missing after 0.2 s and are there after 0.7 s in all.
  network.ScriptLoads("", {0.5f, ""});
  const auto interstitial = Make<AdMobInterstitial>();
  const auto video = Make<AdMobRewarded>();
  const auto banner = Make<AdMobBanner>();
  EXPECT_FALSE(interstitial->CanShow(Orientation::ANY)) << "no manager yet";
  EXPECT_FALSE(video->CanShow(Orientation::ANY));
  EXPECT_FALSE(banner->CanShow(Orientation::ANY));

  StartNetworks();
  Play(0.2f);
  EXPECT_FALSE(interstitial->CanShow(Orientation::ANY)) << "still loading";
  EXPECT_FALSE(video->CanShow(Orientation::ANY));
  EXPECT_TRUE(banner->CanShow(Orientation::PORTRAIT)) << "a banner needs only its request data";
  Play(0.5f);
  EXPECT_TRUE(interstitial->CanShow(Orientation::LANDSCAPE));
  EXPECT_TRUE(video->CanShow(Orientation::ANY));

  // The scripts are queued in the order in which the two showings start below, the interstitial
  // first.
  network.ScriptNextShowing({ShowScript::End::Closed, 1.0f});
  network.ScriptNextShowing({ShowScript::End::RewardedThenClosed, 1.0f});
  AdMobManager::Instance().ShowInterstitial();
  rewarded->ShowRewardedVideo();
  EXPECT_FALSE(interstitial->CanShow(Orientation::ANY)) << "a showing uses the ad up";
  EXPECT_FALSE(video->CanShow(Orientation::ANY));
  Play(1.5f);
  EXPECT_FALSE(interstitial->CanShow(Orientation::ANY)) << "the next one is loading";
  EXPECT_FALSE(video->CanShow(Orientation::ANY));
  // The showing lasts 1 s, the reload starts a second after it and takes 0.5 s, so a new ad is
  // there after 2.5 s: missing at 1.5 s, present at 3 s.
  Play(1.5f);
  EXPECT_TRUE(interstitial->CanShow(Orientation::ANY));
  EXPECT_TRUE(video->CanShow(Orientation::ANY));

  // An interstitial is loaded at this point, so only the failing condition can turn the answer to
  // false.
  const auto failing = Make<AdMobInterstitial>(false);
  EXPECT_FALSE(failing->CanShow(Orientation::ANY)) << "its condition first";
}

TEST_F(AdNetworkRecordsTest, TheStandByNetworksAreNeverOfferedAndTheNativeButtonKeepsItsDates) {
  StartNetworks();
  Play(0.5f);
  // The records differ in type and are cast to their common base to share one list. Their
  // conditions hold, so the refusal does not come from there.
  for (const std::shared_ptr<Banner>& record :
       {std::static_pointer_cast<Banner>(Make<AppLovinBanner>()), std::static_pointer_cast<Banner>(Make<AdFANBanner>()),
        std::static_pointer_cast<Banner>(Make<AdFANInterstitial>())}) {
    EXPECT_FALSE(record->CanShow(Orientation::ANY));
  }
  const auto native = Make<AdFANNativeAd>();
  EXPECT_TRUE(native->CanShow(Orientation::ANY));
  // The check above has already asked the condition, so the counter starts again from zero for the
  // expired entry.
  conditionCalls = 0;
  native->dateStart = 1;
  native->dateEnd = 2;
  EXPECT_FALSE(native->CanShow(Orientation::ANY)) << "expired";
  EXPECT_EQ(conditionCalls, 0) << "an expired entry's condition is not asked";
}

// A banner loads hidden; a show before its load is dropped and the load does not show it later.
TEST_F(AdNetworkRecordsTest, AnAdMobBannerShowsOnlyOnceLoadedAndTellsItsSlotWhatHappens) {
  network.ScriptLoads("", {0.5f, ""});
  StartNetworks();
  Play(0.1f);
  std::vector<std::string> told;
  auto callbacks = std::make_shared<QFxPromoCallback>();
  const auto entry = Make<AdMobBanner>();
  // The record is compared by address: the slot must be handed the very entry it was initialised
  // with.
  callbacks->onAdView = [&](const Banner* b) { told.push_back(b == entry.get() ? "view" : "view of another"); };
  callbacks->onAdClick = [&](const Banner*) { told.push_back("click"); };
  callbacks->onAdClose = [&](const Banner*) { told.push_back("close"); };
  auto view = std::make_unique<TypeAdMobBannerView>();
  view->Init(callbacks, {entry});
  ASSERT_NE(view->View(), nullptr);
  view->Show();
  Play(1.0f);
  EXPECT_TRUE(view->BannerLoaded());
  EXPECT_FALSE(view->View()->IsShowing()) << "the early show was dropped";
  view->Show();
  EXPECT_TRUE(view->View()->IsShowing());
  view->View()->TapForTests();
  // Events pass from the network's thread to the main thread, so a few frames have to run before
  // the list is read.
  Play(0.1f);
  EXPECT_EQ(told, (std::vector<std::string>{"view", "click", "close"}));
  view->Hide();
  EXPECT_FALSE(view->View()->IsShowing());
  view->Release();
  EXPECT_EQ(view->View(), nullptr);
  // Events already on their way find the view gone.
  view.reset();
  // Nothing is compared here; the point is that queued events run without touching the destroyed
  // view.
  Play(0.1f);
}

}  // namespace
}  // namespace Quenfold
