/*
 * Decides whether a new player may get a one-time gift, announces it once and grants it when its
 * modal opens. The constructor collects the sources from bus events, and each arrival retries
 * TryBecomeReady, which publishes the manager once. After that, Facts takes a snapshot of the
 * sources and IsWelcomeGiftValid judges it without touching them. Progress lives in the tutorial
 * storage under kProgressKey: step 1 after the badge, step 3 and finished after the grant. The
 * later claim event only drives the magic display.
 */
#include "economy/gifts/welcome_gift_manager.h"

#include <memory>
#include <utility>

#include "account/dxl/dxl_document.h"
#include "account/dxl_event_channel.h"
#include "account/dxl_manager.h"
#include "account/stats/stats_manager.h"
#include "core/bus/announced_provider.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"
#include "economy/gifts/magic_balance.h"
#include "ui/ftue_storage.h"

namespace Quenfold {

bool IsWelcomeGiftValid(const WelcomeGiftSettings& settings, const WelcomeGiftFacts& facts) {
  if (!facts.ready || !settings.enabled || facts.flowFinished) return false;
  // The limit itself still passes: with the default 48, exactly 48.0 hours is accepted and 48.5 is
  // not.
  if (facts.hoursSinceRegister > settings.maxHoursAfterRegister) return false;
  if (facts.magicBalance != 0) return false;
  // Only the count chosen by the setting matters. With the defaults, 5 Orlun rounds pass whatever
  // the statistics say, and 4 fail even beside 100 games there.
  const int rounds = settings.useOrlunStorage ? facts.orlunRoundsPlayed : facts.statsRoundsPlayed;
  return rounds >= settings.minimumFinishedRounds;
}

bool AdvertiseWelcomeGift(IFtueStorage& ftue, IEventBus& bus) {
  // A flow at step 1 or 3 sends nothing, so a badge shown after the grant cannot pull the step
  // back to 1.
  if (ftue.GetStepFor(WelcomeGiftManager::kProgressKey) >= WelcomeGiftManager::kAdvertisedStep) return false;
  bus.Publish(ShopChannel::WelcomeGiftAvailable{});
  ftue.SetStepFor(WelcomeGiftManager::kAdvertisedStep, WelcomeGiftManager::kProgressKey, false);
  return true;
}

bool GrantWelcomeGiftOnOpen(IFtueStorage& ftue, IEventBus& bus, const WelcomeGiftSettings& settings,
                            ShopChannel::WelcomeGiftModalOpened::Source source) {
  // Steps 0 and 1 both pass, so a modal opened without the badge ever being shown still grants.
  // The grant leaves step 3, which stops a second one.
  if (ftue.GetStepFor(WelcomeGiftManager::kProgressKey) > WelcomeGiftManager::kAdvertisedStep) return false;
  bus.Publish(ShopChannel::WelcomeGiftModalOpened{source});
  // The step and the finished mark are written before the currency update goes out, so code
  // reacting to the new balance already sees the flow closed.
  ftue.SetStepFor(WelcomeGiftManager::kGrantedStep, WelcomeGiftManager::kProgressKey, false);
  ftue.SetFinished(true, WelcomeGiftManager::kProgressKey);
  bus.Publish(CurrenciesChannel::UpdateCurrencyByName{settings.currency, settings.currencyQuantity,
                                                      CurrencyUpdateSource::WelcomeGift});
  return true;
}

void ResetWelcomeGift(IFtueStorage& ftue) {
  // Both parts have to be cleared: a step of 3 would block the grant, and a finished mark would
  // keep the gift invalid.
  ftue.SetStepFor(0, WelcomeGiftManager::kProgressKey, false);
  ftue.SetFinished(false, WelcomeGiftManager::kProgressKey);
}

}  // namespace Quenfold

