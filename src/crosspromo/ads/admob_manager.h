#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_behaviour.h"
#include "core/modules/qf_module.h"
#include "core/modules/qf_module_property.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/main_thread_poster.h"

namespace Quenfold {

// The interstitial and banner ads' settings, named as the remote configuration names them.
class AdMobQFModule : public QFModule {
 public:
  static constexpr const char* kManagerFeature = "AdMob";
  static constexpr const char* kManagerResource = "AdMobManager";

  AdMobQFModule();

  QFModuleProperty android_banner_ad_unit_id{this, "android_banner_ad_unit_id", "local-banner"};
  QFModuleProperty android_interstitial_ad_unit_id{this, "android_interstitial_ad_unit_id", "local-interstitial"};
  QFModuleProperty ios_banner_ad_unit_id{this, "ios_banner_ad_unit_id", "local-banner"};
  QFModuleProperty ios_interstitial_ad_unit_id{this, "ios_interstitial_ad_unit_id", "local-interstitial"};
  QFModuleProperty banner_size{this, "banner_size", "SmartBanner"};
  QFModuleProperty banner_position{this, "banner_position", "Top"};
  QFModuleProperty load_test_ads{this, "load_test_ads", "false"};
  QFModuleProperty test_device_ids{this, "test_device_ids", "local-test-device"};
  QFModuleProperty load_interstitial_at_start{this, "load_interstitial_at_start", "true"};
  QFModuleProperty reload_interstitial_delay_at_fail{this, "reload_interstitial_delay_at_fail", 30};
  QFModuleProperty reload_interstitial_delay_at_network_error{this, "reload_interstitial_delay_at_network_error", 60};
  QFModuleProperty android_test_interstitial_ad_unit_id{this, "android_test_interstitial_ad_unit_id", ""};
  QFModuleProperty ios_test_interstitial_ad_unit_id{this, "ios_test_interstitial_ad_unit_id", ""};

  // Further test devices of the module's asset.
  std::vector<std::pair<std::string, std::string>> testDeviceIdsDict;
};

// What a banner is asked for with.
struct AdMobBannerData {
  AdMobBannerData(std::string unitId, const std::string& size, const std::string& position, platform::ads::AdRequest request);
  AdMobBannerData(std::string unitId, const std::string& size, const std::string& position, platform::ads::AdRequest request,
                  std::string testDevices);

  // Names in any case; others fall back to a smart banner at the top, with a warning.
  static platform::ads::BannerSize ParseSize(const std::string& name);
  static platform::ads::BannerPosition ParsePosition(const std::string& name);

  std::string adUnitID;
  platform::ads::BannerSize adSize;
  platform::ads::BannerPosition adPosition;
  platform::ads::AdRequest request;
  bool loadTestData = false;
  std::string testDeviceIDs;
};

// Starts the ad network, keeps one interstitial loaded (again after every showing, and after a
// failed load once its wait is over) and builds the requests of interstitials and banners. The
// ads' events come from the network's thread; the manager's work runs on the main thread.
class AdMobManager : public QFBehaviour {
 public:
  static constexpr const char* TAG = "AdMobManager";
  static constexpr const char* kNetworkError = "Request Error: A network error occurred.";
  using Plain = std::function<void()>;

  AdMobManager();
  ~AdMobManager() override;

  // Raises "Wait for instance init!" before a manager stored itself.
  static AdMobManager& Instance();
  static AdMobManager* InstanceOrNull() { return instance_; }

  bool HasInterstitial() const;
  void ShowInterstitial();
  // False without an interstitial. Adds the handlers beside the manager's own, for as long as
  // this interstitial lives (it is replaced after each showing); they run on the main thread.
  bool AddInterstitialCallbacks(Plain onAdLoaded, Plain onAdFailedToLoad, Plain onAdOpening, Plain onAdClosed,
                                Plain onAdLeavingApplication);
  platform::ads::AdRequest GetRequest() const;
  // None without the module.
  std::optional<AdMobBannerData> GetBannerData() const;
  void LoadInterstitial();

  bool NeedsSplashFinished() const { return needSendSplashFinished; }
  bool FirstInterstitialLoaded() const { return firstInterstitialLoaded; }
  // Hands the work to the main thread; dropped once the manager is gone.
  void OnMain(std::function<void()> work);

  float waitForSecondsAtStart = 1.0f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void TellSplashFinished();
  void AtInterstitialLoaded();
  void AtInterstitialFailed(const std::string& message);
  void AtInterstitialClosed();
  void DestroyInterstitial();

  AdMobQFModule* module = nullptr;
  std::unique_ptr<platform::ads::InterstitialAd> interstitialAd;
  bool needSendSplashFinished = true;
  bool firstInterstitialLoaded = false;
  float firstInterstitialLoadStartTime = 0.0f;
  platform::ads::MainThreadPoster toMain_;

  inline static AdMobManager* instance_ = nullptr;
};

}  // namespace Quenfold
