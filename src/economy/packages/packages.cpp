/*
 * Turns skus into packages of products, decides when a package may be offered and handles the
 * outcome of a purchase. Packages with an amount in the sku split it on underscores and read
 * values by token position, while the daily and ad packages take theirs from a keeper or a module.
 * Managers, storage and the ad provider arrive through EventBus announcements and are held as
 * plain pointers that may be null, so the validity checks test them before use.
 */
#include "economy/packages/packages.h"

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/util/exceptions.h"
#include "core/util/invariant_text.h"
#include "core/util/logger.h"
#include "crosspromo/qf_cross_promo.h"
#include "crosspromo/rewarded_ad_channel.h"
#include "crosspromo/rewarded_ad_provider.h"
#include "crosspromo/rewarded_ad_qf_module.h"
#include "economy/iap_channel.h"
#include "economy/packages/products.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/piggy_bank/piggy_bank_storage_base.h"
#include "economy/gifts/welcome_package_manager.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/free_diamonds_cooldown.h"
#include "economy/magic/free_magic_cooldown.h"
#include "economy/magic/magic_manager.h"

namespace Quenfold {
namespace {

// A price token that is not a number is a broken catalog: it raises. Too few tokens leave 0.
float ReadPrice(const std::vector<std::string>& tokens, std::size_t position) {
  if (position >= tokens.size()) return 0.0f;
  const std::optional<float> price = InvariantText::ParseSingle(tokens[position]);
  if (!price) throw FormatException("Input string was not in a correct format. Price \"" + tokens[position] + "\"");
  return *price;
}

// The product is taken by reference because callers run TryParse inside the argument list: by the
// time the body reads it, the pointer is filled, or null when parsing failed.
template <class P>
void AddIfParsed(std::vector<std::unique_ptr<IAPProduct>>& products, std::unique_ptr<P>& product, bool parsed) {
  if (parsed) products.push_back(std::move(product));
}

// A named empty tag list: GCC 12 warns of an uninitialised vector in a temporary one.
const CurrencyPackage::Tags kNoTags;

}  // namespace

// There is at least one token, since an empty sku yields a single empty one, so tokens[0] can be
// read without a check. "5__x" gives "5", "" and "x", which keeps the later positions in place.
std::vector<std::string> SplitSku(std::string_view sku) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = sku.find('_', start);
    tokens.emplace_back(sku.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return tokens;
    start = end + 1;
  }
}

// For "100_magic_5_extratime_10" token 0 gives 100 magic, token 2 the price 5 and token 4 an
// extra-time product of 10. The words in tokens 1 and 3 are not compared with anything, so a sku
// must be paired with the right package class.
void MagicPackage::ParseSku() {
  const std::vector<std::string> tokens = SplitSku(sku);
  std::unique_ptr<MagicProduct> magic;
  AddIfParsed(products, magic, MagicProduct::TryParse(sku, tokens, magic));
  priceSku = ReadPrice(tokens, 2);
  if (tokens.size() > InGameTimeProduct::amountPosition) {
    std::unique_ptr<InGameTimeProduct> time;
    AddIfParsed(products, time, InGameTimeProduct::TryParse(sku, tokens, time));
  }
}

// Token 2 is the multiplier here and the price moves to token 4: "100_magic_3_multiplier_5" yields
// 100 magic, a multiplier of 3 and price 5. Without the final true the multiplier would be read
// from token 0 and become 100.
void MagicAndMultiplierPackage::ParseSku() {
  const std::vector<std::string> tokens = SplitSku(sku);
  std::unique_ptr<MagicProduct> magic;
  AddIfParsed(products, magic, MagicProduct::TryParse(sku, tokens, magic));
  std::unique_ptr<MultiplierProduct> multiplier;
  AddIfParsed(products, multiplier, MultiplierProduct::TryParse(sku, tokens, multiplier, true));
  priceSku = ReadPrice(tokens, 4);
}

