/*
 * Publishes the debug-menu commands that swap the rewarded-ad provider and reset the ad limits.
 * Creating a provider is enough to switch to it, since its constructor announces it. Each swap
 * also sets whether the shop placement counts as ready. The commands that steer the fake ads are
 * added once the fake provider exists and removed when the cross-promotion provider takes over.
 */
#include "crosspromo/ads/rewarded_ad_debug.h"

#include <algorithm>
#include <string>

#include "core/bus/debug_channel.h"
#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "crosspromo/ads/rewarded_ad_providers.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/rewarded_ad_qf_module.h"
#include "platform/system/application.h"

namespace Quenfold {

namespace {
RewardedAdCooldownDiamonds* Limits() {
  RewardedAdQFModule* module = nullptr;
  // A lookup that throws InvalidOperationException counts the same as an absent module, so callers
  // have just a null to check.
  try {
    if (!QFModel::TryGetQFModule(module) || module == nullptr) return nullptr;
  } catch (const InvalidOperationException&) {
    return nullptr;
  }
  return module->cooldown.get();
}

// The build's cross-promotion has no campaigns, so fake ads also stand in for its shop placement.
void SetPlacementReady(bool ready) {
  auto& zones = QFCrossPromo::GetInstance().readyInterstitialZones;
  const std::string placement = XPromoRewardedAdProvider::kPlacement;
  // Erasing first keeps the placement in the list at most once, however often the command is run.
  zones.erase(std::remove(zones.begin(), zones.end(), placement), zones.end());
  if (ready) zones.push_back(placement);
}
}  // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete provider
// types, which the header only forward-declares.
RewardedAdDebug::RewardedAdDebug() = default;
RewardedAdDebug::~RewardedAdDebug() = default;

void RewardedAdDebug::Start() {
  QFBehaviour::Start();
  if (!platform::Application::IsDebugBuild()) return;
  using Add = DebugChannel::AddDebugFunction;
  eventBus->Publish(Add(kCreateDummy, [this] {
    // The new provider announces itself before the assignment deletes an earlier one, whose
    // withdrawal then finds another provider announced and does nothing.
    fakeProvider = std::make_unique<RewardedAdProviderMockup>();
    SetPlacementReady(true);
    AddFakeControllers();
  }));
  eventBus->Publish(Add(kCreateXpromo, [this] {
    xpromoProvider = std::make_unique<XPromoRewardedAdProvider>();
    SetPlacementReady(false);
    RemoveFakeControllers();
  }));
  eventBus->Publish(Add(kResetSession, [this] {
    if (RewardedAdCooldownDiamonds* limits = Limits()) limits->sessionAdsWatched = 0;
    LogLimits();
  }));
  eventBus->Publish(Add(kResetDaily, [this] {
    if (RewardedAdCooldownDiamonds* limits = Limits()) limits->ResetDailyLimit();
    LogLimits();
  }));
}

void RewardedAdDebug::AddFakeControllers() {
  DebugChannel::RemoveDebugFunction remove;
  remove.name = kCreateDummy;
  eventBus->Publish(remove);
  using Add = DebugChannel::AddDebugFunction;
  eventBus->Publish(Add(kNoAd, [this] {
    if (fakeProvider) fakeProvider->SetNoFutureAd();
  }));
  eventBus->Publish(Add(kHasAd, [this] {
    if (fakeProvider) fakeProvider->SetNextAdSuccess(1);
  }));
  eventBus->Publish(Add(kAdFailed, [this] {
    // A failing ad still counts as ready: it plays its 3 s and then ends with WatchEnd(false, 0).
    if (fakeProvider) fakeProvider->SetNextAdFail(0);
  }));
}

void RewardedAdDebug::RemoveFakeControllers() {
  for (const char* name : {kNoAd, kHasAd, kAdFailed}) {
    DebugChannel::RemoveDebugFunction remove;
    remove.name = name;
    eventBus->Publish(remove);
  }
}

void RewardedAdDebug::LogLimits() const {
  RewardedAdCooldownDiamonds* limits = Limits();
  Logger::Info("AdsFreeReseted : " + (limits != nullptr ? limits->ToString() : std::string("AdsFreeCDError")));
}

}  // namespace Quenfold
