#include "economy/packages/products.h"

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "economy/currencies_channel.h"

namespace Quenfold {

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
  throw NotImplementedException();
}

}  // namespace Quenfold
