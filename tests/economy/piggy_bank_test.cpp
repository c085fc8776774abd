#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "core/bus/sticky_channel.h"
#include "core/storage/qf_player_prefs.h"
#include "core/time/timestamp_manager.h"
#include "core/util/exceptions.h"
#include "economy/converters/currency_converter.h"
#include "economy/currencies_channel.h"
#include "economy/diamonds/diamonds_manager.h"
#include "economy/diamonds/diamonds_qf_module.h"
#include "economy/packages/products.h"
#include "economy/piggy_bank/piggy_bank_manager.h"
#include "economy/piggy_bank/piggy_bank_player_prefs.h"
#include "economy/piggy_bank/piggy_bank_qf_module.h"
#include "economy/shop_channel.h"
#include "navigation/quit_screen_channel.h"
#include "round/game_channel.h"
#include "round/iend_game_result.h"
#include "support/storage_fixture.h"
#include "tournaments/base_tournament_manager.h"
#include "tournaments/itournament.h"
#include "tournaments/tournament_tree_channel.h"

namespace Quenfold {
namespace {

using C = CurrenciesChannel;
using Source = CurrencyUpdateSource;
using PiggyBank = Currency::PiggyBank;

// Carries just a result type; win and loss are derived from it with the shared helpers, and the
// scores are fixed at 0 because the payouts tested here depend on the type and the round.
class Result : public IEndGameResult {
 public:
  explicit Result(ResultType result) : result(result) {}
  ResultType GetResult() const override { return result; }
  std::int64_t GetLocalUserScore() const override { return 0; }
  std::int32_t GetLocalUserCardsSent() const override { return 0; }
  std::int32_t GetLocalUserCardsSentFirst() const override { return 0; }
  bool IsAnyWin() const override { return IsWin(result); }
  bool IsAnyLose() const override { return IsLose(result); }
  ResultType result;
};

class Knockout : public ITournament {
 public:
  ShuffleModel GetCurrentShuffle() const override { return {}; }
  int GetRoundNumber() const override { return round; }
  int round = 1;
};

// Moves on to the next round when it hears a won round end, as the tournament manager does.
class Tournaments : public BaseTournamentManager {
 public:
  Tournaments() {
    tournamentModel = &knockout;
    EventBus::Instance().AddListener<GameChannel::TheGameHasFinished>(this, [this](auto& e) {
      // Capped at 3, so a win in the last round leaves the number where it is.
      if (e.gameResult->IsAnyWin() && knockout.round < 3) ++knockout.round;
    });
    // Announced as sticky so that a piggy bank manager started later still learns of this
    // tournament. The tests rely on both orders of construction.
    EventBus::Instance().Publish(std::make_shared<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>(this));
  }
  ~Tournaments() override {
    // Both the listener and the sticky message refer to this object, and one test destroys it
    // while the bus and fixture live on.
    EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this));
    EventBus::Instance().RemoveStickyEvents<StickyChannel::ProviderRequestAsync<BaseTournamentManager>>();
  }
  Knockout knockout;
};

// The piggy bank with rewards 10, 20 and 30 for rounds 1 to 3, what its displays are told, and the
// balance changes that make a sound.
class PiggyBankTest : public StorageTest {
 protected:
  PiggyBankTest() {
    module.round1VictoryReward.OverwriteValue("10");
    module.round2VictoryReward.OverwriteValue("20");
    module.round3VictoryReward.OverwriteValue("30");
    IEventBus& bus = EventBus::Instance();
    bus.AddListener<C::CurrencyQuantityHasBeenUpdated<PiggyBank>>(this, [this](auto& e) {
      // The starting amount is left out, so the list holds changes made after the store was set
      // up.
      if (e.ShouldPlaySound() && e.source != Source::StartingAmount) loud.push_back(std::to_string(e.oldValue) + ">" + std::to_string(e.newValue));
    });
    bus.AddListener<C::CurrencyQuantityVisualUpdate<PiggyBank>>(this, [this](auto& e) {
      // Counts and fly-ins share one vector, which lets a test check that the fly-in comes before
      // the count.
      shown.push_back("count " + std::to_string(e.oldValue) + ">" + std::to_string(e.newValue));
    });
    bus.AddListener<ShopChannel::CurrencyPackReceived<PiggyBank>>(this, [this](auto& e) {
      shown.push_back("fly from " + std::to_string(static_cast<int>(e.packPosition.x)));
    });
  }
  ~PiggyBankTest() override { EventBus::Instance().RemoveAllListeners(static_cast<const void*>(this)); }

