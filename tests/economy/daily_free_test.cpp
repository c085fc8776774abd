/*
 * Checks the daily free currency from the cooldown up to the shop. A cooldown stores the time of
 * the last claim; the currency's keeper makes the cooldown while the daily quantity is above zero;
 * the catalog holds a free package that grants the quantity and starts the wait again. The
 * catalogs are built from the module settings on first use, so a test sets the settings first,
 * then makes the keepers, then asks for a catalog. Reward grants, the update gift's module and the
 * rewarded ad package are covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/util/exceptions.h"
#include "core/storage/qf_player_prefs.h"
#include "crosspromo/rewarded_ad_qf_module.h"
#include "economy/daily/app_update_gift_manager.h"
#include "economy/currencies_channel.h"
#include "economy/daily/app_update_gift_manager_qf_module.h"
#include "economy/diamonds/free_diamonds_cooldown.h"
#include "economy/magic/free_magic_cooldown.h"
#include "economy/daily/reward_manager.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/packages/catalogs.h"
#include "economy/packages/packages.h"
#include "economy/shop_type.h"
#include "platform/scene/scene_object.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

constexpr std::int64_t kDailyNow = 1'700'000'000;

class DailyFreeTest : public StorageTest {
 protected:
  // The modules are registered because the catalogs are not handed one; cooldowns and keepers get
  // theirs directly.
  DailyFreeTest() {
    SetUnixTime(kDailyNow);
    modules.Add(&magicModule);
    modules.Add(&diamondsModule);
  }
  TestModuleManager modules;
  MagicQFModule magicModule;
  DiamondsQFModule diamondsModule;
};

// Both cooldowns follow the same clock rules under their own keys.
TEST_F(DailyFreeTest, CooldownsCountFromTheLastClaimOnTheDeviceClock) {
  FreeMagicCooldown magic(magicModule);
  FreeDiamondsCooldown diamonds(diamondsModule);
  for (FreeCurrencyCooldown* cooldown : std::vector<FreeCurrencyCooldown*>{&magic, &diamonds}) {
    SCOPED_TRACE(cooldown->GetRewardCooldownKey());
    SetUnixTime(kDailyNow);
    QFPlayerPrefs::DeletePref(cooldown->GetRewardCooldownKey());
    EXPECT_EQ(cooldown->GetRemainingSeconds(), 0) << "never claimed";
    EXPECT_TRUE(cooldown->CanBeClaimed());

    // The argument is how many seconds ago the claim was made. 0 stores the present time, so a
    // full 86400 seconds remain; at 86399 seconds one is left, and at 86400 the claim is free
    // again.
    cooldown->SetLastClaim(0);
    EXPECT_EQ(QFPlayerPrefs::GetPref(cooldown->GetRewardCooldownKey(), 0), kDailyNow);
    EXPECT_EQ(cooldown->GetRemainingSeconds(), 86400) << "just claimed";
    EXPECT_FALSE(cooldown->CanBeClaimed());
    SetUnixTime(kDailyNow + 86399);
    EXPECT_EQ(cooldown->GetRemainingSeconds(), 1);
    SetUnixTime(kDailyNow + 86400);
    EXPECT_EQ(cooldown->GetRemainingSeconds(), 0) << "a day later";
    EXPECT_TRUE(cooldown->CanBeClaimed());

    cooldown->SetLastClaim(0);
    SetUnixTime(kDailyNow);  // the clock set back a day after the claim: the wait grows past the cooldown
    // The claim was stored at kDailyNow + 86400 and the clock now reads kDailyNow, so the wait is
    // 86400 until the claim time plus 86400 of cooldown.
    EXPECT_EQ(cooldown->GetRemainingSeconds(), 2 * 86400);
    // A claim dated 90000 seconds back lies beyond the 86400 of the cooldown.
    cooldown->SetLastClaim(90000);
    EXPECT_TRUE(cooldown->CanBeClaimed()) << "the debug reset";
  }
  // The keys are the names under which a claim is found again; under a renamed key an earlier
  // claim would read as never made.
  EXPECT_STREQ(magic.GetRewardCooldownKey(), "rewardCooldownKey");
  EXPECT_STREQ(diamonds.GetRewardCooldownKey(), "diamondsCooldownKey");
}

// The cooldown length is read once; the quantity at every ask.
TEST_F(DailyFreeTest, TheCooldownLengthIsReadOnceAndTheQuantityEachTime) {
  magicModule.dailySecondsCD.OverwriteValue("60");
  FreeMagicCooldown magic(magicModule);
  // Changed after construction but before the first use, and 60 still holds, so the length is
  // taken in the constructor.
  magicModule.dailySecondsCD.OverwriteValue("600");
  magic.SetLastClaim(0);
  EXPECT_EQ(magic.GetRemainingSeconds(), 60);
  EXPECT_EQ(magic.GetQuantity(), 1);
  magicModule.dailyQuantity.OverwriteValue("3");
  EXPECT_EQ(magic.GetQuantity(), 3);
  EXPECT_EQ(magic.GetCurrencyType(), CurrencyName::Magic);
  EXPECT_EQ(FreeDiamondsCooldown(diamondsModule).GetQuantity(), 10);
}

TEST_F(DailyFreeTest, AClaimRecordsNowAndAnnouncesItself) {
  FreeMagicCooldown magic(magicModule);
  FreeDiamondsCooldown diamonds(diamondsModule);
  std::vector<const void*> claimed;
  auto& bus = EventBus::Instance();
  // The message type is tied to the cooldown class, and it carries the address of the cooldown,
  // which tells the listener exactly which object was claimed.
  bus.AddListener<CurrenciesChannel::RewardWasClaimed<FreeMagicCooldown>>(this, [&](auto& e) { claimed.push_back(e.daily); });
  bus.AddListener<CurrenciesChannel::RewardWasClaimed<FreeDiamondsCooldown>>(this, [&](auto& e) { claimed.push_back(e.daily); });
  magic.AtClaim(nullptr);
  diamonds.AtClaim(nullptr);
  EXPECT_EQ(claimed, (std::vector<const void*>{&magic, &diamonds}));
  EXPECT_FALSE(magic.CanBeClaimed());
  EXPECT_FALSE(diamonds.CanBeClaimed());
  // The listeners write to a local vector, so they must go before the test returns. The checks
  // above are EXPECT, not ASSERT, so a failed one does not skip this line.
  bus.RemoveAllListeners(static_cast<const void*>(this));
}

// Each keeper makes one cooldown, and only while its daily free currency is on.
TEST_F(DailyFreeTest, KeepersMakeTheirCooldownOnlyWhileTheDailyFreeIsOn) {
  MagicManager magic(magicModule);
  DiamondsManager diamonds(&diamondsModule);
  ASSERT_NE(magic.GetDailyCooldown(), nullptr);
  // Two calls give the same object, so callers share one cooldown.
  EXPECT_EQ(magic.GetDailyCooldown(), magic.GetDailyCooldown());
  ASSERT_NE(diamonds.GetDailyCooldown(), nullptr);

  // The missing cooldown is not remembered: with the quantity raised from 0 to 2 the same keeper
  // makes one on the next call. A keeper without a module gives null too.
  MagicQFModule offModule;
  offModule.dailyQuantity.OverwriteValue("0");
  MagicManager off(offModule);
  EXPECT_EQ(off.GetDailyCooldown(), nullptr);
  offModule.dailyQuantity.OverwriteValue("2");
  EXPECT_NE(off.GetDailyCooldown(), nullptr) << "asked again once it is on";
  EXPECT_EQ(DiamondsManager(nullptr).GetDailyCooldown(), nullptr);
}

// No keeper exists here, so the test sees the requests as they are sent, not a changed balance.
// Tournaments go out under the type TournamentWithoutCooldown.
TEST_F(DailyFreeTest, TheRewardManagerGrantsWithSourceReward) {
  std::vector<std::string> grants;
  auto& bus = EventBus::Instance();
  bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
      this, [&](auto& e) { grants.push_back("magic " + std::to_string(e.quantity) + " " + ToString(e.source)); });
  bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::TournamentWithoutCooldown>>(
      this, [&](auto& e) { grants.push_back("tournaments " + std::to_string(e.quantity)); });
  bus.AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Diamonds>>(
      this, [&](auto& e) { grants.push_back("diamonds " + std::to_string(e.quantity)); });
  auto* rewards = platform::SceneObject::Create("Rewards")->AddComponent<RewardManager>();
  rewards->GiveRewardMagic(3);
  rewards->GiveRewardTournaments(1);
  rewards->GiveRewardDiamond(20);
  EXPECT_EQ(grants, (std::vector<std::string>{"magic 3 Reward", "tournaments 1", "diamonds 20"}));
  bus.RemoveAllListeners(static_cast<const void*>(this));
}

TEST_F(DailyFreeTest, TheAppUpdateGiftModuleAlwaysMakesItsManager) {
  AppUpdateGiftManagerQFModule module;
  // The dot of the version becomes an underscore in the key: "1.46" gives
  // "update_gift_collected_1_46".
  EXPECT_EQ(AppUpdateGiftManager::CollectedKey(module.valid_version.AsString()), "update_gift_collected_1_46");
  EXPECT_EQ(module.GetCurrencyName(), CurrencyName::Magic);
  EXPECT_EQ(module.currency_quantity.AsInt(), 2);
  EXPECT_TRUE(module.show_at_game_start.AsBool());
  // Unlike the diamonds module, this one makes its manager even when disabled, so having a manager
  // does not mean that the gift is on.
  module.enabled.OverwriteValue("false");
  module.AtStartApp();
  ASSERT_NE(module.GetAppUpdateGiftManager(), nullptr);
  EXPECT_EQ(module.GetAppUpdateGiftManager()->module, &module);
}

std::vector<std::string> Skus(const std::vector<CurrencyPackage*>& packages) {
  std::vector<std::string> skus;
  for (const CurrencyPackage* package : packages) skus.push_back(package->GetSku());
  return skus;
}

// The catalogs hold the daily free packages while the currency's daily gift is on.
class DailyFreeCatalogTest : public DailyFreeTest {
 protected:
  // The catalogs are shared by the process and keep what they were built with, so one left by an
  // earlier test would ignore this test's settings.
  DailyFreeCatalogTest() {
    DefaultMagicPackages::ResetInstance();
    DefaultDiamondPackages::ResetInstance();
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Magic>>(
        this, [this](auto& e) { grants.push_back("magic " + std::to_string(e.quantity)); });
    EventBus::Instance().AddListener<CurrenciesChannel::UpdateCurrencyQuantity<Currency::Diamonds>>(
        this, [this](auto& e) { grants.push_back("diamonds " + std::to_string(e.quantity)); });
  }
  ~DailyFreeCatalogTest() override {
    // Runs before the base class members are destroyed, so the catalogs go while the modules still
    // exist.
    DefaultMagicPackages::ResetInstance();
    DefaultDiamondPackages::ResetInstance();
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
  }
  std::vector<std::string> grants;
};

TEST_F(DailyFreeCatalogTest, TheDailyFreePackagesSitInTheirShopsOutsideTheStore) {
  using QFIAP::ShopType;
  // The keepers come before the catalogs: building the diamond catalog with its daily gift on
  // throws when there is no diamonds keeper.
  MagicManager magic(magicModule);
  DiamondsManager diamonds(&diamondsModule);
  DefaultMagicPackages& magicCatalog = DefaultMagicPackages::Instance();
  DefaultDiamondPackages& diamondCatalog = DefaultDiamondPackages::Instance();
  struct Case {
    DefaultCurrencyPackagesBase* catalog;
    ShopType shop;
    bool holds;
  };
  const std::vector<Case> cases = {
      {&magicCatalog, ShopType::defaultShop(), true},          {&magicCatalog, ShopType::zeroShop(), true},
      {&magicCatalog, ShopType::welcomeShop(), false},         {&diamondCatalog, ShopType::defaultDiamondsShop(), true},
      {&diamondCatalog, ShopType::zeroDiamondsShop(), true},   {&diamondCatalog, ShopType::specialSaleEventShop(), true},
      {&diamondCatalog, ShopType::specialSaleEventZeroShop(), true}, {&diamondCatalog, ShopType::welcomeDiamondsShop(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shop.ToString());
    // A whale has no paid magic package: the daily gift is all the magic shops offer it.
    const std::vector<std::string> whale = Skus(c.catalog->GetValidPackages(c.shop, PayingStatus::whale, OfferType::any));
    // The sku names nonPayer, yet a whale is offered the package too, so the name says nothing
    // about who may see it.
    EXPECT_EQ(std::find(whale.begin(), whale.end(), "daily_free_nonPayer") != whale.end(), c.holds);
  }
  EXPECT_EQ(Skus(magicCatalog.GetValidPackages(ShopType::defaultShop(), PayingStatus::whale, OfferType::any)),
            std::vector<std::string>{"daily_free_nonPayer"});
  for (DefaultCurrencyPackagesBase* catalog : {static_cast<DefaultCurrencyPackagesBase*>(&magicCatalog),
                                               static_cast<DefaultCurrencyPackagesBase*>(&diamondCatalog)}) {
    // GetAllPackages is the list meant for the store, which must not be asked for a product that
    // has no price there.
    const std::vector<std::string> store = Skus(catalog->GetAllPackages());
    EXPECT_EQ(std::find(store.begin(), store.end(), "daily_free_nonPayer"), store.end()) << "never sold by the store";
  }
}

TEST_F(DailyFreeCatalogTest, AClaimGrantsTheDailyQuantityOnceAndRestartsTheCooldown) {
  // Set away from the default of 1, so the grant of 2 proves that the package follows the setting.
  magicModule.dailyQuantity.OverwriteValue("2");
  MagicManager magic(magicModule);
  DiamondsManager diamonds(&diamondsModule);
  CurrencyPackage* freeMagic = DefaultMagicPackages::Instance().GetPackage("daily_free_nonPayer");
  CurrencyPackage* freeDiamonds = DefaultDiamondPackages::Instance().GetPackage("daily_free_nonPayer");
  ASSERT_NE(freeMagic, nullptr);
  ASSERT_NE(freeDiamonds, nullptr);
  EXPECT_TRUE(freeMagic->IsFree());
  EXPECT_TRUE(freeMagic->IsValid());
  EXPECT_TRUE(freeDiamonds->IsValid());
  // Consume does both parts of a claim: it asks for the currency through the bus and records the
  // claim. The package turns invalid at once, which is what prevents a second claim on the same
  // day.
  freeMagic->Consume(PurchaseResult::skippedFlow);
  freeDiamonds->Consume(PurchaseResult::skippedFlow);
  EXPECT_EQ(grants, (std::vector<std::string>{"magic 2", "diamonds 10"}));
  EXPECT_FALSE(freeMagic->IsValid()) << "the cooldown runs";
  EXPECT_FALSE(freeDiamonds->IsValid());
  EXPECT_TRUE(logs.Contains("Got free 2 magic"));
}

TEST_F(DailyFreeCatalogTest, TheMagicGiftWaitsForItsKeeperAndFollowsItsQuantity) {
  // Without a keeper the magic package is in the catalog but not valid, and consuming it logs a
  // line and grants nothing. The diamonds package differs: it needs its keeper while it is made.
  auto* freeMagic = dynamic_cast<DailyFreeMagicPackage*>(DefaultMagicPackages::Instance().GetPackage("daily_free_nonPayer"));
  ASSERT_NE(freeMagic, nullptr);
  EXPECT_FALSE(freeMagic->IsValid()) << "no keeper yet";
  freeMagic->Consume(PurchaseResult::skippedFlow);
  EXPECT_TRUE(logs.Contains(DailyFreeMagicPackage::missingCooldownLine));
  EXPECT_TRUE(grants.empty()) << "nothing to grant before the keeper names the quantity";
  {
    // The quantity is set before the keeper is made, because making the keeper is what reaches the
    // waiting package. The package was created earlier and is not fetched again, so the same
    // object has to change.
    magicModule.dailyQuantity.OverwriteValue("3");
    MagicManager magic(magicModule);
    EXPECT_TRUE(freeMagic->IsValid());
    EXPECT_EQ(freeMagic->GetFirstProduct()->GetQuantity(), 3);
  }
  // The product still stands at 3 from the first keeper; the second one has to replace it with 4.
  magicModule.dailyQuantity.OverwriteValue("4");
  MagicManager again(magicModule);
  EXPECT_EQ(freeMagic->GetFirstProduct()->GetQuantity(), 4) << "a later announcement makes the product again";
}

TEST_F(DailyFreeCatalogTest, TheDiamondCatalogOffersTheRewardedAdWhileItsModuleIsOn) {
  using QFIAP::ShopType;
  DiamondsManager diamonds(&diamondsModule);
  RewardedAdQFModule ads;
  modules.Add(&ads);
  // The order matters: the log is kept across both rounds, so the line about missing ads must not
  // have appeared before the round with the module off.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    ads.enabled.OverwriteValue(on ? "true" : "false");
    // The module's state is read while the catalog is built, so the switch has no effect on a
    // catalog that already exists.
    DefaultDiamondPackages::ResetInstance();
    DefaultDiamondPackages& catalog = DefaultDiamondPackages::Instance();
    auto* package = dynamic_cast<RewardedAdDiamondPackage*>(catalog.GetPackage("ads_free_nonPayer"));
    EXPECT_EQ(package != nullptr, on);
    EXPECT_EQ(logs.Contains(DefaultDiamondPackages::noRewardedAdsLine), !on);
    if (package == nullptr) continue;
    for (const ShopType& shop : {ShopType::defaultDiamondsShop(), ShopType::zeroDiamondsShop(), ShopType::specialSaleEventShop(),
                                 ShopType::specialSaleEventZeroShop()}) {
      SCOPED_TRACE(shop.ToString());
      for (PayingStatus status : PayingStatusHelper::any) {
        // Uses GetPackages and not GetValidPackages, because the package is not valid yet, as the
        // last check of the round shows. It has to be listed for all four statuses.
        const std::vector<std::string> skus = Skus(catalog.GetPackages(shop, status, OfferType::any));
        EXPECT_NE(std::find(skus.begin(), skus.end(), "ads_free_nonPayer"), skus.end());
      }
    }
    const std::vector<std::string> store = Skus(catalog.GetAllPackages());
    EXPECT_EQ(std::find(store.begin(), store.end(), "ads_free_nonPayer"), store.end()) << "never sold by the store";
    EXPECT_FALSE(package->IsValid()) << "the limits are not made before the module starts";
  }
}

TEST_F(DailyFreeCatalogTest, WithoutTheDailyGiftOrItsKeeper) {
  // A quantity of 0 turns the gift off, and the catalogs then leave the package out instead of
  // holding an invalid one.
  magicModule.dailyQuantity.OverwriteValue("0");
  diamondsModule.dailyQuantity.OverwriteValue("0");
  EXPECT_EQ(DefaultMagicPackages::Instance().GetPackage("daily_free_nonPayer"), nullptr);
  EXPECT_EQ(DefaultDiamondPackages::Instance().GetPackage("daily_free_nonPayer"), nullptr);
  // The catalog built above has no gift in it and would simply be returned again; dropping it
  // makes the next call build one with the quantity of 10.
  DefaultDiamondPackages::ResetInstance();
  diamondsModule.dailyQuantity.OverwriteValue("10");
  // The diamonds gift reads its quantity when it is made: the keeper must be there first.
  EXPECT_THROW(DefaultDiamondPackages::Instance(), InvalidOperationException);
  // A daily package needs at least one paying status; an empty list is refused on creation.
  EXPECT_THROW(CurrencyPackage::Create<DailyFreeMagicPackage>(std::vector<PayingStatus>{}), ArgumentException);
}

}  // namespace
}  // namespace Quenfold
