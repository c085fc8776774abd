#pragma once

#include <string>

#include "economy/views/currency_package_vm.h"
#include "platform/scene/handle.h"

namespace Quenfold {

class PiggyBankStorageBase;

namespace RAVazuruzud {

// A cell of the Orlun product list: an animated picture and a plain or a before-and-after sale
// layout. The bought magic flies from the picture to the balance.
class OrlunCurrencyPackageVM : public CurrencyPackageVM {
 public:
  static constexpr const char* kAnimationSlot = "package_animation_slot";
  static constexpr const char* kStartTrigger = "START";
  static constexpr float kStartDelay = 0.3f;

  void SetUI(int prefabIndex);
  void SetProductAnimationPrefab(const std::string& prefabName);
  void ReleaseObject() override;

  platform::SceneObject* animationSlot = nullptr;
  platform::SceneObject* saleContainer = nullptr;
  platform::SceneObject* defaultContainer = nullptr;
  platform::Text* quantitySale = nullptr;
  platform::Text* quantityBeforeSale = nullptr;

 protected:
  void AtPurchaseEnd(IAPChannel& e) override;
};

}  // namespace RAVazuruzud

// The piggy-bank cell: what the bank holds, locked while it holds nothing.
class PiggyBankPackageVM : public CurrencyPackageVM {
 public:
  void MySpecialInit() override;

  platform::Text* currencyName = nullptr;
  PiggyBankStorageBase* storage = nullptr;
};

}  // namespace Quenfold
