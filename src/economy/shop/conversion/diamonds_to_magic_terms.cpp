/*
 * Holds the arithmetic and the busy state behind both conversion views. Listen fills in the
 * converter and the two managers as the bus announces them; until then balances and amounts read
 * 0. purchaseRunning is set when a purchase or conversion begins and cleared when it fails or a
 * currency animation finishes, and the views leave their interactivity alone meanwhile.
 */
#include "economy/shop/conversion/diamonds_to_magic_terms.h"

#include <cmath>
#include <exception>
#include <utility>

#include "core/base/qf_behaviour.h"
#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/logger.h"
#include "economy/converters/converter_modules.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/iap_channel.h"
#include "economy/magic/magic_manager.h"
#include "economy/shop_channel.h"

namespace Quenfold::Diamonds {

// Magic per diamond. The module's setting wins over the converter's rate; with neither, 0 means no
// rate is known.
float DiamondsToMagicTerms::Rate() const {
  if (module != nullptr) return module->conversion_rate.AsFloat();
  return converter != nullptr ? converter->GetConversionRate() : 0.0f;
}

int DiamondsToMagicTerms::MinimumDiamonds() const { return module != nullptr ? module->conversion_min_value.AsInt() : 10; }

int DiamondsToMagicTerms::Diamonds() const { return diamondsManager != nullptr ? diamondsManager->GetAvailableCurrency() : 0; }

int DiamondsToMagicTerms::Magic() const { return magicManager != nullptr ? magicManager->GetAvailableCurrency() : 0; }

// With a rate of 0.1, 2 magic cost (1 / 0.1) * 2 = 20 diamonds. A rate of zero or less gives 0 and
// avoids the division.
int DiamondsToMagicTerms::MagicToDiamonds(int magic) const {
  const float rate = Rate();
  if (rate <= 0.0f) return 0;
  return static_cast<int>(std::lround((1.0f / rate) * static_cast<float>(magic)));
}

int DiamondsToMagicTerms::LargestMagic(int diamonds) const {
  return converter != nullptr ? converter->GetMaximumConvertableValue(diamonds) : 0;
}

bool DiamondsToMagicTerms::AnimationShouldPlay() const {
  const int minimum = MinimumDiamonds();
  if (Magic() == 0 && Diamonds() >= minimum) return true;
  // Zero means no balance change was recorded. With a minimum of 10, going from 4 to 25 counts as
  // crossing it; going from 12 to 25 does not.
  return diamondsValueBeforePurchase != 0 && diamondsValueAfterPurchase != 0 && diamondsValueBeforePurchase < minimum &&
         diamondsValueAfterPurchase >= minimum;
}

bool DiamondsToMagicTerms::Convert(int diamonds) {
  // Set before the converter runs, so a refresh caused by the changing balance does not enable the
  // view again. After a success it stays set until a currency animation finishes.
  purchaseRunning = true;
  bool converted = false;
  try {
    converted = converter != nullptr && converter->Convert(diamonds);
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
  if (!converted) purchaseRunning = false;
  return converted;
}

// The listeners capture this object by pointer, so it must live until the owner's listeners are
// removed.
void DiamondsToMagicTerms::Listen(IEventBus& bus, ListenerOwner* owner, std::function<void()> refresh) {
  // One refresh function shared by the listeners that need it, not a copy in each.
  auto shared = std::make_shared<std::function<void()>>(std::move(refresh));
  bus.AddListener<ConverterDiamondsToMagic::Announcement>(owner, [this](auto& e) { converter = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(owner, [this](auto& e) { magicManager = e.Instance(); });
  bus.AddListener<StickyChannel::ProviderRequestAsync<DiamondsManager>>(owner, [this, shared](auto& e) {
    diamondsManager = e.Instance();
    (*shared)();
  });
  bus.AddListener<IAPChannel::PurchaseStart>(owner, [this](auto&) {
    purchaseRunning = true;
    // Forgets the last change, so an earlier crossing of the minimum cannot start the animation
    // during this purchase.
    diamondsValueBeforePurchase = 0;
    diamondsValueAfterPurchase = 0;
  });
  bus.AddListener<IAPChannel::PurchaseEnd>(owner, [this, shared](IAPChannel::PurchaseEnd& e) {
    // A purchase the store did not validate pays nothing, so no fly-in will end to release the view.
    if (e.result != PurchaseResult::canceled && e.result != PurchaseResult::failed && e.result != PurchaseResult::notValid) return;
    // Cleared before the refresh, which would otherwise skip the interactivity.
    purchaseRunning = false;
    (*shared)();
  });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(owner, [this, shared](auto&) {
    purchaseRunning = false;
    (*shared)();
  });
  bus.AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>>(owner, [this, shared](auto&) {
    purchaseRunning = false;
    (*shared)();
  });
  bus.AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>>(
      owner, [this, shared](CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Diamonds>& e) {
        // Stored before the refresh, because AnimationShouldPlay reads both.
        diamondsValueBeforePurchase = e.oldValue;
        diamondsValueAfterPurchase = e.newValue;
        (*shared)();
      });
}

}  // namespace Quenfold::Diamonds
