/*
 * Checks which package buys back a lost score multiplier and what consuming it does to the score.
 * The fixture makes one tournament score reachable through a test module manager; the tests set
 * its current and lost multipliers and then ask the package singleton. That singleton outlives a
 * test, so it is reset before and after each one.
 */
#include "economy/packages/keep_multiplier_packages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bus/event_bus.h"
#include "leaderboards/leaderboard_tournament_score.h"
#include "support/storage_fixture.h"
#include "support/test_module_manager.h"

namespace Quenfold {
namespace {

using QFIAP::ShopType;

class KeepMultiplierPackagesTest : public StorageTest {
 protected:
  KeepMultiplierPackagesTest() {
    DefaultKeepMultiplierPackages::ResetInstance();
    scoreModule.ldbTournamentScore = &score;
    modules.Add(&scoreModule);
  }
  // Runs before the members are destroyed, so the packages go while the modules and the score
  // still exist.
  ~KeepMultiplierPackagesTest() override { DefaultKeepMultiplierPackages::ResetInstance(); }
  std::vector<std::string> Valid(PayingStatus status) {
    std::vector<std::string> skus;
    for (CurrencyPackage* package :
         DefaultKeepMultiplierPackages::Instance().GetValidPackages(ShopType::keepMultiplierShop(), status, OfferType::none)) {
      skus.push_back(package->GetSku());
    }
    return skus;
  }

  TestModuleManager modules;
  LeaderboardTournamentScoreQFModule scoreModule;
  LeaderboardTournamentScore score{&scoreModule};
};

TEST_F(KeepMultiplierPackagesTest, OnePackagePerPayingStatusWhileALostMultiplierIsWorthBuyingBack) {
  struct Case {
    const char* name;
    int multiplier;
    int lost;
    bool valid;
  };
  // The smallest loss worth buying back is 6, and the player must still be at the base multiplier:
  // with a current 2 the same lost 6 offers nothing.
  const std::vector<Case> cases = {
      {"lost 5, below the smallest", 1, 5, false},
      {"lost 6 at the base multiplier", 1, 6, true},
      {"lost 6 with a raised multiplier again", 2, 6, false},
      {"lost 12", 1, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    score.scoreMultiplier = c.multiplier;
    score.latestScoreMultiplier = c.lost;
    using Skus = std::vector<std::string>;
    EXPECT_EQ(Valid(PayingStatus::nonPayer), c.valid ? Skus{"keep_multiplier_3"} : Skus{});
    EXPECT_EQ(Valid(PayingStatus::regular), c.valid ? Skus{"keep_multiplier_5"} : Skus{});
    EXPECT_EQ(Valid(PayingStatus::dolphin), c.valid ? Skus{"keep_multiplier_10"} : Skus{});
    EXPECT_EQ(Valid(PayingStatus::whale), Skus{});
  }
}

TEST_F(KeepMultiplierPackagesTest, TheSkuGivesThePriceTierAndOneProductThatRestoresOnAnAcceptedPurchase) {
  CurrencyPackage* package = DefaultKeepMultiplierPackages::Instance().GetPackage("keep_multiplier_10");
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->GetPriceSku(), 10.0f);
  EXPECT_EQ(package->GetCurrencyType(), CurrencyName::KeepMultiplier);
  ASSERT_EQ(package->GetProducts().size(), 1u);
  EXPECT_EQ(package->GetProducts()[0]->GetQuantity(), 1);
  EXPECT_EQ(package->GetProducts()[0]->GetName(), "keep_multiplier_10");
  struct Case {
    PurchaseResult result;
    bool restored;
  };
  int announced = 0;
  // The callback writes to a local variable, so it must be removed before the test returns. No
  // fatal check follows, so the removal at the end is reached.
  EventBus::Instance().AddListener<TournamentChannel::TournamentMultiplierRestored>(
      this, [&announced](TournamentChannel::TournamentMultiplierRestored& e) { announced = e.currentMultiplier; });
  for (const Case& c : {Case{PurchaseResult::success, true}, Case{PurchaseResult::skippedFlow, true},
                        Case{PurchaseResult::notValid, false}, Case{PurchaseResult::canceled, false},
                        Case{PurchaseResult::failed, false}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    score.scoreMultiplier = 1;
    score.latestScoreMultiplier = 7;
    // Cleared per case, or the 7 announced by an accepted purchase would still show in a refused
    // one.
    announced = 0;
    package->Consume(c.result);
    EXPECT_EQ(score.scoreMultiplier, c.restored ? 7 : 1);
    // A restore uses the loss up: 1 and 7 become 7 and 0. A refused purchase leaves both as they
    // were.
    EXPECT_EQ(score.latestScoreMultiplier, c.restored ? 0 : 7);
    EXPECT_EQ(announced, c.restored ? 7 : 0);
  }
  EventBus::Instance().RemoveAllListeners(this);
}

}  // namespace
}  // namespace Quenfold
