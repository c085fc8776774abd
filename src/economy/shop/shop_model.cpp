/*
 * Holds the sorted packages of one shop: the regular list for a type, offer and paying status, or
 * at most one upsale package. The constructors fill the list, GetPackages refills an empty one,
 * and the const queries pick from what is there without fetching. Nothing here frees the packages.
 */
#include "economy/shop/shop_model.h"

#include <algorithm>

#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "economy/packages/currency_assets.h"
#include "economy/packages/packages.h"

namespace Quenfold::QFIAP {

ShopModel::ShopModel(ShopType type, OfferType offerType, PayingStatus status,
                     std::optional<std::vector<CurrencyPackage*>> packagesUnordered, bool orderDescForDolphin)
    : type(type), offer(offerType), status(status), orderDescForDolphin(orderDescForDolphin) {
  FetchPackages(std::move(packagesUnordered));
}

ShopModel::ShopModel(ShopType type, OfferType offerType, PayingStatus status, const ShopType& previousShopType,
                     CurrencyPackage* lastPurchasedPackage)
    : type(type), offer(offerType), status(status) {
  FetchUpsalePackage(previousShopType, lastPurchasedPackage);
}

// An empty list is looked up again on each call, which lets a caller poll until packages arrive.
// The reference points at the member, so a refetch changes what the caller sees.
const std::vector<CurrencyPackage*>& ShopModel::GetPackages() {
  if (packages.empty()) FetchPackages(std::nullopt);
  return packages;
}

void ShopModel::FetchPackages(std::optional<std::vector<CurrencyPackage*>> packagesUnordered) {
  std::vector<CurrencyPackage*> ordered =
      packagesUnordered ? std::move(*packagesUnordered) : CurrencyAssets::Instance().GetValidPackages(type, status, offer);
  // Both sorts are stable, so packages that compare equal keep their incoming order. A dolphin
  // with the flag set gets the reverse order: 1, 2, 3 becomes 3, 2, 1.
  if (orderDescForDolphin && status == PayingStatus::dolphin) {
    std::stable_sort(ordered.begin(), ordered.end(), [](const CurrencyPackage* a, const CurrencyPackage* b) {
      return PackageComparer::Compare(*a, *b) > 0;
    });
  } else {
    std::stable_sort(ordered.begin(), ordered.end(), PackageComparer());
  }
  packages = std::move(ordered);
#ifdef QF_DEVELOPMENT_BUILD
  if (packages.empty()) Logger::Warn(emptyWarning + type.ToString());
#endif
}

void ShopModel::FetchUpsalePackage(const ShopType& previousShopType, CurrencyPackage* lastPurchasedPackage) {
  if (!lastPurchasedPackage) throw Exception("Trying to get upsale pacakge for null!");
  packages.clear();
  // Finding no upsale is not an error; the list just stays empty.
  if (CurrencyPackage* upsale = CurrencyAssets::Instance().GetUpsalePackage(lastPurchasedPackage, previousShopType, status)) {
    packages.push_back(upsale);
  }
#ifdef QF_DEVELOPMENT_BUILD
  if (packages.empty()) Logger::Warn(emptyWarning + type.ToString());
#endif
}

// Null when there are only free or piggy bank packages, or none. The strict comparison keeps the
// earlier of two equal SKUs.
CurrencyPackage* ShopModel::GetLowestPricePackage() const {
  CurrencyPackage* lowest = nullptr;
  for (CurrencyPackage* package : packages) {
    if (package->IsFree() || package->GetCurrencyType() == CurrencyName::PiggyBank) continue;
    if (!lowest || package->GetPriceSku() < lowest->GetPriceSku()) lowest = package;
  }
  return lowest;
}

// The loop does not stop at a match, so the last one wins: with matches at positions 1 and 3, the
// one at 3 is returned.
CurrencyPackage* ShopModel::GetPiggyBankPackage() const {
  CurrencyPackage* last = nullptr;
  for (CurrencyPackage* package : packages) {
    if (!package->IsFree() && package->IsValid() && package->GetCurrencyType() == CurrencyName::PiggyBank) last = package;
  }
  return last;
}

std::vector<CurrencyPackage*> ShopModel::GetFreePackages(bool includeInvalid) const {
  std::vector<CurrencyPackage*> free;
  for (CurrencyPackage* package : packages) {
    if (package->IsFree() && (includeInvalid || package->IsValid())) free.push_back(package);
  }
  return free;
}

std::string ShopModel::ToString() const {
  return "[ShopModel] " + type.ToString() + " " + Quenfold::ToString(offer) + " " + Quenfold::ToString(status);
}

}  // namespace Quenfold::QFIAP
