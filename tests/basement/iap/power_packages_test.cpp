/*
 * Drives the power refill catalog through a fake run whose activity a test can switch off. The
 * fixture installs that run as the global player storage, fixes the run speed at Regular and drops
 * the catalog singleton, so no catalog from an earlier test carries over. Tests set the last
 * purchased step, then ask which skus are offered or consume a package, and read the outcome back
 * from the same storage. The last test covers the shared catalog slot and the scraps classes,
 * which throw.
 */
#include "basement/iap/power_packages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basement/basement_qf_module.h"
#include "basement/default_power_packages.h"
#include "basement/storage/basement_player_storage.h"
#include "core/util/exceptions.h"
#include "support/storage_fixture.h"

namespace Quenfold::Orlun::Basement::IAP {
namespace {

using QFIAP::ShopType;

class RunningBasement : public BasementPlayerStorage {
 public:
  explicit RunningBasement(BasementQFModule* module) : BasementPlayerStorage(module) {}
  // Lets a test leave the run by flipping the flag, with no stored value touched.
  bool IsActive() const override { return active; }
  bool active = true;
};

class PowerPackagesTest : public StorageTest {
 protected:
  PowerPackagesTest() {
    BasementPlayerStorage::SetInstance(&storage);
    storage.SetEventType(BasementEventType::Regular);
    BasementQFModule::runSpeed = [] { return BasementEventType::Regular; };
    DefaultPowerPackages::ResetInstance();
  }
  // Runs before the members are destroyed, so the global pointer is cleared while storage still
  // exists. runSpeed is static and would otherwise keep this lambda for the next test.
  ~PowerPackagesTest() override {
    DefaultPowerPackages::ResetInstance();
    BasementQFModule::runSpeed = nullptr;
    BasementPlayerStorage::SetInstance(nullptr);
  }

  // The skus a player of that status is offered in the refill shop.
  std::vector<std::string> Offered(PayingStatus status) {
    std::vector<std::string> skus;
    for (CurrencyPackage* package : DefaultPowerPackages::Instance().GetValidPackages(ShopType::defaultPowerShop(), status, OfferType::none)) {
      skus.push_back(package->GetSku());
    }
    return skus;
  }

  // Declared ahead of storage, which takes its address while being built.
  BasementQFModule module;
  RunningBasement storage{&module};
};

TEST_F(PowerPackagesTest, APlayerIsOfferedOneRefillWhosePriceStepsUpWithTheRun) {
  struct Case {
    int last;
    PayingStatus status;
    std::vector<std::string> offered;
  };
  // The next refill depends on the last one bought: 0 gives 2, or 3 for dolphin and whale; both 2
  // and 3 lead to 5, 5 leads to 10, and 10 stays at 10. Values between the steps, such as 1 and 4,
  // and negative ones match no step and offer nothing.
  const Case cases[] = {
      {0, PayingStatus::nonPayer, {"refill_power_2"}}, {0, PayingStatus::regular, {"refill_power_2"}},
      {0, PayingStatus::dolphin, {"refill_power_3"}},  {0, PayingStatus::whale, {"refill_power_3"}},
      {2, PayingStatus::regular, {"refill_power_5"}},  {3, PayingStatus::whale, {"refill_power_5"}},
      {5, PayingStatus::nonPayer, {"refill_power_10"}}, {10, PayingStatus::dolphin, {"refill_power_10"}},
      {1, PayingStatus::regular, {}},                  {4, PayingStatus::whale, {}},
      {-2, PayingStatus::regular, {}},
  };
  for (const Case& c : cases) {
    // The catalog is not reset between cases, so the offer has to follow the stored value at the
    // time of the call.
    storage.SetLastPurchasedPowerPackageValue(c.last);
    EXPECT_EQ(Offered(c.status), c.offered) << "last " << c.last << " status " << static_cast<int>(c.status);
  }
  // The first rows show that 0 offers a refill, so an empty list now can come only from the
  // inactive run.
  storage.SetLastPurchasedPowerPackageValue(0);
  storage.active = false;
  EXPECT_TRUE(Offered(PayingStatus::regular).empty()) << "nothing outside a run";
}

// Only a purchase that grants content refills and raises the step.
TEST_F(PowerPackagesTest, ABoughtRefillFillsPowerToTheMaximumAndRaisesTheStep) {
  struct Case {
    PurchaseResult result;
    bool refills;
  };
  for (const Case& c : {Case{PurchaseResult::success, true}, Case{PurchaseResult::skippedFlow, true},
                        Case{PurchaseResult::notValid, false}, Case{PurchaseResult::canceled, false},
                        Case{PurchaseResult::failed, false}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // A granting result changes both values, so they are written back for each case.
    storage.SetLastPurchasedPowerPackageValue(0);
    storage.SetHealthPoints(3);
    CurrencyPackage* package = DefaultPowerPackages::Instance().GetPackage("refill_power_2");
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->GetCurrencyType(), CurrencyName::Power);
    ASSERT_EQ(package->GetProducts().size(), 1u);
    EXPECT_EQ(package->GetFirstProduct()->GetName(), "refill_power_2");
    package->Consume(c.result);
    EXPECT_EQ(storage.GetHealthPoints(), c.refills ? storage.GetMaxHealthPoints() : 3);
    EXPECT_EQ(storage.GetLastPurchasedPowerPackageValue(), c.refills ? 2 : 0);
  }
  // With a maximum of 3, a refill and no refill would look the same above.
  ASSERT_GT(storage.GetMaxHealthPoints(), 3);
}

TEST_F(PowerPackagesTest, TheStoreFindsTheBasementsCatalogAndTheScrapsSellNothing) {
  // The cast makes both sides pointers to the same base, which is what the slot hands out.
  EXPECT_EQ(&PowerCatalogSlot::Instance(), static_cast<IProductProvider*>(&DefaultPowerPackages::Instance()));
  EXPECT_EQ(DefaultPowerPackages::Instance().GetAllPackages().size(), 4u);
  EXPECT_THROW(DefaultScrapsPackages::Instance(), NotImplementedException);
  auto scraps = CurrencyPackage::Create<ScrapsPackage>("scraps_pack_5", std::vector<PayingStatus>{PayingStatus::regular},
                                                        OfferType::none, std::vector<ShopType>{ShopType::defaultScrapsShop()}, false,
                                                        CurrencyPackage::Tags{});
  EXPECT_EQ(scraps->priceSku, 5.0f);
  EXPECT_EQ(scraps->ToString(), "[ScrapsPackage: sku=scraps_pack_5]");
  EXPECT_THROW(scraps->IsValid(), NotImplementedException);
  EXPECT_THROW(scraps->Consume(PurchaseResult::success), NotImplementedException);
  EXPECT_NO_THROW(scraps->Consume(PurchaseResult::canceled));
}

}  // namespace
}  // namespace Quenfold::Orlun::Basement::IAP