void WelcomeMagicPackage::FindManager() {
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<WelcomePackageManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<WelcomePackageManager>& e) { manager = e.Instance(); });
}
// A forced offer wins before the manager is looked at, so the package can be valid while no
// manager has been announced.
bool WelcomeMagicPackage::IsValid() { return WelcomePackageManager::OfferForced() || (manager && manager->IsValid(true)); }
void WelcomeMagicPackage::Consume(PurchaseResult result) {
  MagicPackage::Consume(result);
  if (manager) manager->Claim();
  WelcomePackageManager::ForceOffer(false);
}

namespace {

// "daily_free_" and the first status's name; both daily packages end with the same sku.
std::string DailySku(const std::vector<PayingStatus>& target) {
  if (target.empty()) throw ArgumentException("Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
  return std::string(DailyFreeMagicPackage::baseSku) + "_" + Quenfold::ToString(target.front());
}

const std::vector<QFIAP::ShopType>& DailyMagicShops() {
  static const std::vector<QFIAP::ShopType> shops{QFIAP::ShopType::defaultShop(), QFIAP::ShopType::zeroShop()};
  return shops;
}

const std::vector<QFIAP::ShopType>& DailyDiamondShops() {
  static const std::vector<QFIAP::ShopType> shops{QFIAP::ShopType::defaultDiamondsShop(), QFIAP::ShopType::zeroDiamondsShop(),
                                                  QFIAP::ShopType::specialSaleEventShop(),
                                                  QFIAP::ShopType::specialSaleEventZeroShop()};
  return shops;
}

}  // namespace

// The base class gets the bare sku first; the one with the status name replaces it once the target
// is known not to be empty. The amount comes from the handler below, not from the sku.
DailyFreeMagicPackage::DailyFreeMagicPackage(const std::vector<PayingStatus>& target)
    : MagicPackage(std::string(baseSku), target, OfferType::none, DailyMagicShops(), true, kNoTags) {
  sku = DailySku(target);
  isStorePackage = false;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<MagicManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<MagicManager>& e) {
        MagicManager* keeper = e.Instance();
        daily = keeper != nullptr ? keeper->GetDailyCooldown() : nullptr;
        // Rebuilding at each announcement replaces the old quantity instead of adding a second
        // product. Clearing destroys the object that the raw pointer refers to, so the pointer is
        // reset before the early return; without a cooldown the package stays empty and invalid.
        products.clear();
        product = nullptr;
        if (daily == nullptr) return;
        auto made = std::make_unique<MagicProduct>(daily->GetQuantity(), "free");
        product = made.get();
        products.push_back(std::move(made));
      });
}

DailyFreeMagicPackage::~DailyFreeMagicPackage() { EventBus::Instance().RemoveAllListeners(this); }

bool DailyFreeMagicPackage::IsValid() { return daily != nullptr && daily->CanBeClaimed(); }

void DailyFreeMagicPackage::Consume(PurchaseResult result) {
  Logger::Info("Got free " + std::to_string(product != nullptr ? product->GetQuantity() : 0) + " magic");
  MagicPackage::Consume(result);
  if (daily == nullptr) {
    Logger::Error(missingCooldownLine);
    return;
  }
  daily->AtClaim(this);
}

// The product is made once, right after subscribing, so this relies on the bus handing over the
// last announcement during AddListener. A later announcement changes only the cooldown pointer,
// and the amount stays as first read.
DailyFreeDiamondPackage::DailyFreeDiamondPackage(const std::vector<PayingStatus>& target)
    : DiamondPackage(std::string(baseSku), target, OfferType::none, DailyDiamondShops(), true, kNoTags) {
  sku = DailySku(target);
  isStorePackage = false;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<DiamondsManager>>(
      this, [this](StickyChannel::ProviderRequestAsync<DiamondsManager>& e) {
        daily = e.Instance() != nullptr ? e.Instance()->GetDailyCooldown() : nullptr;
      });
  if (daily == nullptr) {
    // The destructor does not run for an object whose constructor throws, so the listener that
    // captured this has to be removed by hand before raising.
    EventBus::Instance().RemoveAllListeners(this);
    throw InvalidOperationException(noKeeperMessage);
  }
  auto made = std::make_unique<DiamondProduct>(daily->GetQuantity(), "free");
  product = made.get();
  products.push_back(std::move(made));
}

