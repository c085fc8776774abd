#include "crosspromo/ads/rewarded_ad_providers.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "crosspromo/xpromo_channel.h"

namespace Quenfold {

namespace {
// The last of these providers announced, so one going away can withdraw itself.
IRewardedAdProvider* announced = nullptr;

void Announce(IRewardedAdProvider* provider) {
  announced = provider;
  EventBus::Instance().Publish(StickyChannel::ProviderRequestAsync<IRewardedAdProvider>(provider));
}
// A provider going away must not stay the one the package plays through.
void Withdraw(IRewardedAdProvider* provider) {
  if (announced != provider) return;
  EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<IRewardedAdProvider>>();
  Announce(nullptr);
}
}  // namespace

XPromoRewardedAdProvider::XPromoRewardedAdProvider() { Announce(this); }

XPromoRewardedAdProvider::~XPromoRewardedAdProvider() {
  EventBus::Instance().RemoveAllListeners(this);
  Withdraw(this);
}

bool XPromoRewardedAdProvider::HasAd() { return QFCrossPromo::GetInstance().HasAnyValidInterstitials(kPlacement); }

int XPromoRewardedAdProvider::WatchAd() {
  auto& bus = EventBus::Instance();
  // A watch whose interstitial never closed must not end the next ad a second time.
  bus.RemoveAllListeners(this);
  xpromoClosed = false;
  adFinished = false;
  watching = ++lastId;
  bus.AddListener<RewardedAdChannel::RewardedAdFinished>(this, [this](RewardedAdChannel::RewardedAdFinished& e) {
    AtRewardedAdClosed(e.result);
  });
  bus.AddListener<XPromoChannel::XPromoClosed>(this, [this](XPromoChannel::XPromoClosed&) { AtXpromoClosed(); });
  bus.Publish(RewardedAdChannel::WatchStart());
  const int id = watching;
  // Nothing opened: the watch ends at once, unpaid, so the shop's cells do not stay locked.
  if (!QFCrossPromo::GetInstance().ShowAnyInterstitialType(kPlacement)) {
    bus.RemoveAllListeners(this);
    EndWatch(false, 0);
  }
  return id;
}

void XPromoRewardedAdProvider::AtRewardedAdClosed(bool result) {
  adFinished = true;
  if (xpromoClosed) {
    Logger::Error(std::string(lateResultLine) + (result ? "True" : "False"));
    return;
  }
  EndWatch(result, 1);
}

void XPromoRewardedAdProvider::AtXpromoClosed() {
  xpromoClosed = true;
  if (!adFinished) EndWatch(false, 0);
  EventBus::Instance().RemoveAllListeners(this);
}

void XPromoRewardedAdProvider::EndWatch(bool result, int quantity) {
  const int id = watching;
  if (id == 0) return;
  watching = 0;
  EventBus::Instance().Publish(RewardedAdChannel::WatchEnd(result, quantity, id));
}

RewardedAdProviderMockup::RewardedAdProviderMockup() { Announce(this); }

RewardedAdProviderMockup::~RewardedAdProviderMockup() { Withdraw(this); }

int RewardedAdProviderMockup::WatchAd() {
  // Hidden until the menu makes an ad ready again.
  hasAd = false;
  const int id = ++lastId;
  EventBus::Instance().Publish(RewardedAdChannel::WatchStart());
  Logger::Info("Fake - watched video - wait for it");
  DelayedCall(kAdSeconds, [this, id] {
    if (nextResult) {
      Logger::Info("Fake - watched video ad with success");
      EventBus::Instance().Publish(RewardedAdChannel::WatchEnd(true, nextRewardQuantity, id));
    } else {
      Logger::Info("Fake - watched video ad with fail - close");
      EventBus::Instance().Publish(RewardedAdChannel::WatchEnd(false, 0, id));
    }
  });
  return id;
}

}  // namespace Quenfold
