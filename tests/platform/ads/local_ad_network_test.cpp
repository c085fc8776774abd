#include "platform/ads/local_ad_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_placeholder.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace platform::ads {
namespace {

// What an ad raised, in order, and whether every event came from a thread other than the test's.
class Heard {
 public:
  void Add(const std::string& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
    // The flag latches: one event on the test's thread sets it for good, and Take does not clear
    // it.
    if (std::this_thread::get_id() == main_) onMainThread_ = true;
  }
  // Hands over the events so far and leaves the list empty, so each check sees just what came
  // since the last one. Swapping under the lock means no event is lost or read twice.
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }
  bool AnyOnMainThread() const { return onMainThread_; }

 private:
  std::mutex mutex_;
  std::vector<std::string> events_;
  // Set when the object is built, which happens on the test's thread because Heard is a fixture
  // member.
  std::thread::id main_ = std::this_thread::get_id();
  bool onMainThread_ = false;
};

class LocalAdNetworkTest : public EngineTest {
 protected:
  LocalAdNetworkTest() { network.ResetForTests(); }
  ~LocalAdNetworkTest() override { network.ResetForTests(); }

  // Frames for that many seconds of game time, each settled.
  void Play(float seconds) {
    // Adding a half rounds to the nearest frame instead of cutting off: 0.1 s at 60 frames a
    // second is 6 frames, even if the division lands slightly below 6.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Step();
      // Lets the worker finish what this frame made due before the next one begins, so that the
      // outcome does not hang on thread timing.
      network.WaitIdle();
    }
  }

  // The callbacks reach heard through the fixture, so the fixture must outlive the ad; the ads are
  // locals of the tests and do go first.
  void Listen(InterstitialAd& ad) {
    ad.OnAdLoaded.Add([this] { heard.Add("loaded"); });
    ad.OnAdFailedToLoad.Add([this](const std::string& error) { heard.Add("failed " + error); });
    ad.OnAdOpening.Add([this] { heard.Add("opening"); });
    ad.OnAdClosed.Add([this] { heard.Add("closed"); });
    ad.OnAdLeavingApplication.Add([this] { heard.Add("left"); });
  }

  LocalAdNetwork& network = LocalAdNetwork::Instance();
  Heard heard;
};