  void Start() {
    module.AtStartApp();
    // The module keeps ownership; this raw pointer is fetched anew on each start and is null when
    // the module is disabled.
    manager = module.GetPiggyBankManager();
  }
  // The round ends as the game ends it: stopped, then finished with its result.
  static void EndRound(ResultType result) {
    // The stop is published before the result, while the tournament still stands at the round
    // being played. Listeners to the finish can run in either order, so by then the round number
    // may already have moved on.
    EventBus::Instance().Publish(GameChannel::StopGame());
    EventBus::Instance().Publish(GameChannel::TheGameHasFinished(std::make_shared<Result>(result)));
  }
  static void AvatarArrives() {
    // The x position 7 is what turns up in the recorded "fly from 7".
    EventBus::Instance().Publish(TournamentTreeChannel::LocalPlayerAvatarAnimationFinished({7, 0, 0}, 2));
  }
  int Balance() { return manager->GetAvailableCurrency(); }

  LocalTimestampManager clock{nullptr};
  PiggyBankQFModule module;
  PiggyBankManager* manager = nullptr;
  std::vector<std::string> loud;
  std::vector<std::string> shown;
};

TEST_F(PiggyBankTest, AWonRoundIsStoredSilentlyAndCountedUpWhenTheAvatarArrives) {
  Tournaments tournaments;
  Start();
  tournaments.knockout.round = 2;
  EndRound(ResultType::Won);
  EXPECT_EQ(Balance(), 20);
  EXPECT_EQ(QFPlayerPrefs::GetPref(PiggyBankPlayerPrefs::piggyBankQuantityKey, -1), 20);
  // The 20 is already in the balance but remains pending for the displays, which is why nothing
  // has been shown or heard yet.
  EXPECT_EQ(manager->GetLastPiggyBankRewardQuantity(), 20);
  EXPECT_TRUE(loud.empty());
  EXPECT_TRUE(shown.empty());

  AvatarArrives();
  // The count starts at the balance less the pending reward, 20 - 20 = 0, and showing it clears
  // the pending amount.
  EXPECT_EQ(shown, (std::vector<std::string>{"fly from 7", "count 0>20"}));
  EXPECT_EQ(manager->GetLastPiggyBankRewardQuantity(), 0);

  // Lost, drawn and abandoned rounds pay nothing.
  for (ResultType result : {ResultType::Lost, ResultType::Draw, ResultType::Abandon}) EndRound(result);
  EXPECT_EQ(Balance(), 20);
}

TEST_F(PiggyBankTest, ThePayoutIsTheRoundJustWonWhicheverHearsTheEndFirst) {
  // The order in which the two objects are built decides which one hears the round end first. Six
  // passes cover both orders for all three rounds.
  for (bool tournamentFirst : {true, false}) {
    for (int round : {1, 2, 3}) {
      SCOPED_TRACE(std::string(tournamentFirst ? "tournament first" : "piggy bank first") + " round " +
                   std::to_string(round));
      // The fixture lives through every pass, so the stored balance is deleted to make each one
      // start from 0.
      QFPlayerPrefs::DeletePref(PiggyBankPlayerPrefs::piggyBankQuantityKey);
      std::unique_ptr<Tournaments> tournaments;
      if (tournamentFirst) tournaments = std::make_unique<Tournaments>();
      Start();
      if (!tournamentFirst) tournaments = std::make_unique<Tournaments>();
      tournaments->knockout.round = round;
      EndRound(ResultType::Won4K);
      // Reading the round too late would show up here: with the tournament first, a win in round 1
      // would pay 20 instead of 10.
      EXPECT_EQ(manager->GetLastPiggyBankRewardQuantity(), 10 * round);
      EXPECT_EQ(Balance(), 10 * round);
      // The tournament and the module are both shut down before the next pass builds them again in
      // the order it needs.
      tournaments.reset();
      module.AtCloseApp();
    }
  }
}

