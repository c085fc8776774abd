#pragma once

#include "economy/currency_package.h"
#include "economy/views/base_package_vm.h"
#include "platform/ui/sprite.h"

namespace platform {
class Image;
}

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
  // The pack picture at its own size.
  void SetProductImageSprite(const platform::SpriteRef& sprite);
  void EnableTagOnProduct(const CurrencyPackage::Tags& tags);
  void EnableTagOnProduct(CurrencyPackage::TagType tag);

  bool stillLoading = true;
  platform::SceneObject* buttonLoading = nullptr;
  platform::SceneObject* buttonBuyText = nullptr;
  platform::Text* priceText = nullptr;
  platform::Text* quantityText = nullptr;
  platform::Image* packImage = nullptr;
  platform::SceneObject* tagBestValue = nullptr;
  platform::Text* tagText = nullptr;
  platform::SceneObject* tagSale = nullptr;
  platform::Text* tagSaleText = nullptr;
  platform::SceneObject* saleBackgroundSmall = nullptr;
  platform::SceneObject* saleBackgroundMedium = nullptr;

 protected:
  void Update_UI_ProductInfo();
};

}  // namespace Quenfold
