/*
 * Turns a sku into a price step and a product, and decides from the last recorded purchase which
 * power package is on offer. PowerPackage::Consume runs the base class's handling first and then
 * records the step in the player storage; the next IsValid reads that record, so storage is what
 * links one purchase to the next. The storage may not exist when a package is built, so the
 * pointer is looked up again on use. The catalogue reaches the store through PowerCatalogSlot,
 * which is filled during static initialisation.
 */
#include "basement/iap/power_packages.h"

#include <sstream>

#include "basement/default_power_packages.h"
#include "basement/storage/basement_player_storage.h"
#include "core/util/exceptions.h"

namespace Quenfold::Orlun::Basement::IAP {

using QFIAP::ShopType;

namespace {

// "refill_power_5" gives "refill", "power", "5", so index 2 is the price. An empty token between
// two separators is kept and holds its place, while a separator at the end adds no token.
std::vector<std::string> SplitPowerSku(const std::string& sku, char separator) {
  std::vector<std::string> tokens;
  std::string token;
  std::istringstream stream(sku);
  while (std::getline(stream, token, separator)) tokens.push_back(token);
  return tokens;
}

// The price step at the token's place, and one product named by the whole sku.
template <class Product>
void ParseRefillSku(CurrencyPackage& package, std::size_t priceIndex, char separator) {
  // An empty sku leaves both the price and the products as they were.
  if (package.sku.empty()) return;
  const std::vector<std::string> tokens = SplitPowerSku(package.sku, separator);
  // With too few tokens, as in "refill_power", the price keeps its earlier value. A token that is
  // no number makes std::stof throw and the price becomes 0, which matches no step in
  // PowerPackage::IsValid.
  if (tokens.size() > priceIndex) {
    try {
      package.priceSku = std::stof(tokens[priceIndex]);
    } catch (const std::exception&) {
      package.priceSku = 0.0f;
    }
  }
  package.products.clear();
  // The list was emptied just before, so parsing a second time still leaves one product.
  if (!tokens.empty()) package.products.push_back(std::make_unique<Product>(package.sku));
}

// Null means the basement has made no storage yet; callers have to check the result before using
// it.
BasementPlayerStorage* StorageOrNull() {
  return BasementPlayerStorage::HasInstance() ? &BasementPlayerStorage::Instance() : nullptr;
}

// Only a function is stored here, so the packages are not touched until the slot calls it.
// Registered() keeps its pointer in a function-local static, which makes this work in whatever
// order the program's statics are initialised.
[[maybe_unused]] const bool powerCatalogRegistered = [] {
  PowerCatalogSlot::Registered() = []() -> IProductProvider& { return DefaultPowerPackages::Instance(); };
  return true;
}();

}  // namespace

void PowerProduct::Consume(PurchaseResult result) {
  if (Grants(result)) RefillPower();
}

// Sets power to the maximum instead of adding to it, so 30 of 100 becomes 100. Without storage it
// does nothing.
void PowerProduct::RefillPower() {
  BasementPlayerStorage* storage = StorageOrNull();
  if (storage != nullptr) storage->SetHealthPoints(storage->GetMaxHealthPoints());
}

PowerPackage::PowerPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                           const std::vector<ShopType>& shops, bool isFree, const Tags& tags)
    : CurrencyPackage(std::move(sku), target, offer, shops, isFree, tags), basementStorage(StorageOrNull()) {
  currencyType = CurrencyName::Power;
}

PowerPackage::PowerPackage(std::string sku, Targets targets, OfferType offer, bool isFree, const Tags& tags)
    : CurrencyPackage(std::move(sku), std::move(targets), offer, isFree, tags), basementStorage(StorageOrNull()) {
  currencyType = CurrencyName::Power;
}

void PowerPackage::ParseSku() { ParseRefillSku<PowerProduct>(*this, SKU_INDEX_PRICE, SKU_SEPARATOR); }

bool PowerPackage::IsValid() {
  // The catalogue may be built before the basement made its storage.
  if (basementStorage == nullptr) basementStorage = StorageOrNull();
  if (basementStorage == nullptr || !basementStorage->IsActive()) return false;
  const int last = basementStorage->GetLastPurchasedPowerPackageValue();
  // Both opening prices pass here; the catalogue aims them at different paying statuses. Comparing
  // floats exactly works because small whole numbers parse without rounding.
  if (last == 0) return priceSku == 2.0f || priceSku == 3.0f;
  if (last == 2 || last == 3) return priceSku == 5.0f;
  // A recorded 10 lands here again, so the last step repeats.
  if (last >= 5) return priceSku == 10.0f;
  // A recorded value outside the steps, such as 1 or 4, offers no package.
  return false;
}

// The price step rises only with a refill: a purchase that granted nothing leaves it.
void PowerPackage::Consume(PurchaseResult result) {
  CurrencyPackage::Consume(result);
  if (!IAPProduct::Grants(result)) return;
  if (basementStorage == nullptr) basementStorage = StorageOrNull();
  // This moves the offer on: from 0, buying the 2 step stores 2 and only 5 is valid; buying that
  // stores 5 and only 10 is valid.
  if (basementStorage != nullptr) basementStorage->SetLastPurchasedPowerPackageValue(static_cast<int>(priceSku));
}

DefaultPowerPackages::DefaultPowerPackages() {
  PowerPackageFactory factory;
  const std::vector<ShopType> shop{ShopType::defaultPowerShop()};
  const std::vector<PayingStatus> everyone(PayingStatusHelper::any.begin(), PayingStatusHelper::any.end());
  // The two opening steps split the paying statuses between them, while the 5 and 10 steps below
  // go to everyone.
  AddPackage(factory, "refill_power_2", std::vector<PayingStatus>{PayingStatus::nonPayer, PayingStatus::regular}, OfferType::none, shop,
             false);
  AddPackage(factory, "refill_power_3", std::vector<PayingStatus>{PayingStatus::dolphin, PayingStatus::whale}, OfferType::none, shop,
             false);
  AddPackage(factory, "refill_power_5", everyone, OfferType::none, shop, false);
  AddPackage(factory, "refill_power_10", everyone, OfferType::none, shop, false);
}

void ScrapsProduct::Consume(PurchaseResult result) {
  if (result == PurchaseResult::success || result == PurchaseResult::notValid || result == PurchaseResult::skippedFlow) {
    throw NotImplementedException(payoutMessage);
  }
}

ScrapsPackage::ScrapsPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                             const std::vector<ShopType>& shops, bool isFree, const Tags& tags)
    : CurrencyPackage(std::move(sku), target, offer, shops, isFree, tags) {
  currencyType = CurrencyName::Scraps;
}

ScrapsPackage::ScrapsPackage(std::string sku, Targets targets, OfferType offer, bool isFree, const Tags& tags)
    : CurrencyPackage(std::move(sku), std::move(targets), offer, isFree, tags) {
  currencyType = CurrencyName::Scraps;
}

void ScrapsPackage::ParseSku() { ParseRefillSku<ScrapsProduct>(*this, SKU_INDEX_PRICE, SKU_SEPARATOR); }

bool ScrapsPackage::IsValid() { throw NotImplementedException(validMessage); }

DefaultScrapsPackages::DefaultScrapsPackages() { throw NotImplementedException(notImplementedMessage); }

}  // namespace Quenfold::Orlun::Basement::IAP
