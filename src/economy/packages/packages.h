#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/currency_package.h"
#include "economy/irewarded_ad_package.h"

namespace Quenfold {

class FreeDiamondsCooldown;
class FreeMagicCooldown;
class IRewardedAdProvider;
class MagicProduct;
class DiamondProduct;
class PiggyBankQFModule;
class RewardedAdQFModule;
class PiggyBankStorageBase;
class WelcomePackageManager;

// The tokens of a sku: split on every "_", empty tokens included.
std::vector<std::string> SplitSku(std::string_view sku);

class MagicPackage : public CurrencyPackage {
 public:
  template <class... A>
  explicit MagicPackage(A&&... args) : CurrencyPackage(std::forward<A>(args)...) {
    currencyType = CurrencyName::Magic;
  }

 protected:
  // Q_magic_P, or Q_magic_P_extratime_T.
  void ParseSku() override;
};

class MagicAndMultiplierPackage : public MagicPackage {
 public:
  using MagicPackage::MagicPackage;

 protected:
  // Q_magic_M_multiplier_P.
  void ParseSku() override;
};

// Offered only while the welcome package manager allows it; a purchase claims it.
class WelcomeMagicPackage : public MagicPackage {
 public:
  template <class... A>
  explicit WelcomeMagicPackage(A&&... args) : MagicPackage(std::forward<A>(args)...) {
    FindManager();
  }
  bool IsValid() override;
  void Consume(PurchaseResult result) override;

 private:
  void FindManager();
  WelcomePackageManager* manager = nullptr;
};

// The daily free magic of the default and zero shops: valid while its cooldown allows a claim.
// Its product follows the magic keeper's daily quantity at every announcement of the keeper.
class DailyFreeMagicPackage : public MagicPackage {
 public:
  static constexpr const char* baseSku = "daily_free";
  static constexpr const char* missingCooldownLine = "DailyFreeMagicPackage cannot be used because missing FreeMagicCooldown";

  explicit DailyFreeMagicPackage(const std::vector<PayingStatus>& target);
  ~DailyFreeMagicPackage() override;
  IFreePackageType GetFreeType() const { return IFreePackageType::DailyFree; }
  bool IsValid() override;
  // Grants the magic, then records the claim, which restarts the cooldown.
  void Consume(PurchaseResult result) override;
  void ProductWasViewedInShop(const QFIAP::ShopType&) {}

  FreeMagicCooldown* daily = nullptr;
  MagicProduct* product = nullptr;

 protected:
  // The sku holds no amount: the product comes from the keeper.
  void ParseSku() override {}
};

class DiamondPackage : public CurrencyPackage {
 public:
  template <class... A>
  explicit DiamondPackage(A&&... args) : CurrencyPackage(std::forward<A>(args)...) {
    currencyType = CurrencyName::Diamonds;
  }

 protected:
  // Q_diamonds_P.
  void ParseSku() override;
};

// The daily free diamonds of the diamond shops. The diamonds keeper must be announced before it
// is made: its quantity is read once, here.
class DailyFreeDiamondPackage : public DiamondPackage {
 public:
  static constexpr const char* baseSku = "daily_free";
  static constexpr const char* missingCooldownLine = "DailyFreeDiamondPackage cannot be used because missing FreeDiamondsCooldown";
  static constexpr const char* noKeeperMessage = "DailyFreeDiamondPackage needs the diamonds keeper announced first";

  explicit DailyFreeDiamondPackage(const std::vector<PayingStatus>& target);
  ~DailyFreeDiamondPackage() override;
  IFreePackageType GetFreeType() const { return IFreePackageType::DailyFree; }
  bool IsValid() override;
  void Consume(PurchaseResult result) override;

  FreeDiamondsCooldown* daily = nullptr;
  DiamondProduct* product = nullptr;

 protected:
  void ParseSku() override {}
};

// Free diamonds for watching a rewarded ad in the diamond shop; it plays the ad instead of going
// to the store.
class RewardedAdDiamondPackage : public DiamondPackage, public IRewardedAdPackage {
 public:
  static constexpr const char* baseSku = "ads_free";
  // The cross-promotion placement its ads play in.
  static constexpr const char* kPlacement = "REWARDED_IN_SHOP";

