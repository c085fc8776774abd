#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/currency.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/views/balance_holder.h"
#include "economy/views/currency_balance_vms.h"
#include "navigation/core/insertable.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene/scene_object.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using platform::SceneObject;

// A screen with the three counter slots, on the real slot manager, and counters that are templates.
class BalanceHolderTest : public Testing::NavigationTest {
 protected:
  BalanceHolderTest() {
    BuildNavigationScene();
    AddCounter<MagicBalanceVM>(BalanceHolder::kMagicTemplate, BalanceHolder::kMagicSlot);
    AddCounter<DiamondBalanceVM>(BalanceHolder::kDiamondsTemplate, BalanceHolder::kDiamondsSlot);
    AddCounter<PiggyBankBalanceVM>(BalanceHolder::kPiggyBankTemplate, BalanceHolder::kPiggyBankSlot);
    screen = platform::CreateUiObject("Screen", scaler->GetScaledHolder());
    for (const char* slot : {BalanceHolder::kMagicSlot, BalanceHolder::kDiamondsSlot, BalanceHolder::kPiggyBankSlot}) {
      platform::CreateUiObject(slot, screen)->AddComponent<Slot>(std::vector<std::string>{slot});
    }
    holder = screen->AddComponent<BalanceHolder>();
    Step();
  }

  template <class VM>
  void AddCounter(const char* name, const char* slot) {
    bundle->AddTemplate(BalanceHolder::kFeature, "default", name, [name, slot](SceneObject* parent) {
      SceneObject* counter = platform::CreateUiObject(name, parent);
      counter->AddComponent<Insertable>(std::vector<std::string>{slot});
      counter->AddComponent<VM>();
      return counter;
    });
  }

  TestModuleManager modules;
  SceneObject* screen = nullptr;
  BalanceHolder* holder = nullptr;
};

TEST_F(BalanceHolderTest, ThePiggyBankCounterComesOnlyWhenItsModuleIsOn) {
  struct Case {
    const char* name;
    bool hasModule;
    const char* enabled;
    bool piggyBank;
  };
  for (const Case& c : std::vector<Case>{{"no module", false, "TRUE", false},
                                         {"module off", true, "FALSE", false},
                                         {"module on", true, "TRUE", true}}) {
    SCOPED_TRACE(c.name);
    PiggyBankQFModule piggyBank;
    piggyBank.enabled.OverwriteValue(c.enabled);
    modules.Clear();
    if (c.hasModule) modules.Add(&piggyBank);
    auto* fresh = platform::CreateUiObject("Holder", screen)->AddComponent<BalanceHolder>();
    fresh->AddComponentsInHolders(screen);
    Step();
    EXPECT_NE(fresh->CounterFor(CurrencyName::Magic), nullptr);
    EXPECT_NE(fresh->CounterFor(CurrencyName::Diamonds), nullptr);
    EXPECT_EQ(fresh->CounterFor(CurrencyName::PiggyBank) != nullptr, c.piggyBank);
    fresh->currencyBalanceVMs.clear();
    for (const char* slot : {BalanceHolder::kMagicSlot, BalanceHolder::kDiamondsSlot, BalanceHolder::kPiggyBankSlot}) {
      for (const auto& child : screen->Find(slot)->Children()) SceneObject::Destroy(child.get());
    }
    SceneObject::Destroy(fresh->GetSceneObject());
    Step();
    modules.Clear();
  }
}

TEST_F(BalanceHolderTest, OptionsAndForcedAmountsReachTheAttachedCounters) {
  holder->AddComponentsInHolders(screen);
  holder->AddComponentsInHolders(screen);  // filled once
  Step();
  EXPECT_EQ(screen->Find(BalanceHolder::kMagicSlot)->Children().size(), 1u);
  holder->SetAdditionalOptions(false, 2);
  holder->ForceSetCurrentAmount(CurrencyName::Magic, 40);
  holder->ForceSetCurrentAmount(CurrencyName::PiggyBank, 7);  // not attached: nothing
  BaseCurrencyBalanceVM* magic = holder->CounterFor(CurrencyName::Magic);
  ASSERT_NE(magic, nullptr);
  EXPECT_FALSE(magic->randomIconPositions);
  EXPECT_EQ(magic->animationIconStep, 2);
  EXPECT_EQ(magic->CurrentAmount(), 40);
  EXPECT_EQ(holder->CounterFor(CurrencyName::Diamonds)->animationIconStep, 2);
}

}  // namespace
}  // namespace Quenfold
