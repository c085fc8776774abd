/*
 * Checks which diamond shop opens for a player with empty balances who has not been shown the
 * welcome shop. The fixture answers the balance queries on the event bus with zeros, and the test
 * varies whether the welcome package module is present and whether it is switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "economy/currencies_channel.h"
#include "economy/offers/welcome_package_module.h"
#include "economy/shop_type.h"
#include "economy/store/diamond_shop_manager.h"
#include "economy/store/welcome_shop_flag.h"
#include "economy/welcome_package_switch.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using QFIAP::ShopType;

// A new player without magic or diamonds: the diamond shops' welcome shop gives way to a
// switched-on welcome package.
class WelcomeShopChoiceTest : public StorageTest {
 protected:
  WelcomeShopChoiceTest() {
    auto& bus = EventBus::Instance();
    bus.AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Magic>>(this, [](auto& e) { e.callback(0, 0); });
    bus.AddListener<CurrenciesChannel::GetAvailableCurrency<Currency::Diamonds>>(this, [](auto& e) { e.callback(0, 0); });
    WelcomeShopFlag::SetShown(false);
  }
  // The listeners were added with this as their owner, so the same pointer removes them all.
  ~WelcomeShopChoiceTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }
  TestModuleManager modules;
};

TEST_F(WelcomeShopChoiceTest, TheWelcomePackageModuleHoldsTheWelcomeDiamondShopBack) {
  WelcomePackageModule module;
  EXPECT_EQ(module.Slug(), WelcomePackageSwitch::kModuleSlug) << "the shops find the module by this name";
  struct Case {
    const char* name;
    bool inBuild;
    const char* enabled;
    ShopType shop;
  };
  const std::vector<Case> cases = {
      {"no welcome package", false, "TRUE", ShopType::welcomeDiamondsShop()},
      {"welcome package on", true, "TRUE", ShopType::zeroDiamondsShop()},
      {"welcome package off", true, "FALSE", ShopType::welcomeDiamondsShop()},
  };
  Diamonds::DiamondShopManager manager(false);
  // One shop manager serves all cases, so its answer has to follow the module's current state on
  // each call. In the first case the switch reads TRUE but the module is not added, which shows
  // that the switch alone does not hold the shop back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    modules.Clear();
    if (c.inBuild) modules.Add(&module);
    module.enabled.OverwriteValue(c.enabled);
    EXPECT_EQ(manager.GetValidShopToOpen(), c.shop);
  }
}

}  // namespace
}  // namespace Quenfold
