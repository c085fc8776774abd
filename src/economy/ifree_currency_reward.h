#pragma once

#include "economy/currency.h"

namespace Quenfold {

class CurrencyPackage;

// A free reward that can be claimed once per cooldown.
class IFreeCurrencyReward {
 public:
  virtual ~IFreeCurrencyReward() = default;
  virtual bool CanBeClaimed() = 0;
  virtual void AtClaim(CurrencyPackage* package) = 0;
  // Seconds until the next claim, never negative.
  virtual int GetRemainingSeconds() = 0;
  virtual CurrencyName GetCurrencyType() const = 0;
  virtual int GetQuantity() const = 0;
  // Records a claim made that many seconds ago.
  virtual void SetLastClaim(int secondsAgo) = 0;
};

}  // namespace Quenfold
