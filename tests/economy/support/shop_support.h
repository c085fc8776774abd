/*
 * Provides the pieces shop tests are built from: a catalog over a plain list, packages whose
 * validity is fixed or set by the test, a shop manager with preset answers, and a fixture that
 * ties a catalog to CurrencyAssets and the bus. The fixture owns the packages it creates, and the
 * catalog only points to them. Code under test reaches them through the registry, and learns
 * whether the store is ready through the callback of a PackagesStatus message.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "economy/currency_package.h"
#include "economy/iap_channel.h"
#include "economy/iproduct_provider.h"
#include "economy/ishop_manager.h"
#include "economy/packages/currency_assets.h"
#include "economy/packages/packages.h"
#include "economy/packages/products.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_type.h"

namespace Quenfold::Testing {

using QFIAP::ShopType;

// Answers every shop with its own packages, in order.
class ListCatalog : public IProductProvider {
 public:
  // Returns the first package with this SKU, so a later duplicate is never found, and nullptr when
  // none matches. The flag is ignored.
  CurrencyPackage* GetPackage(const std::string& sku, bool = false) override {
    for (CurrencyPackage* package : packages) {
      if (package->GetSku() == sku) return package;
    }
    return nullptr;
  }
  std::vector<CurrencyPackage*> GetPackages(const ShopType&, PayingStatus, OfferType) override { return packages; }
  std::vector<CurrencyPackage*> GetAllPackages() override { return packages; }
  std::vector<CurrencyPackage*> GetValidPackages(const ShopType&, PayingStatus, OfferType) override { return packages; }
  CurrencyPackage* GetUpsalePackage(CurrencyPackage*, const ShopType&, PayingStatus) override { return nullptr; }

  // Borrowed pointers: whoever fills the list must keep the packages alive as long as the catalog
  // is used.
  std::vector<CurrencyPackage*> packages;
};

// A free magic gift whose claim the test decides.
class TestFreePackage : public MagicPackage {
 public:
  TestFreePackage()
      : MagicPackage(std::string("daily_free_nonPayer"), std::vector<PayingStatus>{PayingStatus::nonPayer}, OfferType::none,
                     std::vector<ShopType>{ShopType::defaultShop()}, true, std::nullopt) {}
  bool IsValid() override { return claimable; }
  bool claimable = true;

 protected:
  // The SKU daily_free_nonPayer contains no number, so the product is given here instead of being
  // read from it.
  void ParseSku() override { products.push_back(std::make_unique<MagicProduct>(3, "free")); }
};

// A piggy-bank purchase that is always on offer.
class TestPiggyBankPackage : public CurrencyPackage {
 public:
  TestPiggyBankPackage()
      : CurrencyPackage(std::string("1_piggybank_2"), std::vector<PayingStatus>{PayingStatus::nonPayer}, OfferType::none,
                        std::vector<ShopType>{ShopType::defaultDiamondsShop()}, false, Tags{}) {
    currencyType = CurrencyName::PiggyBank;
  }
  bool IsValid() override { return true; }

 protected:
  // Sets the price directly, to the same 2 that ends the SKU 1_piggybank_2.
  void ParseSku() override {
    priceSku = 2.0f;
    products.push_back(std::make_unique<PiggyBankProduct>(sku));
  }
};

// A shop manager that gives the same answers whatever has happened before; a test may change type
// and answer at any time.
class FixedShopManager : public RAVazuruzud::IShopManager {
 public:
  explicit FixedShopManager(ShopType type) : type(type) {}
  std::shared_ptr<QFIAP::ShopModel> GetLastOpenedShop() override { return nullptr; }
  ShopType GetValidShopToOpen() override { return type; }
  bool CanOpenConvertShopDuringRound() override { return false; }
  // A set answer wins over the requested type. Otherwise the result joins the requested type with
  // the currency of the fixed shop, so a manager made with a diamonds shop keeps answering in that
  // currency.
  ShopType GetShopForType(ShopType::Type t) override { return answer ? *answer : ShopType(t, type.currency); }
  ShopType type;
  std::optional<ShopType> answer;
};

// The packages of a test shop and the registry over them; the store's readiness on demand.
class ShopCatalogFixture {
 public:
  // The listener reads storeReady afresh for each message, so a test can switch the store on or
  // off midway.
  ShopCatalogFixture() {
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&catalog}));
    EventBus::Instance().AddListener<IAPChannel::PackagesStatus>(this, [this](IAPChannel::PackagesStatus& e) {
      if (storeReady && e.callback) e.callback();
    });
  }
  // The listener captures this fixture and the registry points to its catalog; both are dropped
  // here, while the members still exist.
  ~ShopCatalogFixture() {
    EventBus::Instance().RemoveAllListeners(this);
    CurrencyAssets::ResetInstance();
  }

  template <class P = MagicPackage>
  CurrencyPackage* AddMagic(const std::string& sku, CurrencyPackage::Tags tags = std::nullopt) {
    owned.push_back(CurrencyPackage::Create<P>(sku, std::vector<PayingStatus>{PayingStatus::nonPayer}, OfferType::none,
                                               std::vector<ShopType>{ShopType::defaultShop()}, false, tags));
    // The price comes from the text after the last underscore: 20_magic_4 shows "$4.99". Without
    // an underscore rfind gives npos, which wraps to 0 when 1 is added, so the whole SKU lands in
    // the price.
    owned.back()->displayPrice = "$" + sku.substr(sku.rfind('_') + 1) + ".99";
    catalog.packages.push_back(owned.back().get());
    return owned.back().get();
  }
  template <class P>
  P* Add() {
    // For types that bring their own SKU, such as TestFreePackage. The typed pointer is taken
    // before the move empties the unique_ptr, and lets the test reach members like claimable.
    auto package = CurrencyPackage::Create<P>();
    P* raw = package.get();
    raw->displayPrice = "$1.99";
    owned.push_back(std::move(package));
    catalog.packages.push_back(raw);
    return raw;
  }

  ListCatalog catalog;
  std::vector<std::unique_ptr<CurrencyPackage>> owned;
  bool storeReady = true;
};

}  // namespace Quenfold::Testing
