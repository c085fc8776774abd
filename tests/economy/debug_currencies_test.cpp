/*
 * Runs the debug menu commands for magic, diamonds and the piggy bank and checks what they do to
 * the balances and what they publish. The fixture registers the modules and its bus listeners
 * first; a test then builds the keepers it wants, calls StartComponents and runs commands by their
 * menu path. Balance changes come back as events that are turned into short strings in `changes`,
 * so one list comparison covers order, amounts and source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/storage/qf_player_prefs.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/free_diamonds_cooldown.h"
#include "economy/magic/free_magic_cooldown.h"
#include "economy/debug/debug_diamonds.h"
#include "economy/debug/debug_magic.h"
#include "economy/debug/debug_piggy_bank.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/piggy_bank/piggy_bank_player_prefs.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/running_round_hooks.h"
#include "economy/shop_channel.h"
#include "platform/scene/scene_object.h"
#include "platform/system/application.h"
#include "support/debug_menu.h"
#include "support/storage_fixture.h"
#include "support/test_magic_keeper.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using Strings = std::vector<std::string>;

// The three debug components on one object, with the magic, diamonds and piggy-bank keepers.
class DebugCurrenciesTest : public StorageTest {
 protected:
  DebugCurrenciesTest() {
    // Set before any component exists, because without a debug build the components list no
    // commands.
    platform::Application::SetDebugBuildForTests(true);
    modules.Add(&magic.Settings());
    modules.Add(&diamondsModule);
    modules.Add(&piggyModule);
    EventBus::Instance().AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::Magic>>(
        this, [this](auto& e) { changes.push_back(Change("magic", e)); });
    EventBus::Instance().AddListener<CurrenciesChannel::CurrencyQuantityHasBeenUpdated<Currency::PiggyBank>>(
        this, [this](auto& e) { changes.push_back(Change("piggy", e)); });
    // Carries no amounts; what the tests check is that it is heard before the balance change it
    // belongs to.
    EventBus::Instance().AddListener<ShopChannel::CurrencyPackReceived<Currency::PiggyBank>>(
        this, [this](auto&) { changes.push_back("piggy icons"); });
  }
  // The listeners capture this fixture and the bus is shared by all tests, so they must go when
  // the fixture does.
  ~DebugCurrenciesTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  // Gives for example "magic 37>47 Debug": name, old value, new value, source.
  template <class E>
  static std::string Change(const char* what, const E& e) {
    return std::string(what) + " " + std::to_string(e.oldValue) + ">" + std::to_string(e.newValue) + " " + ToString(e.source);
  }

  // The order of adding matches the order of sections the tests expect. Keepers are built before
  // this call, and the menu is read after Step has let the components run.
  void StartComponents() {
    auto* object = platform::SceneObject::Create("Debug");
    object->AddComponent<DebugMagic>();
    object->AddComponent<DebugDiamonds>();
    object->AddComponent<DebugPiggyBank>();
    Step();
  }

  TestModuleManager modules;
  // The starting amount 37 is the first old value in the magic test and what the balance returns
  // to after a hard delete.
  TestMagicKeeper magic{37};
  DiamondsQFModule diamondsModule;
  PiggyBankQFModule piggyModule;
  DebugMenu menu;
  Strings changes;
};

TEST_F(DebugCurrenciesTest, EachSectionArrivesInMenuOrderOnceItsKeeperIsThere) {
  DiamondsManager diamonds(&diamondsModule);
  PiggyBankPlayerPrefs piggy(&piggyModule);
  StartComponents();
  const Strings expected = {
      "Magic/HARD delete magic", "Magic/Clear magic", "Magic/Magic +1", "Magic/Magic +10", "Magic/Magic +100",
      "Magic/Magic HINT", "Magic/Clear DailyFree CD",
      "Diamonds/Clear diamonds", "Diamonds/Diamonds +1", "Diamonds/Diamonds +10", "Diamonds/Diamonds +100",
      "Diamonds/Clear Diamonds DailyFree CD",
      "Piggy Bank/Clear Piggy Bank", "Piggy Bank/Piggy Bank +1", "Piggy Bank/Piggy Bank +10",
      "Piggy Bank/Piggy Bank +100", "Piggy Bank/Piggy Bank +input", "Piggy Bank/Purchase Number 1",
      "Piggy Bank/Purchase Number 2", "Piggy Bank/Purchase Number 3", "Piggy Bank/Purchase Number 4",
      "Piggy Bank/Purchase Number 5", "Piggy Bank/Reset Purchase Number", "Piggy Bank/Open info bubble"};
  EXPECT_EQ(menu.order, expected);
}

// The magic keeper is part of the fixture, so its section stays. Diamonds and piggy bank have no
// keeper here, and a daily quantity of 0 takes away "Clear DailyFree CD", which leaves six
// commands.
TEST_F(DebugCurrenciesTest, WithoutKeepersOrDailyFreeTheirCommandsAreMissing) {
  magic.Settings().dailyQuantity.OverwriteValue("0");
  StartComponents();
  EXPECT_EQ(menu.order, (Strings{"Magic/HARD delete magic", "Magic/Clear magic", "Magic/Magic +1", "Magic/Magic +10",
                                 "Magic/Magic +100", "Magic/Magic HINT"}));
}

TEST_F(DebugCurrenciesTest, OutsideDevelopmentBuildsNoCommandExists) {
  platform::Application::SetDebugBuildForTests(false);
  // Both keepers are present, so the empty menu can come from the build flag alone.
  DiamondsManager diamonds(&diamondsModule);
  PiggyBankPlayerPrefs piggy(&piggyModule);
  StartComponents();
  EXPECT_TRUE(menu.order.empty());
}

TEST_F(DebugCurrenciesTest, MagicCommandsChangeTheBalanceThroughItsKeeper) {
  StartComponents();
  menu.Run("Magic/Magic +10");
  menu.Run("Magic/Magic +100");
  // The balance is 147 at this point, yet the event reads 10000000>0: the new value 0 minus a
  // change of -10000000.
  menu.Run("Magic/Clear magic");
  menu.Run("Magic/Magic +1");
  // The keeper reports a clamped spend's old value as the new one minus the change.
  EXPECT_EQ(changes, (Strings{"magic 37>47 Debug", "magic 47>147 Debug", "magic 10000000>0 Debug", "magic 0>1 Debug"}));
  EXPECT_EQ(magic.Balance(), 1);
  menu.Run("Magic/HARD delete magic");
  // Reading with a default of -1 tells a deleted key from a stored 0 or 37.
  EXPECT_EQ(QFPlayerPrefs::GetPref(MagicManager::magicQuantityKey, -1), -1);
  EXPECT_EQ(magic.Balance(), 37) << "the starting amount again";
}

TEST_F(DebugCurrenciesTest, DailyResetsMakeTheFreeClaimable) {
  DiamondsManager diamonds(&diamondsModule);
  StartComponents();
  magic.GetDailyCooldown()->SetLastClaim(0);
  diamonds.GetDailyCooldown()->SetLastClaim(0);
  menu.Run("Magic/Clear DailyFree CD");
  menu.Run("Diamonds/Clear Diamonds DailyFree CD");
  EXPECT_TRUE(magic.GetDailyCooldown()->CanBeClaimed());
  EXPECT_TRUE(diamonds.GetDailyCooldown()->CanBeClaimed());
}

TEST_F(DebugCurrenciesTest, TheHintGlowsOnlyDuringARound) {
  StartComponents();
  std::shared_ptr<IEventBus> board = EventBus::BusFactory();
  int glows = 0;
  // Adds 1 if the bus handed over is this test's board and 0 for another one, so a hint sent to
  // the wrong bus is not counted.
  RunningRoundHooks::animateMagicButtonHint = [&](IEventBus& bus) { glows += &bus == board.get(); };
  // A null board bus stands for no running round; this first run must leave `glows` at 0.
  RunningRoundHooks::userBoardBus = []() -> IEventBus* { return nullptr; };
  menu.Run("Magic/Magic HINT");
  RunningRoundHooks::userBoardBus = [&board] { return board.get(); };
  menu.Run("Magic/Magic HINT");
  EXPECT_EQ(glows, 1);
  // The hooks are static and capture locals by reference, so they are cleared before `board` and
  // `glows` end.
  RunningRoundHooks::userBoardBus = nullptr;
  RunningRoundHooks::animateMagicButtonHint = nullptr;
}

TEST_F(DebugCurrenciesTest, PiggyBankCommandsAnimateAndClampAtZero) {
  PiggyBankPlayerPrefs piggy(&piggyModule);
  piggy.SetPiggyBankQuantity(3);
  StartComponents();
  struct Case {
    std::string text;
    Strings heard;
  };
  // The cases share one balance and depend on their order: 3+7 is 10, 10-5 is 5, and 5-50 stops at
  // 0. Text that is no number, or empty, must cause no event at all.
  const std::vector<Case> cases = {
      {"abc", {}},
      {"", {}},
      {"7", {"piggy icons", "piggy 3>10 Debug"}},
      {"-5", {"piggy icons", "piggy 10>5 Debug"}},
      {"-50", {"piggy icons", "piggy 5>0 Debug"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    changes.clear();
    menu.Run("Piggy Bank/Piggy Bank +input", c.text);
    EXPECT_EQ(changes, c.heard);
  }
  changes.clear();
  // Adding announces the icons before the balance change; clearing reports the change alone.
  menu.Run("Piggy Bank/Piggy Bank +10");
  menu.Run("Piggy Bank/Clear Piggy Bank");
  EXPECT_EQ(changes, (Strings{"piggy icons", "piggy 0>10 Debug", "piggy 10>0 Debug"}));
  EXPECT_EQ(piggy.PiggyBankQuantity(), 0);
}

TEST_F(DebugCurrenciesTest, PurchaseNumbersAreSetPastTheNeverDecreaseRule) {
  PiggyBankPlayerPrefs piggy(&piggyModule);
  StartComponents();
  menu.Run("Piggy Bank/Purchase Number 4");
  EXPECT_EQ(piggy.PiggyBankPurchaseNumber(), 4);
  // Going from 4 down to 2 is the point of the test: rising numbers would pass under the
  // never-decrease rule too.
  menu.Run("Piggy Bank/Purchase Number 2");
  EXPECT_EQ(piggy.PiggyBankPurchaseNumber(), 2);
  menu.Run("Piggy Bank/Reset Purchase Number");
  EXPECT_EQ(piggy.PiggyBankPurchaseNumber(), 0);
}

}  // namespace
}  // namespace Quenfold