TEST_F(PiggyBankTest, AShopKeepsThePendingRewardAQuitDropsIt) {
  Tournaments tournaments;
  Start();
  EndRound(ResultType::Won);  // round 1: 10
  EventBus::Instance().Publish(ShopChannel::ShopModalOpened(nullptr));
  // While the shop is open the pending reward reads as 0; closing the shop brings it back, so the
  // arrival below still counts from 0 to 10.
  EXPECT_EQ(manager->GetLastPiggyBankRewardQuantity(), 0);
  EventBus::Instance().Publish(ShopChannel::ShopModalFinished(nullptr));
  AvatarArrives();
  EXPECT_EQ(shown.back(), "count 0>10");

  EndRound(ResultType::Won);  // round 2: 20
  // Quitting forgets the pending 20 but not the money: the balance stays 10 + 20 = 30, and the
  // next arrival counts from 30 to 30.
  EventBus::Instance().Publish(QuitScreenChannel::Quit(TournamentType::Normal, 3, true));
  AvatarArrives();
  EXPECT_EQ(shown.back(), "count 30>30");

  // Two payouts before one arrival: only the last is pending.
  tournaments.knockout.round = 1;
  EndRound(ResultType::Won);
  EndRound(ResultType::Won);
  AvatarArrives();
  // The two wins pay 10 and 20 on top of 30, which makes 60. With just the last 20 pending, the
  // count starts at 40, and the earlier 10 is never counted up.
  EXPECT_EQ(shown.back(), "count 40>60");
}

TEST_F(PiggyBankTest, BuyingThePiggyBankEmptiesItIntoDiamondsAndAnEmptiedOneCountsFromZero) {
  DiamondsQFModule diamondsModule;
  DiamondsManager diamonds(&diamondsModule);
  // At a rate of 1 each piggy bank unit becomes one diamond, so the 30 won below turn into 30
  // diamonds.
  ConverterPiggyToDiamonds converter(1.0f);
  Tournaments tournaments;
  Start();
  tournaments.knockout.round = 3;
  EndRound(ResultType::Won);
  ASSERT_EQ(Balance(), 30);

  PiggyBankProduct product("3_piggybank_10");
  // None of these results may count a purchase or touch the balance; the 30 must still be there
  // for the successful one.
  for (PurchaseResult refused : {PurchaseResult::canceled, PurchaseResult::failed, PurchaseResult::notValid}) {
    product.Consume(refused);
  }
  EXPECT_EQ(manager->GetPiggyBankPurchaseNumber(), 0);
  product.Consume(PurchaseResult::success);
  // The product remembers the amount it converted, even though the balance itself is already back
  // at 0.
  EXPECT_EQ(product.GetQuantity(), 30);
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(diamonds.GetAvailableCurrency(), 30);
  EXPECT_EQ(manager->GetPiggyBankPurchaseNumber(), 1);

  EventBus::Instance().Publish(C::UpdateCurrencyQuantity<PiggyBank>(4, Source::Debug));
  AvatarArrives();
  // The reward of 30 was never shown, and the balance is now 4. Plain subtraction would start the
  // count at 4 - 30 = -26, so the start is held at 0.
  EXPECT_EQ(shown.back(), "count 0>4");

  // An empty piggy bank still counts as bought, and converts nothing.
  EventBus::Instance().Publish(C::UpdateCurrencyQuantity<PiggyBank>(-4, Source::Debug));
  // A skipped flow is handled as a completed purchase, just like success.
  product.Consume(PurchaseResult::skippedFlow);
  EXPECT_EQ(manager->GetPiggyBankPurchaseNumber(), 2);
  EXPECT_EQ(diamonds.GetAvailableCurrency(), 30);
}

