/*
 * Declares the store cell that shows a CurrencyPackage, together with the scene parts it fills.
 * AttachPackage binds a package and starts loading, stillLoading holds back purchases until the
 * store answers, and ReleaseObject sends the cell back to the pool. Subclasses extend the virtual
 * steps and call the versions here as part of their own.
 */
#pragma once

#include "economy/currency_package.h"
#include "economy/views/base_package_vm.h"
#include <memory>

#include "platform/ui/sprite.h"

namespace platform {
class Image;
class RawImage;
class Texture;
}  // namespace platform

namespace Quenfold {

// The standard store cell: price, quantity and a loading state until the store's prices are in.
class CurrencyPackageVM : public BasePackageVM {
 public:
  // Doubles as the lock itself and as its logged reason: BuyProduct stops at a lock that is not
  // empty.
  static constexpr const char* zeroQuantityLock = "Clicklock - quantity 0";
  static constexpr const char* unknownTagLine = "EnableTagOnProduct doesn't know how to handle ";
  // The tag pictures: skin assets of the shops' feature.
  static constexpr const char* kTagFeature = "ShopModals";
  static constexpr const char* kTagBestValue = "TagBestValue";
  static constexpr const char* kTagMostPopular = "TagMostPopular";
  static constexpr const char* kTagSaleSmall = "TagSaleSmall";
  static constexpr const char* kTagSaleMedium = "TagSaleMedium";

  void MySpecialInit() override;
  void BuyProduct() override;
  void AttachPackage(CurrencyPackage* model);
  void ShouldBeLoading(bool isLoading);
  void SetProductBasedOnQuantity(int q);
  // An override should do its own cleanup first and call this version last, since it gives the
  // object to the pool.
  virtual void ReleaseObject();
  // The pack picture at its own size.
  void SetProductImageSprite(const platform::SpriteRef& sprite);
  void SetProductImageSprite(const std::shared_ptr<const platform::Texture>& texture);
  void EnableTagOnProduct(const CurrencyPackage::Tags& tags);
  void EnableTagOnProduct(CurrencyPackage::TagType tag);

  // Starts true, so a tap before the first answer from the store buys nothing.
  bool stillLoading = true;
  // This and the pointers below may be assigned beforehand. MySpecialInit looks up those still
  // null, and a part that is not found stays null.
  platform::SceneObject* buttonLoading = nullptr;
  platform::SceneObject* buttonBuyText = nullptr;
  platform::Text* priceText = nullptr;
  platform::Text* quantityText = nullptr;
  platform::Image* packImage = nullptr;
  platform::RawImage* packImageTexture = nullptr;
  // One object serves both BestValue and MostPopular, which differ in picture and text.
  platform::SceneObject* tagBestValue = nullptr;
  platform::RawImage* tagRawImage = nullptr;
  platform::Text* tagText = nullptr;
  // Shared by the small and the medium sale, each of which adds its own background.
  platform::SceneObject* tagSale = nullptr;
  platform::RawImage* saleRawImage = nullptr;
  platform::Text* tagSaleText = nullptr;
  platform::SceneObject* saleBackgroundSmall = nullptr;
  platform::SceneObject* saleBackgroundMedium = nullptr;

 protected:
  void Update_UI_ProductInfo();
};

}  // namespace Quenfold