DailyFreeDiamondPackage::~DailyFreeDiamondPackage() { EventBus::Instance().RemoveAllListeners(this); }

bool DailyFreeDiamondPackage::IsValid() { return daily != nullptr && daily->CanBeClaimed(); }

void DailyFreeDiamondPackage::Consume(PurchaseResult result) {
  DiamondPackage::Consume(result);
  if (daily == nullptr) {
    Logger::Error(missingCooldownLine);
    return;
  }
  daily->AtClaim(this);
}

RewardedAdDiamondPackage::RewardedAdDiamondPackage(const std::vector<PayingStatus>& target, RewardedAdQFModule* module)
    : DiamondPackage(baseSku, target, OfferType::none,
                     std::vector<QFIAP::ShopType>{QFIAP::ShopType::defaultDiamondsShop(), QFIAP::ShopType::zeroDiamondsShop(),
                                                  QFIAP::ShopType::specialSaleEventShop(),
                                                  QFIAP::ShopType::specialSaleEventZeroShop()},
                     true, kNoTags),
      module(module) {
  if (!target.empty()) sku += std::string("_") + Quenfold::ToString(target.front());
  isStorePackage = false;
  isFree = true;
  EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<IRewardedAdProvider>>(
      this, [this](StickyChannel::ProviderRequestAsync<IRewardedAdProvider>& e) { adsProvider = e.Instance(); });
  EventBus::Instance().AddListener<RewardedAdChannel::WatchEnd>(this, [this](RewardedAdChannel::WatchEnd& e) {
    // Another ad ending (an interstitial's, another package's) is none of this package's business.
    if (watchingAd == 0 || (watchingAd != kStartingAd && e.adId != watchingAd)) return;
    // Reset before Consume and the publication, so a repeated end event is ignored and a
    // PurchaseEnd listener can already start the next ad.
    watchingAd = 0;
    const PurchaseResult result = e.result ? PurchaseResult::skippedFlow : PurchaseResult::failed;
    Consume(result);
    EventBus::Instance().Publish(IAPChannel::PurchaseEnd(this, result));
  });
}

RewardedAdDiamondPackage::~RewardedAdDiamondPackage() { EventBus::Instance().RemoveAllListeners(this); }

// Clearing first means that parsing again leaves one product, not two. Without a module it holds 0
// diamonds, and IsValid refuses the package anyway.
void RewardedAdDiamondPackage::ParseSku() {
  products.clear();
  products.push_back(std::make_unique<DiamondProduct>(module ? module->fallback_qty.AsInt() : 0, "free"));
}

bool RewardedAdDiamondPackage::IsValid() {
  if (!module || !module->cooldown || !module->cooldown->CanBeClaimed()) return false;
  if (!QFCrossPromo::GetInstance().HasAnyValidInterstitials(kPlacement)) return false;
  if (!adsProvider || !adsProvider->HasAd()) return false;
  Logger::Info("AdsFree is  valid ");
  return true;
}

void RewardedAdDiamondPackage::WatchAd() {
  if (!adsProvider || watchingAd != 0) return;
  // A provider that opens nothing ends the watch before it returns the ad's id.
  watchingAd = kStartingAd;
  const int id = adsProvider->WatchAd();
  // If the ad ended inside the call, the handler has already set watchingAd to 0. Storing the id
  // then would leave the package waiting for an end that has passed, and later WatchAd calls would
  // return at once.
  if (watchingAd == kStartingAd) watchingAd = id;
}

void RewardedAdDiamondPackage::ProductWasViewedInShop(const QFIAP::ShopType& shopType) {
  EventBus::Instance().Publish(RewardedAdChannel::WatchButtonVisible(shopType, this));
}

void RewardedAdDiamondPackage::Consume(PurchaseResult result) {
  DiamondPackage::Consume(result);
  if (!module || !module->cooldown) return;
  module->cooldown->AtClaim(this);
  Logger::Info("Ads free cooldown increased " + module->cooldown->ToString());
}

