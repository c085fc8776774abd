#include "economy/welcome_gift_manager.h"

#include "core/bus/event_bus.h"
#include "economy/currencies_channel.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

bool IsWelcomeGiftValid(const WelcomeGiftSettings& settings, const WelcomeGiftFacts& facts) {
  if (!facts.ready || !settings.enabled || facts.flowFinished) return false;
  if (facts.hoursSinceRegister > settings.maxHoursAfterRegister) return false;
  if (facts.magicBalance != 0) return false;
  const int rounds = settings.useOrlunStorage ? facts.orlunRoundsPlayed : facts.statsRoundsPlayed;
  return rounds >= settings.minimumFinishedRounds;
}

bool AdvertiseWelcomeGift(IFtueStorage& ftue, IEventBus& bus) {
  if (ftue.GetStepFor(WelcomeGiftManager::kProgressKey) >= WelcomeGiftManager::kAdvertisedStep) return false;
  bus.Publish(ShopChannel::WelcomeGiftAvailable{});
  ftue.SetStepFor(WelcomeGiftManager::kAdvertisedStep, WelcomeGiftManager::kProgressKey, false);
  return true;
}

bool GrantWelcomeGiftOnOpen(IFtueStorage& ftue, IEventBus& bus, const WelcomeGiftSettings& settings,
                            ShopChannel::WelcomeGiftModalOpened::Source source) {
  if (ftue.GetStepFor(WelcomeGiftManager::kProgressKey) > WelcomeGiftManager::kAdvertisedStep) return false;
  bus.Publish(ShopChannel::WelcomeGiftModalOpened{source});
  ftue.SetStepFor(WelcomeGiftManager::kGrantedStep, WelcomeGiftManager::kProgressKey, false);
  ftue.SetFinished(true, WelcomeGiftManager::kProgressKey);
  bus.Publish(CurrenciesChannel::UpdateCurrencyByName{settings.currency, settings.currencyQuantity,
                                                      CurrencyUpdateSource::WelcomeGift});
  return true;
}

void ResetWelcomeGift(IFtueStorage& ftue) {
  ftue.SetStepFor(0, WelcomeGiftManager::kProgressKey, false);
  ftue.SetFinished(false, WelcomeGiftManager::kProgressKey);
}

}  // namespace Quenfold
