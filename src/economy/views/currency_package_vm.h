#pragma once

#include "economy/views/base_package_vm.h"

namespace Quenfold {

// The standard store cell: price, quantity and a loading state until the store's prices are in.
class CurrencyPackageVM : public BasePackageVM {
 public:
  static constexpr const char* zeroQuantityLock = "Clicklock - quantity 0";

  void MySpecialInit() override;
  void BuyProduct() override;
  void AttachPackage(CurrencyPackage* model);
  void ShouldBeLoading(bool isLoading);
  void SetProductBasedOnQuantity(int q);
  virtual void ReleaseObject();

  bool stillLoading = true;
  platform::SceneObject* buttonLoading = nullptr;
  platform::SceneObject* buttonBuyText = nullptr;
  platform::Text* priceText = nullptr;
  platform::Text* quantityText = nullptr;

 protected:
  void Update_UI_ProductInfo();
};

}  // namespace Quenfold