void DiamondPackage::ParseSku() {
  const std::vector<std::string> tokens = SplitSku(sku);
  std::unique_ptr<DiamondProduct> diamonds;
  AddIfParsed(products, diamonds, DiamondProduct::TryParse(sku, tokens, diamonds));
  priceSku = ReadPrice(tokens, 2);
}

PiggyBankPackage::PiggyBankPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                                   const std::vector<QFIAP::ShopType>& shops, bool isFree, const Tags& tags)
    : CurrencyPackage(std::move(sku), target, offer, shops, isFree, tags) {
  currencyType = CurrencyName::PiggyBank;
  InitDependencies();
}

void PiggyBankPackage::InitDependencies() {
  // Before the modules are up the package stays invalid and asks again at its next parse.
  if (!module) {
    try {
      TryGetQFModule(module);
    } catch (const InvalidOperationException&) {
      module = nullptr;
    }
  }
  if (!storage) {
    EventBus::Instance().AddListener<StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>>(
        this, [this](StickyChannel::ProviderRequestAsync<PiggyBankStorageBase>& e) { storage = e.Instance(); });
  }
}

void PiggyBankPackage::ParseSku() {
  if (sku.empty()) return;
  InitDependencies();
  const std::vector<std::string> tokens = SplitSku(sku);
  // An unreadable purchase number raises, whereas an unreadable amount in the other packages only
  // leaves a product out. IsValid chooses by this number: "3_piggybank_5" is purchase 3 at price
  // 5.
  const std::optional<std::int32_t> number = InvariantText::ParseInt32(tokens[0]);
  if (!number) throw FormatException("Input string was not in a correct format. Purchase number \"" + tokens[0] + "\"");
  purchaseNumber = *number;
  priceSku = ReadPrice(tokens, 2);
  // Cleared only after both numbers were read, so a bad sku raises with the earlier products still
  // in place. The new product gets no amount, because it reads the stored balance when it is
  // consumed.
  products.clear();
  products.push_back(std::make_unique<PiggyBankProduct>(sku));
}

bool PiggyBankPackage::IsValid() {
  if (!module || !module->enabled.AsBool() || !storage) return false;
  const int made = storage->PiggyBankPurchaseNumber();
  // After 3 purchases package 3 is still offered; from 4 on package 5 takes its place. A package
  // numbered 4 falls to the default and is never offered.
  switch (purchaseNumber) {
    case 1:
    case 2: return made == purchaseNumber - 1;
    case 3: return made == 2 || made == 3;
    case 5: return made > 3;
    default: return false;
  }
}

TournamentWithoutCooldownPackage::TournamentWithoutCooldownPackage(std::string sku)
    : CurrencyPackage(std::move(sku), std::vector<PayingStatus>(PayingStatusHelper::any.begin(), PayingStatusHelper::any.end()),
                      OfferType::any, {QFIAP::ShopType::defaultShop(), QFIAP::ShopType::zeroShop()}, true, kNoTags) {
  isStorePackage = false;
}

void TournamentWithoutCooldownPackage::ParseSku() {
  const std::vector<std::string> tokens = SplitSku(sku);
  std::unique_ptr<TournamentWithoutCooldownProduct> entries;
  AddIfParsed(products, entries, TournamentWithoutCooldownProduct::TryParse(sku, tokens, entries));
}

// A piggy-bank package at price 10 sorts before a magic one at price 2; price decides only when
// both or neither are piggy banks. Equal prices give 0, so operator() is false both ways, as
// std::sort requires of equivalent elements.
int PackageComparer::Compare(const CurrencyPackage& a, const CurrencyPackage& b) {
  const bool aPiggy = dynamic_cast<const PiggyBankPackage*>(&a) != nullptr;
  const bool bPiggy = dynamic_cast<const PiggyBankPackage*>(&b) != nullptr;
  if (aPiggy != bPiggy) return aPiggy ? -1 : 1;
  if (a.priceSku < b.priceSku) return -1;
  if (b.priceSku < a.priceSku) return 1;
  return 0;
}

}  // namespace Quenfold
