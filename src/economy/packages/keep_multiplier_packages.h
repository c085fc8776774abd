#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/currency.h"
#include "economy/iap_product.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/packages.h"

namespace Quenfold {

class LeaderboardTournamentScore;

// The one product of a keep-multiplier package: buying it gives back the tournament multiplier
// lost at the last reset.
class KeepMultiplierProduct : public IAPProduct {
 public:
  explicit KeepMultiplierProduct(std::string name) : IAPProduct(CurrencyName::KeepMultiplier, std::move(name), 1) {}
  static bool TryParse(const std::string& sku, const std::vector<std::string>& skuTokens,
                       std::unique_ptr<KeepMultiplierProduct>& product);
  // Only a purchase the store accepted restores it; a refused receipt does not.
  void Consume(PurchaseResult result) override;
};

// "keep_multiplier_5": valid while the multiplier is back at its base and the lost one is at
// least the score's smallest multiplier for the offer.
class KeepMultiplierPackage : public CurrencyPackage {
 public:
  static constexpr char SKU_SEPARATOR = '_';
  static constexpr std::size_t SKU_INDEX_PRICE = 2;

  KeepMultiplierPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                        const std::vector<QFIAP::ShopType>& shops, bool isFree, const Tags& tags);
  KeepMultiplierPackage(std::string sku, Targets targets, OfferType offer, bool isFree, const Tags& tags);
  bool IsValid() override;

 protected:
  void ParseSku() override;

 private:
  LeaderboardTournamentScore* tScore = nullptr;
};

class KeepMultiplierPackageFactory : public PackageFactoryOf<Currency::KeepMultiplier, KeepMultiplierPackage> {};

// One keep-multiplier package per paying status below the whales, in the keep-multiplier shop.
class DefaultKeepMultiplierPackages : public DefaultCurrencyPackagesBase,
                                      public CatalogInstance<DefaultKeepMultiplierPackages> {
 public:
  // A status sees only its own package, sales or not.
  bool UserMatchShop(PayingStatus userStatus, const std::vector<PayingStatus>* packageStatuses,
                     const QFIAP::ShopType& shopType) override;

 private:
  friend class CatalogInstance<DefaultKeepMultiplierPackages>;
  DefaultKeepMultiplierPackages();
};

}  // namespace Quenfold
