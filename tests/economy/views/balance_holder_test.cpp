/*
 * Checks that currency counters appear in the slots of a screen, and that a modal shows or hides
 * them as shops open and close. BalanceHolder creates counters from templates, and each counter
 * names its slot through an Insertable, which the navigation scene's slot manager matches with a
 * Slot on the screen. BalanceHolderAttacher does the same one level up: it places a whole holder
 * into a modal and reacts to the shop messages on the bus. Step() runs between an action and its
 * check, so that queued work can finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/currency.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/shop/shop_model.h"
#include "economy/shop_channel.h"
#include "economy/views/balance_holder.h"
#include "economy/shop/balance_holder_attacher.h"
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
  // The templates are registered before any holder is asked to fill its slots. The screen gets one
  // slot object per currency, named after the slot so that Find() can reach it.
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
    // The lambda copies the two pointers, not the text, so the names passed in must outlive the
    // template; the constants of BalanceHolder do.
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

// The piggy bank needs both a registered module and its enabled setting, while the magic and
// diamond counters must appear in all three cases.
TEST_F(BalanceHolderTest, ThePiggyBankCounterComesOnlyWhenItsModuleIsOn) {
  struct Case {
    const char* name;
    bool hasModule;
    const char* enabled;
    bool piggyBank;
  };
  // The first case leaves the setting at TRUE, which shows that an enabled module counts for
  // nothing until it is registered.
  for (const Case& c : std::vector<Case>{{"no module", false, "TRUE", false},
                                         {"module off", true, "FALSE", false},
                                         {"module on", true, "TRUE", true}}) {
    SCOPED_TRACE(c.name);
    PiggyBankQFModule piggyBank;
    piggyBank.enabled.OverwriteValue(c.enabled);
    modules.Clear();
    if (c.hasModule) modules.Add(&piggyBank);
    // A holder fills its slots only once, so each case needs a new one to have the module looked
    // at again.
    auto* fresh = platform::CreateUiObject("Holder", screen)->AddComponent<BalanceHolder>();
    fresh->AddComponentsInHolders(screen);
    Step();
    EXPECT_NE(fresh->CounterFor(CurrencyName::Magic), nullptr);
    EXPECT_NE(fresh->CounterFor(CurrencyName::Diamonds), nullptr);
    EXPECT_EQ(fresh->CounterFor(CurrencyName::PiggyBank) != nullptr, c.piggyBank);
    // The holder forgets its counters before they are destroyed, so it keeps no pointers to dead
    // objects. The slots are then emptied, or the counters of this case would still be there in
    // the next.
    fresh->currencyBalanceVMs.clear();
    for (const char* slot : {BalanceHolder::kMagicSlot, BalanceHolder::kDiamondsSlot, BalanceHolder::kPiggyBankSlot}) {
      for (const auto& child : screen->Find(slot)->Children()) SceneObject::Destroy(child.get());
    }
    SceneObject::Destroy(fresh->GetSceneObject());
    Step();
    // The module is local to the loop body, so its registration has to end before it goes out of
    // scope.
    modules.Clear();
  }
}

TEST_F(BalanceHolderTest, OptionsAndForcedAmountsReachTheAttachedCounters) {
  holder->AddComponentsInHolders(screen);
  holder->AddComponentsInHolders(screen);  // filled once
  Step();
  EXPECT_EQ(screen->Find(BalanceHolder::kMagicSlot)->Children().size(), 1u);
  // The options go to the attached counters together, which is why the diamond counter is checked
  // below as well. The forced amount, by contrast, reaches only the currency it names.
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

// A modal with the holder's slot; the holder template carries the counters' slots and a hidden
// conversion text.
class BalanceHolderAttacherTest : public BalanceHolderTest {
 protected:
  // The base constructor has already built the scene and registered the counter templates, which
  // the holder made here draws on. The template has no piggy-bank slot. Its conversion text starts
  // inactive, so finding it active later proves that the attacher switched it on.
  BalanceHolderAttacherTest() {
    bundle->AddTemplate(BalanceHolder::kFeature, "default", BalanceHolderAttacher::kHolderTemplate, [](SceneObject* parent) {
      SceneObject* made = platform::CreateUiObject(BalanceHolderAttacher::kHolderTemplate, parent);
      made->AddComponent<Insertable>(std::vector<std::string>{BalanceHolderAttacher::kHolderSlot});
      made->AddComponent<BalanceHolder>();
      platform::CreateUiObject(BalanceHolderAttacher::kConversionText, made)->SetActive(false);
      for (const char* slot : {BalanceHolder::kMagicSlot, BalanceHolder::kDiamondsSlot}) {
        platform::CreateUiObject(slot, made)->AddComponent<Slot>(std::vector<std::string>{slot});
      }
      return made;
    });
    modal = platform::CreateUiObject("Modal", scaler->GetScaledHolder());
    platform::CreateUiObject(BalanceHolderAttacher::kHolderSlot, modal)
        ->AddComponent<Slot>(std::vector<std::string>{BalanceHolderAttacher::kHolderSlot});
    attacher = modal->AddComponent<BalanceHolderAttacher>();
    Step();
    // The attach handler is called directly, because no modal is opened through navigation here.
    // The step after it lets the holder and then its counters settle into their slots.
    Events::ModalChannel::AtModalAttach attach(nullptr);
    attacher->AtModalAttach(attach);
    Step();
  }
  // True only when a holder exists and its magic counter is attached, so a holder that is still
  // empty counts as hidden.
  bool Shown() const {
    SceneObject* holder = attacher->currentBalanceHolder.Get();
    return holder != nullptr && holder->GetComponent<BalanceHolder>()->CounterFor(CurrencyName::Magic) != nullptr;
  }
  static std::shared_ptr<QFIAP::ShopModel> Shop(const QFIAP::ShopType& type) {
    return std::make_shared<QFIAP::ShopModel>(type);
  }

  SceneObject* modal = nullptr;
  BalanceHolderAttacher* attacher = nullptr;
};

// Each case opens a shop, checks the balances, closes it and must end with them visible, which is
// also the starting state of the next case. A message without a model is treated like the default
// shop and hides them.
TEST_F(BalanceHolderAttacherTest, ShopsCoverTheBalancesButThePiggyBankInfoShopKeepsThem) {
  ASSERT_TRUE(Shown());
  EXPECT_TRUE(attacher->currentBalanceHolder->Find(BalanceHolderAttacher::kConversionText)->ActiveSelf());
  struct Case {
    const char* name;
    std::shared_ptr<QFIAP::ShopModel> model;
    bool shownWhileOpen;
  };
  for (const Case& c : std::vector<Case>{{"default shop", Shop(QFIAP::ShopType::defaultShop()), false},
                                         {"no model", nullptr, false},
                                         {"piggy-bank info shop", Shop(QFIAP::ShopType::diamondsPiggyBankCurrencyInfoShop()), true}}) {
    SCOPED_TRACE(c.name);
    EventBus::Instance().Publish(ShopChannel::ShopModalOpened(c.model));
    Step();
    EXPECT_EQ(Shown(), c.shownWhileOpen);
    EventBus::Instance().Publish(ShopChannel::ShopModalFinished(c.model, true));
    Step();
    EXPECT_TRUE(Shown());
    // Matters most for the info shop: its holder stayed in place while the shop was open, so
    // closing must not add a second.
    EXPECT_EQ(modal->Find(BalanceHolderAttacher::kHolderSlot)->GetComponentsInChildren<BalanceHolder>().size(), 1u)
        << "one holder at a time";
  }
  // The default shop hid the balances in the first case. After the detach the same message must
  // change nothing, and the holder itself stays in the modal.
  Events::ModalChannel::AtModalDetach detach;
  attacher->AtModalDetach(detach);
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(Shop(QFIAP::ShopType::defaultShop())));
  Step();
  EXPECT_TRUE(Shown()) << "a detached modal no longer listens";
}

}  // namespace
}  // namespace Quenfold