TEST_F(PiggyBankTest, AProductWithoutItsConverterCountsThePurchaseAndRaises) {
  PiggyBankProduct product("3_piggybank_10");
  product.Consume(PurchaseResult::success);  // no storage either: logged, nothing counted
  EXPECT_TRUE(logs.Contains(platform::LogLevel::Error, PiggyBankProduct::missingStorageMessage));
  Start();
  EXPECT_THROW(product.Consume(PurchaseResult::success), InvalidOperationException);
  // The purchase is counted before the missing converter raises, so the count stays at 1 after the
  // exception. The earlier attempt without storage added nothing.
  EXPECT_EQ(manager->GetPiggyBankPurchaseNumber(), 1);
}

TEST_F(PiggyBankTest, OutsideATournamentAndWithTheModuleOffNothingIsPaid) {
  Start();
  EndRound(ResultType::Won);  // no tournament manager
  EXPECT_EQ(Balance(), 0);

  Tournaments tournaments;
  tournaments.knockout.round = 0;  // a practice match pays 0, and says so
  int changes = 0;
  // Registered under the counter's own address so that this one listener can be removed before the
  // local variable goes out of scope, without touching the fixture's listeners.
  EventBus::Instance().AddListener<C::CurrencyQuantityHasBeenUpdated<PiggyBank>>(&changes, [&changes](auto&) { ++changes; });
  EndRound(ResultType::Won);
  // A payout of 0 still goes through as a balance update, so there is one announcement although
  // the balance does not change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Balance(), 0);
  tournaments.tournamentModel = nullptr;
  EndRound(ResultType::Won);
  // Without a tournament model there is no payout at all, not even one of 0, so the counter stays
  // where it was.
  EXPECT_EQ(changes, 1);
  EventBus::Instance().RemoveAllListeners(static_cast<const void*>(&changes));

  module.enabled.OverwriteValue("FALSE");
  Start();
  EXPECT_EQ(manager, nullptr);
  // A manager built directly on a disabled module does not answer balance queries, and asking it
  // for its currency key raises.
  PiggyBankManager inert(&module);
  bool answered = false;
  EventBus::Instance().Publish(C::GetAvailableCurrencyByName(CurrencyName::PiggyBank, [&answered](int, std::int64_t) {
    answered = true;
  }));
  EXPECT_FALSE(answered);
  EXPECT_THROW(inert.GetCurrencyKey(), Exception);
}

}  // namespace
}  // namespace Quenfold

namespace Quenfold {
namespace {

// A document's balance replaces the stored one instead of being added to it. The timestamps matter
// just while the module's switch is on.
TEST_F(PiggyBankTest, TheDocumentsBalanceReplacesTheStoredOneAndTheTimeRuleOnlyWhileSwitchedOn) {
  constexpr std::int64_t kNow = EngineTest::kDefaultUnixTime;
  Start();
  EventBus::Instance().Publish(C::UpdateCurrencyQuantity<PiggyBank>(5, Source::Debug));
  // The local change is stamped one past the fixed clock, so the document below, at kNow - 60, is
  // older than it.
  EXPECT_EQ(QFPlayerPrefs::GetPref(PiggyBankManager::piggyBankLastUpdateTimeKey, 0), kNow + 1);
  // An older document: taken while the rule is off, refused once it is on.
  EventBus::Instance().Publish(C::SetAvailableCurrencyByName(CurrencyName::PiggyBank, 9, kNow - 60, Source::DXL));
  EXPECT_EQ(Balance(), 9);
  module.useTimestamp.OverwriteValue("True");
  // This time is older than both the local change and the document just taken, so it is refused
  // whichever of them it is measured against.
  EventBus::Instance().Publish(C::SetAvailableCurrencyByName(CurrencyName::PiggyBank, 2, kNow - 120, Source::DXL));
  EXPECT_EQ(Balance(), 9);
  EventBus::Instance().Publish(C::SetAvailableCurrencyByName(CurrencyName::PiggyBank, 2, kNow + 60, Source::DXL));
  // Age decides here, not size: the newer document lowers the balance from 9 to 2.
  EXPECT_EQ(Balance(), 2);
}

}  // namespace
}  // namespace Quenfold
