/*
 * Starts the ad network when its module is enabled and runs one interstitial through a loop:
 * request, load, show, close, request again, with a timed retry after a failed load. Start has to
 * come first, since it finds the module, sets the poster's dispatcher and initializes the network.
 * The ads' events are posted to the main thread, where the handlers change the manager's state. A
 * first load at start makes the splash screen wait until that load succeeds or a timer ends,
 * whichever comes first. For banners the code just assembles the data from the settings and loads
 * nothing.
 */
#include "crosspromo/ads/admob_manager.h"

#include <algorithm>
#include <utility>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/config/config_main.h"
#include "core/config/config_manager.h"
#include "core/modules/module_registry.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "crosspromo/ads/debug_admob.h"
#include "navigation/core/feature_inventory.h"
#include "platform/ads/ad_placeholder.h"
#include "platform/scene/engine.h"
#include "platform/scene/templates.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {

const ModuleRegistration<AdMobQFModule> adMobModuleRegistration;

platform::SceneObject* BuildAdMobManager(platform::SceneObject* parent) {
  platform::SceneObject* object = platform::SceneObject::Create(AdMobQFModule::kManagerResource, parent);
  object->AddComponent<AdMobManager>();
  if (platform::Application::IsDebugBuild()) object->AddComponent<DebugAdMob>();
  return object;
}

// The lambda runs while static objects are initialized; the bool is there to give that call a
// place.
[[maybe_unused]] const bool adMobManagerTemplateRegistered = [] {
  RuntimeFeatureBundle::InBuild()->AddTemplate(AdMobQFModule::kManagerFeature, "default", AdMobQFModule::kManagerResource,
                                               BuildAdMobManager);
  return true;
}();

float SecondsSinceStart() {
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetTime().RealtimeSinceStartup() : 0.0f;
}

}  // namespace

AdMobQFModule::AdMobQFModule() {
  managerFeatureSlug = kManagerFeature;
  managerResourceSlug = kManagerResource;
}

// --- banner data ---

AdMobBannerData::AdMobBannerData(std::string unitId, const std::string& size, const std::string& position,
                                 platform::ads::AdRequest request)
    : adUnitID(std::move(unitId)), adSize(ParseSize(size)), adPosition(ParsePosition(position)), request(std::move(request)) {}

// Delegates so that parsing stays in one place. Picking this overload is what sets loadTestData;
// there is no flag to pass.
AdMobBannerData::AdMobBannerData(std::string unitId, const std::string& size, const std::string& position,
                                 platform::ads::AdRequest request, std::string testDevices)
    : AdMobBannerData(std::move(unitId), size, position, std::move(request)) {
  loadTestData = true;
  testDeviceIDs = std::move(testDevices);
}

platform::ads::BannerSize AdMobBannerData::ParseSize(const std::string& name) {
  using platform::ads::BannerSize;
  // Lowering first makes "Leaderboard" and "LEADERBOARD" equal. A name such as "320x50" matches
  // nothing and reaches the warning, which shows the lowered text.
  const std::string lower = InvariantText::ToLower(name);
  if (lower == "banner") return BannerSize::Banner;
  if (lower == "mediumrectangle") return BannerSize::MediumRectangle;
  if (lower == "iabbanner") return BannerSize::IABBanner;
  if (lower == "leaderboard") return BannerSize::Leaderboard;
  if (lower == "smartbanner") return BannerSize::SmartBanner;
  Logger::Warn("AdMobManager Failed to parse AdSize " + lower + " defaulting to SmartBanner!");
  return BannerSize::SmartBanner;
}

platform::ads::BannerPosition AdMobBannerData::ParsePosition(const std::string& name) {
  using platform::ads::BannerPosition;
  const std::string lower = InvariantText::ToLower(name);
  if (lower == "top") return BannerPosition::Top;
  if (lower == "bottom") return BannerPosition::Bottom;
  if (lower == "topleft") return BannerPosition::TopLeft;
  if (lower == "topright") return BannerPosition::TopRight;
  if (lower == "bottomleft") return BannerPosition::BottomLeft;
  if (lower == "bottomright") return BannerPosition::BottomRight;
  Logger::Warn("AdMobManager Failed to parse AdPosition " + lower + " defaulting to Top!");
  return BannerPosition::Top;
}

// --- the manager ---

AdMobManager& AdMobManager::Instance() {
  if (instance_ == nullptr) throw InvalidOperationException("Wait for instance init!");
  return *instance_;
}

AdMobManager::AdMobManager() = default;

