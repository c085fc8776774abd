/*
 * Supplies the shared free currency cooldown with the diamonds' storage key, currency, amount and
 * claim event.
 */
#pragma once

#include <string>

#include "economy/currency/free_currency_cooldown.h"

namespace Quenfold {

class DiamondsQFModule;

// The daily free diamonds' cooldown, under "diamondsCooldownKey".
class FreeDiamondsCooldown : public FreeCurrencyCooldown {
 public:
  static constexpr const char* cooldownKey = "diamondsCooldownKey";

  explicit FreeDiamondsCooldown(const DiamondsQFModule& module);
  void AtClaim(CurrencyPackage* package) override;
  CurrencyName GetCurrencyType() const override { return CurrencyName::Diamonds; }
  int GetQuantity() const override;

 protected:
  void LogClaim(const std::string& line) override;

 private:
  // Held by reference and read at each GetQuantity call, so the module must outlive this object.
  const DiamondsQFModule& module;
};

}  // namespace Quenfold
