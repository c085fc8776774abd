#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/packages/catalogs.h"

namespace Quenfold {
class SplitTestServerData;
}

namespace Quenfold {

// A catalog holding every package of every price group; a split-test value names the group the
// shops show. The store still lists every group.
class SplittestPackagesBase : public DefaultCurrencyPackagesBase {
 public:
  struct UpsaleCondition {
    QFIAP::ShopType shopType;
    PayingStatus payingStatus;
    CurrencyPackage* package;
  };

  std::vector<CurrencyPackage*> GetValidPackages(const QFIAP::ShopType& type, PayingStatus target, OfferType offer) override;
  virtual void AddListeners();
  void UpdateResource(SplitTestServerData& data);
  const std::string& CurrentGroup(const std::string& resource) const;

  std::vector<std::pair<std::string, std::string>> currentResourceValues;
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>>> skusPerResourceValue;

 protected:
  SplittestPackagesBase() { AddListeners(); }
  void RegisterResource(std::string name, std::string defaultGroup);
  void RecordInGroup(const std::string& resource, const std::string& group, const std::string& sku);
};

// The Orlun and Cravel magic catalog: the same groups, packages and upsale mapping in both.
class MagicSplittestPackages : public SplittestPackagesBase {
 public:
  static constexpr const char* resourceName = "orl1_magic_packages_group";
  static constexpr const char* groupV2 = "orl1_magic_shop_v2";
  static constexpr const char* groupV3 = "orl1_magic_shop_v3";

  // Only the statuses a package lists: non-payers and regular payers do not share here.
  bool UserMatchShop(PayingStatus uStatus, const std::vector<PayingStatus>* other, const QFIAP::ShopType& tShop) override;
  CurrencyPackage* GetUpsalePackage(CurrencyPackage* currencyPackage, const QFIAP::ShopType& shopType,
                                    PayingStatus payingStatus) override;

  std::vector<std::pair<UpsaleCondition, CurrencyPackage*>> upsalePackages;

 protected:
  MagicSplittestPackages();

 private:
  MagicPackageFactory packageFactory;
  MagicAndMultiplierPackageFactory magicAndMultiplierPackageFactory;
};

class OrlunSplittestPackages : public MagicSplittestPackages, public CatalogInstance<OrlunSplittestPackages> {
 public:
  using CatalogInstance<OrlunSplittestPackages>::Instance;
  using CatalogInstance<OrlunSplittestPackages>::ResetInstance;

 private:
  friend class CatalogInstance<OrlunSplittestPackages>;
  OrlunSplittestPackages() = default;
};

class CravelSplitTestPackages : public MagicSplittestPackages, public CatalogInstance<CravelSplitTestPackages> {
 public:
  using CatalogInstance<CravelSplitTestPackages>::Instance;
  using CatalogInstance<CravelSplitTestPackages>::ResetInstance;

 private:
  friend class CatalogInstance<CravelSplitTestPackages>;
  CravelSplitTestPackages() = default;
};

}  // namespace Quenfold
