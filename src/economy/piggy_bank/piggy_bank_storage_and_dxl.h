#pragma once

#include <nlohmann/json.hpp>

#include "core/util/json.h"
#include "economy/piggy_bank/piggy_bank_storage_base.h"

namespace Quenfold {

class DXLManager;

// The piggy bank's numbers in a local JSON copy (the text setting "piggy_bank_key_store") that
// is merged with the cloud document's "custom_data"."piggy_bank_data" on every write and every
// new document. Both numbers only grow in a merge: the larger side wins.
class PiggyBankStorageAndDXL : public PiggyBankStorageBase {
 public:
  static constexpr const char* localStoreKey = "piggy_bank_key_store";
  static constexpr const char* dxlDocumentKeyBase = "custom_data";
  static constexpr const char* dxlDocumentKeyPiggyBank = "piggy_bank_data";
  static constexpr const char* quantityMember = "pb_quantity";
  static constexpr const char* purchaseNumberMember = "pb_purchase_number";

  PiggyBankStorageAndDXL();
  ~PiggyBankStorageAndDXL() override;
  PiggyBankStorageAndDXL(const PiggyBankStorageAndDXL&) = delete;
  PiggyBankStorageAndDXL& operator=(const PiggyBankStorageAndDXL&) = delete;

  int PiggyBankQuantity() override;
  void SetPiggyBankQuantity(int value) override;
  int PiggyBankPurchaseNumber() override;
  void SetPiggyBankPurchaseNumber(int value) override;

  const Json& LocalDocument() const { return localDocument; }

 private:
  int Member(const char* name);
  void SaveAndSync();
  void MergeWithCloud();

  Json localDocument;
  DXLManager* dxl = nullptr;
};

}  // namespace Quenfold