TEST_F(LocalAdNetworkTest, ALoadEndsAsItsUnitsScriptSaysFromTheWorkerThread) {
  struct Case {
    const char* name;
    LoadScript script;
    std::string expected;
    bool loaded;
  };
  const Case cases[] = {
      {"loaded after a while", {0.4f, ""}, "loaded", true},
      {"failed with a text", {0.2f, "No fill"}, "failed No fill", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both rows use the same unit, so the second script replaces the first.
    network.ScriptLoads("unit", c.script);
    InterstitialAd ad("unit");
    Listen(ad);
    ad.LoadAd(AdRequestBuilder().Build());
    // Stops 0.1 s before the scripted time and then plays 0.2 s across it: for the 0.4 s load
    // nothing may come by 0.3 s, and the event must be there by 0.5 s.
    Play(c.script.seconds - 0.1f);
    EXPECT_TRUE(heard.Take().empty()) << "nothing before its time";
    EXPECT_FALSE(ad.IsLoaded());
    Play(0.2f);
    EXPECT_EQ(heard.Take(), std::vector<std::string>{c.expected});
    EXPECT_EQ(ad.IsLoaded(), c.loaded);
  }
  EXPECT_FALSE(heard.AnyOnMainThread());
  // The load that failed counts as a request like the one that succeeded.
  EXPECT_EQ(network.Requests(), (std::vector<std::string>{"load interstitial unit", "load interstitial unit"}));
}

TEST_F(LocalAdNetworkTest, AShowingEndsAsScriptedAndTheAdIsUsedUp) {
  using End = ShowScript::End;
  struct Case {
    const char* name;
    ShowScript script;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"closed", {End::Closed, 2.0f}, {"opening", "started", "closed"}},
      {"closed, then the reward", {End::ClosedThenRewarded, 2.0f, 0.1f}, {"opening", "started", "closed", "rewarded reward 1"}},
      {"the reward, then closed", {End::RewardedThenClosed, 2.0f}, {"opening", "started", "rewarded reward 1", "closed"}},
      {"left the app", {End::LeftApp, 2.0f}, {"opening", "started", "left", "closed"}},
  };
  RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
  // The video ad is a single instance used by all rows, so its listeners are added once, outside
  // the loop; adding them per row would log events twice from the second row on.
  video.OnAdOpening.Add([this] { heard.Add("opening"); });
  video.OnAdStarted.Add([this] { heard.Add("started"); });
  video.OnAdClosed.Add([this] { heard.Add("closed"); });
  video.OnAdLeavingApplication.Add([this] { heard.Add("left"); });
  video.OnAdRewarded.Add([this](const std::string& type, double amount) {
    heard.Add("rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
  });
  int shows = 0;
  // Keeps a balance of open windows: the first callback adds one for a rewarded showing, the
  // second takes one off at its close, so 0 means that none is left.
  network.SetShowingPresenter([&](const Showing& showing) { shows += showing.kind == "rewarded"; }, [&] { --shows; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network.ScriptNextShowing(c.script);
    video.LoadAd(AdRequestBuilder().Build(), "video");
    Play(0.1f);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    EXPECT_FALSE(video.IsLoaded()) << "one showing a load";
    EXPECT_EQ(shows, 1);
    Play(0.1f);
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"opening", "started"}));
    // Together with the 0.1 s above this makes 2.6 s since Show, enough for the 2 s showing and
    // for a reward that follows the close.
    Play(2.5f);
    std::vector<std::string> rest = c.events;
    // The first two events were taken above, so only the tail is compared; for the row that left
    // the app it is "left", "closed".
    rest.erase(rest.begin(), rest.begin() + 2);
    EXPECT_EQ(heard.Take(), rest);
    EXPECT_EQ(shows, 0) << "the window's stand-in goes with the close";
    video.Show();
    Play(0.5f);
    EXPECT_TRUE(heard.Take().empty()) << "nothing to show without a load";
  }
}

// Covers three ways for a load to lose its listener's interest: the ad is destroyed, the ad object
// is deleted, or the whole network is reset.
TEST_F(LocalAdNetworkTest, NoEventOutlivesItsAdOrAReset) {
  network.ScriptLoads("", {1.0f, ""});
  auto destroyed = std::make_unique<InterstitialAd>("gone");
  Listen(*destroyed);
  destroyed->LoadAd(AdRequestBuilder().Build());
  destroyed->Destroy();
  auto deleted = std::make_unique<InterstitialAd>("deleted");
  // Has no listeners: what matters is that the worker does not reach into the ad once it has been
  // freed with its load under way.
  deleted->LoadAd(AdRequestBuilder().Build());
  deleted.reset();
  InterstitialAd beforeReset("reset");
  Listen(beforeReset);
  beforeReset.LoadAd(AdRequestBuilder().Build());
  network.ResetForTests();
  Play(1.5f);
  EXPECT_TRUE(heard.Take().empty());
  // Destroy ends the ad but does not free the object, which the unique_ptr still owns, so it can
  // be asked here.
  EXPECT_FALSE(destroyed->IsLoaded());
  EXPECT_FALSE(beforeReset.IsLoaded());
}

