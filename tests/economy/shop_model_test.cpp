/*
 * Checks which currency packages the catalogs offer and how ShopModel selects and orders them. The
 * first fixture queries the built-in catalogs directly by shop, paying status and offer type. The
 * second fills two catalogs of its own and installs them in CurrencyAssets, from which a model
 * draws its packages unless it is handed a list. Catalogs and registry are shared instances, so
 * each fixture resets what it changed. Results are compared as SKU lists, which makes order part
 * of nearly every expectation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/exceptions.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/currency_assets.h"
#include "economy/packages/packages.h"
#include "economy/shop/shop_model.h"

namespace Quenfold {
namespace {

using QFIAP::ShopModel;
using QFIAP::ShopType;

// Keeps the order of the packages, so comparing two results checks sequence as well as membership.
// The pointers must not be null.
std::vector<std::string> Skus(const std::vector<CurrencyPackage*>& packages) {
  std::vector<std::string> skus;
  for (const CurrencyPackage* package : packages) skus.push_back(package->GetSku());
  return skus;
}

// The magic catalog is reset because the sale test adds packages to it, which would otherwise
// change the counts and lists seen by a later test. The other catalogs are only read here.
class CatalogsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CurrencyAssets::ResetInstance();
    DefaultMagicPackages::ResetInstance();
  }
};

TEST_F(CatalogsTest, EachCatalogOffersEachShopAndPayingStatus) {
  using S = std::vector<std::string>;
  // Catalog order, not price order: the last numbers run 5, 10, 40, 2, 20. Sorting is left to
  // ShopModel.
  const S nonPayerDefault = {"4_magic_5", "10_magic_10", "65_magic_40", "1_magic_2", "25_magic_20"};
  const S nonPayerDiamonds = {"10_diamonds_2", "40_diamonds_5", "100_diamonds_10", "650_diamonds_40"};
  const S piggy = {"1_piggybank_2", "2_piggybank_5", "3_piggybank_10", "5_piggybank_20"};
  struct Case {
    DefaultCurrencyPackagesBase* catalog;
    ShopType shop;
    PayingStatus status;
    S skus;
  };
  DefaultCurrencyPackagesBase* magic = &DefaultMagicPackages::Instance();
  DefaultCurrencyPackagesBase* diamonds = &DefaultDiamondPackages::Instance();
  // The two `any` values behave differently. As a paying status in a query it matches nothing, as
  // the fifth row shows with an empty list, while OfferType::any in the loop below finds the same
  // packages as OfferType::none.
  const std::vector<Case> cases = {
      {magic, ShopType::defaultShop(), PayingStatus::nonPayer, nonPayerDefault},
      {magic, ShopType::defaultShop(), PayingStatus::regular, nonPayerDefault},
      {magic, ShopType::defaultShop(), PayingStatus::dolphin, {"16_magic_20", "40_magic_40", "160_magic_95", "5_magic_10", "75_magic_60"}},
      {magic, ShopType::defaultShop(), PayingStatus::whale, {}},
      {magic, ShopType::defaultShop(), PayingStatus::any, {}},
      {magic, ShopType::zeroShop(), PayingStatus::regular, {"4_magic_5", "10_magic_10", "65_magic_40"}},
      {magic, ShopType::zeroShop(), PayingStatus::whale, {}},
      {magic, ShopType::welcomeShop(), PayingStatus::nonPayer, {"4_magic_1"}},
      {magic, ShopType::narrowLoss(), PayingStatus::whale, {"1_magic_2_extratime_2"}},
      {magic, ShopType::defaultDiamondsShop(), PayingStatus::nonPayer, {}},
      {diamonds, ShopType::defaultDiamondsShop(), PayingStatus::regular, nonPayerDiamonds},
      {diamonds, ShopType::zeroDiamondsShop(), PayingStatus::nonPayer, {"40_diamonds_5", "100_diamonds_10", "650_diamonds_40"}},
      {diamonds, ShopType::specialSaleEventShop(), PayingStatus::nonPayer,
       {"10_diamonds_2", "40_diamonds_5", "150_diamonds_10", "1300_diamonds_40"}},
      {diamonds, ShopType::specialSaleEventZeroShop(), PayingStatus::dolphin,
       {"160_diamonds_20", "600_diamonds_40", "3200_diamonds_95"}},
      {diamonds, ShopType::defaultDiamondsShop(), PayingStatus::whale, {}},
      {diamonds, ShopType::defaultShop(), PayingStatus::nonPayer, {}},
      {&DefaultPiggyBankPackages::Instance(), ShopType::leaderboardRewardShop(), PayingStatus::whale, piggy},
      {&DefaultPiggyBankPackages::Instance(), ShopType::diamondsPiggyBankCurrencyInfoShop(), PayingStatus::nonPayer, piggy},
      {&DefaultPiggyBankPackages::Instance(), ShopType::defaultShop(), PayingStatus::nonPayer, {}},
      {&WelcomeMagicPackages::Instance(), ShopType::welcomeShop(), PayingStatus::regular, {"10_magic_3"}},
      {&WelcomeDiamondPackages::Instance(), ShopType::welcomeDiamondsShop(), PayingStatus::nonPayer, {"40_diamonds_1"}},
      {&NarrowLossShopPackage::Instance(), ShopType::narrowLoss(), PayingStatus::dolphin, {"1_magic_2_extratime_2"}},
      {&DefaultMagicOrlunPackages::Instance(), ShopType::defaultShop(), PayingStatus::nonPayer, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shop.ToString() + " " + ToString(c.status));
    EXPECT_EQ(Skus(c.catalog->GetPackages(c.shop, c.status, OfferType::any)), c.skus);
    EXPECT_EQ(Skus(c.catalog->GetPackages(c.shop, c.status, OfferType::none)), c.skus);
    // The packages in the table carry no sale offer, so asking for sales gives an empty list on
    // every row.
    EXPECT_EQ(Skus(c.catalog->GetPackages(c.shop, c.status, OfferType::sale)), S{});
  }
  EXPECT_EQ(diamonds->GetAllPackages().size(), 12u);
  // The magic rows above name exactly twelve different SKUs, so this count also shows that the
  // catalog holds nothing beyond the table. The diamond rows name nine of that catalog's twelve.
  EXPECT_EQ(magic->GetAllPackages().size(), 12u);
  // The price comes from the last number of the SKU: "25_magic_20" costs 20. The next line shows
  // that an unknown SKU gives null and does not throw.
  EXPECT_EQ(DefaultMagicPackages::Instance().GetPackage("25_magic_20")->GetPriceSku(), 20.0f);
  EXPECT_EQ(DefaultMagicPackages::Instance().GetPackage("25_magic_21"), nullptr);
  EXPECT_TRUE(DefaultMagicPackages::Instance().GetPackage("10_magic_10")->HasTag(CurrencyPackage::TagType::MostPopular));
  // Welcome magic waits for its manager; piggy-bank packages for their module and storage.
  EXPECT_EQ(Skus(WelcomeMagicPackages::Instance().GetValidPackages(ShopType::welcomeShop(), PayingStatus::nonPayer, OfferType::any)), S{});
  EXPECT_EQ(DefaultPiggyBankPackages::Instance().GetAllValidPackages().size(), 0u);
}

TEST_F(CatalogsTest, SaleSkusSeparateNonPayersFromRegularPayers) {
  DefaultMagicPackages& magic = DefaultMagicPackages::Instance();
  // Both packages share the shop and the offer type and differ in paying status, so any mixing of
  // the two statuses would show up as an extra SKU.
  magic.AddXpromoPackage("12_magic_5_sale", PayingStatus::nonPayer, OfferType::sale, {ShopType::sale()});
  magic.AddXpromoPackage("12_magic_4_sale", PayingStatus::regular, OfferType::sale, {ShopType::sale()});
  // A sale package answers to `sale` and to `any`, but not to `none`.
  const std::vector<std::pair<OfferType, std::vector<std::string>>> offers = {
      {OfferType::sale, {"12_magic_4_sale"}}, {OfferType::any, {"12_magic_4_sale"}}, {OfferType::none, {}}};
  for (const auto& [offer, skus] : offers) {
    EXPECT_EQ(Skus(magic.GetPackages(ShopType::sale(), PayingStatus::regular, offer)), skus) << ToString(offer);
  }
  EXPECT_EQ(Skus(magic.GetPackages(ShopType::sale(), PayingStatus::nonPayer, OfferType::sale)),
            std::vector<std::string>{"12_magic_5_sale"});
  try {
    // The paying status differs from the first insertion, yet the call must still throw: the SKU
    // alone decides what counts as a duplicate.
    magic.AddXpromoPackage("12_magic_4_sale", PayingStatus::dolphin, OfferType::sale, {ShopType::sale()});
    // Reached only when nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "added twice";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Trying to insert packages with already existing SKU12_magic_4_sale");
  }
}

// A catalog of test packages, answering an upsale when told to.
class ListCatalog : public DefaultCurrencyPackagesBase {
 public:
  // Not owned. Null means that this catalog has no upsale to offer; the tests point it at a
  // package held by `first`, even for `second`.
  CurrencyPackage* upsale = nullptr;
  CurrencyPackage* GetUpsalePackage(CurrencyPackage*, const ShopType&, PayingStatus) override { return upsale; }
};

// A piggy-bank package whose purchase count is set by the test.
class OpenPiggyBankPackage : public PiggyBankPackage {
 public:
  using PiggyBankPackage::PiggyBankPackage;
  // Replaces the stock check, which needs a module and storage that these tests do not set up.
  bool IsValid() override { return valid; }
  bool valid = true;
};

class ShopModelTest : public ::testing::Test {
 protected:
  ShopModelTest() {
    // Added out of price order, with two packages at price 10, so that both the sorting and the
    // handling of ties become visible.
    for (const char* sku : {"10_magic_10", "4_magic_5", "65_magic_40", "16_magic_10", "1_magic_2"}) Add(sku);
    first.AddPackage(CurrencyPackage::Create<OpenPiggyBankPackage>(std::string("1_piggybank_2"), all, OfferType::none, shops, false, std::nullopt));
    second.AddPackage(CurrencyPackage::Create<OpenPiggyBankPackage>(std::string("3_piggybank_10"), all, OfferType::none, shops, false, std::nullopt));
    // The only package created with `true` for this flag, which makes it the one that
    // GetFreePackages() returns.
    second.AddPackage(CurrencyPackage::Create<MagicPackage>(std::string("daily_free"), all, OfferType::none, shops, true, std::nullopt));
    CurrencyAssets::SetInstance(std::make_unique<CurrencyAssets>(std::vector<IProductProvider*>{&first, &second}));
  }
  // The destructor body runs before the members are destroyed, so the registry lets go of `first`
  // and `second` while they still exist.
  ~ShopModelTest() override { CurrencyAssets::ResetInstance(); }
  // Also usable after construction: the registry points to `first`, so a package added later is
  // found by the next query.
  void Add(const char* sku) {
    first.AddPackage(MagicPackageFactory().GetPackage(sku, all, OfferType::none, shops, false, std::nullopt));
  }
  std::vector<std::string> Shown(PayingStatus status, bool desc) {
    // Passing nullopt instead of a list makes the model fetch its packages from the registry.
    ShopModel model(ShopType::defaultShop(), OfferType::any, status, std::nullopt, desc);
    return Skus(model.GetPackages());
  }

  const std::vector<PayingStatus> all = {PayingStatusHelper::any.begin(), PayingStatusHelper::any.end()};
  const std::vector<ShopType> shops = {ShopType::defaultShop()};
  ListCatalog first;
  ListCatalog second;
};

TEST_F(ShopModelTest, OrderAscendingOrDescendingForDolphins) {
  using S = std::vector<std::string>;
  // "10_magic_10" and "16_magic_10" tie and keep the registry's order both ways.
  const S ascending = {"1_piggybank_2", "3_piggybank_10", "daily_free", "1_magic_2", "4_magic_5", "10_magic_10", "16_magic_10", "65_magic_40"};
  // The exact reverse of `ascending` except for the tied pair: "10_magic_10" stays ahead of
  // "16_magic_10". Reversing a sorted list would swap them, so the sort has to be stable in both
  // directions.
  const S descending = {"65_magic_40", "10_magic_10", "16_magic_10", "4_magic_5", "1_magic_2", "daily_free", "3_piggybank_10", "1_piggybank_2"};
  struct Case {
    PayingStatus status;
    bool desc;
    S expected;
  };
  // The flag takes effect for dolphins only; regular payers and whales get the ascending list even
  // when it is set.
  for (const Case& c : {Case{PayingStatus::dolphin, true, descending}, Case{PayingStatus::dolphin, false, ascending},
                        Case{PayingStatus::regular, true, ascending}, Case{PayingStatus::whale, true, ascending}}) {
    EXPECT_EQ(Shown(c.status, c.desc), c.expected) << ToString(c.status) << " " << c.desc;
  }
  // Given packages are only ordered.
  ShopModel given(ShopType::zeroShop(), OfferType::none, PayingStatus::regular,
                  std::vector<CurrencyPackage*>{first.GetPackage("65_magic_40"), first.GetPackage("1_magic_2")}, false);
  // Both packages belong to the default shop while the model is for zeroShop, so their presence
  // shows that a given list is not filtered by shop.
  EXPECT_EQ(Skus(given.GetPackages()), (S{"1_magic_2", "65_magic_40"}));
  EXPECT_EQ(given.ToString(), "[ShopModel] ShopType zeroShop, Magic none regular");
}

TEST_F(ShopModelTest, QueriesSkipFreeAndPiggyBankPackages) {
  ShopModel model(ShopType::defaultShop(), OfferType::any, PayingStatus::regular, std::nullopt, false);
  ASSERT_NE(model.GetLowestPricePackage(), nullptr);
  // "1_piggybank_2" has the same price and "daily_free" sorts earlier, but neither may win here.
  EXPECT_EQ(model.GetLowestPricePackage()->GetSku(), "1_magic_2");
  EXPECT_EQ(model.GetPiggyBankPackage()->GetSku(), "3_piggybank_10") << "the last valid one in list order";
  // The cast holds because the fixture created this SKU as an OpenPiggyBankPackage.
  static_cast<OpenPiggyBankPackage*>(second.GetPackage("3_piggybank_10"))->valid = false;
  // The same model now falls back to the other piggy bank, so validity is read on each query and
  // not stored when the model is built.
  EXPECT_EQ(model.GetPiggyBankPackage()->GetSku(), "1_piggybank_2");
  EXPECT_EQ(Skus(model.GetFreePackages(false)), std::vector<std::string>{"daily_free"});

  // Ties keep the earlier package.
  Add("9_magic_2");
  ShopModel tie(ShopType::defaultShop(), OfferType::any, PayingStatus::regular,
                std::vector<CurrencyPackage*>{first.GetPackage("9_magic_2"), first.GetPackage("1_magic_2")}, false);
  EXPECT_EQ(tie.GetLowestPricePackage()->GetSku(), "9_magic_2");
  ShopModel onlyFree(ShopType::defaultShop(), OfferType::any, PayingStatus::regular,
                     std::vector<CurrencyPackage*>{second.GetPackage("daily_free"), second.GetPackage("3_piggybank_10")}, false);
  EXPECT_EQ(onlyFree.GetLowestPricePackage(), nullptr);
  // Null although a piggy bank is in the list, because "3_piggybank_10" was marked invalid earlier
  // in this test.
  EXPECT_EQ(onlyFree.GetPiggyBankPackage(), nullptr);
}

TEST_F(ShopModelTest, AnEmptyShopAsksTheRegistryAgain) {
  ShopModel model(ShopType::menuShop(), OfferType::any, PayingStatus::nonPayer, std::nullopt, false);
  EXPECT_FALSE(model.GetPiggyBankPackage());
  const std::vector<ShopType> menu = {ShopType::menuShop()};
  // Meant for regular payers while the model asks as a nonPayer, and still expected to be found:
  // outside sale SKUs the two statuses are not kept apart.
  first.AddPackage(MagicPackageFactory().GetPackage("7_magic_3", {PayingStatus::regular}, OfferType::none, menu, false,
                                                    std::nullopt));
  // The model was built while the shop was empty and has not been rebuilt, so this count can only
  // come from a new look at the registry.
  EXPECT_EQ(model.GetNumberOfPackages(), 1);
  EXPECT_TRUE(model.HasPackages());
  EXPECT_EQ(Skus(model.GetPackages()), std::vector<std::string>{"7_magic_3"});
}

TEST_F(ShopModelTest, UpsaleShops) {
  // An upsale depends on the package being bought, so a null one makes the constructor throw.
  EXPECT_THROW(ShopModel(ShopType::upsaleShop(), OfferType::any, PayingStatus::nonPayer, ShopType::defaultShop(), nullptr),
               Exception);
  CurrencyPackage* bought = first.GetPackage("4_magic_5");
  ShopModel none(ShopType::upsaleShop(), OfferType::any, PayingStatus::nonPayer, ShopType::defaultShop(), bought);
  // No catalog answers with an upsale, which gives an empty shop and not an error.
  EXPECT_EQ(none.GetNumberOfPackages(), 0);
  first.upsale = first.GetPackage("65_magic_40");
  ShopModel one(ShopType::upsaleShop(), OfferType::any, PayingStatus::nonPayer, ShopType::defaultShop(), bought);
  EXPECT_EQ(Skus(one.GetPackages()), std::vector<std::string>{"65_magic_40"});
  // A second catalog now answers as well. The model does not choose between the two but throws,
  // and the message names the bought package, not the competing upsales.
  second.upsale = first.GetPackage("10_magic_10");
  try {
    ShopModel two(ShopType::upsaleShop(), OfferType::any, PayingStatus::nonPayer, ShopType::defaultShop(), bought);
    ADD_FAILURE() << "two upsales";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Found multiple upsale packages for 4_magic_5");
  }
  // Lookup by SKU reaches past the first catalog: this package exists only in `second`. An unknown
  // SKU gives null.
  EXPECT_EQ(CurrencyAssets::Instance().GetPackage("3_piggybank_10"), second.GetPackage("3_piggybank_10"));
  EXPECT_EQ(CurrencyAssets::Instance().GetPackage("nothing"), nullptr);
}

}  // namespace
}  // namespace Quenfold
