/*
 * Runs the balance counters against real currency managers and checks the text they show and the
 * message they send when a count-up ends. A gain takes two messages: CurrencyPackReceived tells
 * the counter where the currency came from, then a quantity update changes the balance and starts
 * the count-up. When that is over, CurrencyAnimationFinished carries a closeModal flag, which the
 * fixture collects as text. Managers are created before their counters, so that a counter has a
 * balance to start from, and Step(180) leaves a count-up enough frames to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/time/timestamp_manager.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/iap_channel.h"
#include "economy/magic/magic_manager.h"
#include "economy/magic/magic_qf_module.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/shop_channel.h"
#include "economy/views/currency_balance_vms.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/storage_fixture.h"

namespace Quenfold {
namespace {

using CC = CurrenciesChannel;
using Source = CurrencyUpdateSource;

constexpr const char* kIcon = "CounterTestIcon";

// A counter with its amount text and the icon holder its count-ups fly into.
template <class VM>
VM* Counter(const char* name) {
  // The views are wired by hand after the component is added and before the first Step(), so tests
  // read the text only after stepping once. The icon holder sits under an object of its own, apart
  // from the amount.
  auto* root = platform::SceneObject::Create(name);
  auto* vm = root->AddComponent<VM>();
  vm->amount = platform::SceneObject::Create("Amount", root)->AddComponent<platform::Text>();
  auto* target = platform::SceneObject::Create("Target", root);
  vm->parentForIcon = platform::SceneObject::Create("IconHolder", target);
  vm->iconAnimated = kIcon;
  return vm;
}

// The closeModal of every finished count-up, as "magic true".
class CurrencyCountersTest : public StorageTest {
 protected:
  CurrencyCountersTest() {
    SetUnixTime(1'700'000'000);
    // Count-ups create their flying icons by template name, so the name given to the counters must
    // be registered while they run.
    platform::TemplateRegistry::Register(kIcon, [](platform::SceneObject* parent) {
      auto* icon = platform::SceneObject::Create(kIcon, parent);
      icon->AddComponent<platform::RectTransform>();
      return icon;
    });
    // The message is a separate type for each currency, hence three listeners that write into one
    // list. A stray message from another currency therefore shows up in the same comparison.
    bus().AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Magic>>(
        this, [this](auto& e) { finished.push_back(std::string("magic ") + (e.closeModal ? "true" : "false")); });
    bus().AddListener<ShopChannel::CurrencyAnimationFinished<Currency::Diamonds>>(
        this, [this](auto& e) { finished.push_back(std::string("diamonds ") + (e.closeModal ? "true" : "false")); });
    bus().AddListener<ShopChannel::CurrencyAnimationFinished<Currency::PiggyBank>>(
        this, [this](auto& e) { finished.push_back(std::string("piggy ") + (e.closeModal ? "true" : "false")); });
  }
  // The listeners write into a member of this fixture and the template registry is global, so both
  // registrations end here.
  ~CurrencyCountersTest() override {
    bus().RemoveAllListeners(static_cast<const void*>(this));
    platform::TemplateRegistry::Unregister(kIcon);
  }

  static IEventBus& bus() { return EventBus::Instance(); }
  // The quantity is a change, not a new total: -3 takes three away.
  template <class C>
  static void Add(int quantity, Source source = Source::Purchase) {
    bus().Publish(CC::UpdateCurrencyQuantity<C>(quantity, source));
  }
  static std::string Shown(const BaseCurrencyBalanceVM* vm) { return vm->amount->GetText(); }

  // The order of these members matters: the magic manager is built from the module above it, and
  // destruction runs the other way round.
  LocalTimestampManager clock{nullptr};
  MagicQFModule magicModule;
  MagicManager magic{magicModule};
  std::vector<std::string> finished;
};

// The balance starts at 5 and gains 10 while a purchase is open. The text must stay at 5 for all
// 180 frames, then reach 15 once PurchaseEnd arrives, with a single finish message.
TEST_F(CurrencyCountersTest, AnUpdateDuringAPurchaseWaitsForItsEnd) {
  auto* counter = Counter<MagicBalanceVM>("Magic");
  Step();
  ASSERT_EQ(Shown(counter), "5");
  bus().Publish(IAPChannel::PurchaseStart(nullptr));
  bus().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>({100, 200, 0}));
  Add<Currency::Magic>(10);
  Step(180);
  EXPECT_EQ(Shown(counter), "5") << "unchanged while the purchase runs";
  EXPECT_TRUE(finished.empty());
  bus().Publish(IAPChannel::PurchaseEnd(nullptr, PurchaseResult::success));
  Step(180);
  EXPECT_EQ(Shown(counter), "15");
  EXPECT_EQ(finished, std::vector<std::string>{"magic true"});
}

TEST_F(CurrencyCountersTest, ADecreaseShowsAtOnceWithoutACountUp) {
  // Added before the counter exists, so it starts at 5 + 7 = 12 with nothing to animate.
  Add<Currency::Magic>(7);  // 12
  auto* counter = Counter<MagicBalanceVM>("Magic");
  Step();
  ASSERT_EQ(Shown(counter), "12");
  Add<Currency::Magic>(-3);
  // There is no Step() after the update, so the new text must be in place by the time Publish
  // returns: 12 - 3 = 9.
  EXPECT_EQ(Shown(counter), "9");
  EXPECT_EQ(counter->CurrentAmount(), 9);
  Step(180);
  EXPECT_EQ(counter->RunningAnimations(), 0);
  EXPECT_TRUE(finished.empty());
}

// Only a shop purchase of magic asks the shop to close; diamonds and the piggy bank never do.
TEST_F(CurrencyCountersTest, TheEndOfACountUpSaysWhetherTheShopMayClose) {
  DiamondsQFModule diamondsModule;
  DiamondsManager diamonds(&diamondsModule);
  auto* magicCounter = Counter<MagicBalanceVM>("Magic");
  auto* diamondCounter = Counter<DiamondBalanceVM>("Diamonds");
  Step();
  struct Case {
    const char* name;
    bool diamonds;
    bool dailyFree;
    bool conversion;
    const char* expected;
  };
  // Each row sends its flags with the pack message and then adds currency, 4 magic or 20 diamonds.
  // The daily free row, for example, sets the first flag, so its count-up must end in "magic
  // false". The flags have to be cleared afterwards, or one row would leak into the next.
  for (const Case& c : std::vector<Case>{{"shop purchase", false, false, false, "magic true"},
                                         {"daily free", false, true, false, "magic false"},
                                         {"conversion", false, false, true, "magic false"},
                                         {"diamonds purchase", true, false, false, "diamonds false"}}) {
    SCOPED_TRACE(c.name);
    finished.clear();
    if (c.diamonds) {
      bus().Publish(ShopChannel::CurrencyPackReceived<Currency::Diamonds>({0, 0, 0}, c.dailyFree, c.conversion));
      Add<Currency::Diamonds>(20);
    } else {
      bus().Publish(ShopChannel::CurrencyPackReceived<Currency::Magic>({0, 0, 0}, c.dailyFree, c.conversion));
      Add<Currency::Magic>(4);
    }
    Step(180);
    EXPECT_EQ(finished, std::vector<std::string>{c.expected});
    EXPECT_FALSE(magicCounter->isFromDailyFree || magicCounter->isFromConversion) << "flags cleared";
  }
  // Three rows added 4 magic each, so from 5 the counter ends at 17, in step with the manager.
  // Diamonds changed only once.
  EXPECT_EQ(Shown(magicCounter), std::to_string(magic.GetAvailableCurrency()));
  EXPECT_EQ(Shown(diamondCounter), std::to_string(diamonds.GetAvailableCurrency()));
}

// The same gain is played twice: first as a bare quantity update, which must leave the text alone,
// then as a pack message with a visual update, which must count up.
TEST_F(CurrencyCountersTest, ThePiggyBankCountsUpOnlyAfterAPackMessage) {
  PiggyBankQFModule piggyModule;
  // Runs before the manager is requested, since the module has to be started to provide one.
  piggyModule.AtStartApp();
  PiggyBankManager* piggy = piggyModule.GetPiggyBankManager();
  ASSERT_NE(piggy, nullptr);
  auto* counter = Counter<PiggyBankBalanceVM>("Piggy");
  Step();
  const std::string before = Shown(counter);
  Add<Currency::PiggyBank>(30);
  Step(180);
  EXPECT_EQ(Shown(counter), before) << "no pack message, no count-up";
  EXPECT_TRUE(finished.empty());

  bus().Publish(ShopChannel::CurrencyPackReceived<Currency::PiggyBank>({0, 0, 0}));
  const int balance = piggy->GetAvailableCurrency();
  // Carries the old and the new total instead of a difference, so the counter runs from balance -
  // 30 up to balance.
  bus().Publish(CC::CurrencyQuantityVisualUpdate<Currency::PiggyBank>(balance - 30, balance, Source::TournamentRoundWin));
  Step(180);
  EXPECT_EQ(Shown(counter), std::to_string(balance));
  EXPECT_EQ(finished, std::vector<std::string>{"piggy false"});
  // The pack message is good for one count-up; a flag left set would let the next bare update
  // animate.
  EXPECT_FALSE(counter->packReceived);
}

}  // namespace
}  // namespace Quenfold