AdMobManager::~AdMobManager() {
  // A newer manager may have stored itself since, and its pointer must survive this one's end.
  if (instance_ == this) instance_ = nullptr;
}

void AdMobManager::Start() {
  QFBehaviour::Start();
  // Stored before the module check, so Instance() also returns a manager that goes on to switch
  // itself off.
  instance_ = this;
  // Set before the first load, because the ad's handlers hand over their work through this poster.
  toMain_.Use(platform::Engine::Current().Dispatcher());
  TryGetQFModule(module);
  if (module == nullptr || !module->enabled.AsBool()) {
    GetSceneObject()->SetActive(false);
    Log(TAG, "No QfModule, shutting down!");
    return;
  }
  const std::string appId = ConfigManager::ConfigMain().AdMobAppId();
  if (appId.empty()) throw InvalidOperationException("Admob enabled but missing AppId in config!");
  platform::ads::LocalAdNetwork& network = platform::ads::LocalAdNetwork::Instance();
  network.Initialize(appId);
  network.InitializeMediation();
  platform::ads::AdPlaceholder::Install();
  if (module->load_interstitial_at_start.AsBool()) {
    LoadInterstitial();
    EventBus::Instance().Publish(std::make_shared<StickyChannel::SplashWaitForLoad>(TAG));
  } else {
    // The flag starts out true. Without a load at start no wait was announced, so it is cleared to
    // keep the timer below from announcing an end.
    needSendSplashFinished = false;
  }
  // Caps the splash wait. With the default of 1 second, an ad that takes 3 seconds to load no
  // longer holds the splash screen; its own TellSplashFinished then finds the flag cleared and
  // publishes nothing.
  DelayedCall(waitForSecondsAtStart, [this] { TellSplashFinished(); });
}

void AdMobManager::OnDestroy() {
  if (eventBus != nullptr) eventBus->RemoveAllListeners(static_cast<ListenerOwner*>(this));
  DestroyInterstitial();
  if (instance_ == this) instance_ = nullptr;
  QFBehaviour::OnDestroy();
}

void AdMobManager::OnMain(std::function<void()> work) { toMain_.Post(std::move(work)); }

void AdMobManager::TellSplashFinished() {
  if (!needSendSplashFinished) return;
  // Cleared before publishing, so the load and the timer together send one message at most, even
  // if a listener leads back here.
  needSendSplashFinished = false;
  EventBus::Instance().Publish(std::make_shared<StickyChannel::SplashFinishedLoading>(TAG));
}

bool AdMobManager::HasInterstitial() const { return interstitialAd != nullptr && interstitialAd->IsLoaded(); }

void AdMobManager::ShowInterstitial() {
  if (!HasInterstitial()) return;
  Logger::Info("ADMOB Showing ad from " + interstitialAd->MediationAdapterClassName());
  interstitialAd->Show();
}

bool AdMobManager::AddInterstitialCallbacks(Plain onAdLoaded, Plain onAdFailedToLoad, Plain onAdOpening, Plain onAdClosed,
                                            Plain onAdLeavingApplication) {
  if (interstitialAd == nullptr) return false;
  platform::ads::InterstitialAd& ad = *interstitialAd;
  // The wrapper copies the handler at each event instead of moving it out, so an event that fires
  // twice calls it twice. Empty handlers are not added below, as calling an empty std::function
  // throws.
  const auto onMain = [this](Plain handler) {
    return [this, handler = std::move(handler)] { OnMain(handler); };
  };
  if (onAdLoaded) ad.OnAdLoaded.Add(onMain(std::move(onAdLoaded)));
  // The failure's text is the network's own: callers hear only that it failed.
  if (onAdFailedToLoad) {
    ad.OnAdFailedToLoad.Add([this, handler = std::move(onAdFailedToLoad)](const std::string&) { OnMain(handler); });
  }
  if (onAdOpening) ad.OnAdOpening.Add(onMain(std::move(onAdOpening)));
  if (onAdClosed) ad.OnAdClosed.Add(onMain(std::move(onAdClosed)));
  if (onAdLeavingApplication) ad.OnAdLeavingApplication.Add(onMain(std::move(onAdLeavingApplication)));
  return true;
}

