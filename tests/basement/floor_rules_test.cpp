/*
 * Pins the floor-dependent rules of a basement run with tables of expected numbers: cards dealt,
 * penalties, unlock floors, upgrade caps, prices and losses. Most tests start a run, write its
 * floor and tiers directly and then ask the storage, which answers from those values. Upgrade
 * questions go through one of two rule sets, one based on generator parts and one on scraps, and
 * the active event decides which is in force. Base power values come from the module and follow
 * the event's bundle name. The tables depend on one another, since the upgrade and shop cases use
 * the caps listed in the caps test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basement/basement_fixture.h"
#include "basement/storage/basement_upgrade.h"
#include "events/dashboard_events_channel.h"

namespace {

using namespace BasementTesting;
using Storage = BasementPlayerStorage;
using Item = Storage::InventoryItem;
using Light = Storage::LightType;

using BasementFloorRulesTest = BasementTest;

// Batteries grow from one on floor 3 to six from floor 18, and nextBatteryFloor names the next
// floor where the count rises, or 0 once it no longer does. For example floors 5 and 8 both deal
// two and point to floor 9, where the third arrives.
TEST_F(BasementFloorRulesTest, EachFloorDealsItsLightCards) {
  struct Case {
    int floor;
    int lamps, chargers, batteries, generators;
    int nextBatteryFloor;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 0, 3},  {2, 0, 1, 0, 0, 3},  {3, 0, 0, 1, 0, 5},   {4, 0, 0, 1, 1, 5},   {5, 0, 0, 2, 0, 9},
      {8, 0, 0, 2, 1, 9},  {9, 0, 0, 3, 0, 11}, {10, 0, 0, 3, 0, 11}, {11, 0, 0, 4, 0, 14}, {13, 0, 0, 4, 0, 14},
      {14, 0, 0, 5, 0, 18}, {17, 0, 0, 5, 0, 18}, {18, 0, 0, 6, 0, 0}, {20, 0, 0, 6, 1, 0},  {24, 0, 0, 6, 0, 0},
      {40, 0, 0, 6, 0, 0},
  };
  Storage& run = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    run.round = c.floor;
    EXPECT_EQ(run.GetNumberOfTypesForRound(Light::Lamp), c.lamps);
    EXPECT_EQ(run.GetNumberOfTypesForRound(Light::Charger), c.chargers);
    EXPECT_EQ(run.GetNumberOfTypesForRound(Light::Battery), c.batteries);
    EXPECT_EQ(run.GetNumberOfTypesForRound(Light::Generator), c.generators);
    EXPECT_EQ(run.GetFloorForAditionalBattery(), c.nextBatteryFloor);
  }
  // A sixth generator part brings the card back to floor 24.
  module.max_generator_parts.OverwriteValue("6");
  run.round = 24;
  EXPECT_EQ(run.GetNumberOfTypesForRound(Light::Generator), 1);
  // The numbers fit one part on every fourth floor up to the cap: 24 / 4 = 6 is within a cap of 6,
  // while 28 / 4 = 7 is beyond it.
  run.round = 28;
  EXPECT_EQ(run.GetNumberOfTypesForRound(Light::Generator), 0);
}

TEST_F(BasementFloorRulesTest, APenaltyMoveCostsMoreByBandOfFiveFloors) {
  // Floors 2-4 lose 2, 5-9 lose 3, then the triangular numbers plus 2 up to floor 44.
  const int bands[] = {2, 3, 5, 8, 12, 17, 23, 30, 38};
  EXPECT_EQ(BasementQFModule::GetPowerLostWhenFlippingACard(0), 0);
  EXPECT_EQ(BasementQFModule::GetPowerLostWhenFlippingACard(1), 0);
  for (int floor = 2; floor <= 44; ++floor) {
    SCOPED_TRACE(floor);
    EXPECT_EQ(BasementQFModule::GetPowerLostWhenFlippingACard(floor), bands[floor / 5]);
  }
  Storage& run = Start();
  // The run's own powerLoss applies the same table to its current floor.
  run.round = 20;
  EXPECT_EQ(run.powerLoss(), 12);
}

TEST_F(BasementFloorRulesTest, ItemsUnlockAtTheirFloors) {
  const std::pair<Item, int> cases[] = {{Item::Lamp, 1},      {Item::Battery, 3},   {Item::Generator, 4},
                                        {Item::Charger, 2},   {Item::PowerLoss, 2}, {Item::Checkpoint, 20}};
  for (const auto& [item, floor] : cases) EXPECT_EQ(Storage::GetFloorUnlockForItem(item), floor);
  try {
    Storage::GetFloorUnlockForItem(static_cast<Item>(9));
    // Reached only if the call above did not throw, so a silent default floor also fails the test.
    ADD_FAILURE() << "an unknown item has no floor";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Unknown inventory item 9!");
  }
}

// An item is open when the floor has reached the cap of its current tier. The call returns whether
// one is open and reports the smallest cap with its item; on equal caps the charger comes before
// the battery. With tiers 3, 1, 0 on floor 2 the caps are 7, 6 and 8, so nothing is open and the
// charger is next on floor 6.
TEST_F(BasementFloorRulesTest, AnUpgradeIsOpenOnceAnItemReachesItsCap) {
  struct Case {
    int floor;
    int lampTier, chargerTier, batteryTier;
    bool open;
    int next;
    Item item;
  };
  const Case cases[] = {
      {1, 0, 0, 0, false, 2, Item::Lamp},      // lamp opens on floor 2
      {2, 0, 0, 0, true, 2, Item::Lamp},
      {4, 3, 0, 0, true, 4, Item::Charger},    // lamp waits for floor 7, the charger opened on 4
      {8, 4, 2, 0, true, 8, Item::Battery},    // caps 10, 9, 8
      {2, 3, 1, 0, false, 6, Item::Charger},   // caps 7, 6, 8
      {3, 4, 2, 1, false, 9, Item::Charger},   // caps 10, 9, 11
      {3, 2, 1, 0, false, 5, Item::Lamp},      // caps 5, 6, 8
      {3, 3, 0, 1, false, 4, Item::Charger},   // caps 7, 4, 11
      {19, 8, 7, 6, false, 22, Item::Lamp},    // a tie at 24 would name the charger; 22 is smaller
      {20, 10, 7, 6, false, 24, Item::Charger},  // caps 25, 24, 24: the charger before the battery
  };
  Storage& run = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    run.round = c.floor;
    run.SetMaxHealthPointsTier(c.lampTier);
    run.SetHealthPointRegenerationTier(c.chargerTier);
    run.SetHealthPointsFromItemTier(c.batteryTier);
    // Both outputs start with values that no row expects, so a call that leaves one unwritten is
    // caught even when it returns false.
    int next = -100;
    Item item = Item::Checkpoint;
    EXPECT_EQ(run.HasValidUpgrade(next, item), c.open);
    // The form without outputs must give the same answer.
    EXPECT_EQ(run.HasValidUpgrade(), c.open);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(item, c.item);
  }
}

// Scenario one is floor 4 with the charger open and the lamp not; scenario two is floor 8 with the
// battery alone open. The offer is also valid when no upgrade is open, as on floor 3 with caps 7,
// 6 and 8, so valid is wider than the two scenarios together. On floor 4 a generator card already
// found withdraws it.
TEST_F(BasementFloorRulesTest, TheSecondRefillOfferFollowsItsTwoScenarios) {
  struct Case {
    const char* name;
    int floor;
    int lampTier, chargerTier;
    bool generatorFound;
    bool one, two, valid;
  };
  const Case cases[] = {
      {"floor 4, lamp waiting, charger open", 4, 3, 0, false, true, false, true},
      {"floor 4 with a generator card found", 4, 3, 0, true, false, false, false},
      {"floor 4 with the lamp open", 4, 0, 0, false, false, false, false},
      {"floor 8, only the battery open", 8, 4, 3, false, false, true, true},
      {"floor 8 with the charger open", 8, 4, 0, false, false, false, false},
      {"floor 3 with nothing open", 3, 3, 1, false, false, false, true},
  };
  Storage& run = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.round = c.floor;
    run.SetMaxHealthPointsTier(c.lampTier);
    run.SetHealthPointRegenerationTier(c.chargerTier);
    // At tier 0 the battery's cap is 8, so it stays closed in the rows below floor 8 and is open
    // in the floor 8 rows.
    run.SetHealthPointsFromItemTier(0);
    EXPECT_EQ(run.IsSecondPowerShopScenarioOne(c.generatorFound), c.one);
    EXPECT_EQ(run.IsSecondPowerShopScenarioTwo(c.generatorFound), c.two);
    EXPECT_EQ(run.IsSecondPowerShopvalid(c.generatorFound), c.valid);
  }
}

// Both rule sets are built directly on the same run, so their numbers are checked whatever event
// is active. Tiers, floor, parts and scraps carry over from one block to the next, so moving a
// block changes what the later ones see.
TEST_F(BasementFloorRulesTest, TheCapsAndPricesOfBothRuleSets) {
  Storage& run = Start();
  const BasementUpgradeWithGeneratorParts parts(run);
  // The index is the current tier and the value is the floor that opens the next upgrade. Some
  // neighbours are equal, such as 22 at tiers 8 and 9, so one floor can open two tiers in a row.
  const int lampCaps[] = {2, 3, 5, 7, 10, 13, 16, 19, 22, 22, 25, 25, 28};
  const int chargerCaps[] = {4, 6, 9, 12, 15, 18, 21, 24, 24, 24, 27, 27, 30};
  const int batteryCaps[] = {8, 11, 14, 17, 20, 21, 24, 24, 27, 27, 30, 30, 33};
  for (int tier = 0; tier <= 12; ++tier) {
    SCOPED_TRACE(tier);
    run.SetMaxHealthPointsTier(tier);
    run.SetHealthPointRegenerationTier(tier);
    run.SetHealthPointsFromItemTier(tier);
    EXPECT_EQ(parts.GetFloorCap(Item::Lamp), lampCaps[tier]);
    EXPECT_EQ(parts.GetFloorCap(Item::Charger), chargerCaps[tier]);
    EXPECT_EQ(parts.GetFloorCap(Item::Battery), batteryCaps[tier]);
  }
  // A generator has no tier to raise and therefore no cap; asking for one throws instead of
  // returning a number that might pass as a floor.
  EXPECT_THROW(parts.GetFloorCap(Item::Generator), Exception);
  EXPECT_THROW(parts.GetRequiredCurrency(Item::Checkpoint), NotImplementedException);

  // Parts rules: the lamp at tier 3 opens on floor 7, free; 3 parts make it two tiers.
  run.SetMaxHealthPointsTier(3);
  run.SetHealthPointRegenerationTier(0);
  run.SetHealthPointsFromItemTier(0);
  run.round = 7;
  run.SetGeneratorParts(2);
  EXPECT_TRUE(parts.CanUpgradeAndHasEnoughCurrency(Item::Lamp));
  // Two parts are not enough for the double upgrade, and the third part is what raises the value
  // from 1 to 2.
  EXPECT_EQ(parts.GetUpgradeValueForGeneratorParts(Item::Lamp), 1);
  run.SetGeneratorParts(3);
  EXPECT_EQ(parts.GetUpgradeValueForGeneratorParts(Item::Lamp), 2);
  // The battery needs 2 parts even on its floor.
  run.round = 8;
  run.SetGeneratorParts(1);
  EXPECT_FALSE(parts.CanUpgradeAndHasEnoughCurrency(Item::Battery));
  run.SetGeneratorParts(2);
  EXPECT_TRUE(parts.CanUpgradeAndHasEnoughCurrency(Item::Battery));
  run.SetMaxHealthPointsTier(0);
  // Floor 1 is below the lamp's cap of 2 and the battery's cap of 8, so even five parts open
  // nothing.
  run.round = 1;
  run.SetGeneratorParts(5);
  EXPECT_FALSE(parts.CanUpgradeAndHasEnoughCurrency(std::vector<Item>{Item::Lamp, Item::Battery}));

  // Scraps rules: every item open on every floor, priced by n = tier (+1 charger, +2 battery).
  const BasementUpgradeWithScraps scrapsRules(run);
  // After the first two entries the step up to n is 7 x n: 2 + 14 = 16, 16 + 21 = 37, and finally
  // 310 + 70 = 380.
  const int prices[] = {0, 2, 16, 37, 65, 100, 142, 191, 247, 310, 380};
  for (int n = 0; n <= 10; ++n) {
    SCOPED_TRACE(n);
    run.SetMaxHealthPointsTier(n);
    EXPECT_EQ(scrapsRules.GetRequiredCurrency(Item::Lamp), prices[n]);
  }
  run.SetHealthPointsFromItemTier(1);
  // The battery at tier 1 is priced at n = 1 + 2 = 3, hence 37; the charger at tier 0 is priced at
  // n = 1, hence 2.
  EXPECT_EQ(scrapsRules.GetRequiredCurrency(Item::Battery), 37);
  run.SetHealthPointRegenerationTier(0);
  EXPECT_EQ(scrapsRules.GetRequiredCurrency(Item::Charger), 2);
  EXPECT_EQ(scrapsRules.GetFloorCap(Item::Battery), -1);
  // Five parts are still stored from above, yet the value stays 1, because parts do not double an
  // upgrade under the scraps rules.
  EXPECT_EQ(scrapsRules.GetUpgradeValueForGeneratorParts(Item::Battery), 1);
  run.SetMaxHealthPointsTier(10);  // the lamp costs 380
  // The list form asks whether at least one item is affordable. With 36 scraps neither is; with 37
  // the battery is, at exactly its price, although the lamp at 380 is far out of reach.
  run.SetScraps(36);
  EXPECT_FALSE(scrapsRules.CanUpgradeAndHasEnoughCurrency(std::vector<Item>{Item::Lamp, Item::Battery}));
  run.SetScraps(37);
  EXPECT_TRUE(scrapsRules.CanUpgradeAndHasEnoughCurrency(std::vector<Item>{Item::Lamp, Item::Battery}));
}

// The rule set is checked again after each UpdatedEventsFromServer, the signal sent once the event
// has been changed. No active event means the parts rules.
TEST_F(BasementFloorRulesTest, TheRulesInForceFollowTheActiveEvent) {
  Storage& run = Start();
  EXPECT_NE(dynamic_cast<BasementUpgradeWithGeneratorParts*>(&run.Upgrades()), nullptr);
  events.Run("basement_2_slow");
  EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer());
  EXPECT_NE(dynamic_cast<BasementUpgradeWithScraps*>(&run.Upgrades()), nullptr);
  // Under the scraps rules every cap is -1, so an upgrade is always open with the lamp.
  int next = 0;
  // Starts as Battery so that the Lamp found afterwards must have been written by the call.
  Item item = Item::Battery;
  EXPECT_TRUE(run.HasValidUpgrade(next, item));
  EXPECT_EQ(item, Item::Lamp);
  events.event.reset();
  EventBus::Instance().Publish(DashboardEventsChannel::UpdatedEventsFromServer());
  EXPECT_NE(dynamic_cast<BasementUpgradeWithGeneratorParts*>(&run.Upgrades()), nullptr);

  // Before any events manager is announced the parts rules already answer.
  BasementPlayerStorage early(&module);
  EXPECT_NE(dynamic_cast<BasementUpgradeWithGeneratorParts*>(&early.Upgrades()), nullptr);
}

// The ending of the bundle name picks the values: basement_1_flash and basement_1_slow share their
// beginning but give 100 and 50 power.
TEST_F(BasementFloorRulesTest, TheModuleTableFollowsTheRunsSpeed) {
  struct Case {
    const char* bundle;
    int maxPower, charger, battery, reward;
  };
  const Case cases[] = {{"basement_1_flash", 100, 25, 10, 1},
                        {"basement_2_quick", 75, 20, 8, 2},
                        {"trick_or_treat_regular", 50, 10, 5, 3},
                        {"basement_1_slow", 50, 10, 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    events.Run(c.bundle);
    // Drops the settings saved by the previous case, so that Start() does not pick up a run made
    // for another speed.
    QFPlayerPrefs::DeletePref(Storage::kSettingsKey);
    Storage& run = Start();
    BasementPlayerStorage::SetInstance(&run);
    EXPECT_EQ(module.base_max_power(), c.maxPower);
    EXPECT_EQ(module.base_charger_power_bonus(), c.charger);
    EXPECT_EQ(module.base_battery_power_bonus(), c.battery);
    EXPECT_EQ(module.generator_part_reward(), c.reward);
    EXPECT_EQ(run.GetMaxHealthPoints(), c.maxPower);
  }
  // Slow: a lamp at tier 2 holds 50 + 2 x 40, a charger at tier 1 gives 10 + 20, a battery at tier 3 4 + 3 x 3.
  storage->SetMaxHealthPointsTier(2);
  storage->SetHealthPointRegenerationTier(1);
  storage->SetHealthPointsFromItemTier(3);
  EXPECT_EQ(storage->GetMaxHealthPoints(), 130);
  EXPECT_EQ(storage->GetHealthPointRegeneration(), 30);
  EXPECT_EQ(storage->GetHealthPointsFromItem(), 13);
  storage->SetHealthPoints(65);
  // 65 of the 130 the upgraded lamp holds is 50 %; against the base maximum of 50 it would be more
  // than full.
  EXPECT_EQ(storage->GetPowerPercentage(), 50);

  EXPECT_EQ(module.GetGeneratorPartRewardCurrency(), CurrencyName::Magic);
  EXPECT_EQ(module.GetScoreBonusForNoUpgrades(7), 1400);
  EXPECT_EQ(storage->GetScoreBonusForNoUpgrades(7), 1400);
  EXPECT_EQ(module.GetScrapsFromScore(499), 0);
  EXPECT_EQ(module.GetScrapsFromScore(500), 1);
  // Scraps are whole: 1499 / 500 is just under 3 and gives 2.
  EXPECT_EQ(module.GetScrapsFromScore(1499), 2);
  module.score_for_scrap.OverwriteValue("250.5");
  // The price may be a fraction: 1499 / 250.5 is about 5.98, rounded down to 5.
  EXPECT_EQ(module.GetScrapsFromScore(1499), 5);
}

TEST_F(BasementFloorRulesTest, ALossLeavesTheFloorsAndPartsBelowIt) {
  Storage& run = Start();
  run.SetPassedCheckpoint(true);
  // A loss costs ten floors but never goes below floor 1, so 12 becomes 2 and 8 becomes 1. The
  // passed checkpoint does not hold the run at floor 20: 25 still falls to 15.
  const std::pair<int, int> floors[] = {{8, 1}, {25, 15}, {11, 1}, {12, 2}};
  for (const auto& [floor, after] : floors) {
    run.round = floor;
    EXPECT_EQ(run.GetNewFloorAfterLoss(), after);
  }
  // Kept parts are those dealt on fourth floors strictly below the new floor, (floor - 1) / 4
  // rounded down and capped at 5. Floor 4 keeps none because its own card is still to come, floor
  // 15 keeps 3, and floor 40 would give 9 but stops at 5.
  const std::pair<int, int> parts[] = {{1, 0}, {4, 0}, {5, 1}, {15, 3}, {21, 5}, {40, 5}};
  for (const auto& [newFloor, kept] : parts) EXPECT_EQ(run.GetGeneratorPartsAfterLoss(newFloor), kept);
}

}  // namespace
