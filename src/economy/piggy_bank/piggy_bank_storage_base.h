#pragma once

#include "core/base/qf_model.h"

namespace Quenfold {

// Where the piggy bank's balance and its purchase number live. A live storage announces itself
// with StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>.
class PiggyBankStorageBase : public QFModel {
 public:
  virtual int PiggyBankQuantity() = 0;
  virtual void SetPiggyBankQuantity(int value) = 0;
  // How many piggy banks were bought; it never goes down.
  virtual int PiggyBankPurchaseNumber() = 0;
  virtual void SetPiggyBankPurchaseNumber(int value) = 0;
};

}  // namespace Quenfold
