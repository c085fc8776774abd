/*
 * A granting purchase result leads to a payout, and any other result changes nothing. For magic,
 * diamonds, multipliers and tournament entries the payout is a currency update published on the
 * EventBus. The piggy bank instead looks up its storage and converter at the purchase, counts the
 * purchase and converts the stored balance, while extra time raises. The quantity parser shared by
 * the sku-reading products is here too.
 */
#include "economy/packages/products.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "economy/converters/currency_converter.h"
#include "economy/currencies_channel.h"
#include "economy/piggy_bank/piggy_bank_storage_base.h"

namespace Quenfold {

// The value -1 stands for "no quantity", so it is set before any return and a literal "-1" token
// counts as a failure too. For "100_magic_5" position 0 gives 100. A missing token fails silently;
// only a malformed one is logged, and only in development builds.
bool ProductParsing::TryParseQuantity(const std::vector<std::string>& skuTokens, std::size_t position,
                                      const char* warning, int& quantity) {
  quantity = -1;
  if (position >= skuTokens.size()) return false;
  const std::optional<std::int32_t> parsed = InvariantText::ParseInt32(skuTokens[position]);
  if (!parsed) {
#ifdef QF_DEVELOPMENT_BUILD
    Logger::Warn(std::string(warning) + "Input string was not in a correct format.");
#else
    (void)warning;
#endif
    return false;
  }
  quantity = *parsed;
  return quantity != -1;
}

void MagicProduct::Consume(PurchaseResult result) {
  if (Grants(result)) AddMagic();
}
void MagicProduct::AddMagic() {
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>(quantity, CurrencyUpdateSource::Shop));
}

void DiamondProduct::Consume(PurchaseResult result) {
  if (Grants(result)) AddDiamonds();
}
void DiamondProduct::AddDiamonds() {
  Logger::Info("AddDiamonds " + std::to_string(quantity));
  EventBus::Instance().Publish(
      CurrenciesChannel::UpdateCurrencyQuantity<Currency::Diamonds>(quantity, CurrencyUpdateSource::Shop));
}

// Needs its own version because TryParseProduct calls TryParseValues without the secondary flag.
// With the flag set, "100_magic_3_multiplier_5" gives 3; without it the same sku would give 100.
bool MultiplierProduct::TryParse(const std::string& sku, const std::vector<std::string>& skuTokens,
                                 std::unique_ptr<MultiplierProduct>& product, bool asSecondaryCurrency) {
  product.reset();
  if (skuTokens.empty()) return false;
  int quantity = -1;
  if (!TryParseValues(skuTokens, quantity, asSecondaryCurrency)) return false;
  product = std::make_unique<MultiplierProduct>(quantity, sku);
  return true;
}
void MultiplierProduct::Consume(PurchaseResult result) {
  if (Grants(result)) AddMultiplier();
}
void MultiplierProduct::AddMultiplier() {
  EventBus::Instance().Publish(
      CurrenciesChannel::UpdateCurrencyByName(CurrencyName::Multiplier, quantity, CurrencyUpdateSource::Shop));
}

void TournamentWithoutCooldownProduct::Consume(PurchaseResult result) {
  if (Grants(result)) AddTournamentCurrency();
}
void TournamentWithoutCooldownProduct::AddTournamentCurrency() {
  EventBus::Instance().Publish(CurrenciesChannel::UpdateCurrencyQuantity<Currency::TournamentWithoutCooldown>(
      quantity, CurrencyUpdateSource::Reward));
}

void InGameTimeProduct::Consume(PurchaseResult result) {
  if (!Grants(result)) return;
  throw NotImplementedException();
}

void PiggyBankProduct::Consume(PurchaseResult result) {
  if (!Grants(result)) return;
  InitStorage();
  AddCurrencyFromPiggyBank();
}

// Each listener is removed right after it is added, so a pointer is set only if the bus delivers
// the announcement during AddListener. Resetting both first makes a provider that was not
// delivered show up as null, not as the one from an earlier purchase.
void PiggyBankProduct::InitStorage() {
  IEventBus& bus = EventBus::Instance();
  storage = nullptr;
  converter = nullptr;
  bus.AddListener<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>(this, [this](auto& e) { storage = e.Instance(); });
  bus.RemoveAllListeners<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>(this);
  bus.AddListener<ConverterPiggyToDiamonds::Announcement>(this, [this](auto& e) { converter = e.Instance(); });
  bus.RemoveAllListeners<ConverterPiggyToDiamonds::Announcement>(this);
}

void PiggyBankProduct::AddCurrencyFromPiggyBank() {
  Logger::Info("Add Currency from Piggy Bank " + std::to_string(quantity));
  if (storage == nullptr) {
    Logger::Error(missingStorageMessage);
    return;
  }
  storage->SetPiggyBankPurchaseNumber(storage->PiggyBankPurchaseNumber() + 1);
  if (converter == nullptr) throw InvalidOperationException(missingConverterMessage);
  // Read at payout time, so whatever the bank holds now is converted, whichever quantity the
  // product was made with.
  quantity = storage->PiggyBankQuantity();
  converter->Convert(quantity);
}

}  // namespace Quenfold
