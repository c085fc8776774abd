/*
 * Fills a store cell with a package's price, quantity, picture and tags, and blocks buying until
 * the store has answered. MySpecialInit finds the parts of the cell, AttachPackage shows the
 * package and enters the loading state, and the PackagesStatus callback leaves it and refreshes
 * the texts. BuyProduct hands a tap to TriggerPurchase once loading is over and no click lock is
 * set. Cells are pooled, so ReleaseObject hides tags and sale backgrounds before it gives the
 * object back.
 */
#include "economy/views/currency_package_vm.h"

#include <cstddef>
#include <exception>
#include <iterator>
#include <string>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/currency_package.h"
#include "economy/currency_texts.h"
#include "economy/iap_channel.h"
#include "economy/iap_product.h"
#include "navigation/core/resource_loader.h"
#include "platform/render/texture_asset.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"

namespace Quenfold {

namespace {
// Gives null both when the child is missing and when it has no Text, so a layout may leave parts
// out.
platform::Text* FindText(platform::SceneObject* self, const char* path) {
  platform::SceneObject* found = self->Find(path);
  return found != nullptr ? found->GetComponent<platform::Text>() : nullptr;
}

platform::RawImage* RawOf(platform::SceneObject* object) {
  return object != nullptr ? object->GetComponent<platform::RawImage>() : nullptr;
}

// A tag's picture from the shops' skin; a build without it keeps the tag's own look.
void ShowTagTexture(platform::RawImage* image, const char* resource) {
  if (image == nullptr) return;
  // A failed load ends here as a log entry, so the caller still sets the tag's text and shows the
  // tag.
  try {
    const auto asset = ResourceLoader::GetSkinAsset<platform::TextureAsset>(
        FeatureSkinElementSlugs(std::string(CurrencyPackageVM::kTagFeature), std::string(resource)));
    if (asset) {
      image->SetTexture(asset->GetTexture());
    } else {
      Logger::Warn(std::string("No tag picture ") + resource);
    }
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

const char* TagName(CurrencyPackage::TagType tag) {
  // The tag's numeric value is the index, so this list has to follow the order of TagType. A value
  // past the last of the seven names gives "Unknown".
  constexpr const char* kNames[] = {"BestValue", "MostPopular", "Smallest", "SpecialSale", "SaleSmall", "SaleMedium", "SaleLarge"};
  const auto index = static_cast<std::size_t>(tag);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}
}  // namespace

void CurrencyPackageVM::MySpecialInit() {
  platform::SceneObject* self = GetSceneObject();
  // Parts that are already set are kept and the null ones are looked up by child name, so a layout
  // can assign its own and a second run does not replace them.
  if (buttonLoading == nullptr) buttonLoading = self->Find("Button/Loading");
  if (buttonBuyText == nullptr) buttonBuyText = self->Find("Button/BuyText");
  if (priceText == nullptr) priceText = FindText(self, "Price");
  if (quantityText == nullptr) quantityText = FindText(self, "TextQuantity");
  if (packImage == nullptr || packImageTexture == nullptr) {
    if (platform::SceneObject* found = self->Find("PackImage")) {
      if (packImage == nullptr) packImage = found->GetComponent<platform::Image>();
      if (packImageTexture == nullptr) packImageTexture = found->GetComponent<platform::RawImage>();
    }
  }
  if (saleBackgroundSmall == nullptr) saleBackgroundSmall = self->Find("SaleBackgroundSmall");
  if (saleBackgroundMedium == nullptr) saleBackgroundMedium = self->Find("SaleBackgroundMedium");
  if (tagBestValue == nullptr) tagBestValue = self->Find("TagBestValue");
  if (tagRawImage == nullptr) tagRawImage = RawOf(tagBestValue);
  // TagText is looked up below tagBestValue, so the tag itself has to be found first; the sale tag
  // further down works the same way.
  if (tagText == nullptr && tagBestValue != nullptr) tagText = FindText(tagBestValue, "TagText");
  if (tagSale == nullptr) tagSale = self->Find("TagSale");
  if (saleRawImage == nullptr) saleRawImage = RawOf(tagSale);
  if (tagSaleText == nullptr && tagSale != nullptr) tagSaleText = FindText(tagSale, "TagSaleText");
  if (auto* layout = self->GetComponent<platform::LayoutElement>()) layout->SetEnabled(true);
  SetEnabled(true);
}

void CurrencyPackageVM::AttachPackage(CurrencyPackage* model) {
  // Init has to come before the update below, which logs an error and returns while initialized is
  // false.
  Init();
  package = model;
  Update_UI_ProductInfo();
  // Loading is switched on before the request goes out, because the callback may run within
  // Publish. In the other order a quick answer would be overwritten and the cell would stay
  // locked.
  ShouldBeLoading(true);
  EventBus::Instance().Publish(IAPChannel::PackagesStatus(this, [this] {
    // An answer that finds the cell uninitialized is ignored.
    if (initialized) ShouldBeLoading(false);
  }));
}

void CurrencyPackageVM::ShouldBeLoading(bool isLoading) {
  stillLoading = isLoading;
  if (buttonLoading != nullptr) buttonLoading->SetActive(isLoading);
  if (buyButton != nullptr) buyButton->SetEnabled(!isLoading);
  if (buttonBuyText != nullptr) buttonBuyText->SetActive(!isLoading);
  // Leaving the loading state writes the texts again, as the price may have come in since the
  // package was attached.
  if (!isLoading) Update_UI_ProductInfo();
}

void CurrencyPackageVM::SetProductBasedOnQuantity(int q) {
  packageQunatity = q;
  if (quantityText != nullptr) quantityText->SetText(std::to_string(q));
  // A quantity of 0 locks the cell with a text that BuyProduct finds and logs; 1 or more passes an
  // empty lock.
  SetClickLock(q < 1 ? zeroQuantityLock : "");
}

void CurrencyPackageVM::BuyProduct() {
  Log("buy product -> stillLoading : ", stillLoading);
  // ShouldBeLoading already disables the button, but this method is public and can be called
  // without it.
  if (stillLoading) return;
  if (!clickLock().empty()) {
    Log(ignoreClickText, clickLock());
    return;
  }
  TriggerPurchase("BuyProduct");
}

void CurrencyPackageVM::Update_UI_ProductInfo() {
  try {
    // The store's callback leads here through ShouldBeLoading and may come while the object is
    // being destroyed, so this is checked before the texts are touched.
    if (GetSceneObject() == nullptr || GetSceneObject()->BeingDestroyed()) {
      Logger::Warn("Ignore UpdateUI because this GO is deleted");
      return;
    }
    if (!initialized) {
      Logger::Error("Update_UI_ProductInfo before initialized");
      return;
    }
    if (package == nullptr) return;
    if (priceText != nullptr) priceText->SetText(package->displayPrice);
    IAPProduct* product = package->GetFirstProduct();
    // The price is already written at this point. The handler below logs the exception, and the
    // quantity keeps its earlier value.
    if (product == nullptr) throw Exception("Package " + package->ToString() + " does not have a product.");
    // The piggy bank's quantity is what the bank holds, which PiggyBankPackageVM sets itself; the
    // product's own number would overwrite it.
    if (product->GetCurrencyName() != CurrencyName::PiggyBank) SetProductBasedOnQuantity(product->GetQuantity());
  } catch (const std::exception& exception) {
    Logger::Exception(exception);
  }
}

void CurrencyPackageVM::SetProductImageSprite(const platform::SpriteRef& sprite) {
  if (packImage == nullptr || !sprite) return;
  // The picture is set before SetNativeSize, which takes its size from the picture in place.
  packImage->SetSprite(sprite);
  packImage->SetNativeSize();
}

void CurrencyPackageVM::SetProductImageSprite(const std::shared_ptr<const platform::Texture>& texture) {
  if (packImageTexture == nullptr || !texture) return;
  packImageTexture->SetTexture(texture);
  packImageTexture->SetNativeSize();
}

void CurrencyPackageVM::EnableTagOnProduct(const CurrencyPackage::Tags& tags) {
  if (!tags) return;
  // Tags apply in order, and some share a tag object: BestValue followed by MostPopular leaves the
  // cell reading MOST POPULAR.
  for (CurrencyPackage::TagType tag : *tags) EnableTagOnProduct(tag);
}

void CurrencyPackageVM::EnableTagOnProduct(CurrencyPackage::TagType tag) {
  using Tag = CurrencyPackage::TagType;
  const auto best = [this](const char* texture, LocalizationKey key, const char* english) {
    ShowTagTexture(tagRawImage, texture);
    CurrencyTexts::SetLocalizedText(tagText, key, english);
    if (tagBestValue != nullptr) tagBestValue->SetActive(true);
  };
  const auto sale = [this](const char* texture, const char* text, platform::SceneObject* background) {
    ShowTagTexture(saleRawImage, texture);
    if (tagSaleText != nullptr) tagSaleText->SetText(text);
    if (tagSale != nullptr) tagSale->SetActive(true);
    if (background != nullptr) background->SetActive(true);
  };
  switch (tag) {
    case Tag::BestValue: best(kTagBestValue, "BEST_VALUE", "BEST VALUE"); break;
    case Tag::MostPopular: best(kTagMostPopular, "MOST_POPULAR", "MOST POPULAR"); break;
    case Tag::SpecialSale:
    // These two are known but show no tag here; listing them keeps them out of the error log
    // below. OrlunCurrencyPackageVM::SetUI reads SpecialSale to choose its layout.
    case Tag::SaleLarge: break;
    case Tag::SaleSmall: sale(kTagSaleSmall, "+50%", saleBackgroundSmall); break;
    case Tag::SaleMedium: sale(kTagSaleMedium, "+100%", saleBackgroundMedium); break;
    default: Logger::Error(std::string(unknownTagLine) + TagName(tag)); break;
  }
}

void CurrencyPackageVM::ReleaseObject() {
  stillLoading = false;
  // EnableTagOnProduct turns tags on but not off, so a tag left active here would show on the next
  // package that uses this cell.
  if (tagBestValue != nullptr) tagBestValue->SetActive(false);
  if (tagText != nullptr) tagText->SetText("");
  if (tagSale != nullptr) tagSale->SetActive(false);
  if (saleBackgroundSmall != nullptr) saleBackgroundSmall->SetActive(false);
  if (saleBackgroundMedium != nullptr) saleBackgroundMedium->SetActive(false);
  if (buttonLoading != nullptr) buttonLoading->SetActive(false);
  if (buttonBuyText != nullptr) buttonBuyText->SetActive(true);
  ReleaseBase();
  // Releasing comes last, because from then on the pool may hand the object to another user.
  platform::ObjectPool::Instance().Release(GetSceneObject());
}

}  // namespace Quenfold