namespace Quenfold {

namespace {
using FtueProvider = StickyChannel::ProviderRequestAsync<IFtueStorage>;
using DxlProvider = StickyChannel::ProviderRequestAsync<DXLManager>;
using StatsProvider = StickyChannel::ProviderRequestAsync<StatsManager>;
using GiftProvider = StickyChannel::ProviderRequestAsync<WelcomeGiftManager>;

}  // namespace

WelcomeGiftManager::WelcomeGiftManager(WelcomeGiftSettings settings) : settings(settings) {
  IEventBus& bus = EventBus::Instance();
  // The sources may arrive in any order, so each listener stores its pointer and tries again.
  // Registering under this lets the destructor drop them all in one call.
  bus.AddListener<DxlProvider>(this, [this](DxlProvider& e) {
    dxl = e.Instance();
    TryBecomeReady();
  });
  bus.AddListener<FtueProvider>(this, [this](FtueProvider& e) {
    ftue = e.Instance();
    TryBecomeReady();
  });
  bus.AddListener<StatsProvider>(this, [this](StatsProvider& e) {
    stats = e.Instance();
    TryBecomeReady();
  });
  // A document that arrives later makes the manager ready.
  bus.AddListener<DxlEventChannel::DocumentUpdate>(this, [this](auto&) { TryBecomeReady(); });
}

WelcomeGiftManager::~WelcomeGiftManager() {
  // The listeners capture this, so they must be gone before the object is.
  EventBus::Instance().RemoveAllListeners(this);
  // The badge and the shop hold the manager from its announcement.
  WithdrawProvider(this);
}

void WelcomeGiftManager::SetOrlunRounds(std::function<int()> rounds) {
  orlunRounds = std::move(rounds);
  TryBecomeReady();
}

void WelcomeGiftManager::TryBecomeReady() {
  if (isReady || ftue == nullptr || dxl == nullptr || dxl->currentDocument == nullptr || !dxl->isActive) return;
  // Only the chosen round source is required: with useOrlunStorage the callback must be set and
  // the statistics may stay null, and without it the reverse holds.
  if (settings.useOrlunStorage ? !orlunRounds : stats == nullptr) return;
  // Set before the announcement, so a nested call that it causes returns at the first check and
  // cannot announce again.
  isReady = true;
  IEventBus& bus = EventBus::Instance();
  bus.AddListener<ShopChannel::GiftModalClaimed>(this, [this](ShopChannel::GiftModalClaimed& e) { AtGiftModalClaimed(e); });
  bus.Publish(std::make_shared<GiftProvider>(this));
}

WelcomeGiftFacts WelcomeGiftManager::Facts() const {
  WelcomeGiftFacts facts;
  // The document can go again once the manager is ready: the account's migration drops the one it
  // read before the new one arrives. Without it nothing is offered.
  facts.ready = isReady && dxl->currentDocument != nullptr;
  // The other facts keep their defaults here, which does no harm because the validity check
  // rejects on ready first.
  if (!facts.ready) return facts;
  facts.flowFinished = ftue->HasFinished(kProgressKey);
  const DXLDocument& document = *dxl->currentDocument;
  // The difference is in seconds: 90000 gives 25.0 hours. The floating divisor keeps fractions of
  // an hour for the limit check.
  facts.hoursSinceRegister = (document.GetResponseDate() - document.GetRegisterDate()) / 3600.0;
  facts.magicBalance = CurrentMagicBalance();
  // Each source that exists is read, whether or not the settings choose it; an absent one leaves
  // its count at 0.
  if (orlunRounds) facts.orlunRoundsPlayed = orlunRounds();
  if (stats != nullptr) facts.statsRoundsPlayed = stats->GetNumPlayedGames();
  return facts;
}

bool WelcomeGiftManager::IsValid() { return IsWelcomeGiftValid(settings, Facts()); }

void WelcomeGiftManager::AlertIconShown() {
  if (ftue != nullptr) AdvertiseWelcomeGift(*ftue, EventBus::Instance());
}

void WelcomeGiftManager::WelcomeGiftModalOpened(ShopChannel::WelcomeGiftModalOpened::Source source) {
  if (ftue != nullptr) GrantWelcomeGiftOnOpen(*ftue, EventBus::Instance(), settings, source);
}

void WelcomeGiftManager::Reset() {
  if (ftue != nullptr) ResetWelcomeGift(*ftue);
}

// The gift was stored when the modal opened; the displays now count up to it.
void WelcomeGiftManager::AtGiftModalClaimed(const ShopChannel::GiftModalClaimed& e) {
  if (e.giftType != ShopChannel::GiftModalClaimed::GiftType::Welcome) return;
  if (e.currency != CurrencyName::Magic) {
    Logger::Error(kCurrencyError);
    return;
  }
  const int balance = CurrentMagicBalance();
  // With a balance of 2 and a claimed quantity of 2, the display runs from 0 to 2. The balance
  // itself is not changed here.
  EventBus::Instance().Publish(CurrenciesChannel::CurrencyQuantityVisualUpdate<Currency::Magic>(
      balance - e.currencyQuantity, balance, CurrencyUpdateSource::WelcomeGift));
}

}  // namespace Quenfold
