#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/currency.h"
#include "economy/iap_product.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/packages.h"

namespace Quenfold {
class BasementPlayerStorage;
}

// Power refills sold for real money: one package at a time, whose price steps up with each refill
// of the run, and whose product fills power to the maximum. The scraps' set has the same shape and
// sells nothing.
namespace Quenfold::Orlun::Basement::IAP {

class PowerProduct : public IAPProduct {
 public:
  explicit PowerProduct(std::string name) : IAPProduct(CurrencyName::Power, std::move(name), 1) {}
  // Only a purchase that grants content refills.
  void Consume(PurchaseResult result) override;
  static void RefillPower();
};

// "refill_power_5": the third token is the price step.
class PowerPackage : public CurrencyPackage {
 public:
  static constexpr std::size_t SKU_INDEX_PRICE = 2;
  static constexpr char SKU_SEPARATOR = '_';

  PowerPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
               const std::vector<QFIAP::ShopType>& shops, bool isFree, const Tags& tags);
  PowerPackage(std::string sku, Targets targets, OfferType offer, bool isFree, const Tags& tags);

  // The next step of the run: 2 or 3 first, then 5, then 10 for good; none outside a run.
  bool IsValid() override;
  void Consume(PurchaseResult result) override;
  std::string ToString() const override { return "[PowerPackage: sku=" + sku + "]"; }

 protected:
  void ParseSku() override;

 private:
  BasementPlayerStorage* basementStorage = nullptr;
};

class PowerPackageFactory : public PackageFactoryOf<Currency::Power, PowerPackage> {};

class DefaultPowerPackages : public DefaultCurrencyPackagesBase, public CatalogInstance<DefaultPowerPackages> {
 private:
  friend class CatalogInstance<DefaultPowerPackages>;
  DefaultPowerPackages();
};

class ScrapsProduct : public IAPProduct {
 public:
  static constexpr const char* payoutMessage = "Scraps payout after purchase - not implemented!";
  explicit ScrapsProduct(std::string name) : IAPProduct(CurrencyName::Scraps, std::move(name), 1) {}
  void Consume(PurchaseResult result) override;
};

class ScrapsPackage : public CurrencyPackage {
 public:
  static constexpr std::size_t SKU_INDEX_PRICE = 2;
  static constexpr char SKU_SEPARATOR = '_';
  static constexpr const char* validMessage = "IsValid not implemented for ScrapsPackage";

  ScrapsPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                const std::vector<QFIAP::ShopType>& shops, bool isFree, const Tags& tags);
  ScrapsPackage(std::string sku, Targets targets, OfferType offer, bool isFree, const Tags& tags);
  bool IsValid() override;
  std::string ToString() const override { return "[ScrapsPackage: sku=" + sku + "]"; }

 protected:
  void ParseSku() override;
};

class ScrapsPackageFactory : public PackageFactoryOf<Currency::Scraps, ScrapsPackage> {};

class DefaultScrapsPackages : public DefaultCurrencyPackagesBase, public CatalogInstance<DefaultScrapsPackages> {
 public:
  static constexpr const char* notImplementedMessage = "DefaultScrapsPackages - packages not implemented!";

 private:
  friend class CatalogInstance<DefaultScrapsPackages>;
  DefaultScrapsPackages();
};

}  // namespace Quenfold::Orlun::Basement::IAP
