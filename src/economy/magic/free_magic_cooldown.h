/*
 * Supplies the shared free currency cooldown with magic's storage key, currency, amount and claim
 * event, and with logging that can be switched.
 */
#pragma once

#include <string>

#include "economy/currency/free_currency_cooldown.h"

namespace Quenfold {

class MagicQFModule;

// The daily free magic's cooldown, under "rewardCooldownKey".
class FreeMagicCooldown : public FreeCurrencyCooldown {
 public:
  static constexpr const char* cooldownKey = "rewardCooldownKey";

  explicit FreeMagicCooldown(const MagicQFModule& module);
  void AtClaim(CurrencyPackage* package) override;
  CurrencyName GetCurrencyType() const override { return CurrencyName::Magic; }
  int GetQuantity() const override;

  // Checked at each log call, so it may change at run time.
  bool debugEnabled = true;

 protected:
  void LogRemaining(int seconds) override;
  void LogClaim(const std::string& line) override;

 private:
  // A reference, so the module must outlive this object.
  const MagicQFModule& module;
};

}  // namespace Quenfold