  // The module may be absent: the package is then never valid.
  RewardedAdDiamondPackage(const std::vector<PayingStatus>& target, RewardedAdQFModule* module);
  ~RewardedAdDiamondPackage() override;
  IFreePackageType GetFreeType() const { return IFreePackageType::AdsReward; }
  // Within the ad limits, with the shop's placement live and an ad ready.
  bool IsValid() override;
  // Plays an ad; only the end of that ad consumes the package.
  void WatchAd() override;
  void ProductWasViewedInShop(const QFIAP::ShopType& shopType) override;
  // Grants only for `skippedFlow`; the ad counts towards the limits either way.
  void Consume(PurchaseResult result) override;

 protected:
  // The sku holds no amount: one product of the module's diamonds per ad.
  void ParseSku() override;

 private:
  RewardedAdQFModule* module;
  IRewardedAdProvider* adsProvider = nullptr;
  // The ad this package started and waits for; 0 while none.
  static constexpr int kStartingAd = -1;
  int watchingAd = 0;
};

// One purchase of the piggy bank: N_piggybank_P is the N-th purchase at price P.
class PiggyBankPackage : public CurrencyPackage {
 public:
  PiggyBankPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                   const std::vector<QFIAP::ShopType>& shops, bool isFree, const Tags& tags);
  // Package N is offered after B purchases: 1 and 2 when B = N - 1, 3 when B is 2 or 3, 5 when B > 3.
  bool IsValid() override;

 protected:
  void ParseSku() override;

 private:
  void InitDependencies();
  PiggyBankQFModule* module = nullptr;
  PiggyBankStorageBase* storage = nullptr;
};

// Free tournament entries granted outside the store.
class TournamentWithoutCooldownPackage : public CurrencyPackage {
 public:
  explicit TournamentWithoutCooldownPackage(std::string sku);

 protected:
  void ParseSku() override;
};

// Makes packages of one class for the catalogs.
template <class C>
class PackageFactory {
 public:
  virtual ~PackageFactory() = default;
  virtual std::unique_ptr<CurrencyPackage> GetPackage(std::string sku, const std::vector<PayingStatus>& target,
                                                      OfferType offer, const std::vector<QFIAP::ShopType>& shops,
                                                      bool isFree, const CurrencyPackage::Tags& tags) = 0;
  virtual std::unique_ptr<CurrencyPackage> GetPackage(std::string sku, CurrencyPackage::Targets targets, OfferType offer,
                                                      bool isFree, const CurrencyPackage::Tags& tags) = 0;
};

template <class C, class P>
class PackageFactoryOf : public PackageFactory<C> {
 public:
  std::unique_ptr<CurrencyPackage> GetPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                                              const std::vector<QFIAP::ShopType>& shops, bool isFree,
                                              const CurrencyPackage::Tags& tags) override {
    return CurrencyPackage::Create<P>(std::move(sku), target, offer, shops, isFree, tags);
  }
  std::unique_ptr<CurrencyPackage> GetPackage(std::string sku, CurrencyPackage::Targets targets, OfferType offer,
                                              bool isFree, const CurrencyPackage::Tags& tags) override {
    return CurrencyPackage::Create<P>(std::move(sku), std::move(targets), offer, isFree, tags);
  }
};

class MagicPackageFactory : public PackageFactoryOf<Currency::Magic, MagicPackage> {};
class MagicAndMultiplierPackageFactory : public PackageFactoryOf<Currency::Magic, MagicAndMultiplierPackage> {};
class MagicWelcomePackageFactory : public MagicPackageFactory {
 public:
  std::unique_ptr<CurrencyPackage> GetPackage(std::string sku, const std::vector<PayingStatus>& target, OfferType offer,
                                              const std::vector<QFIAP::ShopType>& shops, bool isFree,
                                              const CurrencyPackage::Tags& tags) override {
    return CurrencyPackage::Create<WelcomeMagicPackage>(std::move(sku), target, offer, shops, isFree, tags);
  }
  std::unique_ptr<CurrencyPackage> GetPackage(std::string sku, CurrencyPackage::Targets targets, OfferType offer,
                                              bool isFree, const CurrencyPackage::Tags& tags) override {
    return CurrencyPackage::Create<WelcomeMagicPackage>(std::move(sku), std::move(targets), offer, isFree, tags);
  }
};
class DiamondPackageFactory : public PackageFactoryOf<Currency::Diamonds, DiamondPackage> {};

// The order of packages in a shop: piggy-bank packages first, then by price number.
struct PackageComparer {
  static int Compare(const CurrencyPackage& a, const CurrencyPackage& b);
  bool operator()(const CurrencyPackage* a, const CurrencyPackage* b) const { return Compare(*a, *b) < 0; }
};

}  // namespace Quenfold
