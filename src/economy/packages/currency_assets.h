#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/qf_model.h"
#include "economy/iproduct_provider.h"

namespace Quenfold {

// The package registry: the answers of the live catalogs, in the order they are given. Until the
// store lists its catalogs, whoever starts the shops sets the instance over a catalog list.
class CurrencyAssets : public QFModel, public IProductProvider {
 public:
  static constexpr const char* multipleUpsalesMessage = "Found multiple upsale packages for ";

  explicit CurrencyAssets(std::vector<IProductProvider*> productProviders) : productProviders(std::move(productProviders)) {}

  using Maker = std::function<std::unique_ptr<CurrencyAssets>()>;

  // Made at first use when nobody set it: by the maker the store registers, else empty.
  static CurrencyAssets& Instance();
  static void SetMakerAtFirstUse(Maker make);
  static void SetInstance(std::unique_ptr<CurrencyAssets> assets);
  static void ResetInstance() { SetInstance(nullptr); }

  // The first provider's package of that sku.
  CurrencyPackage* GetPackage(const std::string& sku, bool addIosSuffix = false) override;
  std::vector<CurrencyPackage*> GetPackages(const QFIAP::ShopType& type, PayingStatus target, OfferType offer) override;
  std::vector<CurrencyPackage*> GetAllPackages() override;
  std::vector<CurrencyPackage*> GetValidPackages(const QFIAP::ShopType& type, PayingStatus target, OfferType offer) override;
  // Two providers answering the same purchase is a configuration error.
  CurrencyPackage* GetUpsalePackage(CurrencyPackage* currencyPackage, const QFIAP::ShopType& shopType,
                                    PayingStatus payingStatus) override;

 private:
  std::vector<IProductProvider*> productProviders;
};

}  // namespace Quenfold