platform::ads::AdRequest AdMobManager::GetRequest() const {
  platform::ads::AdRequestBuilder builder;
  // Both the build and the setting must ask for test devices; a release build ignores
  // load_test_ads.
  if (module != nullptr && platform::Application::IsDebugBuild() && module->load_test_ads.AsBool()) {
    builder.AddTestDevice(platform::ads::AdRequestBuilder::kSimulatorDevice);
    const std::string ids = module->test_device_ids.AsString();
    std::size_t from = 0;
    // After the last id find returns npos, which min turns into the end of the text; otherwise
    // npos + 1 would wrap to 0 and the loop would start over. For "a,,b" from is 0, 2 and 3: "a"
    // is added, the empty piece skipped, "b" added, and from becomes 5, past the size of 4. Spaces
    // beside a comma stay part of the id.
    while (from <= ids.size()) {
      const std::size_t comma = std::min(ids.find(',', from), ids.size());
      if (comma > from) builder.AddTestDevice(ids.substr(from, comma - from));
      from = comma + 1;
    }
    for (const auto& [key, id] : module->testDeviceIdsDict) builder.AddTestDevice(id);
  }
  return builder.Build();
}

std::optional<AdMobBannerData> AdMobManager::GetBannerData() const {
  if (module == nullptr) return std::nullopt;
  const std::string unit = module->android_banner_ad_unit_id.AsString();
  Logger::Info("AdMob Requesting banner adUnitID=" + unit);
  const std::string size = module->banner_size.AsString();
  const std::string position = module->banner_position.AsString();
  // The same condition as in GetRequest, so loadTestData is set exactly when the request carries
  // test devices.
  if (platform::Application::IsDebugBuild() && module->load_test_ads.AsBool()) {
    return AdMobBannerData(unit, size, position, GetRequest(), module->test_device_ids.AsString());
  }
  return AdMobBannerData(unit, size, position, GetRequest());
}

void AdMobManager::LoadInterstitial() {
  if (module == nullptr) return;
  // This machine runs as neither phone system, so the test units of either never apply.
  const std::string unit = module->android_interstitial_ad_unit_id.AsString();
  // An ad still held is given up first, loaded or not, so the manager holds one at most. Handlers
  // that callers added to the old one do not carry over.
  DestroyInterstitial();
  Logger::Info("AdMob Requesting interstitial adunit " + unit);
  interstitialAd = std::make_unique<platform::ads::InterstitialAd>(unit);
  interstitialAd->OnAdClosed.Add([this] { OnMain([this] { AtInterstitialClosed(); }); });
  interstitialAd->OnAdLoaded.Add([this] { OnMain([this] { AtInterstitialLoaded(); }); });
  interstitialAd->OnAdFailedToLoad.Add(
      [this](const std::string& message) { OnMain([this, message] { AtInterstitialFailed(message); }); });
  const platform::ads::AdRequest request = GetRequest();
  interstitialAd->LoadAd(request);
  Logger::Info("AdMob Requesting interstitial " + interstitialAd->ToString() + " " + request.ToString());
  // Each retry moves the start time until a first load succeeds. If a request fails and its retry,
  // sent at second 30, loads at second 32, the log reports 2 seconds, not 32.
  if (!firstInterstitialLoaded) firstInterstitialLoadStartTime = SecondsSinceStart();
}

void AdMobManager::DestroyInterstitial() {
  if (interstitialAd == nullptr) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

void AdMobManager::AtInterstitialLoaded() {
  Log(TAG, "OnInterstitialLoad");
  if (firstInterstitialLoaded) return;
  Log(TAG, "OnInterstitialLoad finished preloading in " + std::to_string(SecondsSinceStart() - firstInterstitialLoadStartTime));
  TellSplashFinished();
  firstInterstitialLoaded = true;
}

void AdMobManager::AtInterstitialFailed(const std::string& message) {
  // The whole text has to equal kNetworkError. With the default settings that waits 60 seconds and
  // any other message 30. The splash screen is not released here; the timer from Start does that.
  const float wait = message == kNetworkError ? module->reload_interstitial_delay_at_network_error.AsFloat()
                                              : module->reload_interstitial_delay_at_fail.AsFloat();
  Logger::Warn("AdMobManager failed to load interstitial. Error : " + message);
  DelayedCall(wait, [this] {
    Log(TAG, "Requesting new interstitial ad!");
    LoadInterstitial();
  });
}

void AdMobManager::AtInterstitialClosed() {
  Log(TAG, "interstitial closed!");
  // The closed ad is kept for one more second, then destroyed and its pointer cleared, so that
  // HasInterstitial answers false until the next ad has loaded.
  DelayedCall(1.0f, [this] {
    DestroyInterstitial();
    // One more frame before the next request.
    DelayedCall(0.0f, [this] { LoadInterstitial(); });
  });
}

}  // namespace Quenfold
