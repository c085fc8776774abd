#pragma once

#include <string>
#include <utility>

#include "core/base/qf_model.h"
#include "economy/currency.h"
#include "economy/iap_channel.h"

namespace Quenfold {

// One item of a package's content: so many units of one currency, granted when a purchase step
// ends well.
class IAPProduct : public QFModel {
 public:
  ~IAPProduct() override = default;

  // "[Magic] 4".
  virtual std::string ToString() const { return "[" + std::string(Quenfold::ToString(currencyName)) + "] " + std::to_string(quantity); }
  virtual void Consume(PurchaseResult result) = 0;

  int GetQuantity() const { return quantity; }
  const std::string& GetName() const { return name; }
  CurrencyName GetCurrencyName() const { return currencyName; }

  // Only a purchase the store accepted grants; notValid means the receipt was refused.
  static bool Grants(PurchaseResult result) {
    return result == PurchaseResult::success || result == PurchaseResult::skippedFlow;
  }

 protected:
  IAPProduct(CurrencyName currency, std::string name, int quantity = 0)
      : currencyName(currency), name(std::move(name)), quantity(quantity) {}

  CurrencyName currencyName;
  std::string name;
  int quantity;
};

}  // namespace Quenfold
