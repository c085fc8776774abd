#pragma once

#include "economy/piggy_bank/piggy_bank_storage_base.h"

namespace Quenfold {

class PiggyBankQFModule;

// The piggy bank's numbers in the device settings. Announces itself only for a module that is on.
class PiggyBankPlayerPrefs : public PiggyBankStorageBase {
 public:
  static constexpr const char* piggyBankQuantityKey = "ppKeyPiggyBankQuantity";
  static constexpr const char* piggyBankPurchaseNumberKey = "ppKeyPiggyBankPurchaseNumber";

  explicit PiggyBankPlayerPrefs(PiggyBankQFModule* module);
  ~PiggyBankPlayerPrefs() override;
  PiggyBankPlayerPrefs(const PiggyBankPlayerPrefs&) = delete;
  PiggyBankPlayerPrefs& operator=(const PiggyBankPlayerPrefs&) = delete;

  // The first read stores the module's starting amount and announces it.
  int PiggyBankQuantity() override;
  void SetPiggyBankQuantity(int value) override;
  int PiggyBankPurchaseNumber() override;
  void SetPiggyBankPurchaseNumber(int value) override;

 private:
  PiggyBankQFModule* module;
  bool announced_ = false;
};

}  // namespace Quenfold
