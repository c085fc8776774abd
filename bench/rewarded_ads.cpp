// Rewarded ads of the shop's free diamond package, from its WatchAd to its PurchaseEnd: the
// cross-promotion provider opens a rewarded interstitial, whose modal plays the ad network's video;
// the video's events come from the network's worker thread and reach the game through the main
// thread's queue. The campaign client's screen is left out: the interstitial opens as the modal's
// own show. Reported per ad after 20 warm-up ads: the main thread's CPU time ("main_us_per_ad"),
// which leaves out its waits for the worker, and the frames an ad took ("frames_per_ad").
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/bus/event_bus.h"
#include "crosspromo/ads/admob_rewarded_manager.h"
#include "crosspromo/ads/rewarded_ad_providers.h"
#include "crosspromo/interstitial/xpromo_interstitial_modal.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/rewarded_ad_qf_module.h"
#include "crosspromo/xpromo/banner.h"
#include "economy/iap_channel.h"
#include "economy/packages/packages.h"
#include "economy/paying_status.h"
#include "navigation/core/modal_channel.h"
#include "platform/ads/local_ad_network.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/system/log_sink.h"
#include "platform/ui/rect_transform.h"
#include "support/test_module_manager.h"
#include "temp_data_folder.h"

namespace {

using Quenfold::QFxPromo::PlacementZone;
using Quenfold::QFxPromo::Type;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The shop's placement always has the rewarded interstitial: it opens on a fresh modal object.
class RewardedCampaigns : public Quenfold::IXPromoCampaigns {
 public:
  bool Initialized() const override { return true; }
  bool HasBanner(const Type&) const override { return true; }
  bool HasValidBanners(const Type&, const PlacementZone&) const override { return true; }
  bool HasAnyValidInterstitials(const PlacementZone&) const override { return true; }
  bool ShowAnyInterstitialType(const PlacementZone&) override {
    holder = platform::CreateUiObject("RewardedHolder");
    auto* modal = holder->AddComponent<Quenfold::XPromoInterstitialModal>();
    auto video = std::make_shared<Quenfold::AdMobRewarded>();
    video->type = &Type::ADMOB_REWARDED;
    video->slug = "video";
    modal->ReceiveAdBanners({video}, nullptr);
    Quenfold::Events::ModalChannel::AtModalShow show;
    modal->AtModalShow(show);
    return true;
  }
  platform::SceneObject* holder = nullptr;
};

void BM_RewardedAdFromWatchToPurchaseEnd(benchmark::State& state) {
  TempDataFolder folder;
  // The package's and the manager's information lines, a few an ad.
  platform::LogSink::Capture quiet;
  Quenfold::EventBus::ResetForTests();
  platform::ads::LocalAdNetwork& network = platform::ads::LocalAdNetwork::Instance();
  network.ResetForTests();
  {
    platform::Engine engine;
    network.ScriptLoads("", {0.0f, ""});
    network.SetDefaultShowing({platform::ads::ShowScript::End::RewardedThenClosed, 0.0f});
    Quenfold::TestModuleManager modules;
    Quenfold::AdMobRewardedQFModule videos;
    videos.time_to_wait_after_ad_closed.OverwriteValue("0");
    modules.Add(&videos);
    Quenfold::AdMobRewardedManager manager;
    Quenfold::RewardedAdQFModule limits;
    limits.cooldown = std::make_shared<Quenfold::RewardedAdCooldownDiamonds>(&limits);
    RewardedCampaigns campaigns;
    Quenfold::QFCrossPromo::enabled = true;
    Quenfold::QFCrossPromo::GetInstance().campaigns = &campaigns;
    Quenfold::XPromoRewardedAdProvider provider;
    const std::vector<Quenfold::PayingStatus> everyone(Quenfold::PayingStatusHelper::any.begin(),
                                                       Quenfold::PayingStatusHelper::any.end());
    auto package = Quenfold::CurrencyPackage::Create<Quenfold::RewardedAdDiamondPackage>(everyone, &limits);
    int ends = 0;
    int owner = 0;
    Quenfold::EventBus::Instance().AddListener<Quenfold::IAPChannel::PurchaseEnd>(
        &owner, [&ends](Quenfold::IAPChannel::PurchaseEnd&) { ++ends; });

    std::int64_t frames = 0;
    const auto frame = [&] {
      engine.Tick(1.0f / 60.0f);
      network.WaitIdle();
      ++frames;
    };
    // One ad: the video loaded, watched to its purchase end, its modal gone.
    const auto watch = [&](double& mainSeconds) {
      while (!manager.HasRewardedVideo()) frame();
      const int before = ends;
      double start = ThreadSeconds();
      package->WatchAd();
      while (ends == before) frame();
      platform::SceneObject::Destroy(campaigns.holder);
      frame();
      mainSeconds += ThreadSeconds() - start;
    };
    double ignored = 0.0;
    for (int i = 0; i < 20; ++i) watch(ignored);
    double mainSeconds = 0.0;
    std::int64_t ads = 0;
    const std::int64_t framesBefore = frames;
    for (auto _ : state) {
      watch(mainSeconds);
      ++ads;
    }
    state.counters["main_us_per_ad"] = benchmark::Counter(mainSeconds * 1e6 / static_cast<double>(ads));
    state.counters["frames_per_ad"] =
        benchmark::Counter(static_cast<double>(frames - framesBefore) / static_cast<double>(ads));
    Quenfold::EventBus::Instance().RemoveAllListeners(&owner);
    Quenfold::QFCrossPromo::GetInstance().campaigns = nullptr;
    Quenfold::QFCrossPromo::enabled = false;
  }
  network.ResetForTests();
  Quenfold::EventBus::ResetForTests();
}

BENCHMARK(BM_RewardedAdFromWatchToPurchaseEnd)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
