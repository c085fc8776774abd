#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/qf_model.h"
#include "economy/iproduct_provider.h"
#include "economy/packages/packages.h"

namespace Quenfold {

// A price list: packages keyed by sku in insertion order, and which of them a shop shows to a
// paying status. Every answer lists packages in catalog order.
class DefaultCurrencyPackagesBase : public QFModel, public IProductProvider {
 public:
  static constexpr const char* duplicateSkuMessage = "Trying to insert packages with already existing SKU";

  CurrencyPackage* GetPackage(const std::string& sku, bool addIosSuffix = false) override;
  std::vector<CurrencyPackage*> GetPackages(const QFIAP::ShopType& type, PayingStatus target, OfferType offer) override;
  // The store packages only: the store's product list is built from it.
  std::vector<CurrencyPackage*> GetAllPackages() override { return GetAllStorePackages(); }
  // Non-payers and regular payers share packages, except in the sale shop.
  virtual bool UserMatchShop(PayingStatus uStatus, const std::vector<PayingStatus>* other, const QFIAP::ShopType& tShop);
  std::vector<CurrencyPackage*> GetValidPackages(const QFIAP::ShopType& type, PayingStatus target, OfferType offer) override;
  CurrencyPackage* GetUpsalePackage(CurrencyPackage*, const QFIAP::ShopType&, PayingStatus) override { return nullptr; }

  std::vector<CurrencyPackage*> GetAllStorePackages();
  std::vector<CurrencyPackage*> GetAllValidPackages();

  void AddPackage(std::unique_ptr<CurrencyPackage> package);
  // The factory overloads; addIosSuffix has no effect.
  template <class C>
  void AddPackage(PackageFactory<C>& factory, std::string sku, PayingStatus target, OfferType offer,
                  const std::vector<QFIAP::ShopType>& shops, bool isFree, CurrencyPackage::TagType tag, bool addIosSuffix = false) {
    AddPackage(factory, std::move(sku), std::vector<PayingStatus>{target}, offer, shops, isFree,
               std::vector<CurrencyPackage::TagType>{tag}, addIosSuffix);
  }
  template <class C>
  void AddPackage(PackageFactory<C>& factory, std::string sku, PayingStatus target, OfferType offer,
                  const std::vector<QFIAP::ShopType>& shops, bool isFree, const CurrencyPackage::Tags& tags = std::nullopt,
                  bool addIosSuffix = false) {
    AddPackage(factory, std::move(sku), std::vector<PayingStatus>{target}, offer, shops, isFree, tags, addIosSuffix);
  }
  template <class C>
  void AddPackage(PackageFactory<C>& factory, std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                  const std::vector<QFIAP::ShopType>& shops, bool isFree, const CurrencyPackage::Tags& tags = std::nullopt,
                  bool /*addIosSuffix*/ = false) {
    AddPackage(factory.GetPackage(std::move(sku), target, offer, shops, isFree, tags));
  }
  template <class C>
  void AddPackage(PackageFactory<C>& factory, std::string sku, CurrencyPackage::Targets targets, OfferType offer,
                  bool isFree, const CurrencyPackage::Tags& tags = std::nullopt, bool /*addIosSuffix*/ = false) {
    AddPackage(factory.GetPackage(std::move(sku), std::move(targets), offer, isFree, tags));
  }

 protected:
  bool Holds(const std::string& sku) const;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<CurrencyPackage>>> packageDict;
};

// One catalog instance per class, made at first use; tests reset it.
template <class T>
class CatalogInstance {
 public:
  static T& Instance() {
    if (!instance()) instance().reset(new T());
    return *instance();
  }
  static void ResetInstance() { instance().reset(); }

 private:
  static std::unique_ptr<T>& instance() {
    static std::unique_ptr<T> value;
    return value;
  }
};

class DefaultMagicPackages : public DefaultCurrencyPackagesBase, public CatalogInstance<DefaultMagicPackages> {
 public:
  // A cross-promotion sale sku, offered in the sale shop to one paying status.
  void AddXpromoPackage(const std::string& sku, PayingStatus payingStatus, OfferType offerType,
                        const std::vector<QFIAP::ShopType>& shopTypes);

 private:
  friend class CatalogInstance<DefaultMagicPackages>;
  DefaultMagicPackages();
  MagicPackageFactory packageFactory;
};

class DefaultDiamondPackages : public DefaultCurrencyPackagesBase, public CatalogInstance<DefaultDiamondPackages> {
 public:
  static constexpr const char* noRewardedAdsLine = "RewardedAdQFModule is not in build.";

 private:
  friend class CatalogInstance<DefaultDiamondPackages>;
  DefaultDiamondPackages();
};

// The piggy bank's purchases; an sku added twice is kept once.
class DefaultPiggyBankPackages : public DefaultCurrencyPackagesBase, public CatalogInstance<DefaultPiggyBankPackages> {
 public:
  void AddPackage(const std::string& sku, const std::vector<PayingStatus>& target, OfferType offer,
                  const std::vector<QFIAP::ShopType>& shops, bool isFree = false);

 private:
  friend class CatalogInstance<DefaultPiggyBankPackages>;
  DefaultPiggyBankPackages();
};

class WelcomeMagicPackages : public DefaultCurrencyPackagesBase, public CatalogInstance<WelcomeMagicPackages> {
 private:
  friend class CatalogInstance<WelcomeMagicPackages>;
  WelcomeMagicPackages();
};

class WelcomeDiamondPackages : public DefaultCurrencyPackagesBase, public CatalogInstance<WelcomeDiamondPackages> {
 private:
  friend class CatalogInstance<WelcomeDiamondPackages>;
  WelcomeDiamondPackages();
};

// Empty but for the cross-promotion sales' packages, which the Orlun and Cravel stores sell
// through it (their split-test catalogs offer only their own groups).
class DefaultMagicOrlunPackages : public DefaultCurrencyPackagesBase, public CatalogInstance<DefaultMagicOrlunPackages> {
 public:
  void AddXpromoPackage(const std::string& sku, PayingStatus payingStatus, OfferType offerType,
                        const std::vector<QFIAP::ShopType>& shopTypes) {
    AddPackage(packageFactory, sku, payingStatus, offerType, shopTypes, false);
  }

 private:
  friend class CatalogInstance<DefaultMagicOrlunPackages>;
  DefaultMagicOrlunPackages() = default;
  MagicPackageFactory packageFactory;
};

// The extra-time package of the narrow-loss shop.
class NarrowLossShopPackage : public DefaultCurrencyPackagesBase, public CatalogInstance<NarrowLossShopPackage> {
 public:
  static constexpr const char* extraTimeSku = "1_magic_2_extratime_2";

 private:
  friend class CatalogInstance<NarrowLossShopPackage>;
  NarrowLossShopPackage();
};

}  // namespace Quenfold