TEST_F(LocalAdNetworkTest, ABannerLoadsHiddenAndShowsOnlyWhileShown) {
  BannerView banner("banner", BannerSize::Leaderboard, BannerPosition::Bottom);
  banner.OnAdLoaded.Add([this] { heard.Add("loaded"); });
  banner.OnAdOpening.Add([this] { heard.Add("opening"); });
  banner.OnAdLeavingApplication.Add([this] { heard.Add("left"); });
  banner.OnAdClosed.Add([this] { heard.Add("closed"); });
  banner.LoadAd(AdRequestBuilder().AddTestDevice("device").Build());
  Play(0.1f);
  EXPECT_TRUE(banner.IsLoaded());
  EXPECT_FALSE(banner.IsShowing());
  banner.Show();
  EXPECT_TRUE(banner.IsShowing());
  banner.TapForTests();
  Play(0.1f);
  // Nothing was taken since the load, so its event comes first; the other three come from the tap.
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
  banner.Hide();
  EXPECT_FALSE(banner.IsShowing());
  banner.Destroy();
  // Show has no effect on a destroyed banner.
  banner.Show();
  EXPECT_FALSE(banner.IsShowing());
}

// In a window a playing ad is a dark sheet over the whole game (nothing of it shows through) with
// the seconds left, gone at its close.
TEST_F(LocalAdNetworkTest, APlayingAdShowsItsStandInWithTheSecondsLeft) {
  AdPlaceholder::Install();
  network.ScriptNextShowing({ShowScript::End::Closed, 3.0f});
  InterstitialAd ad("unit");
  ad.LoadAd(AdRequestBuilder().Build());
  Play(0.1f);
  ad.Show();
  Play(0.1f);
  SceneObject* sheet = engine().FindObject(AdPlaceholder::kObjectName);
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->GetComponent<Image>(), nullptr);
  EXPECT_EQ(sheet->GetComponent<Image>()->GetColor().a, 1.0f);
  // Reads through sheet, so it may be called only while the ad plays. The last check therefore
  // looks the object up by name again.
  const auto countdown = [&] { return sheet->Find("Countdown")->GetComponent<Text>()->GetText(); };
  // The seconds are rounded up: after 0.1 s of 3 s, 2.9 s are left and it reads 3; after 1.6 s,
  // 1.4 s are left and it reads 2. At 3.1 s the ad is over.
  EXPECT_EQ(countdown(), "3");
  Play(1.5f);
  EXPECT_EQ(countdown(), "2");
  Play(1.5f);
  EXPECT_EQ(engine().FindObject(AdPlaceholder::kObjectName), nullptr);
}

// In a window a banner is a strip where it sits, while it is loaded and shown: hidden or
// destroyed, it goes; shown before its load, it waits for the next show.
TEST_F(LocalAdNetworkTest, AShownBannerDrawsItsStandInWhereItSits) {
  AdPlaceholder::Install();
  BannerView banner("strip-unit", BannerSize::Banner, BannerPosition::Bottom);
  // Looks the strip up anew on each call, since hiding the banner removes the object and a later
  // show brings one back.
  const auto strip = [&] { return engine().FindObject(AdPlaceholder::BannerObjectName(banner)); };
  banner.Show();
  banner.Hide();
  banner.LoadAd(AdRequestBuilder().Build());
  Play(0.1f);
  EXPECT_EQ(strip(), nullptr) << "a show before the load is not drawn";
  banner.Show();
  ASSERT_NE(strip(), nullptr);
  RectTransform* rect = RectTransform::Of(strip()->Find("Strip"));
  EXPECT_EQ(rect->AnchorMin().y, 0.0f) << "at the bottom";
  EXPECT_EQ(strip()->Find("Strip/Label")->GetComponent<Text>()->GetText(), "Ad \u00B7 strip-unit");
  banner.Hide();
  // Removal is checked after some frames have passed, whereas a shown strip is expected at once.
  Play(0.1f);
  EXPECT_EQ(strip(), nullptr);
  banner.Show();
  ASSERT_NE(strip(), nullptr);
  banner.Destroy();
  Play(0.1f);
  EXPECT_EQ(strip(), nullptr);
}

}  // namespace
}  // namespace platform::ads
