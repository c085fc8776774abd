/*
 * Checks which packages CurrencyAssets::Instance() offers, depending on the purchase module that
 * is registered and on its shop kind. The registry is shared by the whole process and is built on
 * first use, so a change of module or kind takes effect only after ResetInstance(). The fixture
 * also resets it before and after each test, so that no test sees a registry built by another.
 */
#include "economy/store/store_iap_currency_assets.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/packages/catalogs.h"
#include "economy/store/iap_qf_module.h"
#include "platform/system/log_sink.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using QFIAP::StoreIAP::StoreIAPCurrencyAssets;

class StoreIAPCurrencyAssetsTest : public StorageTest {
 protected:
  StoreIAPCurrencyAssetsTest() { CurrencyAssets::ResetInstance(); }
  ~StoreIAPCurrencyAssetsTest() override { CurrencyAssets::ResetInstance(); }

  TestModuleManager modules;
  QFIAP::IAPQFModule iap;
  platform::LogSink::Capture logs;
};

// The registry made at first use holds the catalogs of the purchase module's shop kind, in order.
TEST_F(StoreIAPCurrencyAssetsTest, TheRegistryMadeAtFirstUseListsThePurchaseModulesCatalogs) {
  modules.Add(&iap);
  for (const char* kind : {"magic", "magic_orlun", "magic_cravel"}) {
    SCOPED_TRACE(kind);
    iap.shop_manager_type.OverwriteValue(kind);
    CurrencyAssets::ResetInstance();
    CurrencyAssets& assets = CurrencyAssets::Instance();
    EXPECT_NE(dynamic_cast<StoreIAPCurrencyAssets*>(&assets), nullptr);
    std::vector<CurrencyPackage*> expected;
    for (IProductProvider* provider : iap.GetProductProviders()) {
      for (CurrencyPackage* package : provider->GetAllPackages()) expected.push_back(package);
    }
    // An empty list would let the comparison below pass without proving anything, and front()
    // needs at least one element.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(assets.GetAllPackages(), expected);
    EXPECT_EQ(assets.GetPackage(expected.front()->GetSku()), expected.front());
  }
}

TEST_F(StoreIAPCurrencyAssetsTest, WithoutTheModuleOrWithAShopKindItDoesNotKnowTheRegistryIsEmpty) {
  EXPECT_TRUE(CurrencyAssets::Instance().GetAllPackages().empty());
  modules.Add(&iap);
  for (const char* kind : {"versus", "nosuch"}) {
    SCOPED_TRACE(kind);
    iap.shop_manager_type.OverwriteValue(kind);
    CurrencyAssets::ResetInstance();
    EXPECT_TRUE(CurrencyAssets::Instance().GetAllPackages().empty());
  }
  // The capture belongs to the fixture, so the count spans the whole test: three empty registries
  // were built, but only two exceptions may be logged.
  EXPECT_EQ(logs.Count(platform::LogLevel::Exception), 2u);
}

}  // namespace
}  // namespace Quenfold
