/*
 * Holds the price lists and the rules that pick packages from them. Each catalog fills itself in
 * its constructor, and the order of the AddPackage calls there is the order in which queries
 * return packages. A query goes through GetPackages, which filters by shop, paying status and
 * offer type, and GetValidPackages then drops what is not valid at that moment. Catalogs own their
 * packages and give out raw pointers, which last only as long as the catalog instance.
 */
#include "economy/packages/catalogs.h"

#include <algorithm>

#include "core/util/exceptions.h"
#include "core/util/logger.h"
#include "crosspromo/rewarded_ad_qf_module.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/magic/magic_qf_module.h"

namespace Quenfold {
namespace {

using QFIAP::ShopType;
using Tag = CurrencyPackage::TagType;

std::vector<PayingStatus> AllFour() { return {PayingStatusHelper::any.begin(), PayingStatusHelper::any.end()}; }

// The build's module of class M; none before the modules are up.
template <class M>
bool BuildModule(M*& module) {
  module = nullptr;
  // The lookup can throw as well as fail quietly. Both end as null and false, so a catalog can be
  // constructed early and simply goes without the packages that depend on a module.
  try {
    QFModel::TryGetQFModule(module);
  } catch (const InvalidOperationException&) {
    module = nullptr;
  }
  return module != nullptr;
}

// Whether the build's module of class M has its daily free gift on.
template <class M>
bool DailyFreeActive() {
  M* module = nullptr;
  return BuildModule(module) && module->IsFreeDailyActive();
}

bool Contains(const std::vector<PayingStatus>& statuses, PayingStatus status) {
  return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

}  // namespace

CurrencyPackage* DefaultCurrencyPackagesBase::GetPackage(const std::string& sku, bool /*addIosSuffix*/) {
  // A linear scan, since the entries sit in a vector to keep their insertion order. An unknown sku
  // gives null.
  for (const auto& [key, package] : packageDict) {
    if (key == sku) return package.get();
  }
  return nullptr;
}

bool DefaultCurrencyPackagesBase::Holds(const std::string& sku) const {
  return std::any_of(packageDict.begin(), packageDict.end(), [&sku](const auto& entry) { return entry.first == sku; });
}

std::vector<CurrencyPackage*> DefaultCurrencyPackagesBase::GetPackages(const ShopType& type, PayingStatus target,
                                                                       OfferType offer) {
  std::vector<CurrencyPackage*> found;
  for (const auto& [sku, package] : packageDict) {
    const std::vector<PayingStatus>* statuses = package->GetTargetUser(type);
    // No status list for this shop type means the package is not sold in that shop.
    if (!statuses) continue;
    if (!UserMatchShop(target, statuses, type)) continue;
    // OfferType::any switches this filter off, while OfferType::none is an ordinary value that
    // matches only packages without an offer.
    if (offer != OfferType::any && offer != package->GetOfferType()) continue;
    found.push_back(package.get());
  }
  return found;
}

bool DefaultCurrencyPackagesBase::UserMatchShop(PayingStatus uStatus, const std::vector<PayingStatus>* other,
                                                const ShopType& tShop) {
  if (!other) return false;
  // Outside the sale shop nonPayer and regular count as one group. A regular player in the default
  // shop therefore sees a package listed for nonPayer, but not one listed for dolphin alone. In
  // the sale shop the same player needs regular itself in the list.
  if (!(tShop == ShopType::sale()) && (uStatus == PayingStatus::nonPayer || uStatus == PayingStatus::regular)) {
    return Contains(*other, PayingStatus::nonPayer) || Contains(*other, PayingStatus::regular);
  }
  return Contains(*other, uStatus);
}

std::vector<CurrencyPackage*> DefaultCurrencyPackagesBase::GetValidPackages(const ShopType& type, PayingStatus target,
                                                                            OfferType offer) {
  std::vector<CurrencyPackage*> valid = GetPackages(type, target, offer);
  // Validity is asked anew on each call, so two calls with the same arguments may differ.
  std::erase_if(valid, [](CurrencyPackage* package) { return !package->IsValid(); });
  return valid;
}

std::vector<CurrencyPackage*> DefaultCurrencyPackagesBase::GetAllStorePackages() {
  std::vector<CurrencyPackage*> store;
  for (const auto& entry : packageDict) {
    if (entry.second->IsStorePackage()) store.push_back(entry.second.get());
  }
  return store;
}

std::vector<CurrencyPackage*> DefaultCurrencyPackagesBase::GetAllValidPackages() {
  std::vector<CurrencyPackage*> valid;
  for (const auto& entry : packageDict) {
    if (entry.second->IsValid()) valid.push_back(entry.second.get());
  }
  return valid;
}

void DefaultCurrencyPackagesBase::AddPackage(std::unique_ptr<CurrencyPackage> package) {
  // Checked before anything is stored: on a duplicate the catalog stays as it was and the rejected
  // package is destroyed with the argument.
  if (Holds(package->GetSku())) throw ArgumentException(duplicateSkuMessage + package->GetSku());
  // Lookups compare against this copy, so the key stays what it was on insertion.
  std::string sku = package->GetSku();
  packageDict.emplace_back(std::move(sku), std::move(package));
}

DefaultMagicPackages::DefaultMagicPackages() {
  const OfferType none = OfferType::none;
  const std::vector<ShopType> welcome = {ShopType::welcomeShop()};
  const std::vector<ShopType> zeroAndDefault = {ShopType::zeroShop(), ShopType::defaultShop()};
  const std::vector<ShopType> defaultOnly = {ShopType::defaultShop()};
  // Added first so that it leads the list. The setting is read only here: switching the daily gift
  // on or off later shows after ResetInstance() and a new first use.
  if (DailyFreeActive<MagicQFModule>()) AddPackage(CurrencyPackage::Create<DailyFreeMagicPackage>(AllFour()));
  AddPackage(packageFactory, "4_magic_1", PayingStatus::nonPayer, none, welcome, false);
  // Rows for nonPayer also reach regular payers through UserMatchShop, which is why no row names
  // regular. Dolphins have rows of their own.
  AddPackage(packageFactory, "4_magic_5", PayingStatus::nonPayer, none, zeroAndDefault, false);
  AddPackage(packageFactory, "10_magic_10", PayingStatus::nonPayer, none, zeroAndDefault, false, Tag::MostPopular);
  AddPackage(packageFactory, "65_magic_40", PayingStatus::nonPayer, none, zeroAndDefault, false, Tag::BestValue);
  AddPackage(packageFactory, "16_magic_20", PayingStatus::dolphin, none, zeroAndDefault, false);
  AddPackage(packageFactory, "40_magic_40", PayingStatus::dolphin, none, zeroAndDefault, false, Tag::MostPopular);
  AddPackage(packageFactory, "160_magic_95", PayingStatus::dolphin, none, zeroAndDefault, false, Tag::BestValue);
  AddPackage(packageFactory, "1_magic_2", PayingStatus::nonPayer, none, defaultOnly, false);
  AddPackage(packageFactory, "25_magic_20", PayingStatus::nonPayer, none, defaultOnly, false);
  AddPackage(packageFactory, "5_magic_10", PayingStatus::dolphin, none, defaultOnly, false);
  AddPackage(packageFactory, "75_magic_60", PayingStatus::dolphin, none, defaultOnly, false);
  const std::vector<ShopType> narrowLoss = {ShopType::narrowLoss()};
  AddPackage(packageFactory, "1_magic_2_extratime_2", AllFour(), none, narrowLoss, false);
}

void DefaultMagicPackages::AddXpromoPackage(const std::string& sku, PayingStatus payingStatus, OfferType offerType,
                                            const std::vector<ShopType>& shopTypes) {
  // A sku that is already in the catalog throws ArgumentException, so each sale sku can be added
  // once per instance.
  AddPackage(packageFactory, sku, payingStatus, offerType, shopTypes, false);
}

DefaultDiamondPackages::DefaultDiamondPackages() {
  DiamondPackageFactory factory;
  if (DailyFreeActive<DiamondsQFModule>()) AddPackage(CurrencyPackage::Create<DailyFreeDiamondPackage>(AllFour()));
  RewardedAdQFModule* ads = nullptr;
  // The setting is read only when the module was found. A missing module and a disabled one both
  // take the else branch, and the catalog is built without the ad package.
  if (BuildModule(ads) && ads->enabled.AsBool()) {
    AddPackage(CurrencyPackage::Create<RewardedAdDiamondPackage>(AllFour(), ads));
  } else {
    Logger::Info(noRewardedAdsLine);
  }
  const OfferType none = OfferType::none;
  const ShopType& def = ShopType::defaultDiamondsShop();
  const ShopType& zero = ShopType::zeroDiamondsShop();
  const ShopType& sale = ShopType::specialSaleEventShop();
  const ShopType& saleZero = ShopType::specialSaleEventZeroShop();
  // Two passes of six packages: nonPayer first with 10_diamonds_2, 40_diamonds_5 and so on, then
  // dolphin with 50_diamonds_10, 160_diamonds_20 and so on. All twelve skus differ, as AddPackage
  // throws on a repeat.
  for (PayingStatus status : {PayingStatus::nonPayer, PayingStatus::dolphin}) {
    const bool payer = status == PayingStatus::dolphin;
    AddPackage(factory, payer ? "50_diamonds_10" : "10_diamonds_2", status, none, {def, sale}, false);
    AddPackage(factory, payer ? "160_diamonds_20" : "40_diamonds_5", status, none, {zero, def, sale, saleZero}, false);
    AddPackage(factory, payer ? "400_diamonds_40" : "100_diamonds_10", status, none, {zero, def}, false, Tag::MostPopular);
    // The sale shops list this row in place of the one above, which is not offered there:
    // 100_diamonds_10 gives way to 150_diamonds_10. The last pair works the same way, with
    // 650_diamonds_40 giving way to 1300_diamonds_40.
    AddPackage(factory, payer ? "600_diamonds_40" : "150_diamonds_10", status, none, {sale, saleZero}, false, Tag::SaleSmall);
    AddPackage(factory, payer ? "1600_diamonds_95" : "650_diamonds_40", status, none, {zero, def}, false, Tag::BestValue);
    AddPackage(factory, payer ? "3200_diamonds_95" : "1300_diamonds_40", status, none, {sale, saleZero}, false, Tag::SaleMedium);
  }
}

void DefaultPiggyBankPackages::AddPackage(const std::string& sku, const std::vector<PayingStatus>& target,
                                          OfferType offer, const std::vector<ShopType>& shops, bool isFree) {
  // A repeated sku is dropped quietly and the first entry stays, whereas the base class would
  // throw.
  if (Holds(sku)) return;
  // The qualification is required: this class's AddPackage hides the base overloads of the same
  // name.
  DefaultCurrencyPackagesBase::AddPackage(CurrencyPackage::Create<PiggyBankPackage>(sku, target, offer, shops, isFree, std::nullopt));
}

DefaultPiggyBankPackages::DefaultPiggyBankPackages() {
  const std::vector<ShopType> shops = {ShopType::zeroDiamondsShop(),     ShopType::defaultDiamondsShop(),
                                       ShopType::leaderboardRewardShop(), ShopType::specialSaleEventShop(),
                                       ShopType::specialSaleEventZeroShop(), ShopType::diamondsPiggyBankCurrencyInfoShop()};
  for (const char* sku : {"1_piggybank_2", "2_piggybank_5", "3_piggybank_10", "5_piggybank_20"}) {
    AddPackage(sku, AllFour(), OfferType::none, shops);
  }
}

WelcomeMagicPackages::WelcomeMagicPackages() {
  // A local factory is enough, because each package it makes is handed over to the catalog as a
  // unique_ptr.
  MagicWelcomePackageFactory factory;
  const std::vector<ShopType> welcome = {ShopType::welcomeShop()};
  DefaultCurrencyPackagesBase::AddPackage(factory, "10_magic_3", PayingStatus::nonPayer, OfferType::none, welcome, false);
}

WelcomeDiamondPackages::WelcomeDiamondPackages() {
  DiamondPackageFactory factory;
  const std::vector<ShopType> welcome = {ShopType::welcomeDiamondsShop()};
  // Regular payers are offered this too, by the shared group in UserMatchShop; a dolphin finds
  // nothing in this catalog.
  AddPackage(factory, "40_diamonds_1", PayingStatus::nonPayer, OfferType::none, welcome, false);
}

// DefaultMagicPackages carries the same sku for the same shop. Duplicates are checked within one
// catalog only, so the two can exist side by side.
NarrowLossShopPackage::NarrowLossShopPackage() {
  if (Holds(extraTimeSku)) return;
  AddPackage(CurrencyPackage::Create<MagicPackage>(std::string(extraTimeSku), AllFour(), OfferType::none,
                                                   std::vector<ShopType>{ShopType::narrowLoss()}, false, std::nullopt));
}

}  // namespace Quenfold
